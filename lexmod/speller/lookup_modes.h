// The lookup modes of LXM_RQ_LOOKUP and LXM_RQ_LOOKUP_NEXT: the suggestion modes (typos,
// dialect variants, regenerated forms, sound-alike words) and the text modes (capitals,
// recasing, patterns, readings). Each first request starts its mode's search; each next
// request hands out one further result.
#pragma once

#include <cstdint>

#include "suggestion.h"

// Bits of the lookup options word.
constexpr std::uint16_t kLookupModeMask = 0x7F;
constexpr std::uint16_t LXM_LOOKUP_FORMS = 0x80;

enum LookupMode : std::uint16_t {
  LXM_LOOKUP_TYPO = 0,
  LXM_LOOKUP_PHONETIC = 1,
  LXM_LOOKUP_PATTERN = 2,
  LXM_LOOKUP_UPPER = 3,
  LXM_LOOKUP_TYPO_PHONETIC = 4,
  LXM_LOOKUP_RECASE = 5,
  LXM_LOOKUP_PATTERN_FORMS = 6,
  LXM_LOOKUP_GENERATED = 7,
  LXM_LOOKUP_READINGS = 8,
  LXM_LOOKUP_DIALECT = 9,
  LXM_LOOKUP_GENERATED_TYPO = 10,
  LXM_LOOKUP_ALL = 11,
  LXM_LOOKUP_PATTERN_SPECIAL = 12,
};

bool IsTypoMode(std::uint16_t mode);
bool IsDialectMode(std::uint16_t mode);
bool IsGenerationMode(std::uint16_t mode);
bool IsPhoneticMode(std::uint16_t mode);
bool IsSuggestionMode(std::uint16_t mode);
bool IsPatternMode(std::uint16_t mode);

// The first `characters` of the typed text become the typed word W, each character on its
// own; a character of internal code 0 ends it.
void ConvertTypedText(Speller& speller, std::size_t characters);

// The status of a search step, with the bytes needed in `lengthWord` when the result waits.
std::uint16_t Answer(const Suggestion& s, std::uint16_t& lengthWord);

// Modes 0, 1, 4, 7, 9, 10 and 11: the span is the typed word.
std::uint16_t FirstSuggestion(Speller& speller, const LxmSpanOutputParameters& p,
                              std::uint16_t& lengthWord);
std::uint16_t NextSuggestion(Speller& speller, OutputBuffer out, std::uint16_t& lengthWord);

// Modes 2, 3, 5, 6 and 12: the text runs from the start offset to its terminator.
std::uint16_t FirstText(Speller& speller, const LxmSpanOutputParameters& p,
                        std::uint16_t& lengthWord);
// Mode 3 after the text in capitals: the text with a capital first letter, once.
std::uint16_t NextCapitalized(Speller& speller, OutputBuffer out);

// Mode 8: the word once per reading of the instance's dialect, with the reading's capitals.
std::uint16_t FirstReading(Speller& speller, const LxmSpanOutputParameters& p,
                           std::uint16_t& lengthWord);
std::uint16_t NextReading(Speller& speller, OutputBuffer out, bool lexiconOnly,
                          std::uint16_t& lengthWord);
