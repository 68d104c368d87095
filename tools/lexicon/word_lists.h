// Reads the two dialects' word lists: one spelling a line, possessives included.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace lexicon {

constexpr std::uint8_t kFirstDialect = 1;   // the American list
constexpr std::uint8_t kSecondDialect = 2;  // the British list
constexpr std::uint8_t kBothDialects = kFirstDialect | kSecondDialect;

// Spelling, exactly as listed, to the dialects that list it.
using WordLists = std::map<std::string, std::uint8_t>;

struct ListedWords {
  WordLists words;
  // The spellings whose possessive ("book's") is listed: the possessive is no word of its
  // own but an ending of the spelling.
  WordLists possessives;
};

// Adds every word of `in` to `lists` under `dialect`.
void ReadWordList(std::istream& in, std::uint8_t dialect, ListedWords& lists);

}  // namespace lexicon
