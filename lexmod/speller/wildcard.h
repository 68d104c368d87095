// The wildcard search over the lexicon: "?" stands for one letter (or for nothing at the end
// of a word), "*" for any number of letters. The literal letters in front of the first
// wildcard position the lexicon reader, and the search ends at the first word that sorts
// behind every possible match.
#pragma once

#include <cstdint>

#include "suggestion.h"

inline constexpr std::uint8_t kPatternAnyLetter = 0xFF;
inline constexpr std::uint8_t kPatternAnyRun = 0xFE;

// Compiles the 16-bit pattern into `pattern` (kSpanBufferBytes): "?" and letters the alphabet
// lacks become kPatternAnyLetter, "*" kPatternAnyRun; repeated stars are one, and a "?"
// behind a star is stored before it. A character of internal code 0 ends the pattern.
void CompilePattern(const char16_t* text, const AlphabetView& alphabet, std::uint8_t* pattern);

// 0 the word matches; -1 it does not (the search goes on); 1 it sorts behind every match.
int PatternCompare(const std::uint8_t* pattern, const std::uint8_t* word);

// The first and further words that match the compiled pattern in the lookup state; mode 12
// takes only words whose class word is kSpecialClassWord.
inline constexpr std::uint16_t kSpecialClassWord = 0x3FFF;
Suggestion WildcardStart(Speller& speller, OutputBuffer out);
Suggestion WildcardNext(Speller& speller, OutputBuffer out);
