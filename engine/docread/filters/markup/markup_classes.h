// The byte classes that the RTF and PDF filters start from: ASCII letters and digits, every
// upper-half byte mapped through the code page, every other byte a separator. Each filter then
// gives its joiners, sentence ends and wildcards their own classes.
#pragma once

#include "filter_runtime.h"

// '*' and '?', which end a word like a separator.
inline constexpr ByteClass kMarkupWildcard = 0x8000;

constexpr ByteClassTable MarkupWordClasses() {
  ByteClassTable table{};
  for (int byte = 0; byte < 0x80; ++byte) table[byte] = BYTE_SEPARATOR;
  for (int byte = 0x80; byte <= 0xFF; ++byte) table[byte] = BYTE_UPPER_HALF;
  for (int byte = 'A'; byte <= 'Z'; ++byte) table[byte] = BYTE_LETTER;
  for (int byte = 'a'; byte <= 'z'; ++byte) table[byte] = BYTE_LETTER;
  for (int byte = '0'; byte <= '9'; ++byte) table[byte] = BYTE_DIGIT;
  return table;
}
