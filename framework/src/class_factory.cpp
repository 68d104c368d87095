#include "framework/class_factory.h"

#include "framework/module_state.h"

HRESULT QueryCreatedObject(ComObject* created, REFIID iid, void** out) {
  if (out == nullptr) {
    if (created != nullptr) created->Delete(kFreeMemory);
    return E_POINTER;
  }
  *out = nullptr;
  if (created == nullptr) return E_OUTOFMEMORY;
  void* answer = nullptr;
  const HRESULT result = created->Inner()->QueryInterface(iid, &answer);
  if (FAILED(result)) created->Delete(kFreeMemory);
  *out = answer;
  return result;
}

HRESULT LockServerCount(BOOL lock) {
  if (lock) {
    ++LockCount;
  } else {
    --LockCount;
  }
  return S_OK;
}
