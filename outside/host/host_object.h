// The reference counting and the guard that every host object shares.
//
// The host's interfaces carry no identifiers (the system never queries for them), so an object
// answers QueryInterface for IUnknown alone. An object starts with one reference, which its
// creator hands on.
#pragma once

#include <atomic>
#include <new>

#include "platform/unknown.h"

template <typename Derived, typename Interface>
class HostObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  HostObject() = default;
  ~HostObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};

// Runs a call-back's body so that no exception goes back into the component that called it.
template <typename Body>
HRESULT GuardedCall(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
