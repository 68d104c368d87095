// The pattern every component class follows, written once.
//
// A component class names the interfaces it exposes, each with its
// identifier, and gets their slots 0 to 2 wired to its embedded ComObject,
// its deleting destructor and an internal query that answers IID_IUnknown and
// exactly those identifiers:
//
//   class Detector final : public ComClass<Detector, Exposes<IDetect, IID_IDetect>> {
//    public:
//     explicit Detector(IUnknown* outer) : ComClass(outer) {}
//     HRESULT DetectFormat(IStream* stream, FormatType* format) override;
//     ...
//   };
//
// The interfaces come first in the object, then the ComObject, then the
// class's own fields. A new object has reference count 0; its first reference
// comes from the class factory's query (class_factory.h).
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "framework/com_object.h"

// One interface a class exposes, with the identifier that asks for it.
template <typename Interface, const IID& kInterfaceId>
struct Exposes {
  using Type = Interface;
  static constexpr const IID& kId = kInterfaceId;
};

template <typename Derived, typename... Exposed>
class ComClass : public Exposed::Type..., public ComObject {
 public:
  // Through any interface, slots 0 to 2 are the ComObject's: they reach the
  // controlling unknown.
  HRESULT QueryInterface(REFIID iid, void** out) final {
    return ComObject::QueryInterface(iid, out);
  }
  ULONG AddRef() final { return ComObject::AddRef(); }
  ULONG Release() final { return ComObject::Release(); }

  void Delete(int flags) final {
    static_assert(std::is_final_v<Derived>, "a component class is final: Delete destroys it whole");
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
    (StoreIfAsked<Exposed>(iid, out) || ...);
    return ComObject::InternalQueryInterface(iid, out);
  }

 protected:
  explicit ComClass(IUnknown* outer) : ComObject(outer) {}
  ~ComClass() = default;

 private:
  template <typename E>
  bool StoreIfAsked(REFIID iid, void** out) {
    if (iid != E::kId) return false;
    *out = static_cast<typename E::Type*>(this);
    return true;
  }
};

// Allocates and constructs a component object; null when memory runs out,
// whether for the object itself or for its InnerUnknown, so that a half-made
// object is never handed out.
template <typename Object, typename... Args>
Object* NewComObject(Args&&... args) noexcept {
  try {
    return new Object(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
