// A tiny in-process server for the component runtime's tests: one class,
// whose objects answer ITestValue, served by a hand-written class factory.
#include "sample_server.h"

#include <atomic>
#include <new>

#include "platform/module.h"
#include "single_interface_object.h"

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> locks{0};

// An object of this server, counted while it lives so that the module knows when it may unload.
template <typename Interface, const IID& kInterfaceId>
class ServerObject : public SingleInterfaceObject<Interface, kInterfaceId> {
 public:
  ServerObject() { ++liveObjects; }
  ~ServerObject() override { --liveObjects; }
};

class ValueObject final : public ServerObject<ITestValue, IID_ITestValue> {
 public:
  int Value() override { return kTestValue; }
};

// The one interface the caller asked for, of a new object whose own reference then goes.
template <typename Object>
HRESULT HandOut(Object* object, REFIID iid, void** out) {
  if (object == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = object->QueryInterface(iid, out);
  object->Release();
  return result;
}

class ValueFactory final : public ServerObject<IClassFactory, IID_IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return HandOut(new (std::nothrow) ValueObject(), iid, out);
  }
  HRESULT LockServer(BOOL lock) override {
    lock ? ++locks : --locks;
    return S_OK;
  }
};

}  // namespace

TESSARY_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_TestValue) return CLASS_E_CLASSNOTAVAILABLE;
  return HandOut(new (std::nothrow) ValueFactory(), iid, out);
}

TESSARY_EXPORT HRESULT DllCanUnloadNow() {
  return liveObjects == 0 && locks == 0 ? S_OK : S_FALSE;
}

// The tests write this class's registration themselves, into a registry of
// their own; the build's registration step only has to find this entry.
TESSARY_EXPORT HRESULT DllRegisterServer() {
  return S_OK;
}
