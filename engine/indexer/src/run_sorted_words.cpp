// Writing the batch dictionary out as sorted word records, and reading them back. Nothing is
// sorted as a whole: the buckets are already in collation order, and each bucket's ten class
// trees are walked in order and merged.
#include <algorithm>

#include "common/index_byte_order.h"
#include "common/varint.h"
#include "run_writer.h"

namespace {

constexpr BYTE kFrameOpen[] = {'-', '|'};
constexpr BYTE kFrameClose[] = {'|', '-'};
constexpr ULONG kFrameBytes = 2;
constexpr ULONG kLengthBytes = 2;
constexpr ULONG kProgressInterval = 90;
constexpr DWORD kNotifyProgress = 1;
constexpr ULONG kWideIdUnits = 65536;
constexpr ULONG kBitsPerByte = 8;
constexpr ULONG kListHeaderBytes = 44;
// A sorted record's characters are 16-bit big-endian values.
constexpr std::size_t kCharacterBytes = 2;

// The ten class lists of a bucket merged: collation, then field, ties to the lower class. All
// of them hold words of the one bucket.
HRESULT MergeBucket(Bucket* bucket, std::vector<DictionaryEntry*>* merged) {
  std::array<std::vector<DictionaryEntry*>, kLengthClasses> lists;
  std::array<std::size_t, kLengthClasses> heads{};
  std::size_t total = 0;
  for (int k = 0; k < kLengthClasses; ++k) {
    const HRESULT hr = ListClassTree(bucket->classes[k], &lists[k]);
    if (FAILED(hr)) return hr;
    total += lists[k].size();
  }
  merged->clear();
  merged->reserve(total);
  while (merged->size() < total) {
    int best = -1;
    for (int k = 0; k < kLengthClasses; ++k) {
      if (heads[k] == lists[k].size()) continue;
      if (best < 0) {
        best = k;
        continue;
      }
      const DictionaryEntry* a = lists[k][heads[k]];
      const DictionaryEntry* b = lists[best][heads[best]];
      const int order = CompareWordsOfBucket(a->characters, b->characters);
      if (order < 0 || (order == 0 && a->field < b->field)) best = k;
    }
    merged->push_back(lists[best][heads[best]++]);
  }
  for (LengthClass& lengthClass : bucket->classes) lengthClass = LengthClass{};
  return S_OK;
}

// A word is rebuilt from the characters it shares with the one before, so a zero among them
// would end both words early for every reader.
HRESULT SharedPrefix(const DictionaryEntry& entry, const std::vector<char16_t>& previous,
                     ULONG* shared) {
  const ULONG limit =
      std::min<ULONG>({entry.length, static_cast<ULONG>(previous.size()), kMaxSharedCharacters});
  ULONG count = 0;
  while (count < limit && entry.characters[count] == previous[count]) {
    if (entry.characters[count] == 0) return RUN_E_BAD_CHARACTER;
    ++count;
  }
  *shared = count;
  return S_OK;
}

HRESULT WriteRecord(BufferedStream* stream, const DictionaryEntry& entry, ULONG shared,
                    ULONG* recordLength) {
  // Left unfilled: every byte that is used is written first.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<BYTE, kFrameBytes + kMaxSortedRecord + kFrameBytes> bytes;
  ULONG length = kFrameBytes + kLengthBytes;
  for (ULONG value : {entry.units, entry.id, entry.flags, entry.length, entry.field, shared}) {
    WriteVarint(bytes.data(), &length, value);
  }
  for (ULONG k = shared; k < entry.length; ++k) {
    StoreBe16(bytes.data() + length, entry.characters[k]);
    length += 2;
  }
  *recordLength = length - kFrameBytes;
  std::copy_n(kFrameOpen, kFrameBytes, bytes.begin());
  StoreBe16(bytes.data() + kFrameBytes, static_cast<WORD>(*recordLength));
  std::copy_n(kFrameClose, kFrameBytes, bytes.begin() + length);
  length += kFrameBytes;
  ULONG written = 0;
  const HRESULT hr = BufferedStreamWrite(stream, bytes.data(), length, &written);
  if (FAILED(hr) || written != length) return RUN_E_SHORT_WRITE;
  return S_OK;
}

void SettleListShapes(Batch* batch) {
  RunFigures& run = batch->run;
  const bool positions = batch->EveryWordAUnit();
  const ULONG units = positions ? batch->unitCounter : batch->unitsWritten;
  run.idWidth = (positions || units >= kWideIdUnits) ? 4 : 2;
  ULONG bitmapSize = (units + 1) / kBitsPerByte + 1;
  bitmapSize = (bitmapSize + run.idWidth - 1) / run.idWidth * run.idWidth;
  run.bitmapSize = bitmapSize;
  run.listLimit = std::max<ULONG>(bitmapSize / run.idWidth, 1);
  run.listTotal = 0;
  run.bitmapWords = 0;
  run.longestRecord = 0;
}

}  // namespace

HRESULT RunProgress(IStatusSink* sink, ULONG count) {
  if (sink == nullptr || count % kProgressInterval != 0) return S_OK;
  const HRESULT answer = sink->Notify(kNotifyProgress, 0, 0);
  return FAILED(answer) ? answer : S_OK;
}

bool IsListWord(const Batch& batch, ULONG units) {
  return batch.EveryWordAUnit() || units < batch.run.listLimit;
}

HRESULT BatchWriteRun(Batch* batch, BufferedStream* sortedWords, IStatusSink* sink) {
  SettleListShapes(batch);
  // The buckets' trees are emptied as they are written, and the index must not outlive them.
  batch->wordIndex.Clear();
  RunFigures& run = batch->run;
  std::vector<char16_t> previous;
  std::vector<DictionaryEntry*> merged;
  ULONG records = 0;
  for (Bucket*& bucket : batch->buckets) {
    if (bucket == nullptr) continue;
    HRESULT hr = MergeBucket(bucket, &merged);
    if (FAILED(hr)) return hr;
    for (const DictionaryEntry* entry : merged) {
      if (IsListWord(*batch, entry->units)) {
        run.listTotal += entry->units;
      } else {
        ++run.bitmapWords;
      }
      ULONG shared = 0;
      hr = SharedPrefix(*entry, previous, &shared);
      if (FAILED(hr)) return hr;
      ULONG recordLength = 0;
      hr = WriteRecord(sortedWords, *entry, shared, &recordLength);
      if (FAILED(hr)) return hr;
      run.longestRecord = std::max(run.longestRecord, recordLength);
      previous.assign(entry->characters, entry->characters + entry->length);
      hr = RunProgress(sink, ++records);
      if (FAILED(hr)) return hr;
    }
  }
  run.memoryEstimate = std::uint64_t{run.listTotal} * run.idWidth +
                       std::uint64_t{run.bitmapWords} * run.bitmapSize +
                       std::uint64_t{kListHeaderBytes} * batch->words;
  return S_OK;
}

HRESULT ReadSortedRecord(BufferedStream* stream, ULONG longest, HRESULT tooLong,
                         SortedRecord* record) {
  // Left unfilled: every byte that is used is read first.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<BYTE, kFrameBytes + kMaxSortedRecordRead + kFrameBytes> bytes;
  ULONG read = 0;
  HRESULT hr = BufferedStreamRead(stream, bytes.data(), kFrameBytes + kLengthBytes, &read);
  if (read != kFrameBytes + kLengthBytes) return RUN_E_SHORT_FRAME;
  if (!std::equal(kFrameOpen, kFrameOpen + kFrameBytes, bytes.begin())) return RUN_E_BAD_FRAME;
  const ULONG length = LoadBe16(bytes.data() + kFrameBytes);
  if (length > longest) return tooLong;
  if (length < kLengthBytes) return RUN_E_BAD_FRAME;
  const ULONG rest = length - kLengthBytes + kFrameBytes;
  BYTE* body = bytes.data() + kFrameBytes + kLengthBytes;
  hr = BufferedStreamRead(stream, body, rest, &read);
  if (read != rest) return FAILED(hr) && hr != BSTREAM_E_END_OF_DATA ? hr : RUN_E_SHORT_FRAME;
  if (!std::equal(kFrameClose, kFrameClose + kFrameBytes, body + rest - kFrameBytes)) {
    return RUN_E_BAD_FRAME;
  }
  const ULONG size = rest - kFrameBytes;
  ULONG position = 0;
  for (ULONG* value : {&record->units, &record->id, &record->flags, &record->length, &record->field,
                       &record->shared}) {
    if (!ReadVarint(body, size, &position, 4, value)) return RUN_E_BAD_FRAME;
  }
  record->stored = (size - position) / kCharacterBytes;
  if (record->stored > kTokenMaxLength) return tooLong;
  for (ULONG k = 0; k < record->stored; ++k) {
    record->characters[k] = static_cast<char16_t>(LoadBe16(body + position + kCharacterBytes * k));
  }
  return S_OK;
}
