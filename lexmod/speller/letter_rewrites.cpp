/*
 * Rewrites words in place, exchanging letter pairs for single letters and back, or accented vowels
 * for plain ones. The letters come from the language's table through RuleLetters, where kNoLetter
 * stands for a missing one. Joining shortens the word, so only the splitting rewrite has to check
 * a capacity.
 */
#include "letter_rewrites.h"

#include <cstring>

#include "text_conversion.h"

namespace {

constexpr std::size_t kVowels = 5;

// Replaces the pair at i by one letter, closing the gap.
void JoinAt(std::uint8_t* word, std::size_t i, std::uint8_t letter) {
  word[i] = letter;
  // The count includes the terminator, so the word ends one letter earlier. The ranges overlap,
  // which memmove allows.
  std::memmove(word + i + 1, word + i + 2, std::strlen(reinterpret_cast<char*>(word + i + 2)) + 1);
}

}  // namespace

int RuleLetters::VowelIndex(std::uint8_t letter) const {
  // Without this test a missing letter could match a vowel that is missing from the table.
  if (letter == kNoLetter) return -1;
  for (std::size_t v = 0; v < kVowels; ++v) {
    if (l.vowels[v] == letter) return static_cast<int>(v);
  }
  return -1;
}

std::uint8_t RuleLetters::UmlautOf(std::uint8_t vowel, std::uint8_t next) const {
  if (next == kNoLetter || next != Vowel(kVowelE)) return kNoLetter;
  for (std::size_t v : {kVowelA, kVowelO, kVowelU}) {
    if (vowel == Vowel(v)) return Accent(kSeriesA4, v);
  }
  return kNoLetter;
}

std::size_t ReplaceDigraphs(const RuleLetters& letters, std::uint8_t* word) {
  std::size_t count = 0;
  for (std::size_t i = 0; word[i] != 0 && word[i + 1] != 0; ++i) {
    std::uint8_t joined = kNoLetter;
    if (word[i] == letters.S() && word[i + 1] == letters.S()) joined = letters.SharpS();
    if (joined == kNoLetter) joined = letters.UmlautOf(word[i], word[i + 1]);
    if (joined == kNoLetter) continue;
    // The scan goes on behind the joined letter, so three s become a sharp s and one s.
    JoinAt(word, i, joined);
    ++count;
  }
  return count;
}

std::size_t JoinDoubleS(const RuleLetters& letters, std::uint8_t* word) {
  if (letters.SharpS() == kNoLetter || letters.S() == kNoLetter) return 0;
  std::size_t count = 0;
  for (std::size_t i = 0; word[i] != 0 && word[i + 1] != 0; ++i) {
    if (word[i] != letters.S() || word[i + 1] != letters.S()) continue;
    JoinAt(word, i, letters.SharpS());
    ++count;
  }
  return count;
}

std::size_t SplitSharpS(const RuleLetters& letters, std::uint8_t* word, std::size_t capacity) {
  if (letters.SharpS() == kNoLetter || letters.S() == kNoLetter) return 0;
  const std::size_t length = std::strlen(reinterpret_cast<char*>(word));
  std::size_t count = 0;
  for (std::size_t i = 0; i < length; ++i) count += word[i] == letters.SharpS();
  // The capacity counts letters only, so the buffer needs one more byte for the terminator. A word
  // of 6 letters with 2 sharp s needs a capacity of 8.
  if (count == 0 || length + count > capacity) return 0;
  // From the end, so that every letter moves once.
  std::size_t to = length + count;
  word[to] = 0;
  // The write position stays ahead of the read position by the number of sharp s still to be
  // split, so no unread letter is overwritten.
  for (std::size_t from = length; from-- > 0;) {
    if (word[from] == letters.SharpS()) {
      word[--to] = letters.S();
      word[--to] = letters.S();
    } else {
      word[--to] = word[from];
    }
  }
  return count;
}

std::size_t PlainVowels(const RuleLetters& letters, std::uint8_t* word) {
  std::size_t count = 0;
  for (std::size_t i = 0; word[i] != 0; ++i) {
    for (std::size_t v = 0; v < kVowels; ++v) {
      const std::uint8_t accented = letters.Accent(kSeriesA1, v);
      if (accented == kNoLetter || word[i] != accented) continue;
      word[i] = letters.Vowel(v);
      ++count;
      // The plain vowel just written must not be compared with the remaining accents.
      break;
    }
  }
  return count;
}
