// A made-up component for the registrar's tests, built several times with
// different behaviour (see CMakeLists.txt). Each call of an entry point is
// appended to the file that ENLISTER_PROBE_LOG names, so a test sees the order.
#include <cstdio>
#include <cstdlib>

#include "platform/module.h"

#if PROBE_HAS_ENTRIES
namespace {

void Log(const char* entry) {
  const char* path = std::getenv("ENLISTER_PROBE_LOG");
  if (path == nullptr) return;
  std::FILE* log = std::fopen(path, "a");
  if (log == nullptr) return;
  std::fprintf(log, "%s %s\n", entry, PROBE_NAME);
  std::fclose(log);
}

}  // namespace

TESSARY_EXPORT HRESULT DllRegisterServer() {
  Log("register");
  return static_cast<HRESULT>(PROBE_RESULT);
}

TESSARY_EXPORT HRESULT DllUnregisterServer() {
  Log("unregister");
  return static_cast<HRESULT>(PROBE_RESULT);
}
#endif

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*) {
  return reason == DLL_PROCESS_ATTACH && PROBE_REFUSES_LOAD ? FALSE : TRUE;
}
