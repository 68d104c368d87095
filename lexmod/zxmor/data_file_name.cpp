/*
 * Turns a language number into its file code and code word by searching a fixed table, and joins
 * directory, prefix and file code into a path without touching the disk.
 */
#include "data_file_name.h"

#include "lexmod_api/request.h"

namespace {

struct LanguageRow {
  std::int32_t number;
  ZXMorLanguage language;
};

constexpr LanguageRow kLanguages[] = {
    {1, {"en", LxmLetterPair('E', 'N')}}, {2, {"fr", LxmLetterPair('F', 'R')}},
    {3, {"de", LxmLetterPair('D', 'E')}}, {4, {"es", LxmLetterPair('E', 'S')}},
    {5, {"it", LxmLetterPair('I', 'T')}}, {6, {"nl", LxmLetterPair('N', 'L')}},
};

constexpr char kSeparator = '\\';
constexpr char kOtherSeparator = '/';
constexpr char kExtension[] = ".mor";

// Needs a non-empty string, since back() on an empty one is undefined; the caller tests for that
// first.
bool EndsInSeparator(const std::string& directory) {
  return directory.back() == kSeparator || directory.back() == kOtherSeparator;
}

}  // namespace

std::optional<ZXMorLanguage> ZXMorLanguageOf(std::int32_t number) {
  for (const LanguageRow& row : kLanguages) {
    if (row.number == number) return row.language;
  }
  return std::nullopt;
}

std::string ZXMorDataFileName(const char* directory, const char* prefix, const char* fileCode) {
  // A null directory counts as an empty one and gives a bare name.
  std::string name = directory != nullptr ? directory : "";
  if (!name.empty() && !EndsInSeparator(name)) name += kSeparator;
  name += prefix;
  name += fileCode;
  name += kExtension;
  return name;
}
