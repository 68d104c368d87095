/*
 * Searches the lexicon in its sort order for words, and optionally their forms, that match a
 * pattern with wildcards. CompilePattern turns the text into a byte pattern, WildcardStart
 * positions the reader by the literal prefix, and WildcardNext moves on word by word until
 * PatternCompare reports a match or the end of the possible range. The reader's position, the
 * scanned word and its item persist between calls, so WildcardStart must run before WildcardNext.
 */
#include "wildcard.h"

#include <cstring>

#include "lookup_modes.h"

namespace {

constexpr char16_t kQuestionMark = u'?';
constexpr char16_t kStar = u'*';

void StoreAnyLetter(std::uint8_t* pattern, std::size_t& length) {
  if (length > 0 && pattern[length - 1] == kPatternAnyRun) {
    pattern[length - 1] = kPatternAnyLetter;
    pattern[length++] = kPatternAnyRun;
  } else {
    pattern[length++] = kPatternAnyLetter;
  }
}

// Looks for `letter` in the word from `from` on: the index behind it, or 0 when missing.
std::size_t FindBehind(const std::uint8_t* word, std::size_t from, std::uint8_t letter) {
  for (std::size_t k = from; word[k] != 0; ++k) {
    // Returning the index behind the hit keeps 0 free for "missing": a hit at index 0 gives 1.
    if (word[k] == letter) return k + 1;
  }
  return 0;
}

// Whether the search may go on behind a word that sorts behind the pattern's prefix: with
// the forms option, forms of later words may still match.
bool FormsMayMatch(const LookupState& lookup, const std::uint8_t* word) {
  if (!lookup.forms) return false;
  const std::uint8_t first = lookup.pattern[0];
  return first == kPatternAnyLetter || first == kPatternAnyRun || first == word[0];
}

}  // namespace

void CompilePattern(const char16_t* text, const AlphabetView& alphabet, std::uint8_t* pattern) {
  std::size_t length = 0;
  // A round adds at most one byte, so the margin of two leaves room for the closing zero; a longer
  // pattern is cut off.
  for (std::size_t i = 0; text[i] != 0 && length + 2 < kSpanBufferBytes; ++i) {
    if (text[i] == kStar) {
      if (length == 0 || pattern[length - 1] != kPatternAnyRun) pattern[length++] = kPatternAnyRun;
      continue;
    }
    if (text[i] == kQuestionMark) {
      StoreAnyLetter(pattern, length);
      continue;
    }
    char16_t character = text[i];
    ConvertChar(character, alphabet);
    if (character == 0) break;
    if (character == kNoLetter) {
      StoreAnyLetter(pattern, length);
    } else {
      pattern[length++] = static_cast<std::uint8_t>(character);
    }
  }
  pattern[length] = 0;
}

// Literals are compared in step, and a run jumps behind the next occurrence of the letter that
// follows it. On a later mismatch that letter is sought again further on: "*a" against "aba" first
// stops behind the first "a", finds "b" where the pattern ends, retries and matches at the last
// "a". Retrying the latest run is enough, because earlier ones took their first possible hit and
// so left the most text.
int PatternCompare(const std::uint8_t* pattern, const std::uint8_t* word) {
  std::size_t p = 0;
  std::size_t w = 0;
  bool starSeen = false;
  std::size_t star = 0;       // the pattern position of the last star
  std::size_t retryFrom = 0;  // where its letter is looked for again
  bool anyLetterSeen = false;
  for (;;) {
    const std::uint8_t letter = pattern[p];
    if (letter == kPatternAnyRun) {
      if (pattern[p + 1] == 0) return 0;
      const std::size_t behind = FindBehind(word, w, pattern[p + 1]);
      if (behind == 0) return -1;
      starSeen = true;
      star = p;
      retryFrom = behind;
      w = behind;
      p += 2;
      continue;
    }
    if (letter == kPatternAnyLetter) {
      anyLetterSeen = true;
      // At the end of the word the marker uses up nothing, so "ab?" also matches "ab".
      if (word[w] != 0) ++w;
      ++p;
      continue;
    }
    if (letter == word[w]) {
      if (letter == 0) return 0;
      ++p;
      ++w;
      continue;
    }
    if (starSeen) {
      const std::size_t behind = FindBehind(word, retryFrom, pattern[star + 1]);
      if (behind == 0) return -1;
      retryFrom = behind;
      w = behind;
      p = star + 2;
      continue;
    }
    // Behind a wildcard a mismatch says nothing about the sort order, so the search has to go on.
    if (anyLetterSeen) return -1;
    // Only literals have been compared so far, so the order is certain: for the pattern "ab", "aa"
    // gives -1, while "ac" and "abc" give 1.
    return word[w] < letter ? -1 : 1;
  }
}

Suggestion WildcardStart(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  std::uint8_t prefix[kMaxWordLetters + 1] = {};
  std::size_t length = 0;
  while (length < kMaxWordLetters && lookup.pattern[length] != 0 &&
         lookup.pattern[length] != kPatternAnyLetter && lookup.pattern[length] != kPatternAnyRun) {
    prefix[length] = lookup.pattern[length];
    ++length;
  }
  // A form may match although its base word departs from the prefix, so only the first letter
  // narrows the search.
  if (lookup.forms && length > 1) length = 1;
  prefix[length] = 0;
  speller.lexicon().state.filterWord = nullptr;
  const std::uint16_t found = LexiconFind(speller.lexicon(), prefix, LexiconFindMode::kPosition);
  // LXM_ST_BAD_WORD is no failure here, as the prefix need not be a word itself.
  if (found != LXM_ST_OK && found != LXM_ST_BAD_WORD) return Suggestion::Failed(found);
  // These are cleared first because WildcardNext begins by asking for forms of a previous word.
  lookup.formsContinuation = false;
  lookup.wordForms = false;
  return WildcardNext(speller, out);
}

namespace {

bool Wanted(Speller& speller, const LexiconItem& item) {
  return speller.Offerable(item) && (speller.lookup().mode != LXM_LOOKUP_PATTERN_SPECIAL ||
                                     item.classWord == kSpecialClassWord);
}

// The forms of the word before that match the pattern.
Suggestion MatchingForm(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  SynthesizedForm form;
  while (speller.NextScanForm(form)) {
    if (PatternCompare(lookup.pattern, form.letters) != 0) continue;
    std::memcpy(lookup.candidate, form.letters, form.length + 1);
    return speller.WriteWithItem(lookup.candidate, lookup.scanItem, out);
  }
  return Suggestion::None();
}

}  // namespace

Suggestion WildcardNext(Speller& speller, OutputBuffer out) {
  LookupState& lookup = speller.lookup();
  LexiconContext& lexicon = speller.lexicon();
  std::uint8_t* word = lookup.scanWord;
  for (;;) {
    if (const Suggestion form = MatchingForm(speller, out); form.Ends()) return form;
    if (LexiconNextWord(lexicon, word) != 1) return Suggestion::Exhausted();
    const int order = PatternCompare(lookup.pattern, word);
    if (order == 1 && !FormsMayMatch(lookup, word)) return Suggestion::Exhausted();
    // With forms wanted, a word that does not match still goes on, as one of its forms may.
    if (order != 0 && !lookup.forms) continue;
    if (LexiconRecordOf(lexicon, lexicon.state.recordIndex, lexicon.state.inlineRecord,
                        lookup.scanItem) != 1) {
      return Suggestion::Failed(LXM_ST_READ_ERROR);
    }
    if (!Wanted(speller, lookup.scanItem)) continue;
    // The walk is set up before the word itself is returned; its matching forms then follow on
    // later calls. For a word that does not match, the loop's next round looks at them.
    if (lookup.forms) speller.WalkFormsOf();
    if (order == 0) return speller.WriteWithItem(word, lookup.scanItem, out);
  }
}
