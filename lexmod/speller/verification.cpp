/*
 * Checks one word of a text and answers with a status. VerifyWord cuts out the span, sets a final
 * full stop aside, converts the letters to internal codes and asks the exception list first, then
 * the lexicon. The steps hand their results on through the instance's CurrentWord, so they depend
 * on running in this order. A word the lexicon does not find is copied to the speller state for
 * later suggestions, unless its digits make it acceptable.
 */
#include "verification.h"

#include <cstring>

#include "ending_analysis.h"

namespace {

constexpr char16_t kFullStop = 0x002E;
constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;

bool AllCapitals(CaseMasks word, std::size_t length) {
  // Below one mask word the expected value is a run of low bits: length 3 gives (1 << 3) - 1 = 7,
  // with the high word empty. The comparison is strict because shifting a 32-bit value by 32 is
  // undefined; a length of exactly one mask word falls to the last return, which then expects high
  // to be 0.
  if (length < kCaseMaskWordBits) {
    return word.low == (std::uint32_t{1} << length) - 1 && word.high == 0;
  }
  if (length >= kCaseMaskBits) return word == kAllCapitals;
  return word.low == kAllOnes &&
         word.high == (std::uint32_t{1} << (length - kCaseMaskWordBits)) - 1;
}

bool DigitsAccepted(const CurrentWord& word, std::uint16_t spanBytes, std::uint16_t options) {
  return (options & kVerifyAcceptDigits) != 0 && HasAsciiDigit(word.span, spanBytes);
}

// The answer to a word that exists only with other capitals.
std::uint16_t OtherCaseAnswer(const CurrentWord& word, std::uint16_t options,
                              std::uint16_t tolerated) {
  if ((options & kVerifyReportCase) == 0) return tolerated;
  if (CaseAcceptable(word.candidateMasks, word.capitals, word.length) == LXM_ST_OK) {
    return tolerated;
  }
  return LXM_ST_BAD_CASE;
}

// The exception list's answer, or nothing when the lexicon is to decide.
bool ExceptionAnswer(InstanceState& state, std::uint16_t options, std::uint16_t& answer) {
  if (state.tables.exceptionWords.empty()) return false;
  CurrentWord& word = state.word;
  const int found =
      ExceptionLookup(state.tables, word.internal, word.capitalization, word.candidateMasks);
  // With kVerifyLexiconOnly a hit is dropped and the lexicon decides.
  if (found == 0 || (options & kVerifyLexiconOnly) != 0) return false;
  // An exact hit in this list answers LXM_ST_OK, while one in the lexicon answers LXM_ST_FOUND;
  // callers must accept both as success.
  answer = found == 1 ? LXM_ST_OK : OtherCaseAnswer(word, options, LXM_ST_OK);
  return true;
}

// Keeps the word that was not found, for the suggestions.
void KeepCurrentWord(InstanceState& state) {
  // The extra byte copies the terminating zero.
  std::memcpy(state.speller.currentWord, state.word.internal, state.word.length + 1);
  state.speller.currentWordVerified = true;
}

std::uint16_t LexiconAnswer(InstanceState& state, std::uint16_t spanBytes, std::uint16_t options) {
  CurrentWord& word = state.word;
  LexiconContext lexicon = LexiconOf(state);
  const VerifiedWord verified{word.internal, word.length, word.capitalization, word.capitals,
                              word.trailingPeriod};
  const LexiconVerifyAnswer answer = LexiconVerify(lexicon, verified, options, EndingsOf(state));
  if (answer.status != LXM_ST_OK) return answer.status;
  switch (answer.verdict) {
    case LexiconVerdict::kFound:
      return LXM_ST_FOUND;
    case LexiconVerdict::kOtherCase:
      // CaseAcceptable judges by the candidate masks, so the lexicon's masks must replace those of
      // the exception lookup first.
      word.candidateMasks = state.lexicon.caseMasks;
      return OtherCaseAnswer(word, options, LXM_ST_FOUND);
    case LexiconVerdict::kOtherDialect:
      return LXM_ST_OTHER_DIALECT;
    case LexiconVerdict::kNotFound:
      break;
  }
  // Digits are considered only after the lexicon has failed, and a word accepted this way does not
  // become the current word.
  if (DigitsAccepted(word, spanBytes, options)) return LXM_ST_FOUND;
  KeepCurrentWord(state);
  return LXM_ST_BAD_WORD;
}

}  // namespace

// The order of the tests matters: an entry with bit 0 set is refused before anything else is
// compared. For an entry mask of 0 and a word of three letters, 001 passes because only bit 0
// differs, 111 passes as all capitals, and 010 gives LXM_ST_BAD_CASE.
std::uint16_t CaseAcceptable(CaseMasks entry, CaseMasks word, std::size_t length) {
  if ((entry.low & 1) != 0) return LXM_ST_BAD_CASE;
  if ((entry.low ^ word.low) == 1 && entry.high == word.high) return LXM_ST_OK;
  if (entry.high != word.high) return LXM_ST_OK;
  if (AllCapitals(word, length)) return LXM_ST_OK;
  return LXM_ST_BAD_CASE;
}

std::uint16_t VerifyWord(InstanceState& state, const VerifyCall& call) {
  CurrentWord& word = state.word;
  word.trailingPeriod = false;
  state.speller.verifyOptions = call.options;
  state.speller.currentWordVerified = false;
  // The low byte must be exactly kVerifyCheck: 0x0201 goes on, 0x0003 returns here. The flag for
  // the current word is already cleared by then, so an older word does not stay marked as
  // verified.
  if ((call.options & kVerifyCheckMask) != kVerifyCheck) return LXM_ST_OK;

  std::uint16_t spanBytes = 0;
  if (const std::uint16_t status =
          ExtractSpan(call.text, call.start, call.end, spanBytes, word.span)) {
    return status;
  }
  std::size_t characters = spanBytes / 2;
  // One full stop is taken off and remembered for the lexicon: "usw." shrinks from 8 to 6 bytes,
  // while "a.." keeps its first stop.
  if (characters > 0 && word.span[characters - 1] == kFullStop) {
    word.trailingPeriod = true;
    word.span[--characters] = 0;
    spanBytes = static_cast<std::uint16_t>(2 * characters);
  }

  // The conversion works in place, on a copy: the span stays for the digit test.
  std::memcpy(word.second, word.span, sizeof word.second);
  ConvertedWord converted;
  const std::uint16_t status =
      ConvertWord(word.second, spanBytes, AlphabetView::Of(state.tables), converted);
  word.capitals = converted.capitals;
  word.capitalization = converted.capitalization;
  if (status != LXM_ST_OK || converted.wordCount == 0) {
    // A failed conversion can still be excused by digits, but a span without any word cannot.
    // Neither path reaches KeepCurrentWord.
    if (status != LXM_ST_OK && DigitsAccepted(word, spanBytes, call.options)) return LXM_ST_OK;
    return LXM_ST_BAD_WORD;
  }
  // A span of several words is checked by its first.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(word.second);
  word.length = std::strlen(reinterpret_cast<const char*>(bytes));
  std::memcpy(word.internal, bytes, word.length + 1);

  std::uint16_t answer = LXM_ST_OK;
  if (ExceptionAnswer(state, call.options, answer)) return answer;
  return LexiconAnswer(state, spanBytes, call.options);
}
