// Test texts for the language identifier: written in UTF-8, converted to what it reads.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <stdexcept>
#include <string>
#include <string_view>

// The 8-bit text of a UTF-8 text in a code page such as "windows-1251".
inline std::string ToCodePage(std::string_view utf8, const char* code_page) {
  std::string out(utf8.size() + 1, '\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_convert(code_page, "UTF-8", out.data(), out.size(), utf8.data(),
                                      static_cast<int32_t>(utf8.size()), &error);
  if (U_FAILURE(error)) throw std::runtime_error(u_errorName(error));
  out.resize(length);
  return out;
}

inline std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out(utf8.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                utf8.data(), static_cast<int32_t>(utf8.size()), &error);
  if (U_FAILURE(error)) throw std::runtime_error(u_errorName(error));
  out.resize(length);
  return out;
}
