/*
 * Sorts lookup modes into families, turns a search result into a status and converts typed text
 * into internal letters. The families overlap: LXM_LOOKUP_ALL belongs to the typo, dialect,
 * generation and phonetic ones.
 */
#include "lookup_modes.h"

bool IsTypoMode(std::uint16_t mode) {
  return mode == LXM_LOOKUP_TYPO || mode == LXM_LOOKUP_TYPO_PHONETIC ||
         mode == LXM_LOOKUP_GENERATED_TYPO || mode == LXM_LOOKUP_ALL;
}
bool IsDialectMode(std::uint16_t mode) {
  return mode == LXM_LOOKUP_DIALECT || mode == LXM_LOOKUP_GENERATED_TYPO || mode == LXM_LOOKUP_ALL;
}
bool IsGenerationMode(std::uint16_t mode) {
  return mode == LXM_LOOKUP_GENERATED || mode == LXM_LOOKUP_GENERATED_TYPO ||
         mode == LXM_LOOKUP_ALL;
}
bool IsPhoneticMode(std::uint16_t mode) {
  return mode == LXM_LOOKUP_PHONETIC || mode == LXM_LOOKUP_TYPO_PHONETIC || mode == LXM_LOOKUP_ALL;
}
bool IsSuggestionMode(std::uint16_t mode) {
  // The first two tests already cover the combined modes, which leaves only the plain phonetic and
  // generated ones to name.
  return IsTypoMode(mode) || IsDialectMode(mode) || mode == LXM_LOOKUP_PHONETIC ||
         mode == LXM_LOOKUP_GENERATED;
}
bool IsPatternMode(std::uint16_t mode) {
  return mode == LXM_LOOKUP_PATTERN || mode == LXM_LOOKUP_PATTERN_FORMS ||
         mode == LXM_LOOKUP_PATTERN_SPECIAL;
}

std::uint16_t Answer(const Suggestion& s, std::uint16_t& lengthWord) {
  switch (s.kind) {
    case Suggestion::Kind::kWritten:
      return LXM_ST_OK;
    case Suggestion::Kind::kWaiting:
      // Only a waiting result changes the length word; for other results the caller's value stays.
      lengthWord = static_cast<std::uint16_t>(s.needed);
      return LXM_ST_BUFFER_TOO_SMALL;
    case Suggestion::Kind::kFailed:
      return s.status;
    default:
      return LXM_ST_NO_MORE;
  }
}

void ConvertTypedText(Speller& speller, std::size_t characters) {
  LookupState& lookup = speller.lookup();
  const AlphabetView alphabet = AlphabetView::Of(speller.tables());
  std::size_t n = 0;
  // Text beyond kMaxWordLetters is dropped, and the typed buffer needs one more byte for the
  // terminator.
  for (; n < characters && n < kMaxWordLetters; ++n) {
    char16_t character = lookup.typedText[n];
    ConvertChar(character, alphabet);
    if (character == 0) break;
    lookup.typed[n] = static_cast<std::uint8_t>(character);
  }
  lookup.typed[n] = 0;
  // The length leaves out the terminator and, after an early end, counts only the letters
  // converted.
  lookup.length = n;
}
