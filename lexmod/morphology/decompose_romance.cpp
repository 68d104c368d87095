// Spanish and Italian: adverbs in mente, superlatives, clitic pronouns, apocope and elision.
// Each rule rebuilds a candidate base in the decomposition buffer, looks it up and accepts
// the first reading with a fitting tag set; next calls go on with the readings of the same
// candidate.
#include <cstring>

#include "decompose_common.h"

namespace {

// The rule of the current result (the decomposition-active word).
enum RomanceStage : std::uint16_t {
  kSpanishAdverb = 1,
  kSpanishSuperlative = 2,
  kClitics = 3,
  kItalianApocope = 1,
  kItalianElision = 2,
};

// Code words.
constexpr std::uint16_t kCodeAdverb = 6;
constexpr std::uint16_t kCodeSuperlativeO = 7;
constexpr std::uint16_t kCodeSuperlativeOs = 8;
constexpr std::uint16_t kCodeSuperlativeA = 9;
constexpr std::uint16_t kCodeSuperlativeAs = 10;
constexpr std::uint16_t kCodeSuperlativeRaise = 4;
constexpr std::uint16_t kCliticPronoun = 1;  // Spanish type 1, Italian base itself
constexpr std::uint16_t kCliticObject = 2;   // Spanish type 2, Italian infinitive in -re
constexpr std::uint16_t kCliticApostrophe = 3;
constexpr std::uint16_t kApocopeE = 5;
constexpr std::uint16_t kApocopeOE = 6;
constexpr std::uint16_t kApocopeUO = 7;
constexpr std::uint16_t kElisionGuard = 10;
constexpr std::uint16_t kElisionVowel = 11;
constexpr std::uint16_t kElisionUno = 13;

constexpr std::size_t kMaxLetters = 4;

// A short string of the alphabet's internal codes; empty when a letter is missing.
struct Letters {
  std::uint8_t codes[kMaxLetters] = {};
  std::size_t length = 0;
};

std::uint8_t CodeOf(const MorTables& tables, char16_t character) {
  const AlphabetView alphabet = AlphabetView::Of(tables);
  for (std::size_t i = 1; i < alphabet.letterCount && i < kNoLetter; ++i) {
    if (alphabet.CharacterOf(static_cast<std::uint8_t>(i)) == character) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return kNoLetter;
}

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

enum class TestKind { kAdverb, kSuperlative, kSpanishClitic, kItalianClitic, kApocope, kElision };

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
  for (std::size_t k = 0; k < 5; ++k) {
    if (IsLetter(w[d], l.vowels[k]) && l.accents[0][k] != kNoLetter) {
      w[d] = l.accents[0][k];
      return true;
    }
  }
  return false;
}

// The acute vowel at d loses its accent; false when d holds no acute vowel.
bool AccentRemove(const LanguageLetters& l, std::uint8_t* w, std::size_t d) {
  for (std::size_t k = 0; k < 5; ++k) {
    if (IsLetter(w[d], l.accents[0][k])) {
      w[d] = l.vowels[k];
      return true;
    }
  }
  return false;
}

struct Rule {
  InstanceState& state;
  DecompositionState& d;
  std::uint8_t* w;  // the candidate, rebuilt in the decomposition buffer
  DecomposedReading reading;
};

// Looks the candidate of `length` letters up with `code`: LXM_ST_OK with an accepted reading,
// LXM_ST_BAD_WORD when none passes, else a read status.
std::uint16_t Lookup(Rule& r, std::size_t length, TestKind kind, std::uint16_t code,
                     bool next = false) {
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

struct SpanishLetters {
  Letters mente, isim, o, a, os, as;
  Letters clitics[11];
};

SpanishLetters SpanishOf(const MorTables& t) {
  SpanishLetters s;
  s.mente = LettersOf(t, u"ment");
  s.isim = LettersOf(t, u"\u0131sim");
  s.o = LettersOf(t, u"o");
  s.a = LettersOf(t, u"a");
  s.os = LettersOf(t, u"os");
  s.as = LettersOf(t, u"as");
  const char16_t* clitics[] = {u"me", u"te", u"se",  u"nos", u"os", u"lo",
                               u"la", u"le", u"los", u"las", u"les"};
  for (std::size_t i = 0; i < 11; ++i) s.clitics[i] = LettersOf(t, clitics[i]);
  return s;
}

constexpr std::size_t kFirstObjectClitic = 5;
constexpr std::size_t kPronounClitics = 5;

// The adverb: the word without mente (five letters; the tail letters fit in four codes, so
// the e is checked on its own).
std::uint16_t AdverbSplit(Rule& r, const SpanishLetters& s, std::size_t n) {
  const std::uint8_t e = r.state.tables.letters.vowels[1];
  if (n < 6 || !IsLetter(r.w[n - 1], e) || !EndsIn(r.w, n - 1, s.mente)) return LXM_ST_BAD_WORD;
  const std::uint16_t status = Lookup(r, n - 5, TestKind::kAdverb, kCodeAdverb);
  return status;
}

std::uint16_t SuperlativeSplit(Rule& r, const SpanishLetters& s, std::size_t n) {
  struct Form {
    const Letters& tail;
    std::uint16_t code;
    std::size_t minimum;
  };
  const Form forms[] = {{s.o, kCodeSuperlativeO, 6},
                        {s.a, kCodeSuperlativeA, 6},
                        {s.os, kCodeSuperlativeOs, 7},
                        {s.as, kCodeSuperlativeAs, 7}};
  const LanguageLetters& l = r.state.tables.letters;
  for (const Form& form : forms) {
    if (n < form.minimum || !EndsIn(r.w, n, form.tail) ||
        !EndsIn(r.w, n - form.tail.length, s.isim)) {
      continue;
    }
    const std::size_t c = n - form.tail.length - s.isim.length;
    for (std::size_t d = c + 1; d-- > 0;) {
      const std::uint8_t kept = r.w[d];
      if (d < c && !AccentAdd(l, r.w, d)) continue;
      const std::uint16_t status = Lookup(r, c, TestKind::kSuperlative, form.code);
      if (status != LXM_ST_BAD_WORD) return status;
      if (d < c) r.w[d] = kept;
    }
    // The base form ends in the vowel (and s) of the ending.
    std::memmove(r.w + c, form.tail.codes, form.tail.length);
    const std::uint16_t status = Lookup(r, c + form.tail.length, TestKind::kSuperlative, form.code);
    if (status != LXM_ST_BAD_WORD) return status;
    std::memcpy(r.w, r.state.word.internal, n);
    return LXM_ST_BAD_WORD;
  }
  return LXM_ST_BAD_WORD;
}

std::uint16_t CliticBase(Rule& r, const SpanishLetters& s, std::size_t c, std::uint16_t type) {
  std::uint16_t status = Lookup(r, c, TestKind::kSpanishClitic, type);
  if (status != LXM_ST_BAD_WORD) return status;
  for (std::size_t j = 0; j < kPronounClitics; ++j) {
    if (!EndsIn(r.w, c, s.clitics[j])) continue;
    status = Lookup(r, c - s.clitics[j].length, TestKind::kSpanishClitic, kCliticPronoun);
    if (status != LXM_ST_BAD_WORD) return status;
    r.d.lookupLength = static_cast<std::uint16_t>(c);
  }
  return LXM_ST_BAD_WORD;
}

std::uint16_t CliticSplit(Rule& r, const SpanishLetters& s, std::size_t n) {
  const LanguageLetters& l = r.state.tables.letters;
  for (std::size_t i = 0; i < 11; ++i) {
    if (!EndsIn(r.w, n, s.clitics[i])) continue;
    const std::size_t c = n - s.clitics[i].length;
    const std::uint16_t type = i < kFirstObjectClitic ? kCliticPronoun : kCliticObject;
    for (std::size_t d = c + 1; d-- > 0;) {
      const std::uint8_t kept = r.w[d];
      if (d < c && !AccentRemove(l, r.w, d)) continue;
      const std::uint16_t status = CliticBase(r, s, c, type);
      if (status != LXM_ST_BAD_WORD) return status;
      if (d < c) r.w[d] = kept;
    }
  }
  return LXM_ST_BAD_WORD;
}

std::uint16_t HandOutSpanish(Rule& r, const RootsCall& call) {
  HandOutWords words;
  const std::uint16_t base = r.d.lookupLength;
  switch (r.d.active) {
    case kSpanishAdverb:
      words = {true, kClassCompoundFinal, true, base, true, kCodeAdverb, true};
      break;
    case kSpanishSuperlative:
      if (call.analysis) words = {true, kClassTruncated, true, base, true, r.d.code, false};
      break;
    default:
      if (call.analysis) words = {true, kClassClitics, true, base, false, 0, false};
      break;
  }
  return HandOutReading(r.state, call, r.reading, words);
}

Rule RuleOf(InstanceState& state) {
  return Rule{state, state.analysis.decomposition, state.analysis.decomposition.variant, {}};
}

// A next call: the next accepted reading of the current candidate.
std::uint16_t ContinueCandidate(Rule& r, TestKind kind) {
  const std::uint16_t status = Lookup(r, r.d.lookupLength, kind, r.d.code, true);
  return status == LXM_ST_BAD_WORD ? LXM_ST_NO_MORE : status;
}

struct ItalianLetters {
  Letters clitics[11];
  Letters gli;
};

ItalianLetters ItalianOf(const MorTables& t) {
  ItalianLetters s;
  const char16_t* clitics[] = {u"lo", u"la", u"li", u"le", u"ne", u"mi",
                               u"ti", u"ci", u"vi", u"si", u"gli"};
  for (std::size_t i = 0; i < 11; ++i) s.clitics[i] = LettersOf(t, clitics[i]);
  s.gli = s.clitics[10];
  return s;
}

constexpr std::size_t kItalianGli = 10;
constexpr std::size_t kLastCombining = 4;  // lo la li le ne take a pronoun before their e

// Steps 1 to 4 of a clitic removed at c (the clitic's first letter is `first`).
std::uint16_t ItalianCliticBase(Rule& r, std::size_t c, bool gli, std::uint8_t first) {
  const LanguageLetters& l = r.state.tables.letters;
  const std::uint8_t rLetter = l.consonants[8];
  std::uint16_t status = Lookup(r, c, TestKind::kItalianClitic, kCliticPronoun);
  if (status != LXM_ST_BAD_WORD) return status;
  if (gli) {
    status = LookupWith(r, c, {l.apostrophe}, TestKind::kItalianClitic, kCliticApostrophe);
  } else if (c > 0 && r.w[c - 1] == first) {
    status = LookupWith(r, c - 1, {l.apostrophe}, TestKind::kItalianClitic, kCliticApostrophe);
  }
  if (status != LXM_ST_BAD_WORD) return status;
  const bool endsR = c > 0 && IsLetter(r.w[c - 1], rLetter);
  if (endsR && !(c > 1 && IsLetter(r.w[c - 2], rLetter))) {
    status = LookupWith(r, c, {l.vowels[1]}, TestKind::kItalianClitic, kCliticObject);
    if (status != LXM_ST_BAD_WORD) return status;
  }
  if (endsR) {
    status = LookupWith(r, c, {rLetter, l.vowels[1]}, TestKind::kItalianClitic, kCliticObject);
  }
  return status;
}

std::uint16_t ItalianCliticSplit(Rule& r, const ItalianLetters& s, std::size_t n) {
  if (n < 5) return LXM_ST_BAD_WORD;
  const std::uint8_t e = r.state.tables.letters.vowels[1];
  for (std::size_t i = 0; i < 11; ++i) {
    const Letters& clitic = s.clitics[i];
    if (!EndsIn(r.w, n, clitic)) continue;
    const std::size_t c = n - clitic.length;
    std::uint16_t status = ItalianCliticBase(r, c, i == kItalianGli, clitic.codes[0]);
    if (status != LXM_ST_BAD_WORD) return status;
    if (i > kLastCombining || c < 2 || !IsLetter(r.w[c - 1], e)) continue;
    // A combined pronoun before the e: mi ti ci vi si, or gli.
    for (std::size_t j = 5; j < 11; ++j) {
      const Letters& pronoun = s.clitics[j];
      if (pronoun.length == 0) continue;
      std::size_t k = 0;
      if (j == kItalianGli) {
        if (c <= 4 || !EndsIn(r.w, c - 1, s.gli)) continue;
        k = c - 4;
      } else {
        if (r.w[c - 2] != pronoun.codes[0]) continue;
        k = c - 2;
      }
      status = ItalianCliticBase(r, k, j == kItalianGli, pronoun.codes[0]);
      if (status != LXM_ST_BAD_WORD) return status;
      r.d.lookupLength = static_cast<std::uint16_t>(c);
    }
  }
  return LXM_ST_BAD_WORD;
}

std::uint16_t ApocopeSplit(Rule& r, std::size_t n) {
  if (n < 3) return LXM_ST_BAD_WORD;
  const LanguageLetters& l = r.state.tables.letters;
  const std::uint8_t last = r.w[n - 1];
  const std::uint8_t before = r.w[n - 2];
  const std::uint8_t a = l.vowels[0], e = l.vowels[1], i = l.vowels[2], o = l.vowels[3],
                     u = l.vowels[4];
  std::uint16_t code = 0;
  std::uint8_t appended = kNoLetter;
  if (IsLetter(last, l.consonants[8]) &&
      (IsLetter(before, e) || IsLetter(before, a) || IsLetter(before, i))) {
    code = kApocopeE;
    appended = e;
  } else if ((IsLetter(last, l.consonants[8]) || IsLetter(last, l.consonants[6])) &&
             IsLetter(before, o)) {
    code = kApocopeOE;
    appended = e;
  } else if (IsLetter(last, l.consonants[6]) && IsLetter(before, u)) {
    code = kApocopeUO;
    appended = o;
  } else {
    return LXM_ST_BAD_WORD;
  }
  const std::uint16_t status = LookupWith(r, n, {appended}, TestKind::kApocope, code);
  if (status == LXM_ST_BAD_WORD) r.d.lookupLength = static_cast<std::uint16_t>(n);
  return status;
}

bool IsPlainVowel(const LanguageLetters& l, std::uint8_t letter) {
  for (std::uint8_t vowel : l.vowels) {
    if (IsLetter(letter, vowel)) return true;
  }
  return false;
}

std::uint16_t ElisionSplit(Rule& r, std::size_t n) {
  const LanguageLetters& l = r.state.tables.letters;
  r.d.lookupLength = static_cast<std::uint16_t>(n);
  if (n < 3 || !IsLetter(r.w[n - 1], l.apostrophe) || IsPlainVowel(l, r.w[n - 2])) {
    return LXM_ST_BAD_WORD;
  }
  // A bare form whose reading marks it as complete is not an elision.
  r.d.code = kElisionGuard;
  r.d.lookupLength = static_cast<std::uint16_t>(n - 1);
  DecomposedReading reading;
  const LookupWord bare{r.w, n - 1};
  std::uint16_t status = NextReading(r.state, bare, false, reading);
  for (; status == LXM_ST_OK; status = NextReading(r.state, bare, true, reading)) {
    if (!Passes(r.state, TestKind::kElision, reading)) {
      r.w[n - 1] = l.apostrophe;
      return LXM_ST_BAD_WORD;
    }
  }
  if (status != LXM_ST_NO_MORE) return status;
  const std::uint8_t before = r.w[n - 2];
  const bool keepsE = IsLetter(before, l.consonants[8]) ||
                      (IsLetter(before, l.consonants[6]) && IsLetter(r.w[n - 3], l.vowels[3]));
  if (!keepsE) {
    status = LookupWith(r, n - 1, {l.vowels[1]}, TestKind::kElision, kElisionVowel);
    if (status != LXM_ST_BAD_WORD) return status;
  }
  status = LookupWith(r, n - 1, {l.vowels[0]}, TestKind::kElision, kElisionVowel);
  if (status != LXM_ST_BAD_WORD) return status;
  const bool uno = IsLetter(before, l.consonants[6]) && IsLetter(r.w[n - 3], l.vowels[4]);
  status =
      LookupWith(r, n - 1, {l.vowels[3]}, TestKind::kElision, uno ? kElisionUno : kElisionVowel);
  return status;
}

}  // namespace

std::uint16_t DecomposeSpanish(InstanceState& state, const RootsCall& call) {
  Rule r = RuleOf(state);
  if (call.next) {
    const TestKind kind = r.d.active == kClitics              ? TestKind::kSpanishClitic
                          : r.d.active == kSpanishSuperlative ? TestKind::kSuperlative
                                                              : TestKind::kAdverb;
    const std::uint16_t status = ContinueCandidate(r, kind);
    if (status != LXM_ST_OK) return status;
    return HandOutSpanish(r, call);
  }
  const std::size_t n = state.word.length;
  std::memset(r.w, 0, kVariantBytes);
  std::memcpy(r.w, state.word.internal, n);
  const SpanishLetters s = SpanishOf(state.tables);
  if (call.analysis) {
    const std::uint16_t status = AdverbSplit(r, s, n);
    if (status == LXM_ST_OK) return HandOutSpanish(r, call);
    if (status != LXM_ST_BAD_WORD) return status;
  }
  std::uint16_t status = SuperlativeSplit(r, s, n);
  if (status == LXM_ST_OK) {
    r.d.active = kSpanishSuperlative;
    return HandOutSpanish(r, call);
  }
  if (status != LXM_ST_BAD_WORD) return status;
  status = CliticSplit(r, s, n);
  if (status != LXM_ST_OK) return status;
  r.d.active = kClitics;
  return HandOutSpanish(r, call);
}

std::uint16_t DecomposeItalian(InstanceState& state, const RootsCall& call) {
  Rule r = RuleOf(state);
  if (call.next) {
    const TestKind kind = r.d.active == kClitics          ? TestKind::kItalianClitic
                          : r.d.active == kItalianApocope ? TestKind::kApocope
                                                          : TestKind::kElision;
    const std::uint16_t status = ContinueCandidate(r, kind);
    if (status != LXM_ST_OK) return status;
    return HandOutReading(state, call, r.reading, HandOutWords{});
  }
  const std::size_t n = state.word.length;
  std::memset(r.w, 0, kVariantBytes);
  std::memcpy(r.w, state.word.internal, n);
  const ItalianLetters s = ItalianOf(state.tables);
  std::uint16_t status = ItalianCliticSplit(r, s, n);
  if (status == LXM_ST_OK) r.d.active = kClitics;
  if (status == LXM_ST_BAD_WORD) {
    std::memcpy(r.w, state.word.internal, n);
    status = ApocopeSplit(r, n);
    if (status == LXM_ST_OK) r.d.active = kItalianApocope;
  }
  if (status == LXM_ST_BAD_WORD) {
    std::memcpy(r.w, state.word.internal, n + 1);
    status = ElisionSplit(r, n);
    if (status == LXM_ST_OK) r.d.active = kItalianElision;
  }
  if (status != LXM_ST_OK) return status;
  return HandOutReading(state, call, r.reading, HandOutWords{});
}
