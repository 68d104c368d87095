// A tiny in-process server for the component runtime's tests: one class,
// whose objects answer ITestValue, served by a hand-written class factory.
#include "sample_server.h"

#include <atomic>
#include <new>

#include "platform/module.h"

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> locks{0};

class ValueObject final : public ITestValue {
 public:
  ValueObject() { ++liveObjects; }
  ~ValueObject() { --liveObjects; }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ITestValue) {
      *out = static_cast<ITestValue*>(this);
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
  int Value() override { return kTestValue; }

 private:
  std::atomic<ULONG> references_{0};
};

class ValueFactory final : public IClassFactory {
 public:
  ValueFactory() { ++liveObjects; }
  ~ValueFactory() { --liveObjects; }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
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

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* object = new (std::nothrow) ValueObject();
    if (object == nullptr) return E_OUTOFMEMORY;
    object->AddRef();
    const HRESULT result = object->QueryInterface(iid, out);
    object->Release();
    return result;
  }
  HRESULT LockServer(BOOL lock) override {
    lock ? ++locks : --locks;
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{0};
};

}  // namespace

TESSARY_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_TestValue) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) ValueFactory();
  if (factory == nullptr) return E_OUTOFMEMORY;
  factory->AddRef();
  const HRESULT result = factory->QueryInterface(iid, out);
  factory->Release();
  return result;
}

TESSARY_EXPORT HRESULT DllCanUnloadNow() {
  return liveObjects == 0 && locks == 0 ? S_OK : S_FALSE;
}

// The tests write this class's registration themselves, into a registry of
// their own; the build's registration step only has to find this entry.
TESSARY_EXPORT HRESULT DllRegisterServer() {
  return S_OK;
}
