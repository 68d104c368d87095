/*
 * Small helpers shared by the merge code: exact stream transfers, progress calls, word list setup,
 * and the ordering and arithmetic of entries and totals. The transfer functions turn a short count
 * into an error, so callers need only test the HRESULT. Sums that become offsets or counts go
 * through AddWithin32Bits, which refuses an overflow, while those that only feed the frequency
 * thresholds are clamped.
 */
#include "merge_shared.h"

#include <algorithm>
#include <cstdint>

#include "common/index_parameters.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "common/word_collation.h"

HRESULT NotifyProgress(IStatusSink* sink) {
  if (sink == nullptr) return S_OK;
  const HRESULT answer = sink->Notify(kProgressEvent, 0, 0);
  // Success codes are flattened to S_OK; only a failure from the sink stops the work.
  return FAILED(answer) ? answer : S_OK;
}

HRESULT NotifyEvery(IStatusSink* sink, ULONG count, ULONG period, ULONG offset) {
  // With period 10 and offset 3, the counts 3, 13 and 23 notify. The first test keeps the unsigned
  // subtraction from wrapping; `period` must not be 0.
  if (count < offset || (count - offset) % period != 0) return S_OK;
  return NotifyProgress(sink);
}

HRESULT CreateTemporary(const char* extension, IStorageProvider* provider, BufferedStreamPtr* out) {
  BufferedStream* record = nullptr;
  const HRESULT hr = BufferedStreamCreate("", extension, 0, kTemporaryMode, kTemporaryBufferSize,
                                          provider, &record);
  if (FAILED(hr)) return hr;
  out->reset(record);
  return S_OK;
}

HRESULT ReadExactly(BufferedStream* stream, void* bytes, ULONG count, HRESULT shortRead) {
  ULONG read = 0;
  // Returns before the stream is touched, so `bytes` may be the null data() of an empty vector.
  if (count == 0) return S_OK;
  const HRESULT hr = BufferedStreamRead(stream, bytes, count, &read);
  // Running out of data and a short count both give the caller's own code, so the same helper can
  // report a damaged list or an inconsistent index. Other failures pass through unchanged.
  if (hr == BSTREAM_E_END_OF_DATA) return shortRead;
  if (FAILED(hr)) return hr;
  return read == count ? S_OK : shortRead;
}

HRESULT WriteExactly(BufferedStream* stream, const void* bytes, ULONG count) {
  ULONG written = 0;
  if (count == 0) return S_OK;
  const HRESULT hr = BufferedStreamWrite(stream, bytes, count, &written);
  if (FAILED(hr)) return hr;
  return written == count ? S_OK : BSTREAM_E_SHORT_WRITE;
}

HRESULT CopyExactly(BufferedStream* source, BufferedStream* destination, ULONG count,
                    HRESULT shortRead) {
  if (count == 0) return S_OK;
  ULONG copied = 0;
  const HRESULT hr = BufferedStreamCopy(source, destination, nullptr, count, &copied);
  if (hr == BSTREAM_E_END_OF_DATA) return shortRead;
  if (FAILED(hr)) return hr;
  return copied == count ? S_OK : shortRead;
}

HRESULT OpenWordListReader(BufferedStream* stream, const IndexDescriptor& descriptor,
                           WordListState* state) {
  const SectionExtent& words = descriptor.Role(ROLE_WORDS);
  const SectionExtent& postings = descriptor.Role(ROLE_POSTINGS);
  state->stream = stream;
  state->position = 0;
  state->wordListSize = words.size;
  state->postingSectionOffset = postings.offset;
  state->postingSectionSize = postings.size;
  state->version = descriptor.version;
  state->scramble = IsScrambled(descriptor);
  state->reducedFlags = (descriptor.Value(PARAM_INDEX_FLAGS) & kReducedFlagsBit) != 0;
  // The running fields start afresh here, so that reading begins at the first entry.
  state->entryNumber = 1;
  state->previousWordLength = 0;
  state->expectedPostingOffset = 0;
  // An empty word list needs no seek. Otherwise the stream must stay at this reader's disposal,
  // which is why RunCursor reads postings through a second one.
  return words.size == 0 ? S_OK : SeekToFileOffset(stream, words.offset);
}

// Sets only these fields and resets no counters, so it expects a newly made state.
void OpenWordListWriter(BufferedStream* words, BufferedStream* blocks, ULONG version, bool scramble,
                        WordListState* state) {
  state->stream = words;
  state->blockStream = blocks;
  state->blockBudget = kWordBlockBudget;
  state->version = version;
  state->scramble = scramble;
}

bool AddWithin32Bits(ULONG* total, ULONG amount) {
  // Added in 64 bits, so the overflow shows: 4294967290 plus 5 fits, plus 6 returns false and
  // leaves `total` as it was.
  const std::uint64_t sum = std::uint64_t{*total} + amount;
  if (sum > UINT32_MAX) return false;
  *total = static_cast<ULONG>(sum);
  return true;
}

bool IsScrambled(const IndexDescriptor& descriptor) {
  return descriptor.Value(PARAM_SCRAMBLE) == 1;
}

namespace {

template <typename T>
int Order(T a, T b) {
  // Compares rather than subtracts, as an unsigned difference would wrap.
  return a < b ? -1 : (a > b ? 1 : 0);
}

ULONG SumClamped(ULONG a, ULONG b) {
  const std::uint64_t sum = std::uint64_t{a} + b;
  return sum > UINT32_MAX ? UINT32_MAX : static_cast<ULONG>(sum);
}

}  // namespace

// Each later key decides only when all before it are equal. The frequency class is masked out
// because it depends on the totals of one index and is set again for the merged one; entries that
// differ only there compare as 0.
int CompareWordEntries(const WordEntry& a, const WordEntry& b) {
  int order = CompareWords(a.word.data(), b.word.data());
  if (order == 0) order = Order(a.fieldValue, b.fieldValue);
  if (order == 0) order = Order(a.fieldMask, b.fieldMask);
  if (order == 0) order = Order(a.flags & ~kFrequencyClassBits, b.flags & ~kFrequencyClassBits);
  return order;
}

bool FirstUnitAfter(const IndexDescriptor& first, ULONG* base) {
  const ULONG records = first.Value(PARAM_DOCUMENT_RECORDS);
  // With the bit clear, the record count itself is the base: 120 records give 120. Otherwise the
  // base comes from the records and the unit shift, and that can fail.
  if ((first.Value(PARAM_UNIT_LEVEL) & kUnitLevelBit) == 0) {
    *base = records;
    return true;
  }
  return LastUnitOfRecords(records, first.Value(PARAM_UNIT_SHIFT), base);
}

// Item and posting totals cover both indexes, but the unit level is taken from the first alone.
FrequencyThresholds MergeThresholds(const IndexDescriptor& first, const IndexDescriptor& second) {
  return FrequencyThresholdsFor(
      SumClamped(first.Value(PARAM_POSTING_TOTAL), second.Value(PARAM_POSTING_TOTAL)),
      SumClamped(first.Value(PARAM_ITEMS), second.Value(PARAM_ITEMS)),
      first.Value(PARAM_UNIT_LEVEL));
}

void CarryFigures(const IndexDescriptor& from, std::initializer_list<IndexParameter> values,
                  IndexWriteDescriptor* to) {
  for (IndexParameter value : values) to->values[value] = from.Value(value);
  const ULONG length = std::min(from.Value(PARAM_TEXT_LENGTH), kMaxIndexTextLength);
  // Set after the loop, so the clamped length stands even if `values` names PARAM_TEXT_LENGTH too.
  to->values[PARAM_TEXT_LENGTH] = length;
  std::transform(from.text.begin(), from.text.begin() + length, to->text.begin(),
                 [](char c) { return static_cast<BYTE>(c); });
}
