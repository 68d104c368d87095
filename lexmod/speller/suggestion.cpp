/*
 * Gives the speller's searches a common way to test a candidate and to write a result. Accept
 * looks up a candidate's readings and returns the first one if it may be offered; the Write
 * methods put the word into the caller's buffer, and Of turns their answer into a Suggestion. The
 * progress of a form walk is kept in the instance's lookup state, so a new Speller on the same
 * instance can continue it.
 */
#include "suggestion.h"

#include "ending_analysis.h"
#include "readings.h"

Suggestion Suggestion::Of(const WriteAnswer& written) {
  if (written.status == LXM_ST_OK) return {Kind::kWritten};
  if (written.status == LXM_ST_BUFFER_TOO_SMALL) return {Kind::kWaiting, written.needed};
  return Failed(written.status);
}

Speller::Speller(InstanceState& state) : state_(state), lexicon_(LexiconOf(state)) {}

bool Speller::IsLanguage(char first, char second) const {
  return state_.language == LxmLetterPair(first, second);
}

// Meaningful only after ReadingsOf has succeeded, because that call decides whether the reading
// comes from the ending analysis or from the lexicon's items.
const LexiconItem& Speller::CurrentReading() {
  LexiconState& lexicon = state_.lexicon;
  if (lexicon.readingsFromEndings) return EndingsOf(state_)->Candidate();
  return lexicon.items[static_cast<std::size_t>(lexicon.currentItem)];
}

bool Speller::Offerable(const LexiconItem& item) const {
  return (item.classWord & state_.tables.dialectMask) != 0 &&
         (item.classWord & mor::record::kClassExcluded) == 0;
}

std::uint16_t Speller::Accept(const std::uint8_t* candidate, bool lexiconOnly, LexiconItem& item) {
  if (candidate[0] == 0 || LetterCount(candidate) > kMaxWordLetters) return LXM_ST_NO_MORE;
  const std::uint16_t status =
      ReadingsOf(lexicon_, candidate, false, lexiconOnly, EndingsOf(state_));
  // These two statuses are passed on so that the caller can tell a failure from a word that is
  // merely unknown.
  if (status == LXM_ST_READ_ERROR || status == LXM_ST_NO_MEMORY) return status;
  if (status != LXM_ST_OK) return LXM_ST_NO_MORE;
  // The item is filled in even when it may not be offered, so callers must go by the status.
  item = CurrentReading();
  return Offerable(item) ? LXM_ST_OK : LXM_ST_NO_MORE;
}

void Speller::WalkFormsOf() {
  lookup().wordForms = true;
  lookup().formsContinuation = false;
}

bool Speller::NextScanForm(SynthesizedForm& form) {
  LookupState& lookup = this->lookup();
  const LexiconItem& item = lookup.scanItem;
  // The first call starts the synthesis with formsContinuation false, and later calls continue it.
  // A class outside kParadigmClassMask ends the walk at once, and clearing both flags keeps it
  // ended until WalkFormsOf is called again.
  if (lookup.wordForms && (item.classWord & kParadigmClassMask) != 0 &&
      FormSynthesis(state_, lookup.scanWord, LetterCount(lookup.scanWord), item.classWord,
                    item.featureIndex, item.prefixWord, lookup.formsContinuation) == 0) {
    lookup.formsContinuation = true;
    form = SynthesizedFormOf(state_);
    return true;
  }
  lookup.wordForms = false;
  lookup.formsContinuation = false;
  return false;
}

Suggestion Speller::WriteWithItem(const std::uint8_t* word, const LexiconItem& item,
                                  OutputBuffer out) {
  ResultCase resultCase;
  if (const std::uint16_t status = ResultCaseOf(lexicon_, item, resultCase)) {
    return Suggestion::Failed(status);
  }
  const ResultContext context{state_.tables, state_.language, state_.pending};
  return Suggestion::Of(WriteResult(context, word, out.text, out.size, resultCase));
}

Suggestion Speller::WriteWithMasks(const std::uint8_t* word, CaseMasks masks, OutputBuffer out) {
  ResultCase resultCase;
  // The given masks take the place of a reading's, so no record is consulted and only the write
  // itself can fail.
  resultCase.fromItem = true;
  resultCase.masks = masks;
  const ResultContext context{state_.tables, state_.language, state_.pending};
  return Suggestion::Of(WriteResult(context, word, out.text, out.size, resultCase));
}

std::size_t LetterCount(const std::uint8_t* word) {
  std::size_t length = 0;
  while (word[length] != 0) ++length;
  return length;
}
