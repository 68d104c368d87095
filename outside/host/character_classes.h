// The class bits and lower-case form of every UTF-16 unit, as two flat tables built from ICU
// once, on first use.
//
// A class combines the word-stream bits of ICharacterInfo::Classify (host.h) with the ones the
// character-source filters read: 0x40 separator, 0x80 punctuation that may stay inside a word,
// 0x100 kept as a trailing character, and the break levels 0x400 line, 0x800 sentence and
// 0x1000 paragraph.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kClassLetter = 0x02;
inline constexpr std::uint32_t kClassNgram = 0x10;  // ideographs and kana
inline constexpr std::uint32_t kClassDigitBit = 0x20;
inline constexpr std::uint32_t kClassSeparator = 0x40;
inline constexpr std::uint32_t kClassPunctuation = 0x80;
inline constexpr std::uint32_t kClassTrailing = 0x100;
inline constexpr std::uint32_t kClassLineBreak = 0x400;
inline constexpr std::uint32_t kClassSentenceBreak = 0x800;
inline constexpr std::uint32_t kClassParagraphBreak = 0x1000;

// Digits join letters in one word and are counted apart.
inline constexpr std::uint32_t kClassDigit = kClassDigitBit | kClassLetter;
inline constexpr std::uint32_t kClassBlank = kClassSeparator | kClassTrailing;
inline constexpr std::uint32_t kClassLineEnd =
    kClassBlank | kClassLineBreak | kClassParagraphBreak;  // CR, LF, VT, U+2029
inline constexpr std::uint32_t kClassTab = kClassBlank | kClassParagraphBreak;
inline constexpr std::uint32_t kClassLineSeparator = kClassBlank | kClassLineBreak;  // U+2028
// "." may stay inside a word (3.5, e.g); "!" and "?" always end one.
inline constexpr std::uint32_t kClassFullStop =
    kClassPunctuation | kClassTrailing | kClassSentenceBreak;
inline constexpr std::uint32_t kClassSentenceEnd = kClassFullStop | kClassSeparator;
// ' , - / _ @ may stay inside a word.
inline constexpr std::uint32_t kClassJoiner = kClassPunctuation | kClassTrailing;
// Quotes, brackets and " & = | end a word and are kept after it.
inline constexpr std::uint32_t kClassEnclosing = kClassJoiner | kClassSeparator;
// Other controls and symbols end a word and leave nothing behind.
inline constexpr std::uint32_t kClassSymbol = kClassSeparator;
// Format characters (the byte-order mark, joiners, soft hyphens) are skipped.
inline constexpr std::uint32_t kClassIgnored = 0;

// May throw std::bad_alloc on first use.
std::uint32_t CharacterClassOf(char16_t character);
char16_t LowerCaseOf(char16_t character);
