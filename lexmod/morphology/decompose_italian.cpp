// Italian: clitic pronouns behind a verb, apocope and elision.
#include <cstring>

#include "romance_rules.h"

namespace {

using namespace romance;

// The index of gli in the list built by ItalianOf. It is handled apart because it is three letters
// long and keeps its i before a following e.
constexpr std::size_t kItalianGli = 10;

struct ItalianLetters {
  Letters clitics[kCliticCount];
  Letters gli;
};

// The order is part of the rules: indexes 0 to 4 are the pronouns that may follow a combined one,
// and 5 to 10 those that may precede it. Moving an entry means changing the three index constants.
ItalianLetters ItalianOf(const MorTables& t) {
  ItalianLetters s;
  const char16_t* clitics[] = {u"lo", u"la", u"li", u"le", u"ne", u"mi",
                               u"ti", u"ci", u"vi", u"si", u"gli"};
  for (std::size_t i = 0; i < kCliticCount; ++i) s.clitics[i] = LettersOf(t, clitics[i]);
  s.gli = s.clitics[kItalianGli];
  return s;
}

constexpr std::size_t kLastCombining = 4;  // lo la li le ne take a pronoun before their e
constexpr std::size_t kFirstCombined = 5;  // mi ti ci vi si gli: the pronouns before that e
constexpr std::size_t kShortestCliticWord = 5;
constexpr std::size_t kShortestApocope = 3;
constexpr std::size_t kShortestElision = 3;

// The bases behind a clitic removed at c, tried in turn: the bare base, the base with an
// apostrophe, and the infinitive with its -re restored (the clitic's first letter is `first`).
std::uint16_t ItalianCliticBase(Rule& r, std::size_t c, bool gli, std::uint8_t first) {
  const LanguageLetters& l = r.state.tables.letters;
  const std::uint8_t rLetter = l.consonants[letter_at::kR];
  std::uint16_t status = Lookup(r, c, TestKind::kItalianClitic, kCliticPronoun);
  if (status != LXM_ST_BAD_WORD) return status;
  // The apostrophe stands for a short imperative. Clitics other than gli double their first letter
  // there: dammi leaves dam at c = 3, its m matches the clitic's, and da' is tried. dagli has no
  // doubling, so the apostrophe goes directly behind da.
  if (gli) {
    status = LookupWith(r, c, {l.apostrophe}, TestKind::kItalianClitic, kCliticApostrophe);
  } else if (c > 0 && r.w[c - 1] == first) {
    status = LookupWith(r, c - 1, {l.apostrophe}, TestKind::kItalianClitic, kCliticApostrophe);
  }
  if (status != LXM_ST_BAD_WORD) return status;
  // A base with a single final r first gets e, as parlarmi gives parlar and then parlare. If that
  // fails r and e are added, which turns the por of porlo into porre. A base already ending in rr
  // skips the first form.
  const bool endsR = c > 0 && IsLetter(r.w[c - 1], rLetter);
  if (endsR && !(c > 1 && IsLetter(r.w[c - 2], rLetter))) {
    status = LookupWith(r, c, {l.vowels[letter_at::kE]}, TestKind::kItalianClitic, kCliticObject);
    if (status != LXM_ST_BAD_WORD) return status;
  }
  if (endsR) {
    status = LookupWith(r, c, {rLetter, l.vowels[letter_at::kE]}, TestKind::kItalianClitic,
                        kCliticObject);
  }
  return status;
}

// A single clitic is tried before a combined pair. A read failure stops the search, while
// LXM_ST_BAD_WORD lets it continue with the next clitic.
std::uint16_t ItalianCliticSplit(Rule& r, const ItalianLetters& s, std::size_t n) {
  if (n < kShortestCliticWord) return LXM_ST_BAD_WORD;
  const std::uint8_t e = r.state.tables.letters.vowels[letter_at::kE];
  for (std::size_t i = 0; i < kCliticCount; ++i) {
    const Letters& clitic = s.clitics[i];
    if (!EndsIn(r.w, n, clitic)) continue;
    const std::size_t c = n - clitic.length;
    std::uint16_t status = ItalianCliticBase(r, c, i == kItalianGli, clitic.codes[0]);
    if (status != LXM_ST_BAD_WORD) return status;
    // Looks for a second pronoun when lo, la, li, le or ne stands behind an e.
    if (i > kLastCombining || c < 2 || !IsLetter(r.w[c - 1], e)) continue;
    // A combined pronoun before the e: mi ti ci vi si, or gli.
    for (std::size_t j = kFirstCombined; j < kCliticCount; ++j) {
      const Letters& pronoun = s.clitics[j];
      if (pronoun.length == 0) continue;
      std::size_t k = 0;
      // In darglielo lo starts at c = 7 and gli ends before the e at 6, so the base dar ends at k
      // = 7 - 4 = 3. Requiring c above 4 leaves at least one letter before gli.
      if (j == kItalianGli) {
        if (c <= 4 || !EndsIn(r.w, c - 1, s.gli)) continue;
        k = c - 4;
      } else {
        // The i of the pronoun has become e, so its first letter is the one compared. In darmelo c
        // is 5, r.w[3] is the m of mi, and the base is dar with k = 3.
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

// Restores the dropped final vowel by the last two letters: er, ar and ir get e, as do or and on,
// while un gets o. So parlar is looked up as parlare, signor as signore and nessun as nessuno. The
// three letter minimum keeps both index reads inside the word.
std::uint16_t ApocopeSplit(Rule& r, std::size_t n) {
  if (n < kShortestApocope) return LXM_ST_BAD_WORD;
  const LanguageLetters& l = r.state.tables.letters;
  const std::uint8_t last = r.w[n - 1];
  const std::uint8_t before = r.w[n - 2];
  const std::uint8_t a = l.vowels[letter_at::kA], e = l.vowels[letter_at::kE],
                     i = l.vowels[letter_at::kI], o = l.vowels[letter_at::kO],
                     u = l.vowels[letter_at::kU];
  std::uint16_t code = 0;
  std::uint8_t appended = kNoLetter;
  if (IsLetter(last, l.consonants[letter_at::kR]) &&
      (IsLetter(before, e) || IsLetter(before, a) || IsLetter(before, i))) {
    code = kApocopeE;
    appended = e;
  } else if ((IsLetter(last, l.consonants[letter_at::kR]) ||
              IsLetter(last, l.consonants[letter_at::kN])) &&
             IsLetter(before, o)) {
    code = kApocopeOE;
    appended = e;
  } else if (IsLetter(last, l.consonants[letter_at::kN]) && IsLetter(before, u)) {
    code = kApocopeUO;
    appended = o;
  } else {
    return LXM_ST_BAD_WORD;
  }
  const std::uint16_t status = LookupWith(r, n, {appended}, TestKind::kApocope, code);
  if (status == LXM_ST_BAD_WORD) r.d.lookupLength = static_cast<std::uint16_t>(n);
  return status;
}

// Checks the unaccented vowels alone; an accented letter does not count here.
bool IsPlainVowel(const LanguageLetters& l, std::uint8_t letter) {
  for (std::uint8_t vowel : l.vowels) {
    if (IsLetter(letter, vowel)) return true;
  }
  return false;
}

// Applies to a word of at least three letters that ends in an apostrophe with no plain vowel
// before it. The minimum also makes r.w[n - 3] valid further down.
std::uint16_t ElisionSplit(Rule& r, std::size_t n) {
  const LanguageLetters& l = r.state.tables.letters;
  r.d.lookupLength = static_cast<std::uint16_t>(n);
  if (n < kShortestElision || !IsLetter(r.w[n - 1], l.apostrophe) || IsPlainVowel(l, r.w[n - 2])) {
    return LXM_ST_BAD_WORD;
  }
  // A bare form whose reading marks it as complete is not an elision.
  r.d.code = kElisionGuard;
  r.d.lookupLength = static_cast<std::uint16_t>(n - 1);
  DecomposedReading reading;
  const LookupWord bare{r.w, n - 1};
  std::uint16_t status = NextReading(r.state, bare, false, reading);
  for (; status == LXM_ST_OK; status = NextReading(r.state, bare, true, reading)) {
    // One reading of the bare form that fails the elision test is enough to reject the word. The
    // rule goes on if the bare form is unknown or its readings all pass.
    if (!Passes(r.state, TestKind::kElision, reading)) {
      r.w[n - 1] = l.apostrophe;
      return LXM_ST_BAD_WORD;
    }
  }
  if (status != LXM_ST_NO_MORE) return status;
  const std::uint8_t before = r.w[n - 2];
  // The vowels are tried in the order e, a, o, so bell' gives belle, bella and bello until one is
  // accepted. After r, or after on, the e is left out: buon' goes straight to buona.
  const bool keepsE = IsLetter(before, l.consonants[letter_at::kR]) ||
                      (IsLetter(before, l.consonants[letter_at::kN]) &&
                       IsLetter(r.w[n - 3], l.vowels[letter_at::kO]));
  if (!keepsE) {
    status = LookupWith(r, n - 1, {l.vowels[letter_at::kE]}, TestKind::kElision, kElisionVowel);
    if (status != LXM_ST_BAD_WORD) return status;
  }
  status = LookupWith(r, n - 1, {l.vowels[letter_at::kA]}, TestKind::kElision, kElisionVowel);
  if (status != LXM_ST_BAD_WORD) return status;
  // A stem in un that gets its o back is reported with a code of its own; other stems share
  // kElisionVowel.
  const bool uno = IsLetter(before, l.consonants[letter_at::kN]) &&
                   IsLetter(r.w[n - 3], l.vowels[letter_at::kU]);
  status = LookupWith(r, n - 1, {l.vowels[letter_at::kO]}, TestKind::kElision,
                      uno ? kElisionUno : kElisionVowel);
  return status;
}

}  // namespace

// The rules run in the order clitics, apocope, elision, and the first to accept the word decides.
// A read failure skips the remaining rules, because they start on LXM_ST_BAD_WORD alone.
std::uint16_t DecomposeItalian(InstanceState& state, const RootsCall& call) {
  Rule r = RuleOf(state);
  if (call.next) {
    // Further readings must face the same tag test as the first one, and the active rule is what
    // records which test that was.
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
  // The rule is stored before the hand-out, so it is known to a continuing call even when the
  // hand-out itself returns an error.
  if (status == LXM_ST_OK) r.d.active = kClitics;
  if (status == LXM_ST_BAD_WORD) {
    // The rules work in r.w and may change its letters, so the word is copied in again before the
    // next rule.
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
