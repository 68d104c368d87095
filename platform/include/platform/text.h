// Conversion between 8-bit and UTF-16 text.
//
// The "ANSI code page" of this platform is UTF-8, so any text survives a
// round trip through the 8-bit interfaces.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

// As the Win32 functions: a count of -1 means zero-terminated (and the
// terminator is converted too); an output size of 0 asks for the size needed.
// 0 on failure, with the reason in GetLastError: ERROR_INVALID_PARAMETER for an
// unknown code page or bad arguments, ERROR_INSUFFICIENT_BUFFER for an output
// that is too small (nothing is written to it then). Ill-formed UTF-8 and
// unpaired surrogates become U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int count, char16_t* out,
                        int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* text, int count, char* out,
                        int outSize, const char* defaultChar, BOOL* usedDefault);

// Convenience forms for our own code. Ill-formed input becomes U+FFFD; like
// any string, the result may throw std::bad_alloc.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
