// What the Spanish and Italian decomposition rules share: the rule of the current result, the
// candidate rebuilt in the decomposition buffer, its lookup and the tag tests that accept a
// reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "decompose_common.h"

namespace romance {

// The rule of the current result (the decomposition-active word).
enum RomanceStage : std::uint16_t {
  kSpanishAdverb = 1,
  kSpanishSuperlative = 2,
  kClitics = 3,
  kItalianApocope = 1,
  kItalianElision = 2,
};

// Code words.
inline constexpr std::uint16_t kCodeAdverb = 6;
inline constexpr std::uint16_t kCodeSuperlativeO = 7;
inline constexpr std::uint16_t kCodeSuperlativeOs = 8;
inline constexpr std::uint16_t kCodeSuperlativeA = 9;
inline constexpr std::uint16_t kCodeSuperlativeAs = 10;
inline constexpr std::uint16_t kCodeSuperlativeRaise = 4;
inline constexpr std::uint16_t kCliticPronoun = 1;  // Spanish type 1, Italian base itself
inline constexpr std::uint16_t kCliticObject = 2;   // Spanish type 2, Italian infinitive in -re
inline constexpr std::uint16_t kCliticApostrophe = 3;
inline constexpr std::uint16_t kApocopeE = 5;
inline constexpr std::uint16_t kApocopeOE = 6;
inline constexpr std::uint16_t kApocopeUO = 7;
inline constexpr std::uint16_t kElisionGuard = 10;
inline constexpr std::uint16_t kElisionVowel = 11;
inline constexpr std::uint16_t kElisionUno = 13;

inline constexpr std::size_t kMaxLetters = 4;
// Both clitic tables have eleven rows.
inline constexpr std::size_t kCliticCount = 11;

// A short string of the alphabet's internal codes; empty when a letter is missing.
struct Letters {
  std::uint8_t codes[kMaxLetters] = {};
  std::size_t length = 0;
};

Letters LettersOf(const MorTables& tables, const char16_t* text);

bool EndsIn(const std::uint8_t* word, std::size_t length, const Letters& tail);

enum class TestKind { kAdverb, kSuperlative, kSpanishClitic, kItalianClitic, kApocope, kElision };

// Whether the reading passes the tag test of `kind` (with the code word of the decomposition).
bool Passes(InstanceState& state, TestKind kind, const DecomposedReading& reading);

// The plain vowel at d gets its acute accent; false when d holds no plain vowel with one.
bool AccentAdd(const LanguageLetters& l, std::uint8_t* w, std::size_t d);

// The acute vowel at d loses its accent; false when d holds no acute vowel.
bool AccentRemove(const LanguageLetters& l, std::uint8_t* w, std::size_t d);

struct Rule {
  InstanceState& state;
  DecompositionState& d;
  std::uint8_t* w;  // the candidate, rebuilt in the decomposition buffer
  DecomposedReading reading;
};

// Looks the candidate of `length` letters up with `code`: LXM_ST_OK with an accepted reading,
// LXM_ST_BAD_WORD when none passes, else a read status.
std::uint16_t Lookup(Rule& r, std::size_t length, TestKind kind, std::uint16_t code,
                     bool next = false);

// Lookup of the buffer with a letter appended or replaced; the buffer is left as tried only
// on success.
std::uint16_t LookupWith(Rule& r, std::size_t at, std::initializer_list<std::uint8_t> letters,
                         TestKind kind, std::uint16_t code);

// The rule over the decomposition buffer of the instance.
Rule RuleOf(InstanceState& state);

// A next call: the next accepted reading of the current candidate.
std::uint16_t ContinueCandidate(Rule& r, TestKind kind);

}  // namespace romance
