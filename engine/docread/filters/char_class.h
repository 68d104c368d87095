// The class bits of one character, as ICharacterInfo::Classify gives them and a character
// source adjusts them in its CharRecord.
//
//   0x1000 paragraph | 0x800 sentence | 0x400 line | 0x200, 0x100 kept as trailing character
//   | 0x80 punctuation | 0x40 separator | 0x20 digit | 0x10, 0x08, 0x04, 0x02 word classes
#pragma once

#include <cstdint>

#include "api/host.h"

using CharClass = std::uint32_t;

inline constexpr CharClass CHARCLASS_LETTER = 0x02;
inline constexpr CharClass CHARCLASS_SEPARATOR = 0x40;
inline constexpr CharClass CHARCLASS_PUNCTUATION = CHARCLASS_BREAK;  // 0x80
inline constexpr CharClass CHARCLASS_TRAILING = 0x100 | 0x200;       // kept after the word
inline constexpr CharClass CHARCLASS_LINE_BREAK = 0x400;
inline constexpr CharClass CHARCLASS_SENTENCE_BREAK = 0x800;
inline constexpr CharClass CHARCLASS_PARAGRAPH_BREAK = 0x1000;
// A character after kept punctuation that keeps the punctuation inside the word.
inline constexpr CharClass CHARCLASS_WORD_OR_DIGIT = CHARCLASS_WORD_MASK | CHARCLASS_DIGIT;
// Callers of Classify read only the low 16 bits.
inline constexpr CharClass kClassifyMask = 0xFFFF;

inline constexpr char16_t kCarriageReturn = u'\r';
inline constexpr char16_t kLineFeed = u'\n';
inline constexpr char16_t kBlank = u' ';
inline constexpr char16_t kTab = u'\t';
inline constexpr char16_t kVerticalTab = u'\v';
inline constexpr char16_t kParagraphSeparator = u'\u2029';

constexpr bool IsWordCharacter(CharClass charClass) {
  return (charClass & CHARCLASS_WORD_MASK) != 0;
}
