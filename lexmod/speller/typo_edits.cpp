// The candidates one edit away from the typed word: close exception words, a swap of the first
// two letters, and the first letter dropped, replaced or added.
#include <cstring>

#include "edit_match.h"
#include "exception_walk.h"
#include "typo_run.h"

// Builds candidates around the typed word's first letter and hands them to the acceptance tests,
// with a walk over close exception words beside them. The methods are phases of a run that can
// stop at a suggestion and resume in a later call, so the looping ones keep their position in
// lookup_ and call Advance once they are exhausted. The single-candidate ones call Advance first.
// The exceptions flag selects the test against the exception words instead of the lexicon.
Suggestion TypoRun::ExceptionsClose() {
  const std::uint8_t* w = lookup_.typed;
  const std::size_t n = lookup_.length;
  while (lookup_.exceptionLength <= n + 1 && lookup_.exceptionLength < kTypedWordBytes) {
    std::uint8_t word[kTypedWordBytes] = {w[0]};
    bool capital = false;
    if (ExceptionNextOfLength(speller_.tables(), lookup_.exceptionLength, lookup_.exceptions, word,
                              capital) == 1 &&
        word[0] <= w[0]) {
      if (word[0] != w[0] || !CloseToTyped(w, n, word, lookup_.exceptionLength)) continue;
      Candidate(word, lookup_.exceptionLength);
      return speller_.WriteWithMasks(lookup_.candidate, capital ? kFirstCapital : kNoCapitals,
                                     out_);
    }
    lookup_.exceptions = {};
    ++lookup_.exceptionLength;
  }
  Advance();
  return Suggestion::None();
}

Suggestion TypoRun::Swap(bool exceptions) {
  Advance();
  if (lookup_.length < 2) return Suggestion::None();
  std::uint8_t* t = Candidate(exceptions ? lookup_.copy : lookup_.typed, lookup_.length);
  // Swaps within the candidate, so the typed word stays intact: "hte" becomes "the".
  std::swap(t[0], t[1]);
  return exceptions ? TryException(true) : TryAccepted(true, true);
}

Suggestion TypoRun::DropFirst(bool exceptions) {
  Advance();
  if (lookup_.length < 2) return Suggestion::None();
  Candidate((exceptions ? lookup_.copy : lookup_.typed) + 1, lookup_.length - 1);
  return exceptions ? TryException(true) : TryAccepted(true, true);
}

Suggestion TypoRun::FirstLetterReplaced(bool exceptions) {
  const std::size_t n = AlphabetSize();
  while (lookup_.letter < n) {
    std::uint8_t* t = Candidate(lookup_.typed, lookup_.length);
    // The letter moves on before the test, so a call after a returned suggestion resumes with the
    // next one.
    t[0] = static_cast<std::uint8_t>(lookup_.letter++);
    const Suggestion tried = exceptions ? TryException(false) : TryAccepted(true, true);
    if (tried.Ends()) return tried;
  }
  Advance();
  return Suggestion::None();
}

Suggestion TypoRun::LettersInFront(bool exceptions) {
  const std::size_t n = AlphabetSize();
  while (lookup_.length + 1 <= kMaxWordLetters && lookup_.letter < n) {
    lookup_.candidate[0] = static_cast<std::uint8_t>(lookup_.letter++);
    std::memcpy(lookup_.candidate + 1, lookup_.copy, lookup_.length);
    // The copy above carries no terminator. For a typed word of 4 letters the candidate fills
    // places 0 to 4 and ends at 5.
    lookup_.candidate[lookup_.length + 1] = 0;
    const Suggestion tried = exceptions ? TryException(false) : TryAccepted(true, true);
    if (tried.Ends()) return tried;
  }
  Advance();
  return Suggestion::None();
}
