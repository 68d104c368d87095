// The component runtime: creating objects by class, the task allocator, and
// class identifier strings.
//
// `CoCreateInstance` finds a class's module through the registry
// (HKEY_CLASSES_ROOT\CLSID\{class}\InProcServer32), loads it, asks its
// `DllGetClassObject` for the class factory and creates the object. The module
// path of each class is cached after its first lookup and forgotten again when
// the registry file changes; `CoFreeUnusedLibraries` unloads modules whose
// `DllCanUnloadNow` answers S_OK.
#pragma once

#include <string>

#include "platform/unknown.h"

enum ClassContext : DWORD {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_ALL = 0x17,
};

inline constexpr DWORD MEMCTX_TASK = 1;

// The runtime needs no start-up; these keep a count and answer S_OK, and
// S_FALSE when already started on this thread.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out);
void CoFreeUnusedLibraries();

HRESULT CoGetMalloc(DWORD context, IMalloc** out);
void* CoTaskMemAlloc(std::size_t size);
void* CoTaskMemRealloc(void* block, std::size_t size);
void CoTaskMemFree(void* block);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": returns the characters written
// with the terminator (39), or 0 when `size` is too small.
int StringFromGUID2(REFGUID guid, char16_t* out, int size);
// The same in a CoTaskMemAlloc'd string.
HRESULT StringFromCLSID(REFCLSID clsid, char16_t** out);
HRESULT CLSIDFromString(const char16_t* text, CLSID* out);
// Through HKEY_CLASSES_ROOT\PROGID\CLSID; REGDB_E_CLASSNOTREG when absent.
HRESULT CLSIDFromProgID(const char16_t* progId, CLSID* out);

// For our own code.
std::string GuidToString(REFGUID guid);
bool GuidFromString(const std::string& text, GUID* out);
