// The base of the indexer's small objects that are reached through one interface without an
// identifier of its own (the default status sink, the catalogue enumerators): the framework's
// base object answers their slots 0 to 2, and their query gives IUnknown alone.
#pragma once

#include <type_traits>

#include "framework/com_class.h"
#include "framework/com_object.h"
#include "platform/com_ptr.h"

// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): lifetime goes through Release.
template <typename Derived, typename Interface>
class UnlistedObject : public Interface, public ComObject {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) final {
    return ComObject::QueryInterface(iid, out);
  }
  ULONG AddRef() final { return ComObject::AddRef(); }
  ULONG Release() final { return ComObject::Release(); }

  void Delete(int flags) final {
    static_assert(std::is_final_v<Derived>, "Delete destroys the object whole");
    Derived* self = static_cast<Derived*>(this);
    if (flags & kFreeMemory) {
      delete self;
    } else {
      self->~Derived();
    }
  }

  HRESULT InternalQueryInterface(REFIID iid, void** out) final {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return ComObject::InternalQueryInterface(iid, out);
  }

  // A new object with its first reference, or null when memory runs out.
  template <typename... Args>
  static ComPtr<Interface> Make(Args&&... args) {
    return ComPtr<Interface>::Share(NewComObject<Derived>(std::forward<Args>(args)...));
  }

 protected:
  UnlistedObject() : ComObject(nullptr) {}
  ~UnlistedObject() = default;
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)
