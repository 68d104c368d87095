#include "query_characters.h"

#include <array>
#include <string_view>

namespace {

// The table covers the characters below 128; a control character is one below a blank, or DEL.
constexpr int kTableSize = 128;
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;

constexpr std::array<std::uint8_t, kTableSize> BuildClassTable() {
  std::array<std::uint8_t, kTableSize> table{};
  auto set = [&](std::string_view characters, std::uint8_t charClass) {
    for (char c : characters) table[static_cast<unsigned char>(c)] = charClass;
  };
  for (int c = 0; c < kFirstPrintable; ++c) table[c] = QCC_PUNCTUATION;
  table[kDelete] = QCC_PUNCTUATION;
  set("%+;<>[\\]^`{}~", QCC_PUNCTUATION);
  set("',-/_", QCC_IN_WORD);
  for (int c = '0'; c <= '9'; ++c) table[c] = QCC_DIGIT;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = QCC_LETTER;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = QCC_LETTER;
  set("!\"&()=|", QCC_OPERATOR | QCC_PUNCTUATION);
  set(".", QCC_OPERATOR | QCC_IN_WORD);
  set("*?", QCC_OPERATOR | QCC_WILDCARD);
  set(" #$:", QCC_SEPARATOR | QCC_PUNCTUATION);
  set("@", QCC_AT_SIGN | QCC_PUNCTUATION);
  return table;
}

constexpr std::array<std::uint8_t, kTableSize> kClassTable = BuildClassTable();

}  // namespace

std::uint8_t QueryCharClassOf(char16_t c) {
  return c < kTableSize ? kClassTable[c] : 0;
}
