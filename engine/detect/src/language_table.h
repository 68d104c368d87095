// The fifteen languages of the language identifier, by index (a LanguageId is the index plus 1).
#pragma once

#include <span>
#include <string_view>

struct IdentifiedLanguage {
  std::string_view name;        // for display only
  std::string_view short_name;  // for display only
  bool latin_script;
  // Characters whose every occurrence in a text counts for the language.
  std::u16string_view characteristic;
  // Letters that count for the language when a word ends in them before a delimiter.
  std::u16string_view final_letters;
};

std::span<const IdentifiedLanguage> IdentifiedLanguages();
