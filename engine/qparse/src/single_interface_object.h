// The base of qparse's objects that are reached through one interface without an identifier of
// its own: their query answers IUnknown only (with the object's non-delegating unknown).
#pragma once

#include <type_traits>

#include "framework/com_object.h"

// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): lifetime goes through Release.
template <typename Derived, typename Interface>
class SingleInterfaceObject : public Interface, public ComObject {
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

 protected:
  SingleInterfaceObject() : ComObject(nullptr) {}
  ~SingleInterfaceObject() = default;
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)
