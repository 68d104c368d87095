// The word list of a run: the sorted records read once more, each word rebuilt from the one
// before it and given its frequency class, its posting list's place and its unit count.
#include <algorithm>
#include <memory>

#include "common/word_list.h"
#include "run_writer.h"

namespace {

// WriteRunWords turns each sorted record into a word list entry, joining it by id with the unit
// count and posting place left in RunWord by the earlier steps. One word buffer is carried from
// record to record, because RebuildWord writes only the characters after the shared ones, so
// records must be taken in stream order. The writer's totals go into the batch's run figures at
// the end.
HRESULT RebuildWord(const SortedRecord& record, WordText* word, ULONG previousLength) {
  // Sharing more than the previous word's length would take in characters left from older words.
  // After "carbon", a record with 3 shared characters and the stored "t" gives "cart", length 4.
  if (record.shared > previousLength) return RUN_E_TOO_LONG;
  const ULONG length = record.shared + record.stored;
  if (length > kMaxWordLength || length != record.length) return RUN_E_TOO_LONG;
  std::copy_n(record.characters.begin(), record.stored, word->begin() + record.shared);
  (*word)[length] = 0;
  return S_OK;
}

}  // namespace

HRESULT WriteRunWords(Batch* batch, const RunLists& lists, BufferedStream* sortedWords,
                      BufferedStream* data, BufferedStream* wordIndex) {
  const FrequencyThresholds thresholds =
      FrequencyThresholdsFor(batch->occurrences, batch->document, batch->settings.unitLevel);
  auto state = std::make_unique<WordListState>();
  state->stream = data;
  state->blockStream = wordIndex;
  state->scramble = batch->settings.scramble;
  auto record = std::make_unique<SortedRecord>();
  WordText word{};
  WordText previousWord{};
  ULONG previousLength = 0;
  ULONG previousUnits = 0;
  for (ULONG k = 0; k < batch->words; ++k) {
    HRESULT hr = ReadSortedRecord(sortedWords, kMaxSortedRecordRead, RUN_E_TOO_LONG, record.get());
    if (FAILED(hr)) return hr;
    if (record->id == 0 || record->id > lists.words.size()) return RUN_E_BAD_WORD_ID;
    const RunWord& runWord = lists.words[record->id - 1];
    // The units counted while filling must match those the dictionary recorded, or the entry would
    // misstate its posting list.
    if (runWord.unitsAdded != record->units) return RUN_E_COUNT_DIFFERS;
    hr = RebuildWord(*record, &word, previousLength);
    if (FAILED(hr)) return hr;
    // A word that repeats the one before it in another field or with other flags counts both.
    const bool same = k > 0 && record->length == previousLength &&
                      std::equal(word.begin(), word.begin() + previousLength, previousWord.begin());
    // previousUnits is the previous record's own count, not a running sum: repeats of 4, 2 and 5
    // units are classed by 4, 6 and 7. postingCount keeps the record's own units.
    const ULONG count = record->units + (same ? previousUnits : 0);
    WordEntry& entry = state->entry;
    entry.flags = WithFrequencyClass(record->flags, count, thresholds);
    entry.postingCount = record->units;
    entry.postingOffset = runWord.postingOffset;
    entry.postingLength = runWord.postingBytes;
    entry.fieldValue = record->field;
    entry.wordLength = record->length;
    // The extra character is the closing zero set by RebuildWord.
    std::copy_n(word.begin(), record->length + 1, entry.word.begin());
    hr = WordListAddWord(state.get());
    if (FAILED(hr)) return hr;
    previousWord = word;
    previousLength = record->length;
    previousUnits = record->units;
  }
  RunFigures& run = batch->run;
  run.wordEntries = state->entriesWritten;
  run.wordListBytes = state->bytesWritten;
  run.blockEntries = state->blockEntriesWritten;
  run.blockBytes = state->blockBytesWritten;
  return S_OK;
}
