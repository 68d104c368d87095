// The readings of a word and their check: lexicon items first, then ending candidates.
#include "lexicon.h"

namespace {

std::uint16_t FirstCandidate(LexiconContext& lexicon, const std::uint8_t* word,
                             EndingCandidates* endings) {
  // Set even when there are no endings, so that a later ReadingsOf call with `next` stays in the
  // ending stage instead of stepping through the items again.
  lexicon.state.readingsFromEndings = true;
  if (endings == nullptr) return LXM_ST_NO_MORE;
  std::size_t length = 0;
  while (word[length] != 0) ++length;
  return endings->First(word, length);
}

// What the check remembers from the readings examined so far.
struct VerifyMemory {
  // The `last` flags are overwritten by later readings, but a reading that returns early leaves
  // the flags of the later tests as they were. caseMismatch and candidateSeen, once set, stay set
  // for the whole check.
  bool lastExcluded = false;
  bool lastOtherDialect = false;
  bool lastPeriodMismatch = false;
  bool caseMismatch = false;
  bool candidateSeen = false;
};

// One reading against the word: a status and whether it verifies the word.
struct ReadingCheck {
  std::uint16_t status = LXM_ST_OK;
  bool found = false;
};

// Tests run from exclusion to dialect to capitalization, and the first failure ends the reading.
// Only a reading that passes all but the final mask comparison counts as a case mismatch.
ReadingCheck CheckReading(LexiconContext& lexicon, const VerifiedWord& word,
                          const LexiconItem& item, VerifyMemory& memory) {
  memory.lastExcluded = (item.classWord & mor::record::kClassExcluded) != 0;
  if (memory.lastExcluded) return {};
  memory.lastOtherDialect = (item.classWord & lexicon.tables.dialectMask) == 0;
  if (memory.lastOtherDialect) return {};
  // The whole case word is compared here, flag bits included: 0x8001 does not equal 1 and goes on
  // to the masks, where CaseMasksOf ignores the top bits.
  if (item.caseWord == static_cast<std::uint16_t>(word.capitalization)) return {LXM_ST_OK, true};
  const bool abbreviation = (item.prefixWord & mor::record::kPrefixAbbreviation) != 0;
  // A word with only its first letter capital also matches a reading without capitals, as at the
  // start of a sentence. With a trailing period this holds only for an abbreviation.
  if (word.capitalization == kCapitalFirst && item.caseWord == 0 &&
      (!word.trailingPeriod || abbreviation)) {
    return {LXM_ST_OK, true};
  }
  if (const std::uint16_t status = CaseMasksOf(lexicon, item.caseWord)) return {status, false};
  // The period has to agree both ways: an abbreviation without its period fails just like an
  // ordinary word with one.
  memory.lastPeriodMismatch = word.trailingPeriod != abbreviation;
  if (memory.lastPeriodMismatch) return {};
  if (lexicon.state.caseMasks == word.capitals) return {LXM_ST_OK, true};
  memory.caseMismatch = true;
  return {};
}

// The order of the tests decides. If one reading fails on case and the last one on dialect,
// caseMismatch gives kOtherCase; a lone reading of another dialect gives kOtherDialect.
LexiconVerdict VerdictOf(const VerifyMemory& memory) {
  if (memory.lastExcluded && !memory.caseMismatch) return LexiconVerdict::kNotFound;
  if (memory.candidateSeen && !memory.lastPeriodMismatch && !memory.lastOtherDialect) {
    return LexiconVerdict::kOtherCase;
  }
  if (memory.caseMismatch) return LexiconVerdict::kOtherCase;
  if (memory.lastOtherDialect) return LexiconVerdict::kOtherDialect;
  return LexiconVerdict::kNotFound;
}

}  // namespace

std::uint16_t ResultCaseOf(LexiconContext& lexicon, const LexiconItem& item,
                           ResultCase& resultCase) {
  if (const std::uint16_t status = CaseMasksOf(lexicon, item.caseWord)) return status;
  resultCase.fromItem = true;
  resultCase.masks = lexicon.state.caseMasks;
  resultCase.abbreviation = (item.prefixWord & mor::record::kPrefixAbbreviation) != 0;
  return LXM_ST_OK;
}

// A walk starts with `next` false, which fills state.items and resets the position; later calls
// depend on that state, so another LexiconFind for readings must not come between them.
std::uint16_t ReadingsOf(LexiconContext& lexicon, const std::uint8_t* word, bool next,
                         bool lexiconOnly, EndingCandidates* endings) {
  LexiconState& state = lexicon.state;
  if (!next) {
    state.currentItem = 0;
    state.readingsFromEndings = false;
    const std::uint16_t status = LexiconFind(lexicon, word, LexiconFindMode::kReadings);
    if (status != LXM_ST_OK) {
      // Only LXM_ST_BAD_WORD leads on to the ending analysis; any other failure, such as a read
      // error, ends the walk.
      if (lexiconOnly || status != LXM_ST_BAD_WORD) return status;
      return FirstCandidate(lexicon, word, endings);
    }
  } else if (state.readingsFromEndings) {
    if (endings == nullptr) return LXM_ST_NO_MORE;
    return endings->Next();
  } else {
    ++state.currentItem;
  }
  const std::size_t index = static_cast<std::size_t>(state.currentItem);
  const bool pastList = index >= state.items.size();
  // The first item marked kCaseAnalysisOnly ends the lexicon stage just as the end of the list
  // does. With lexiconOnly the mark is ignored and such items are handed out too.
  if (!pastList &&
      (lexiconOnly || (state.items[index].caseWord & mor::record::kCaseAnalysisOnly) == 0)) {
    return LXM_ST_OK;
  }
  if (lexiconOnly) return LXM_ST_NO_MORE;
  return FirstCandidate(lexicon, word, endings);
}

LexiconVerifyAnswer LexiconVerify(LexiconContext& lexicon, const VerifiedWord& word,
                                  std::uint16_t options, EndingCandidates* endings) {
  VerifyMemory memory;
  const std::uint16_t found = LexiconFind(lexicon, word.word, LexiconFindMode::kReadings);
  if (found != LXM_ST_OK && found != LXM_ST_BAD_WORD) return {found, LexiconVerdict::kNotFound};
  for (const LexiconItem& item : lexicon.state.items) {
    const ReadingCheck check = CheckReading(lexicon, word, item, memory);
    if (check.status != LXM_ST_OK) return {check.status, LexiconVerdict::kNotFound};
    if (check.found) return {LXM_ST_OK, LexiconVerdict::kFound};
  }
  if ((options & kVerifyLexiconOnly) == 0 && endings != nullptr) {
    std::uint16_t status = endings->First(word.word, word.length);
    for (; status == LXM_ST_OK; status = endings->Next()) {
      // Set before the check, so even a candidate that fails can turn the verdict into kOtherCase,
      // provided that the last period and dialect flags are clear.
      memory.candidateSeen = true;
      const ReadingCheck check = CheckReading(lexicon, word, endings->Candidate(), memory);
      if (check.status != LXM_ST_OK) return {check.status, LexiconVerdict::kNotFound};
      if (check.found) return {LXM_ST_OK, LexiconVerdict::kFound};
    }
    // The analysis ends with "no more"; a failed read is reported, not taken for "not found".
    if (status != LXM_ST_NO_MORE && status != LXM_ST_BAD_WORD) {
      return {status, LexiconVerdict::kNotFound};
    }
  }
  return {LXM_ST_OK, VerdictOf(memory)};
}
