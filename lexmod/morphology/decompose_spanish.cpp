// Spanish: adverbs in mente, superlatives in isimo, and clitic pronouns behind a verb.
#include <cstring>

#include "romance_rules.h"

namespace {

using namespace romance;

// Tails and pronouns as alphabet codes. LettersOf returns an empty Letters when the alphabet lacks
// one of the characters, and EndsIn is false for an empty tail, so such an ending just never
// matches.
struct SpanishLetters {
  Letters mente, isim, o, a, os, as;
  Letters clitics[kCliticCount];
};

SpanishLetters SpanishOf(const MorTables& t) {
  SpanishLetters s;
  s.mente = LettersOf(t, u"ment");
  // The first character is U+0131, not a plain i; an alphabet without it leaves this tail empty
  // and turns the superlative rule off.
  s.isim = LettersOf(t, u"\u0131sim");
  s.o = LettersOf(t, u"o");
  s.a = LettersOf(t, u"a");
  s.os = LettersOf(t, u"os");
  s.as = LettersOf(t, u"as");
  // The order matters. CliticSplit types an entry by its index, and CliticBase takes only the
  // first five as the inner pronoun. A word in "los" matches "os" first, with the l left on the
  // base, and then "los".
  const char16_t* clitics[] = {u"me", u"te", u"se",  u"nos", u"os", u"lo",
                               u"la", u"le", u"los", u"las", u"les"};
  for (std::size_t i = 0; i < kCliticCount; ++i) s.clitics[i] = LettersOf(t, clitics[i]);
  return s;
}

constexpr std::size_t kFirstObjectClitic = 5;
constexpr std::size_t kPronounClitics = 5;
constexpr std::size_t kMenteLetters = 5;

// The adverb: the word without mente (five letters; the tail letters fit in four codes, so
// the e is checked on its own).
std::uint16_t AdverbSplit(Rule& r, const SpanishLetters& s, std::size_t n) {
  const std::uint8_t e = r.state.tables.letters.vowels[letter_at::kE];
  // A word of exactly five letters is refused, so at least one letter is left to look up.
  if (n <= kMenteLetters || !IsLetter(r.w[n - 1], e) || !EndsIn(r.w, n - 1, s.mente)) {
    return LXM_ST_BAD_WORD;
  }
  // Only the length shrinks: "claramente" has 10 letters, so the first 5, "clara", are looked up.
  // The buffer stays whole for the rules tried after this one.
  return Lookup(r, n - kMenteLetters, TestKind::kAdverb, kCodeAdverb);
}

std::uint16_t SuperlativeSplit(Rule& r, const SpanishLetters& s, std::size_t n) {
  struct Form {
    const Letters& tail;
    std::uint16_t code;
    std::size_t minimum;
  };
  // The minimum is the four letters of isim, the ending and at least one stem letter: 4 + 1 + 1 =
  // 6, or 4 + 2 + 1 = 7.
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
    // The pass d == c tries the stem as written; the later ones accent one vowel at a time, from
    // the right. On a hit the accent stays in the buffer, because next calls read the candidate
    // from there.
    for (std::size_t d = c + 1; d-- > 0;) {
      const std::uint8_t kept = r.w[d];
      if (d < c && !AccentAdd(l, r.w, d)) continue;
      const std::uint16_t status = Lookup(r, c, TestKind::kSuperlative, form.code);
      if (status != LXM_ST_BAD_WORD) return status;
      if (d < c) r.w[d] = kept;
    }
    // The base form ends in the vowel (and s) of the ending.
    std::memmove(r.w + c, form.tail.codes, form.tail.length);
    // For "altisimo" n is 8 and c is 3: "alt" is tried first, then the o is written over the i and
    // "alto" is looked up with length 4.
    const std::uint16_t status = Lookup(r, c + form.tail.length, TestKind::kSuperlative, form.code);
    if (status != LXM_ST_BAD_WORD) return status;
    // The ending has overwritten stem letters' neighbours, and CliticSplit needs the whole word
    // again. No other form can match, since the four endings exclude each other.
    std::memcpy(r.w, r.state.word.internal, n);
    return LXM_ST_BAD_WORD;
  }
  return LXM_ST_BAD_WORD;
}

// Tries the first c letters as the verb, then the same letters less one more pronoun. That inner
// lookup uses kCliticPronoun whatever the outer type, so the tag bits open only to object clitics
// do not count there.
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
  for (std::size_t i = 0; i < kCliticCount; ++i) {
    if (!EndsIn(r.w, n, s.clitics[i])) continue;
    const std::size_t c = n - s.clitics[i].length;
    const std::uint16_t type = i < kFirstObjectClitic ? kCliticPronoun : kCliticObject;
    // "dámelo" gives c = 4 after "lo": "dáme" and "dá" are tried, then with the accent removed at
    // d = 1 "dame" and "da". Each failed change is undone, so only one accent is ever missing.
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
      // The code comes from the state, not from the form, because SuperlativeTagTest may have
      // raised it during the lookup.
      if (call.analysis) words = {true, kClassTruncated, true, base, true, r.d.code, false};
      break;
    default:
      if (call.analysis) words = {true, kClassClitics, true, base, false, 0, false};
      break;
  }
  return HandOutReading(r.state, call, r.reading, words);
}

}  // namespace

std::uint16_t DecomposeSpanish(InstanceState& state, const RootsCall& call) {
  Rule r = RuleOf(state);
  // A next call rebuilds nothing: it relies on the buffer, lookupLength, code and active as the
  // previous call left them.
  if (call.next) {
    const TestKind kind = r.d.active == kClitics              ? TestKind::kSpanishClitic
                          : r.d.active == kSpanishSuperlative ? TestKind::kSuperlative
                                                              : TestKind::kAdverb;
    const std::uint16_t status = ContinueCandidate(r, kind);
    if (status != LXM_ST_OK) return status;
    return HandOutSpanish(r, call);
  }
  const std::size_t n = state.word.length;
  // Clearing first keeps letters of an earlier, longer word from standing behind this one.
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
    // Set only once a reading is accepted; it picks the tag test of next calls and the words
    // handed out.
    r.d.active = kSpanishSuperlative;
    return HandOutSpanish(r, call);
  }
  if (status != LXM_ST_BAD_WORD) return status;
  status = CliticSplit(r, s, n);
  if (status != LXM_ST_OK) return status;
  r.d.active = kClitics;
  return HandOutSpanish(r, call);
}
