// The persistent registry: keys named by paths that ignore case, holding
// string and number values.
//
// It lives in one text file, `registry` beside the platform library, or the
// file that the environment variable TESSARY_REGISTRY names. Every change
// reads the file under a lock, applies the change and replaces the file
// atomically, so two processes never lose each other's entries. A damaged
// file is never overwritten: every call then answers ERROR_BADDB.
#pragma once

#include <string>

#include "platform/stream.h"  // FILETIME
#include "platform/types.h"

struct RegistryKeyRecord;
using HKEY = RegistryKeyRecord*;

// The predefined roots. They are never closed.
HKEY RegistryRoot(int index);
#define HKEY_CLASSES_ROOT (RegistryRoot(0))
#define HKEY_CURRENT_USER (RegistryRoot(1))
#define HKEY_LOCAL_MACHINE (RegistryRoot(2))
#define HKEY_USERS (RegistryRoot(3))
#define HKEY_PERFORMANCE_DATA (RegistryRoot(4))
#define HKEY_CURRENT_CONFIG (RegistryRoot(5))
#define HKEY_DYN_DATA (RegistryRoot(6))

enum RegistryValueType : DWORD {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_BINARY = 3,
  REG_DWORD = 4,
};

enum RegistryAccess : DWORD {
  KEY_QUERY_VALUE = 0x0001,
  KEY_SET_VALUE = 0x0002,
  KEY_CREATE_SUB_KEY = 0x0004,
  KEY_ENUMERATE_SUB_KEYS = 0x0008,
  KEY_READ = 0x20019,
  KEY_WRITE = 0x20006,
  KEY_ALL_ACCESS = 0xF003F,
};

enum RegistryDisposition : DWORD {
  REG_CREATED_NEW_KEY = 1,
  REG_OPENED_EXISTING_KEY = 2,
};

// Each function answers a Win32 error number, ERROR_SUCCESS on success. A
// handle names a root and a path: when its key is deleted meanwhile, calls on
// it answer ERROR_KEY_DELETED. Sub-keys and values are enumerated in the order
// of their names folded to lower case.
// A sub-key path may be null or empty (the key itself, opened again); its
// parts are separated by `\`.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                     DWORD access, void* security, HKEY* out, DWORD* disposition);
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access, HKEY* out);
LONG RegCloseKey(HKEY key);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED otherwise); an empty
// sub-key deletes the key itself, which must not be a root.
LONG RegDeleteKeyA(HKEY key, const char* subKey);
// Null or empty name: the key's default value. REG_SZ data is the text with
// its terminator, `size` counting the terminator.
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
// With a null `data` (or a too small `size`) reports the size needed in `size`
// (ERROR_MORE_DATA when data was given but too small).
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegDeleteValueA(HKEY key, const char* name);
// The index-th sub-key's name; ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                   char* keyClass, DWORD* classSize, FILETIME* lastWrite);
LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* dataSize);
// Counts of sub-keys and values; any out pointer may be null.
LONG RegQueryInfoKeyA(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                      DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                      DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptor,
                      FILETIME* lastWrite);

// The file in use: TESSARY_REGISTRY (read at every call) when it is set and not
// empty, or `registry` beside the platform library.
std::string RegistryFilePath();
// The whole registry as canonical text, for tests that compare before and
// after: the same keys and values always give the same text, and an empty or
// missing registry gives "". A damaged file gives its bytes as they are.
std::string RegistrySnapshot();
