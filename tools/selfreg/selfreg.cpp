// selfreg: registers one module into the registry, as the build does after
// linking a self-registering module.
//
//   selfreg MODULE
//
// Loads the module, calls its DllRegisterServer and exits 1 with a message
// when that fails.
#include <cstdio>

#include "platform/module.h"

namespace {

using RegisterServerFunction = HRESULT (*)();

int Fail(const char* module, const char* what, unsigned code) {
  std::fprintf(stderr, "selfreg: cannot register %s: %s (0x%08X)\n", module, what, code);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: selfreg MODULE\n");
    return 2;
  }
  const char* path = argv[1];
  HMODULE module = LoadLibraryA(path);
  if (module == nullptr) return Fail(path, "the module does not load", GetLastError());
  auto registerServer =
      reinterpret_cast<RegisterServerFunction>(GetProcAddress(module, "DllRegisterServer"));
  if (registerServer == nullptr) {
    const DWORD error = GetLastError();
    FreeLibrary(module);
    return Fail(path, "it exports no DllRegisterServer", error);
  }
  const HRESULT result = registerServer();
  FreeLibrary(module);
  if (result != S_OK) return Fail(path, "DllRegisterServer failed", static_cast<unsigned>(result));
  return 0;
}
