// The base of a component's inner objects that are reached through one interface without an
// identifier of its own (a default status sink, a result enumerator): the framework's base
// object answers their slots 0 to 2, and their query gives IUnknown alone. They count among
// the module's live objects like every component object.
#pragma once

#include <type_traits>

#include "framework/com_class.h"
#include "framework/com_object.h"
#include "platform/com_ptr.h"

template <typename Derived, typename Interface>
class UnlistedObject : public Interface, public ComObject {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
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

  HRESULT InternalQueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return ComObject::InternalQueryInterface(iid, out);
  }

  // A new object with its first reference, or null when memory runs out; `As` names the
  // interface the caller keeps it by.
  template <typename As = Derived, typename... Args>
  static ComPtr<As> Make(Args&&... args) {
    return ComPtr<As>::Share(NewComObject<Derived>(std::forward<Args>(args)...));
  }

 protected:
  UnlistedObject() : ComObject(nullptr) {}
  ~UnlistedObject() = default;
};
