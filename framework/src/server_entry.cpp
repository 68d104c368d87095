// The module entry and the four exports every server takes from the
// framework. They stand in one file so that linking any export brings
// DllMain along: the module glue refers to DllMain only weakly.
#include "framework/module_state.h"
#include "framework/registry_script.h"
#include "framework/server.h"

namespace {

const ServedClass* FindServedClass(REFCLSID clsid) {
  for (const ServedClass& served : ServedClasses()) {
    if (*served.clsid == clsid) return &served;
  }
  return nullptr;
}

// Every class's script runs, in table order, even after one fails; the
// first failure is the answer.
HRESULT RunEveryScript(DWORD flags) {
  HRESULT first = S_OK;
  for (const ServedClass& served : ServedClasses()) {
    const HRESULT result = RunRegistryScript(ModuleHandle, nullptr, *served.clsid, flags);
    if (first == S_OK) first = result;
  }
  return first;
}

}  // namespace

HRESULT GetComponentClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const ServedClass* served = FindServedClass(clsid);
  if (served == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
  return served->makeClassObject(iid, out);
}

extern "C" BOOL DllMain(HMODULE module, DWORD reason, void* reserved) {
  if (reason == DLL_PROCESS_ATTACH) ModuleHandle = module;
  return TRUE;
}

TESSARY_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return GetComponentClassObject(clsid, iid, out);
}

TESSARY_EXPORT HRESULT DllCanUnloadNow() {
  return LiveObjectCount.load() != 0 || LockCount.load() != 0 ? S_FALSE : S_OK;
}

TESSARY_EXPORT HRESULT DllRegisterServer() {
  return RunEveryScript(REGSCRIPT_CLSID_KEY);
}

TESSARY_EXPORT HRESULT DllUnregisterServer() {
  return RunEveryScript(REGSCRIPT_CLSID_KEY | REGSCRIPT_REMOVE);
}
