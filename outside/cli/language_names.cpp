/*
 * Turns a language number into its English name by using it as an index into a fixed table.
 */
#include "language_names.h"

#include <array>

namespace {

// Indexed by language number; 1 to 15 are the identified languages.
constexpr std::array<std::string_view, 21> kNames = {
    "",        "English", "French",    "German",     "Spanish",  "Italian",    "Dutch",
    "Swedish", "Danish",  "Norwegian", "Portuguese", "Finnish",  "Indonesian", "Turkish",
    "Russian", "Greek",   "Chinese",   "Hebrew",     "Japanese", "Korean",     "Polish",
};

}  // namespace

std::string_view LanguageName(LanguageId language) {
  // The negative test must stay: the cast would make -1 a huge index. 21 is already past the end.
  if (language < 0 || static_cast<std::size_t>(language) >= kNames.size()) return {};
  return kNames[static_cast<std::size_t>(language)];
}
