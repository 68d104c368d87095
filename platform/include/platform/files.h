// Files and folders as the Win32 functions reach them: the temporary folder, profile files,
// directory search, deleting files and making folders. Paths take `\` or `/`.
#pragma once

#include "platform/types.h"

using HANDLE = void*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

inline constexpr LONG ERROR_ALREADY_EXISTS = 183;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_VOLUME_LABEL = 0x08;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// $TMPDIR when it is set and not empty, else /tmp, with a trailing '/'. Returns the length
// copied without the terminator, or, when the buffer is too small, the size needed with it
// (and the buffer is left alone).
DWORD GetTempPathA(DWORD size, char* out);

// The value of `key` in `[section]` of a profile file (lines of "key=value"; names ignore case,
// blanks around names and values and one pair of quotes around a value are dropped, lines
// beginning with ';' are comments), else `fallback`. At most size - 1 characters are copied,
// always with a terminator; returns the count copied.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* fallback,
                               char* out, DWORD size, const char* file);

// One entry of a directory search.
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  char cFileName[kMaxPath];
};

// Searches the folder of `pattern` for the names that match its last part: '*' takes any run
// of characters, '?' one, case is ignored, and "*.*" takes every name. The entries "." and ".."
// are delivered too. INVALID_HANDLE_VALUE when the folder cannot be read or nothing matches
// (ERROR_FILE_NOT_FOUND). A name that does not fit cFileName is passed over.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
// FALSE at the end, with ERROR_NO_MORE_ITEMS.
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

BOOL DeleteFileA(const char* path);
// One folder; its parent must exist. ERROR_ALREADY_EXISTS when it does.
BOOL CreateDirectoryA(const char* path, void* security);
