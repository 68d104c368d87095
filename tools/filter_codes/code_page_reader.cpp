/*
 * Opens an ICU converter for a code page and turns one byte sequence at a time into a single code
 * point, reporting a failed conversion as no value.
 */
#include "code_page_reader.h"

#include <unicode/utf16.h>

CodePageReader::CodePageReader(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  converter_ = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status)) converter_ = nullptr;
  if (converter_ == nullptr) return;
  // A byte sequence without a character must fail, not turn into a substitute.
  ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

CodePageReader::~CodePageReader() {
  if (converter_ != nullptr) ucnv_close(converter_);
}

std::optional<char32_t> CodePageReader::Decode(const std::uint8_t* bytes, std::size_t count) const {
  UChar units[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter_);
  const int32_t length = ucnv_toUChars(converter_, units, 4, reinterpret_cast<const char*>(bytes),
                                       static_cast<int32_t>(count), &status);
  if (U_FAILURE(status) || length == 0) return std::nullopt;
  UChar32 point = 0;
  int32_t offset = 0;
  // Reads one code point, joining a surrogate pair; units left over mean that the bytes gave
  // several characters. More than four units have already failed above as a buffer overflow.
  U16_NEXT(units, offset, length, point);
  if (offset != length) return std::nullopt;
  return static_cast<char32_t>(point);
}
