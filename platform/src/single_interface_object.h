// Reference counting for the platform's own objects that are each reached through one
// interface: the compound layer's storages and enumerators, and the objects of its tests.
#pragma once

#include <atomic>

#include "platform/unknown.h"

template <typename Interface, const IID& kInterfaceId>
class SingleInterfaceObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == kInterfaceId) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  virtual ~SingleInterfaceObject() = default;

 protected:
  // The object is born with one reference, its creator's.
  SingleInterfaceObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};
