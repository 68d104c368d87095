// Which data file IZXMor::Open opens for a language number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ZXMorLanguage {
  const char* fileCode;    // of the file name: "en"
  std::uint16_t codeWord;  // of LXM_RQ_OPEN: "EN"
};

// The language of an IZXMor language number, or nothing for a number that has none.
std::optional<ZXMorLanguage> ZXMorLanguageOf(std::int32_t number);

// The directory as given, a "\" unless it is empty or already ends in a separator, then
// `prefix`, the file code and ".mor". The name is never cut, however deep the directory.
std::string ZXMorDataFileName(const char* directory, const char* prefix, const char* fileCode);
