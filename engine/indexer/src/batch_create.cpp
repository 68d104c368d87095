// Making and describing a batch.
#include <algorithm>

#include "batch_state.h"
#include "common/index_info_flags.h"
#include "common/index_parameters.h"

namespace {

// What the batch holds apart from its pool: the bucket table and the list buffer of a run.
constexpr ULONG kBucketTableBytes = kWordBucketCount * 4;
constexpr ULONG kListBufferBytes = 10240;
// The table is charged at 4 bytes a bucket whatever the size of a pointer, so a given budget means
// the same on every platform.
constexpr ULONG kFixedBatchBytes = kBucketTableBytes + kListBufferBytes;

// Parameter value 28: "US", the first letter in the low byte.
constexpr ULONG kLanguageCodeUs = 'U' | ('S' << 8);

}  // namespace

void BatchDeleter::operator()(Batch* batch) const {
  delete batch;
}

// Buckets start out null, and BatchAddToken makes each one when its first word arrives. The batch
// has no streams yet: BatchAllocBuffers must supply them before the first token.
BatchPtr BatchCreate(const IndexingSettings& settings) {
  BatchPtr batch(new Batch);
  batch->settings = settings;
  batch->buckets.assign(kWordBucketCount, nullptr);
  // A budget of 0 turns the check off, since CheckBudget then returns at once.
  batch->memoryBudget = settings.budgetCheck ? settings.memoryBudget : 0;
  // The comparison keeps the unsigned subtraction from wrapping. A budget of 10000 is less than
  // the list buffer alone and leaves 0; the first token's check then needs at least 2000 bytes and
  // marks the batch full.
  batch->budgetLeft =
      batch->memoryBudget > kFixedBatchBytes ? batch->memoryBudget - kFixedBatchBytes : 0;
  return batch;
}

// Reserves no memory; it only stores the streams that word ids and document records are written
// to.
void BatchAllocBuffers(Batch* batch, BufferedStream* occurrences, BufferedStream* records) {
  batch->occurrenceStream = occurrences;
  batch->recordStream = records;
}

ULONG IndexFlagsFromSettings(const IndexingSettings& settings) {
  ULONG flags = 0;
  if (settings.unitKindA > 0) flags |= INDEX_FLAG_UNIT_A;
  // A value of 2 sets both flags of its kind, the general one and its own.
  if (settings.unitKindA == 2) flags |= INDEX_FLAG_UNIT_A2;
  if (settings.unitKindB == 2) {
    flags |= INDEX_FLAG_UNIT_B | INDEX_FLAG_UNIT_B2;
  } else if (settings.unitKindB == 1) {
    flags |= INDEX_FLAG_UNIT_B;
  }
  if (settings.documentLevel) flags |= INDEX_FLAG_DOCUMENT_LEVEL;
  if (settings.numberMode == kNumbersIndexed) flags |= INDEX_FLAG_NUMBERS;
  constexpr ULONG kKindFlags[] = {INDEX_FLAG_KIND_0, INDEX_FLAG_KIND_1, INDEX_FLAG_KIND_2};
  // The bound protects the table: a kind of 3 or more sets no flag.
  if (settings.kind < std::size(kKindFlags)) flags |= kKindFlags[settings.kind];
  if (settings.option4) flags |= INDEX_FLAG_SETTING_4;
  return flags;
}

// Copies the figures of batch.run as they stand, so they are only as complete as the run is at the
// time of the call.
void BatchDescribe(const Batch& batch, IndexWriteDescriptor* description) {
  const IndexingSettings& settings = batch.settings;
  auto& values = description->values;
  values[PARAM_WORD_ENTRIES] = batch.run.wordEntries;
  values[PARAM_POSTING_TOTAL] = batch.occurrences;
  values[PARAM_LOWEST_POSTING] = 0;
  values[PARAM_DOCUMENT_RECORDS] = batch.unitsWritten;
  values[PARAM_UNIT_LEVEL] = settings.documentLevel ? kDocumentLevel : settings.unitLevel;
  values[PARAM_INDEX_FLAGS] =
      IndexFlagsFromSettings(settings) | (settings.linguisticOptions & kLinguisticOptionMask);
  values[PARAM_WORD_BLOCKS] = batch.run.blockEntries;
  values[PARAM_WORD_BLOCKS_SIZE] = batch.run.blockBytes;
  values[PARAM_NGRAM_LENGTH] = settings.ngramLength;
  values[PARAM_FLAG5_SETTING] = settings.numberDigits;
  // Counts repeated words too, unlike the posting total. With units of several words and no
  // derived forms, "to be or not to be" in one unit adds 6 here and 4 there.
  values[PARAM_MERGED_COUNT] = batch.tokens;
  values[PARAM_LANG_CODE] = kLanguageCodeUs;
  values[PARAM_DOCUMENT_RECORD_SIZE] = settings.documentRecordSize;
  values[PARAM_SCRAMBLE] = settings.scramble ? 1 : 0;
  description->Section(ROLE_POSTINGS).size = batch.run.postingBytes;
  description->Section(ROLE_WORDS).size = batch.run.wordListBytes;
  description->Section(ROLE_WORD_BLOCKS).size = batch.run.blockBytes;
}

bool BatchHoldsWords(const Batch& batch) {
  return batch.words > 0;
}

ULONG BatchUnits(const Batch& batch) {
  return batch.unitsWritten;
}
