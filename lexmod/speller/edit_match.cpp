/*
 * Compares two zero-terminated words and, at each mismatch, looks one letter ahead to choose the
 * edit that explains it. CloseToTyped checks the first letters and the length difference, tries
 * the two-edit matcher for longer typed words, and falls back on the one-edit matcher. Both
 * matchers start at index 1, so they need words that are not empty.
 */
#include "edit_match.h"

namespace {

// The letter behind position i, or -1 behind the terminator (never read past it).
int After(const std::uint8_t* word, std::size_t i) {
  return word[i] == 0 ? -1 : word[i + 1];
}

constexpr std::size_t kTwoEditsFrom = 8;

}  // namespace

bool OneEditMatch(const std::uint8_t* typed, const std::uint8_t* candidate, int difference) {
  std::size_t i = 1;
  std::size_t j = 1;
  bool edited = false;
  for (;;) {
    if (typed[i] == candidate[j]) {
      if (typed[i] == 0) return true;
      ++i;
      ++j;
      continue;
    }
    if (edited) return false;
    edited = true;
    if (difference == 0) {
      if (typed[i] == 0 || candidate[j] == 0) return false;
      // Equal letters behind the mismatch mean a replacement, as in cat and cut; crossed letters
      // mean a swap.
      if (After(typed, i) == After(candidate, j)) {
        ++i;
        ++j;
      } else if (After(typed, i) == candidate[j] && After(candidate, j) == typed[i]) {
        i += 2;
        j += 2;
      } else {
        return false;
      }
    } else if (difference < 0) {
      // The candidate is the longer word, so it alone moves on: cat against cart passes over the r
      // and then meets the t.
      if (candidate[j] == 0) return false;
      ++j;
    } else {
      if (typed[i] == 0) return false;
      ++i;
    }
  }
}

bool TwoEditMatch(const std::uint8_t* typed, const std::uint8_t* candidate) {
  std::size_t i = 1;
  std::size_t j = 1;
  int edits = 0;
  for (;;) {
    if (typed[i] == candidate[j]) {
      if (typed[i] == 0) return true;
      ++i;
      ++j;
      continue;
    }
    if (++edits > 2) return false;
    const bool bothLetters = typed[i] != 0 && candidate[j] != 0;
    if (bothLetters && After(typed, i) == After(candidate, j)) {
      ++i;
      ++j;
    } else if (bothLetters && After(typed, i) == candidate[j] && After(candidate, j) == typed[i]) {
      i += 2;
      j += 2;
    } else if (candidate[j] != 0 && After(candidate, j) == typed[i]) {
      // This also fits when the typed word has ended and the candidate has one letter left.
      ++j;
    } else if (typed[i] != 0 && After(typed, i) == candidate[j]) {
      ++i;
    } else {
      return false;
    }
  }
}

bool CloseToTyped(const std::uint8_t* typed, std::size_t typedLength, const std::uint8_t* candidate,
                  std::size_t candidateLength) {
  if (typedLength == 0 || candidateLength == 0 || typed[0] != candidate[0]) return false;
  // Signed, so that 7 typed letters against 8 give -1.
  const long difference = static_cast<long>(typedLength) - static_cast<long>(candidateLength);
  if (typedLength >= kTwoEditsFrom && difference >= -2 && difference <= 2 &&
      TwoEditMatch(typed, candidate)) {
    return true;
  }
  return difference >= -1 && difference <= 1 &&
         OneEditMatch(typed, candidate, static_cast<int>(difference));
}
