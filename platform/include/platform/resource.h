// Resources and version information, kept in a section of each module file.
//
// The build puts a module's resources in its ELF section ".tessary.rsrc", so
// they can be read from the file without loading it (the registrar reads the
// version information of every module in a folder that way). The section's
// layout is drawn in platform/src/resource_section.h.
#pragma once

#include "platform/memory.h"
#include "platform/module.h"

struct ResourceRecord;
using HRSRC = ResourceRecord*;

// The numeric resource types in use.
inline constexpr unsigned kResourceTypeVersion = 16;
inline constexpr unsigned kResourceTypeRegistryScript = 32699;

// `name` and `type` are texts, or numbers through MAKEINTRESOURCEA. A text
// beginning with '#' and digits names a number too. Names ignore case.
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

// Version information, read from the module file (which is not loaded).
DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle);
BOOL GetFileVersionInfoA(const char* path, DWORD handle, DWORD size, void* data);
// Paths: "\" for the fixed block (VS_FIXEDFILEINFO), "\VarFileInfo\Translation"
// for the u16 language and code-page pairs, "\StringFileInfo\BLOCK\Name" for a
// string (8-bit, zero-terminated; `length` counts characters with the terminator).
BOOL VerQueryValueA(const void* block, const char* subBlock, void** out, UINT* length);

struct VS_FIXEDFILEINFO {
  DWORD signature;  // 0xFEEF04BD
  DWORD structVersion;
  DWORD fileVersionMS;
  DWORD fileVersionLS;
  DWORD productVersionMS;
  DWORD productVersionLS;
  DWORD fileFlagsMask;
  DWORD fileFlags;
  DWORD fileOS;
  DWORD fileType;
  DWORD fileSubtype;
  DWORD fileDateMS;
  DWORD fileDateLS;
};
