// Loadable modules: ELF shared objects named NAME.dll.
//
// A module is found by name beside the platform library (never in the current
// directory), or at the path given; `\` and `/` both separate folders, and a
// name that is not found as written is looked up again ignoring case.
//
// Each module carries glue made by the build (cmake/tessary_module.cmake): on
// load it registers itself with the platform, which then calls its `DllMain`
// with DLL_PROCESS_ATTACH; on unload with DLL_PROCESS_DETACH. The glue also
// hands over the module's table of exports by ordinal and its resources.
#pragma once

#include <string>

#include "platform/types.h"

struct ModuleRecord;
using HMODULE = ModuleRecord*;
using HINSTANCE = HMODULE;
using FARPROC = void (*)();

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;
// LoadLibraryA's error when the module's DllMain refuses the attach.
inline constexpr LONG ERROR_DLL_INIT_FAILED = 1114;

// Defines a function a module exports by name (listed in the EXPORTS of its
// tessary_module): modules compile with hidden visibility, so an export has to
// say that it is one.
#define TESSARY_EXPORT extern "C" __attribute__((visibility("default")))

// An ordinal passed where a name is expected, as `GetProcAddress` takes it.
inline const char* MAKEINTRESOURCEA(unsigned ordinal) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(ordinal));
}
inline bool IS_INTRESOURCE(const void* name) {
  return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}

HMODULE LoadLibraryA(const char* name);
HMODULE LoadLibraryExA(const char* name, void* reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
// By name, or by ordinal through MAKEINTRESOURCEA.
FARPROC GetProcAddress(HMODULE module, const char* name);
// The module's full path with `/` separators; null module: the running program.
// Returns the length copied, or 0 when it does not fit (the buffer then holds
// a truncated, terminated path and the error is ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileNameA(HMODULE module, char* out, DWORD size);
// An already loaded module by file name, or null.
HMODULE GetModuleHandleA(const char* name);
// The last error of the calling thread, as Win32 keeps it.
DWORD GetLastError();
void SetLastError(DWORD error);

// For our own code: a module's path, and the folder that modules and data
// files are found in (the platform library's own folder, ending in '/').
std::string ModulePath(HMODULE module);
std::string ModuleFolder();
// Resolves a module or data-file name as LoadLibraryA does: an absolute or
// relative path is taken as it is, a bare name is looked up beside the
// platform library; either way a case-insensitive match is the fallback.
// Empty when nothing matches.
std::string ResolveModuleFile(const std::string& name);
// True while the module of that file is mapped in this process.
bool IsModuleLoaded(const std::string& path);

// The entry each module defines (not exported; the glue calls it).
using DllMainFunction = BOOL (*)(HMODULE module, DWORD reason, void* reserved);

// What the build's glue hands the platform when a module is loaded.
struct ModuleOrdinal {
  unsigned ordinal;
  const char* name;
  FARPROC function;
};
struct ModuleDescriptor {
  const void* anchor;  // any address inside the module, to find its file
  DllMainFunction dllMain;
  const ModuleOrdinal* ordinals;
  unsigned ordinalCount;
  const unsigned char* resources;  // the module's resource section, or null
  std::size_t resourceSize;
};
extern "C" HMODULE PlatformAttachModule(const ModuleDescriptor* descriptor);
extern "C" void PlatformDetachModule(HMODULE module);
