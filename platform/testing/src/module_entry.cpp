/*
 * Loads a module, runs one of its exports without arguments and unloads it, giving E_FAIL when
 * either cannot be found.
 */
#include "testing/module_entry.h"

#include "platform/module.h"

HRESULT CallModuleEntry(const std::string& module, const char* entry) {
  using EntryFunction = HRESULT (*)();
  HMODULE handle = LoadLibraryA(module.c_str());
  if (handle == nullptr) return E_FAIL;
  auto function = reinterpret_cast<EntryFunction>(GetProcAddress(handle, entry));
  const HRESULT result = function != nullptr ? function() : E_FAIL;
  FreeLibrary(handle);
  return result;
}
