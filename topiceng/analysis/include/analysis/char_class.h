// The classes of the scanner's character-class table. Each class is a character code that
// stands for its members.
#pragma once

#include <array>
#include <cstdint>

// The class of every 8-bit character.
using CharClassTable = std::array<std::uint8_t, 256>;

inline constexpr std::uint8_t CC_BLANK = '\t';  // tab, blank, and the general currency sign
inline constexpr std::uint8_t CC_PARAGRAPH = 0x0D;
// The codes are labels, not the characters they look like: '/' stands for the exclamation mark,
// while a slash has CC_SLASH. Compare them with table values, not with raw text.
inline constexpr std::uint8_t CC_EXCLAMATION = '/';
inline constexpr std::uint8_t CC_DOUBLE_QUOTE = '1';
inline constexpr std::uint8_t CC_APOSTROPHE = '2';  // apostrophe and backquote
inline constexpr std::uint8_t CC_OPEN_QUOTE = '3';
inline constexpr std::uint8_t CC_CLOSE_QUOTE = '4';
inline constexpr std::uint8_t CC_SLASH = '5';
inline constexpr std::uint8_t CC_INVERTED_QUESTION = '6';
inline constexpr std::uint8_t CC_INVERTED_EXCLAMATION = '7';
inline constexpr std::uint8_t CC_MONEY = '8';  // '$' and '%'
inline constexpr std::uint8_t CC_DIGIT = '9';
inline constexpr std::uint8_t CC_QUESTION = '0';
inline constexpr std::uint8_t CC_OPEN_BRACKET = '(';
inline constexpr std::uint8_t CC_CLOSE_BRACKET = ')';
inline constexpr std::uint8_t CC_OPERATOR = '+';  // * + < = >
inline constexpr std::uint8_t CC_COMMA = ',';
inline constexpr std::uint8_t CC_HYPHEN = '-';
inline constexpr std::uint8_t CC_PERIOD = '.';
inline constexpr std::uint8_t CC_COLON = ':';
inline constexpr std::uint8_t CC_SEMICOLON = ';';
inline constexpr std::uint8_t CC_SYMBOL = '<';  // # & \ ^ _ | ~ and the at-sign
inline constexpr std::uint8_t CC_CAPITAL_VOWEL = 'E';
inline constexpr std::uint8_t CC_CAPITAL_Y = 'Y';
inline constexpr std::uint8_t CC_CAPITAL = 'C';
inline constexpr std::uint8_t CC_SMALL_VOWEL = 'e';
inline constexpr std::uint8_t CC_SMALL_Y = 'y';
inline constexpr std::uint8_t CC_SMALL = 'c';
// 0x40 is the ASCII code of the at-sign, but that character itself has CC_SYMBOL.
inline constexpr std::uint8_t CC_OTHER = 0x40;

// Line feed, vertical tab and form feed count as blanks under their own codes; CC_PARAGRAPH, 0x0D,
// does not.
constexpr bool IsBlankClass(std::uint8_t k) {
  return k == CC_BLANK || k == 0x0A || k == 0x0B || k == 0x0C;
}
// Capitals are split over three codes, so a test for CC_CAPITAL alone would miss the vowels and Y.
constexpr bool IsCapitalClass(std::uint8_t k) {
  return k == CC_CAPITAL_VOWEL || k == CC_CAPITAL_Y || k == CC_CAPITAL;
}
constexpr bool IsSmallClass(std::uint8_t k) {
  return k == CC_SMALL_VOWEL || k == CC_SMALL_Y || k == CC_SMALL;
}
// Takes a class, not a character: the raw letter 'b' is no letter class and gives false.
constexpr bool IsLetterClass(std::uint8_t k) {
  return IsCapitalClass(k) || IsSmallClass(k);
}
// Y has classes of its own and does not count as a vowel.
constexpr bool IsVowelClass(std::uint8_t k) {
  return k == CC_CAPITAL_VOWEL || k == CC_SMALL_VOWEL;
}
