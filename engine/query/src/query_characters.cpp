#include "query_characters.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::uint8_t, 128> BuildClassTable() {
  std::array<std::uint8_t, 128> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = 0x01;
  table[0x7F] = 0x01;
  for (char c : std::string_view("%+;<>[\\]^`{}~")) table[static_cast<unsigned char>(c)] = 0x01;
  for (char c : std::string_view("',-/_")) table[static_cast<unsigned char>(c)] = 0x02;
  for (int c = '0'; c <= '9'; ++c) table[c] = 0x08;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = 0x10;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = 0x10;
  for (char c : std::string_view("!\"&()=|")) table[static_cast<unsigned char>(c)] = 0x21;
  table['.'] = 0x22;
  table['*'] = 0x24;
  table['?'] = 0x24;
  for (char c : std::string_view(" #$:")) table[static_cast<unsigned char>(c)] = 0x41;
  table['@'] = 0x81;
  return table;
}

constexpr std::array<std::uint8_t, 128> kClassTable = BuildClassTable();

}  // namespace

std::uint8_t QueryCharClassOf(char16_t c) {
  return c < 128 ? kClassTable[c] : 0;
}
