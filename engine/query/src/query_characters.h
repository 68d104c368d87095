// The character classes of the query language. Characters below 128 have a class byte from a
// fixed table; every character from 128 up has class 0.
#pragma once

#include <cstdint>

enum QueryCharClass : std::uint8_t {
  QCC_PUNCTUATION = 0x01,  // other punctuation and control
  QCC_IN_WORD = 0x02,      // in-word punctuation
  QCC_WILDCARD = 0x04,
  QCC_DIGIT = 0x08,
  QCC_LETTER = 0x10,
  QCC_OPERATOR = 0x20,
  QCC_SEPARATOR = 0x40,
  QCC_AT_SIGN = 0x80,
};

std::uint8_t QueryCharClassOf(char16_t c);

inline bool IsQuerySeparator(char16_t c) {
  return (QueryCharClassOf(c) & QCC_SEPARATOR) != 0;
}
inline bool IsQueryOperatorChar(char16_t c) {
  return (QueryCharClassOf(c) & QCC_OPERATOR) != 0;
}
inline bool IsQueryDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// A letter, a digit or a character from 128 up: what keeps a chunk from being blanked.
inline bool IsQueryWordChar(char16_t c) {
  return c >= 128 || (QueryCharClassOf(c) & (QCC_LETTER | QCC_DIGIT)) != 0;
}

// Stripped from both ends of a term: below 128 and no letter, digit, wildcard or at sign.
inline bool IsStrippable(char16_t c) {
  return c < 128 &&
         (QueryCharClassOf(c) & (QCC_LETTER | QCC_DIGIT | QCC_WILDCARD | QCC_AT_SIGN)) == 0;
}

inline char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? c - 0x20 : c;
}
inline char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
}
