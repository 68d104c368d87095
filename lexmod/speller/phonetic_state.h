// What an instance keeps of the phonetic search between LXM_RQ_LOOKUP and its next requests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "phonetic_key.h"
#include "text_conversion.h"

// The spellings of one phonetic class, converted to internal codes on first use.
using SpellingBlock = std::vector<std::vector<std::uint8_t>>;

// Internal codes of the letters that the matching rules name; kNoLetter where the alphabet
// lacks one, so that its rule never applies.
struct PhoneticLetters {
  std::uint8_t e = kNoLetter;
  std::uint8_t g = kNoLetter;
  std::uint8_t h = kNoLetter;
  std::uint8_t t = kNoLetter;
  std::uint8_t w = kNoLetter;
  std::uint8_t apostrophe = kNoLetter;
};

struct PhoneticSearchState {
  PhoneticKey target;
  bool active = false;  // a search was started and has not ended
  bool vowelStart = false;
  bool searching = false;         // a prefix search over the lexicon is under way
  std::size_t spellingIndex = 0;  // consonant start: the spelling in its first-position block
  std::size_t letterIndex = 0;    // vowel start: the alphabet letter
  std::uint8_t spelling[kSpanBufferBytes] = {};
  std::uint8_t candidate[kMaxWordLetters + 2] = {};
  PhoneticLetters letters;

  bool spellingsConverted = false;
  std::vector<SpellingBlock> firstSpellings;
  std::vector<SpellingBlock> laterSpellings;
};
