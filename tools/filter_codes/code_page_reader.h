// A code page's bytes as Unicode, through the converter of the same name.
#pragma once

#include <unicode/ucnv.h>

#include <cstdint>
#include <optional>
#include <string>

class CodePageReader {
 public:
  explicit CodePageReader(const std::string& name);
  ~CodePageReader();
  CodePageReader(const CodePageReader&) = delete;
  CodePageReader& operator=(const CodePageReader&) = delete;

  bool IsOpen() const { return converter_ != nullptr; }
  // The one character that the bytes stand for, or nothing when they stand for none or more.
  std::optional<char32_t> Decode(const std::uint8_t* bytes, std::size_t count) const;

 private:
  UConverter* converter_ = nullptr;
};
