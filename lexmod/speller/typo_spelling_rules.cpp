// The candidates of a language's spelling rules: accents, consonant partners, umlauts, sharp s,
// the Dutch genitive and abbreviations written without their full stops.
#include <cstring>

#include "typo_run.h"

namespace {

// French words of more letters get no accent candidates.
constexpr std::size_t kFrenchAccentLetters = 7;

}  // namespace

Suggestion TypoRun::Accent(std::size_t series) {
  // Read before Advance, which changes the phase.
  const bool keep = lookup_.phase == kPhaseAccentA4;
  Advance();
  // Set before the checks below, so it holds even when this phase yields no candidate. It belongs
  // to the run and not to lookup_, so it does not carry over to another TypoRun.
  lexiconOnlyLater_ = true;
  const int vowel = letters_.VowelIndex(lookup_.copy[0]);
  if (vowel < 0) return Suggestion::None();
  const std::uint8_t accented = letters_.Accent(series, static_cast<std::size_t>(vowel));
  if (accented == kNoLetter) return Suggestion::None();
  Candidate(lookup_.copy, lookup_.length)[0] = accented;
  return TryAccepted(true, keep);
}

Suggestion TypoRun::ConsonantPartner() {
  Advance();
  lexiconOnlyLater_ = true;
  const std::uint8_t first = lookup_.copy[0];
  std::uint8_t partner = kNoLetter;
  if (first == letters_.C()) partner = letters_.CPartner();
  if (first == letters_.N()) partner = letters_.NPartner();
  // An alphabet without the letter in question reports kNoLetter for it, so a first letter of
  // kNoLetter must not count as a match.
  if (first == kNoLetter || partner == kNoLetter) return Suggestion::None();
  Candidate(lookup_.copy, lookup_.length)[0] = partner;
  return TryAccepted(true, false);
}

// Rewrites one vowel pair at a time as its umlaut. At the first pair it also tries the word with
// the remaining pairs rewritten, so "gemuesehaendler" gives "gemüsehaendler", then
// "gemüsehändler", then "gemuesehändler".
Suggestion TypoRun::Umlauts() {
  Advance();
  if (!German()) return Suggestion::None();
  const std::uint8_t* w = lookup_.typed;
  bool first = true;
  for (std::size_t i = 0; i + 1 < lookup_.length; ++i) {
    const std::uint8_t umlaut = letters_.UmlautOf(w[i], w[i + 1]);
    if (umlaut == kNoLetter) continue;
    std::uint8_t* t = Candidate(w, i);
    t[i] = umlaut;
    // The count includes the terminator: in "schoen" the pair is at 3, so 6 - 3 - 1 = 2 bytes
    // move, the n and the zero, giving "schön".
    std::memcpy(t + i + 1, w + i + 2, lookup_.length - i - 1);
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, true);
    if (tried.Ends()) return tried;
    if (!first) continue;
    first = false;
    if (ReplaceDigraphs(letters_, t) == 0) continue;
    const Suggestion further = TryAccepted(lexiconOnlyLater_, true);
    if (further.Ends()) return further;
  }
  return Suggestion::None();
}

Suggestion TypoRun::SharpS() {
  Advance();
  if (!German() || letters_.SharpS() == kNoLetter) return Suggestion::None();
  const std::uint8_t* w = lookup_.typed;
  bool first = true;
  // Starts at 1 because a sharp s is not tried as the first letter. "strasse" has its pair at 4
  // and becomes "straße".
  for (std::size_t i = 1; i + 1 < lookup_.length; ++i) {
    if (w[i] != letters_.S() || w[i + 1] != letters_.S()) continue;
    std::uint8_t* t = Candidate(w, i);
    t[i] = letters_.SharpS();
    std::memcpy(t + i + 1, w + i + 2, lookup_.length - i - 1);
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, true);
    if (tried.Ends()) return tried;
    if (!first) continue;
    first = false;
    // Joins further pairs behind the new letter only; the part in front has none, as this is the
    // first pair found.
    if (JoinDoubleS(letters_, t + i + 1) == 0) continue;
    const Suggestion further = TryAccepted(lexiconOnlyLater_, true);
    if (further.Ends()) return further;
  }
  return Suggestion::None();
}

Suggestion TypoRun::DoubleS() {
  Advance();
  if (!German() || letters_.SharpS() == kNoLetter) return Suggestion::None();
  const std::uint8_t* w = lookup_.typed;
  bool first = true;
  // The result is a letter longer than the typed word, hence the limit in the condition. "straße"
  // with its sharp s at 4 becomes "strasse", the last copy moving the e and the terminator to
  // place 6.
  for (std::size_t i = 1; i < lookup_.length && lookup_.length + 1 <= kMaxWordLetters; ++i) {
    if (w[i] != letters_.SharpS()) continue;
    std::uint8_t* t = Candidate(w, i);
    t[i] = letters_.S();
    t[i + 1] = letters_.S();
    std::memcpy(t + i + 2, w + i + 1, lookup_.length - i);
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, true);
    if (tried.Ends()) return tried;
    if (!first) continue;
    first = false;
    // Each further split lengthens the word again, so the call is told how many letters still fit
    // behind the two just written.
    if (SplitSharpS(letters_, t + i + 2, kMaxWordLetters - (i + 2)) == 0) continue;
    const Suggestion further = TryAccepted(lexiconOnlyLater_, true);
    if (further.Ends()) return further;
  }
  return Suggestion::None();
}

// Puts an accent on one vowel at a time over a copy with plain vowels: "camion" is tried with it
// on the a, then the i, then the o. The letter is put back before the next vowel's turn, so
// accents do not pile up.
Suggestion TypoRun::SpanishAccents() {
  const std::uint8_t* w = lookup_.typed;
  std::uint8_t* t = Candidate(w, lookup_.length);
  PlainVowels(letters_, t);
  for (std::size_t i = 0; i < lookup_.length; ++i) {
    const int vowel = letters_.VowelIndex(w[i]);
    if (vowel < 0) continue;
    const std::uint8_t accented = letters_.Accent(kSeriesA1, static_cast<std::size_t>(vowel));
    if (accented == kNoLetter) continue;
    t[i] = accented;
    const Suggestion tried = TryAccepted(lexiconOnlyLater_, false);
    if (tried.Ends()) return tried;
    t[i] = w[i];
  }
  return Suggestion::None();
}

// Marks the last vowel and then varies the vowels in front of it, one at a time. In "eleve" the e
// at 4 is marked, the e at 2 tries three accents and the e at 0 one, so there are at most four
// candidates. A word with a single vowel gets none.
Suggestion TypoRun::FrenchAccents() {
  const std::uint8_t* w = lookup_.typed;
  const std::uint8_t e = letters_.Vowel(kVowelE);
  if (lookup_.length > kFrenchAccentLetters) return Suggestion::None();
  // The last vowel takes its accent for the whole phase.
  std::size_t p = lookup_.length;
  std::uint8_t marked = kNoLetter;
  while (p-- > 0) {
    const int vowel = letters_.VowelIndex(w[p]);
    if (vowel < 0) continue;
    // The second e of a pair is passed over, so in "armee" the e at 3 takes the accent.
    if (w[p] == e && p > 0 && w[p - 1] == e) continue;
    const std::size_t series = vowel == kVowelA   ? kSeriesA2
                               : vowel == kVowelE ? kSeriesA1
                                                  : kSeriesA3;
    marked = letters_.Accent(series, static_cast<std::size_t>(vowel));
    break;
  }
  // When the loop runs out of letters, p has wrapped to the largest value, so it must not be used
  // as an index.
  if (marked == kNoLetter || p >= lookup_.length) return Suggestion::None();
  std::uint8_t* t = Candidate(w, lookup_.length);
  t[p] = marked;
  for (std::size_t q = p; q-- > 0;) {
    const int vowel = letters_.VowelIndex(w[q]);
    if (vowel < 0) continue;
    std::size_t series[3] = {kSeriesA3, kSeriesA3, kSeriesA3};
    std::size_t count = 1;
    if (vowel == kVowelA) {
      series[0] = kSeriesA2;
      count = 2;
    } else if (vowel == kVowelE) {
      series[0] = kSeriesA1;
      series[1] = kSeriesA2;
      count = 3;
    }
    // The first letter tries just the first accent of its series list.
    if (q == 0) count = 1;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t accented = letters_.Accent(series[k], static_cast<std::size_t>(vowel));
      if (accented == kNoLetter) continue;
      t[q] = accented;
      const Suggestion tried = TryAccepted(lexiconOnlyLater_, false);
      if (tried.Ends()) return tried;
      t[q] = w[q];
    }
  }
  return Suggestion::None();
}

Suggestion TypoRun::Genitive() {
  Advance();
  const std::size_t n = lookup_.length;
  const std::uint8_t* w = lookup_.typed;
  // The length is tested first, which keeps n - 2 from wrapping and leaves at least one letter.
  // "auto's" has 6 letters and gives the candidate "auto".
  if (!speller_.IsLanguage('N', 'L') || n < 3 || letters_.l.apostrophe == kNoLetter ||
      w[n - 2] != letters_.l.apostrophe || w[n - 1] != letters_.S()) {
    return Suggestion::None();
  }
  Candidate(w, n - 2);
  return TryAccepted(lexiconOnlyLater_, false);
}

Suggestion TypoRun::WithoutFullStops() {
  Advance();
  const std::uint8_t period = letters_.l.period;
  // Without a full stop in it the candidate would equal the typed word, so the phase ends here.
  if (period == kNoLetter || std::memchr(lookup_.typed, period, lookup_.length) == nullptr) {
    return Suggestion::None();
  }
  std::size_t n = 0;
  for (std::size_t i = 0; i < lookup_.length; ++i) {
    // Packs the other letters together, "a.b.c." becoming "abc"; the result is no longer than the
    // typed word.
    if (lookup_.typed[i] != period) lookup_.candidate[n++] = lookup_.typed[i];
  }
  lookup_.candidate[n] = 0;
  return TryAccepted(true, false);
}
