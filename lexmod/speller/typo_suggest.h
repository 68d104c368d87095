// The typographic suggestions for the typed word of the lookup state: candidates that differ
// from it by a swap, a dropped, replaced or added letter, an accent or a language's spelling
// rules, tried in a fixed order of phases. Each call hands out at most one result; the phase
// word of the lookup state names where the next call goes on.
#pragma once

#include "suggestion.h"

// Suggestion phases; they only ever move forward.
enum TypoPhase : std::uint16_t {
  kPhaseStart = 0,
  kPhaseExceptionsClose = 1,
  kPhaseExceptionsSwap = 2,
  kPhaseExceptionsDropFirst = 3,
  kPhaseExceptionsReplaceFirst = 4,
  kPhaseExceptionsAddFirst = 5,
  kPhaseAccentA1 = 20,
  kPhaseAccentA2 = 21,
  kPhaseAccentA3 = 22,
  kPhaseAccentA4 = 23,
  kPhaseConsonantPartner = 24,
  kPhaseUmlauts = 30,
  kPhaseSharpS = 31,
  kPhaseDoubleS = 32,
  kPhaseAccents = 33,
  kPhaseLexiconPosition = 40,
  kPhaseLexiconClose = 41,
  kPhaseParticiplePosition = 50,
  kPhaseParticipleForms = 51,
  kPhaseGenitive = 52,
  kPhaseSwap = 60,
  kPhaseDropFirst = 61,
  kPhaseReplaceFirst = 62,
  kPhaseAddFirst = 63,
  kPhaseFullStops = 80,
  kPhaseSplit = 90,
  kPhaseExhausted = 100,
  kPhasePhonetic = 101,
};

Suggestion TypoSuggest(Speller& speller, OutputBuffer out);
