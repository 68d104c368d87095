// Spelling variants: Dutch emphasis accents, French capitals written without accents and
// Russian letter variants.
#include <cstring>

#include "decompose_common.h"

namespace {

constexpr std::size_t kVowelE = 1;

// Hands out the first (or next) reading of the variant in the decomposition buffer;
// LXM_ST_BAD_WORD when there is none.
std::uint16_t VariantReading(InstanceState& state, const RootsCall& call, std::uint8_t* word,
                             std::size_t length, bool next) {
  DecomposedReading reading;
  const std::uint16_t status = NextReading(state, {word, length}, next, reading);
  if (status == LXM_ST_NO_MORE) return LXM_ST_BAD_WORD;
  if (status != LXM_ST_OK) return status;
  return HandOutReading(state, call, reading, HandOutWords{});
}

// A1 and A2 vowels lose their accent, except an A1 e before an e. True when one changed.
bool AccentStrip(const LanguageLetters& l, std::uint8_t* word, std::size_t length) {
  bool changed = false;
  for (std::size_t i = 0; i < length; ++i) {
    for (std::size_t series = 0; series < 2; ++series) {
      for (std::size_t v = 0; v < l.vowels.size(); ++v) {
        if (!IsLetter(word[i], l.accents[series][v])) continue;
        const bool keep = series == 0 && v == kVowelE && i + 1 < length &&
                          IsLetter(word[i + 1], l.vowels[kVowelE]);
        if (keep) continue;
        word[i] = l.vowels[v];
        changed = true;
      }
    }
  }
  return changed;
}

// The accented first letters a French capital may stand for, in the order they are tried.
struct FrenchAccents {
  std::size_t vowel;
  std::size_t series[3];
  std::size_t count;
};
constexpr FrenchAccents kFrenchAccents[] = {
    {0, {1, 2, 0}, 2},  // a: A2, A3
    {1, {0, 1, 2}, 3},  // e: A1, A2, A3
    {2, {2, 0, 0}, 1},  // i: A3
    {3, {2, 0, 0}, 1},  // o: A3
};

}  // namespace

std::uint16_t DecomposeDutch(InstanceState& state, const RootsCall& call) {
  DecompositionState& d = state.analysis.decomposition;
  if (call.next) {
    if (call.analysis || d.variantLength == 0) return LXM_ST_BAD_WORD;
    return VariantReading(state, call, state.word.internal, state.word.length, true);
  }
  d.variantLength = 0;
  if (!AccentStrip(state.tables.letters, state.word.internal, state.word.length)) {
    return LXM_ST_BAD_WORD;
  }
  d.variantLength = state.word.length;
  return VariantReading(state, call, state.word.internal, state.word.length, false);
}

std::uint16_t DecomposeFrench(InstanceState& state, const RootsCall& call) {
  const DecompositionState& d = state.analysis.decomposition;
  const std::int16_t capitals = state.word.capitalization;
  if (!d.verification || call.next || (capitals != kCapitalFirst && capitals != kCapitalsAll)) {
    return LXM_ST_BAD_WORD;
  }
  const LanguageLetters& l = state.tables.letters;
  const std::size_t n = state.word.length;
  std::uint8_t variant[kSpanBufferBytes] = {};
  std::memcpy(variant, state.word.internal, n);
  for (const FrenchAccents& accents : kFrenchAccents) {
    if (!IsLetter(variant[0], l.vowels[accents.vowel])) continue;
    for (std::size_t i = 0; i < accents.count; ++i) {
      const std::uint8_t accented = l.accents[accents.series[i]][accents.vowel];
      if (accented == kNoLetter) continue;
      variant[0] = accented;
      DecomposedReading reading;
      const std::uint16_t status = NextReading(state, {variant, n}, false, reading);
      if (status == LXM_ST_OK) return LXM_ST_OK;
      if (status != LXM_ST_NO_MORE) return status;
    }
  }
  return LXM_ST_BAD_WORD;
}

namespace {

// The word in the variant buffer with its C1 at `at` written as C2; false when the letter at
// `at` is no C1.
bool RussianVariant(InstanceState& state, std::size_t at) {
  const LanguageLetters& l = state.tables.letters;
  if (l.c2 == kNoLetter || !IsLetter(state.word.internal[at], l.c1)) return false;
  DecompositionState& d = state.analysis.decomposition;
  std::memcpy(d.variant, state.word.internal, state.word.length);
  d.variant[at] = l.c2;
  return true;
}

}  // namespace

std::uint16_t DecomposeRussian(InstanceState& state, const RootsCall& call) {
  if (call.next) return LXM_ST_BAD_WORD;
  const std::size_t n = state.word.length;
  for (std::size_t i = 0; i < n; ++i) {
    if (!RussianVariant(state, i)) continue;
    const std::uint16_t status =
        VariantReading(state, call, state.analysis.decomposition.variant, n, false);
    if (status != LXM_ST_BAD_WORD) return status;
  }
  return LXM_ST_BAD_WORD;
}
