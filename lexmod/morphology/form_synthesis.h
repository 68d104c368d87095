// Form synthesis, the inverse of the ending analysis: a base form and its paradigm class give
// the inflected forms of the paradigm, one per call. Each paradigm entry names an EndingEntry;
// the base form must end with the entry's base string B, which is replaced by its ending E,
// and the entry's action code applies the inverse letter alternation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text_conversion.h"

struct InstanceState;

// A form holds 63 letters; an entry whose form would be longer builds nothing.
inline constexpr std::size_t kFormBytes = 64;

// Where the synthesis of an instance stands, and the form it built last.
struct SynthesisState {
  std::uint16_t current = 0;  // the ParadigmEndingList index
  std::uint8_t form[kFormBytes] = {};
  std::size_t length = 0;
  std::uint16_t endingValue = 0;
};

// 0 with the next form of the paradigm built (see SynthesizedFormOf), -1 when the paradigm has
// no further form. `base` holds `length` internal letters; `next` continues the paradigm of
// the previous call. While a suggestion search runs (its phase 1 to 99), only the forms near
// the typed word in length and letters are built.
int FormSynthesis(InstanceState& state, const std::uint8_t* base, std::size_t length,
                  std::uint16_t classWord, std::uint16_t featureIndex, std::uint16_t prefixWord,
                  bool next);

struct SynthesizedForm {
  const std::uint8_t* letters;  // zero-terminated
  std::size_t length;
  std::uint16_t endingValue;
};
SynthesizedForm SynthesizedFormOf(const InstanceState& state);

// The synthesis alternation of action -1: from the end, the first a, o or u becomes its marked
// partner (the u of "au" is passed over); false when there is none or it has no partner.
bool AlternateToMarked(const LanguageLetters& letters, std::uint8_t* word, std::size_t length);
