// Character tests and conversions on 8-bit ANSI codes, built on the table of accented letters.
#pragma once

#include <cstdint>

// Letter classes of the accent table.
inline constexpr std::uint8_t ACCENT_UPPER_VOWEL = 2;
inline constexpr std::uint8_t ACCENT_LOWER_VOWEL = 3;
inline constexpr std::uint8_t ACCENT_UPPER_CONSONANT = 4;
inline constexpr std::uint8_t ACCENT_LOWER_CONSONANT = 5;
inline constexpr std::uint8_t ACCENT_CURRENCY = 6;
inline constexpr std::uint8_t ACCENT_OPEN_GUILLEMET = 7;
inline constexpr std::uint8_t ACCENT_CLOSE_GUILLEMET = 8;
inline constexpr std::uint8_t ACCENT_GENERAL_CURRENCY = 9;
inline constexpr std::uint8_t ACCENT_INVERTED_QUESTION = 10;
inline constexpr std::uint8_t ACCENT_INVERTED_EXCLAMATION = 11;

// Character sets of CharConvert; 100 stands for the default, ANSI.
inline constexpr int CHARSET_ANSI = 0;
inline constexpr int CHARSET_CLASS = 1;
inline constexpr int CHARSET_LOWER = 2;
inline constexpr int CHARSET_DEFAULT = 100;

struct AccentRow {
  std::uint8_t code;
  std::uint8_t letterClass;
  std::uint8_t lower;
};

// The row of an ANSI code, null when the code is not in the table.
const AccentRow* FindAccentRow(std::uint8_t code);
std::uint8_t CharConvert(std::uint8_t code, int fromSet, int toSet);
std::uint8_t CharToUpperPlain(std::uint8_t code);  // upper case without accents
std::uint8_t CharToLower(std::uint8_t code);
bool CharIsUpper(std::uint8_t code);
bool CharIsLower(std::uint8_t code);
bool CharIsCurrency(std::uint8_t code);
bool CharIsDigit(std::uint8_t code);
bool CharIsLetter(std::uint8_t code);
