// Spanish and Italian: adverbs in mente, superlatives, clitic pronouns, apocope and elision.
// Each rule rebuilds a candidate base in the decomposition buffer, looks it up and accepts
// the first reading with a fitting tag set; next calls go on with the readings of the same
// candidate.
#include <cstring>

#include "romance_rules.h"

namespace romance {
namespace {

std::uint8_t CodeOf(const MorTables& tables, char16_t character) {
  const AlphabetView alphabet = AlphabetView::Of(tables);
  for (std::size_t i = 1; i < alphabet.letterCount && i < kNoLetter; ++i) {
    if (alphabet.CharacterOf(static_cast<std::uint8_t>(i)) == character) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return kNoLetter;
}

bool Has(const LxmTagSet& set, std::initializer_list<unsigned> bits) {
  for (unsigned bit : bits) {
    if (!TagBit(set, bit)) return false;
  }
  return true;
}
bool HasAny(const LxmTagSet& set, std::initializer_list<unsigned> bits) {
  for (unsigned bit : bits) {
    if (TagBit(set, bit)) return true;
  }
  return false;
}

bool AdverbTagTest(const LxmTagSet& s) {
  return Has(s, {2, 12, 15}) && !HasAny(s, {26, 44, 45, 52, 53, 54});
}

// A set with bits 0 and 80 also raises the code word of the superlative's form; it stays
// raised for the later readings of the word.
bool SuperlativeTagTest(const LxmTagSet& s, std::uint16_t& code) {
  if (TagBit(s, 2)) return true;
  if (!Has(s, {0, 80})) return false;
  if (code >= kCodeSuperlativeO && code <= kCodeSuperlativeAs) code += kCodeSuperlativeRaise;
  return true;
}

bool CliticTagTest(const LxmTagSet& s, std::uint16_t type) {
  if (!TagBit(s, 0)) return false;
  if (HasAny(s, {81, 82, 83})) return true;
  return type == kCliticObject && HasAny(s, {88, 89, 90});
}

bool ItalianCliticTagTest(const LxmTagSet& s, std::uint16_t code) {
  if (!TagBit(s, 0)) return false;
  if (code == kCliticPronoun) {
    return HasAny(s, {78, 79, 87}) || (TagBit(s, 77) && (Has(s, {44, 35}) || Has(s, {43, 35}) ||
                                                         (Has(s, {44, 34}) && !TagBit(s, 102))));
  }
  if (code == kCliticObject) return TagBit(s, 76);
  return Has(s, {102, 77, 44, 34});
}

bool ApocopeTagTest(const LxmTagSet& s, std::uint16_t code) {
  if (code == kApocopeE) return Has(s, {0, 76});
  if (code == kApocopeOE) return HasAny(s, {1, 2}) && Has(s, {34, 32}) && !TagBit(s, 13);
  return TagBit(s, 8);
}

// Codes 11 and 13 pass over sets with bit 0, 35 or 13; code 13 also over sets with bit 8.
// The guard's code 10 is tested over the whole reading (see Passes).
bool ElisionTagTest(const LxmTagSet& s, std::uint16_t code) {
  if (HasAny(s, {0, 35, 13})) return false;
  return code == kElisionVowel || !TagBit(s, 8);
}

}  // namespace

Letters LettersOf(const MorTables& tables, const char16_t* text) {
  Letters letters;
  for (; *text != 0 && letters.length < kMaxLetters; ++text) {
    const std::uint8_t code = CodeOf(tables, *text);
    if (code == kNoLetter) return Letters{};
    letters.codes[letters.length++] = code;
  }
  return letters;
}

bool EndsIn(const std::uint8_t* word, std::size_t length, const Letters& tail) {
  return tail.length > 0 && EndsWith(word, length, tail.codes, tail.length);
}

bool Passes(InstanceState& state, TestKind kind, const DecomposedReading& reading) {
  const MorTables& t = state.tables;
  std::uint16_t& code = state.analysis.decomposition.code;
  switch (kind) {
    case TestKind::kAdverb:
      return AnySet(t, reading, AdverbTagTest);
    case TestKind::kSuperlative:
      return AnySet(t, reading, [&](const LxmTagSet& s) { return SuperlativeTagTest(s, code); });
    case TestKind::kSpanishClitic:
      return AnySet(t, reading, [&](const LxmTagSet& s) { return CliticTagTest(s, code); });
    case TestKind::kItalianClitic:
      return AnySet(t, reading, [&](const LxmTagSet& s) { return ItalianCliticTagTest(s, code); });
    case TestKind::kApocope:
      return AnySet(t, reading, [&](const LxmTagSet& s) { return ApocopeTagTest(s, code); });
    case TestKind::kElision:
      if (code == kElisionGuard) {
        // The bare word passes when none of its sets has bit 11.
        return !AnySet(t, reading, [](const LxmTagSet& s) { return TagBit(s, 11); });
      }
      return AnySet(t, reading, [&](const LxmTagSet& s) { return ElisionTagTest(s, code); });
  }
  return false;
}

// The plain vowel at d gets its acute accent; false when d holds no plain vowel with one.
bool AccentAdd(const LanguageLetters& l, std::uint8_t* w, std::size_t d) {
  for (std::size_t k = 0; k < l.vowels.size(); ++k) {
    if (IsLetter(w[d], l.vowels[k]) && l.accents[letter_at::kA1][k] != kNoLetter) {
      w[d] = l.accents[letter_at::kA1][k];
      return true;
    }
  }
  return false;
}

// The acute vowel at d loses its accent; false when d holds no acute vowel.
bool AccentRemove(const LanguageLetters& l, std::uint8_t* w, std::size_t d) {
  for (std::size_t k = 0; k < l.vowels.size(); ++k) {
    if (IsLetter(w[d], l.accents[letter_at::kA1][k])) {
      w[d] = l.vowels[k];
      return true;
    }
  }
  return false;
}

// Looks the candidate of `length` letters up with `code`: LXM_ST_OK with an accepted reading,
// LXM_ST_BAD_WORD when none passes, else a read status.
std::uint16_t Lookup(Rule& r, std::size_t length, TestKind kind, std::uint16_t code, bool next) {
  if (!next) {
    r.d.lookupLength = static_cast<std::uint16_t>(length);
    r.d.code = code;
  }
  const LookupWord word{r.w, r.d.lookupLength};
  std::uint16_t status = NextReading(r.state, word, next, r.reading);
  for (; status == LXM_ST_OK; status = NextReading(r.state, word, true, r.reading)) {
    if (Passes(r.state, kind, r.reading)) return LXM_ST_OK;
  }
  return status == LXM_ST_NO_MORE ? LXM_ST_BAD_WORD : status;
}

// Lookup of the buffer with a letter appended or replaced; the buffer is left as tried only
// on success.
std::uint16_t LookupWith(Rule& r, std::size_t at, std::initializer_list<std::uint8_t> letters,
                         TestKind kind, std::uint16_t code) {
  for (std::uint8_t letter : letters) {
    if (letter == kNoLetter) return LXM_ST_BAD_WORD;
  }
  std::uint8_t saved[kMaxLetters + 1] = {};
  std::memcpy(saved, r.w + at, letters.size() + 1);
  std::size_t i = at;
  for (std::uint8_t letter : letters) r.w[i++] = letter;
  const std::uint16_t status = Lookup(r, i, kind, code);
  if (status == LXM_ST_BAD_WORD) std::memcpy(r.w + at, saved, letters.size() + 1);
  return status;
}

Rule RuleOf(InstanceState& state) {
  return Rule{state, state.analysis.decomposition, state.analysis.decomposition.variant, {}};
}

// A next call: the next accepted reading of the current candidate.
std::uint16_t ContinueCandidate(Rule& r, TestKind kind) {
  const std::uint16_t status = Lookup(r, r.d.lookupLength, kind, r.d.code, true);
  return status == LXM_ST_BAD_WORD ? LXM_ST_NO_MORE : status;
}

}  // namespace romance
