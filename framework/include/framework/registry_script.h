// Self-registration: each class's registry script, a resource of its module,
// either written to the registry or removed from it again.
//
// The resource has type 32699 and is named by the class identifier in
// registry form, in double quotation marks ("{8E41...}" with the marks). Its
// content is a sequence of zero-terminated UTF-16 entries ended by an empty
// one:
//
//   key path = value
//
//   key path  \ROOT\subkey\...\name    below one of the seven roots, named
//                                      without regard to case
//             subkey\...\name          below HKEY_CLASSES_ROOT\CLSID\{class}
//             \other\...\name          below HKEY_CURRENT_USER, for any other
//                                      first name or no further backslash
//             An empty name is the key's default value; a path without a
//             backslash names a value of the root or class key itself.
//   value     #number                  REG_DWORD, in C notation (12, 014, 0xC);
//                                      "#" alone is 0
//             text                     REG_SZ, with <@File> (the module's path),
//                                      <@CLSID> (the class identifier) and
//                                      <@Path> (the module's folder, ending in
//                                      its separator) replaced, in any case
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "framework/registry_key.h"
#include "framework/task_memory.h"
#include "platform/module.h"

// Flags of RunRegistryScript.
enum RegistryScriptFlag : DWORD {
  // Relative paths are taken below HKEY_CLASSES_ROOT\CLSID\{class}, which is
  // opened or created, and its InProcServer32 key is written or removed.
  REGSCRIPT_CLSID_KEY = 1,
  // Remove the script's values and the keys left empty instead of writing.
  REGSCRIPT_REMOVE = 2,
  // Look for the resource named with "-LANG" before the closing mark first.
  REGSCRIPT_LANGUAGE = 4,
};

// Results of RunRegistryScript besides 0 and the Win32 numbers
// ERROR_OUTOFMEMORY (14), ERROR_CANTOPEN (1011) and ERROR_CANTWRITE (1013).
inline constexpr HRESULT REGSCRIPT_E_MODULE_NAME = MakeResult(0xE2D20001);
inline constexpr HRESULT REGSCRIPT_E_NO_SCRIPT = MakeResult(0xE2D20002);
inline constexpr HRESULT REGSCRIPT_E_LOAD_SCRIPT = MakeResult(0xE2D20003);
inline constexpr HRESULT REGSCRIPT_E_NO_EQUALS = MakeResult(0xE2D20004);
inline constexpr HRESULT REGSCRIPT_E_BAD_NUMBER = MakeResult(0xE2D30001);

// Writes (or, with REGSCRIPT_REMOVE, removes) the registry script of `clsid`
// found in `resources`, or in `module` itself when `resources` is null.
// Stops at the first failure; what was written or removed before stays so.
HRESULT RunRegistryScript(HMODULE module, HMODULE resources, REFCLSID clsid, DWORD flags);

// A script key path taken apart. `root` is null when the path is relative
// (below the class key); `subkey` is absent when the path names a value of
// the root or class key itself.
struct ScriptPath {
  HKEY root = nullptr;
  std::optional<std::u16string_view> subkey;
  std::u16string_view valueName;
};
ScriptPath SplitScriptPath(std::u16string_view path);

// Reads the text after "#": a C-notation unsigned number, saturating at
// 0xFFFFFFFF as the C library does; none when other characters follow it.
std::optional<DWORD> ParseScriptNumber(std::u16string_view text);

// The keys a removal opened, so that those left empty can be deleted at the
// end. Each entry owns a duplicate handle of its parent key and the subkey
// path below it, in the ANSI code page; the stack and the paths are blocks of
// the COM task allocator. Dropping the stack closes the handles and deletes
// no key.
struct RegistryKeyEntry {
  UniqueKey parent;
  TaskPtr<char> path;
};
using RegistryKeyStack = std::vector<RegistryKeyEntry, TaskAllocator<RegistryKeyEntry>>;

// Records `subkey` (one leading backslash skipped) below `parent`: 1 when
// recorded, 0 when some step failed and the entry was left out.
int PushRegistryKey(RegistryKeyStack& stack, HKEY parent, std::u16string_view subkey);
// Drops every entry, last pushed first; with `deleteEmpty` the entry's key
// and each key above it up to the parent are deleted when they have neither
// subkeys nor values. Frees the stack's block. Returns 1.
int PopRegistryKeys(RegistryKeyStack& stack, bool deleteEmpty);

// Writes a value named in UTF-16. For REG_SZ `count` is in UTF-16 units and
// includes the terminator; the text is stored in the ANSI code page with the
// byte count of the converted text. Other types are written as given, with
// `count` bytes. Returns a Win32 result.
LONG SetRegistryValue(HKEY key, std::u16string_view name, DWORD type, const void* data,
                      DWORD count);
