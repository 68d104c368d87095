#include "topiceng_runtime/accent_table.h"

#include <array>

namespace {

using Table = std::array<AccentRow, 69>;

constexpr void AddRange(Table& table, int& n, int first, int last, std::uint8_t letterClass,
                        int lowerOffset, bool lowerIsSelf) {
  for (int code = first; code <= last; ++code) {
    const int lower = lowerIsSelf ? code : code + lowerOffset;
    table[static_cast<std::size_t>(n++)] = {static_cast<std::uint8_t>(code), letterClass,
                                            static_cast<std::uint8_t>(lower)};
  }
}

constexpr void AddOne(Table& table, int& n, int code, std::uint8_t letterClass, int lower) {
  table[static_cast<std::size_t>(n++)] = {static_cast<std::uint8_t>(code), letterClass,
                                          static_cast<std::uint8_t>(lower)};
}

constexpr int kToLower = 0x20;

constexpr Table MakeAccentTable() {
  Table t{};
  int n = 0;
  AddRange(t, n, 0xC0, 0xC6, ACCENT_UPPER_VOWEL, kToLower, false);
  AddOne(t, n, 0xC7, ACCENT_UPPER_CONSONANT, 0xE7);
  AddRange(t, n, 0xC8, 0xCF, ACCENT_UPPER_VOWEL, kToLower, false);
  AddRange(t, n, 0xD0, 0xD1, ACCENT_UPPER_CONSONANT, kToLower, false);
  AddRange(t, n, 0xD2, 0xD6, ACCENT_UPPER_VOWEL, kToLower, false);
  AddRange(t, n, 0xD8, 0xDC, ACCENT_UPPER_VOWEL, kToLower, false);
  AddOne(t, n, 0xDD, ACCENT_UPPER_CONSONANT, 0xFD);
  AddOne(t, n, 0xDF, ACCENT_LOWER_CONSONANT, 0xDF);
  AddRange(t, n, 0xE0, 0xE6, ACCENT_LOWER_VOWEL, 0, true);
  AddRange(t, n, 0xE8, 0xEF, ACCENT_LOWER_VOWEL, 0, true);
  AddRange(t, n, 0xF2, 0xF6, ACCENT_LOWER_VOWEL, 0, true);
  AddRange(t, n, 0xF8, 0xFC, ACCENT_LOWER_VOWEL, 0, true);
  for (int code : {0xE7, 0xF0, 0xF1, 0xFD, 0xFF}) AddOne(t, n, code, ACCENT_LOWER_CONSONANT, code);
  AddOne(t, n, 0x8C, ACCENT_UPPER_VOWEL, 0x9C);
  AddOne(t, n, 0x9C, ACCENT_LOWER_VOWEL, 0x9C);
  AddOne(t, n, 0xA3, ACCENT_CURRENCY, 0xA3);
  AddOne(t, n, 0xA2, ACCENT_CURRENCY, 0xA2);
  AddOne(t, n, 0xBF, ACCENT_INVERTED_QUESTION, 0xBF);
  AddOne(t, n, 0xA1, ACCENT_INVERTED_EXCLAMATION, 0xA1);
  AddOne(t, n, 0xAB, ACCENT_OPEN_GUILLEMET, 0xAB);
  AddOne(t, n, 0xBB, ACCENT_CLOSE_GUILLEMET, 0xBB);
  AddOne(t, n, 0xA4, ACCENT_GENERAL_CURRENCY, 0x20);
  return t;
}

constexpr Table kAccentTable = MakeAccentTable();
static_assert(kAccentTable[68].code == 0xA4, "the accent table holds 69 rows");

// The upper-case form without accent of 0xE0 to 0xFE.
constexpr std::array<std::uint8_t, 31> kStripTable = {
    'A',  'A',  'A', 'A', 'A', 'A', 0xC6, 0xC7, 'E',  'E', 'E', 'E', 'I', 'I', 'I', 'I',
    0xD0, 0xD1, 'O', 'O', 'O', 'O', 'O',  0xD7, 0xD8, 'U', 'U', 'U', 'U', 'Y', 0xDE};
constexpr std::uint8_t kStripFirst = 0xE0;
constexpr std::uint8_t kStripLast = 0xFE;

int NormalSet(int set) {
  return set == CHARSET_DEFAULT ? CHARSET_ANSI : set;
}

bool InRange(std::uint8_t code, char low, char high) {
  return code >= static_cast<std::uint8_t>(low) && code <= static_cast<std::uint8_t>(high);
}

}  // namespace

const AccentRow* FindAccentRow(std::uint8_t code) {
  for (const AccentRow& row : kAccentTable) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

std::uint8_t CharConvert(std::uint8_t code, int fromSet, int toSet) {
  fromSet = NormalSet(fromSet);
  toSet = NormalSet(toSet);
  if (code == 0) return 0;
  if (fromSet == toSet) return code;
  const AccentRow* row = FindAccentRow(code);
  if (row == nullptr || fromSet != CHARSET_ANSI) return 0;
  if (toSet == CHARSET_CLASS) return row->letterClass;
  if (toSet == CHARSET_LOWER) return row->lower;
  return 0;
}

std::uint8_t CharToUpperPlain(std::uint8_t code) {
  if (InRange(code, 'a', 'z')) return static_cast<std::uint8_t>(code - kToLower);
  if (code == 0x9C) return 0x8C;
  if (code >= kStripFirst && code <= kStripLast) return kStripTable[code - kStripFirst];
  return code;
}

std::uint8_t CharToLower(std::uint8_t code) {
  if (InRange(code, 'A', 'Z')) return static_cast<std::uint8_t>(code + kToLower);
  if (code >= 0x80) {
    const AccentRow* row = FindAccentRow(code);
    if (row != nullptr && row->lower != 0) return row->lower;
  }
  return code;
}

bool CharIsUpper(std::uint8_t code) {
  return InRange(code, 'A', 'Z') || (code >= 0xC0 && code <= 0xDE);
}
bool CharIsLower(std::uint8_t code) {
  return InRange(code, 'a', 'z') || code >= 0xE0;
}
bool CharIsCurrency(std::uint8_t code) {
  return code == '$' || code == 0xA3;
}
bool CharIsDigit(std::uint8_t code) {
  return InRange(code, '0', '9');
}

bool CharIsLetter(std::uint8_t code) {
  if (InRange(code, 'A', 'Z') || InRange(code, 'a', 'z')) return true;
  if (code < 0x81 || code > 0xFE) return false;
  const AccentRow* row = FindAccentRow(code);
  return row != nullptr && row->letterClass != ACCENT_CURRENCY;
}
