// Reference counting for the compound layer's objects, each reached through one interface.
#pragma once

#include <atomic>

#include "platform/unknown.h"

// Implements IUnknown over an atomic count that starts at one, so the creator owns the first
// reference and the last Release deletes the object.
template <typename Interface, const IID& kInterfaceId>
class CompoundObject : public Interface {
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
    // Kept in a local because references_ is gone once the object deletes itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  virtual ~CompoundObject() = default;

 protected:
  CompoundObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};
