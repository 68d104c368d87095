// Every word of a run gets the list of the units it occurs in: the sorted records chain the
// words in collation order and shape their lists, then the occurrence stream fills them.
#include "common/index_byte_order.h"
#include "common/varint.h"
#include "run_writer.h"

namespace {

// BatchBuildLists reads the sorted records, links each word to the next in collation order and
// gives it an empty list shaped by its unit count. BatchFillLists then replays the occurrence
// stream, where a code is a word id or a 0 that ends a unit, and appends unit numbers. Words are
// found by id - 1, while the chain from head keeps the collation order. Building must come first,
// since filling appends to the lists it prepared.
constexpr ULONG kListPageSize = 8192;
constexpr ULONG kUnitEndTail = 8;  // the id sum and the id count

// Takes whichever form is smaller, unless every word is a unit, which forces packed numbers. With
// 1000 units and 2-byte ids the bitmap takes 126 bytes and listLimit is 63: a word of 62 units
// gets a packed list of 124 bytes, one of 63 gets the bitmap.
HRESULT InitList(const Batch& batch, RunLists* lists, RunWord* word, ULONG units) {
  const RunFigures& run = batch.run;
  if (IsListWord(batch, units)) {
    const DocIdListType type = run.idWidth == 2 ? DOCID_16 : DOCID_32;
    return DocIdListInit(&word->list, &lists->chunks, units, type);
  }
  return DocIdListInit(&word->list, &lists->chunks, run.bitmapSize * 8, DOCID_BITMAP);
}

// Reads one Varint from the stream, its length told by the first byte.
HRESULT ReadCode(BufferedStream* stream, ULONG* value) {
  std::array<BYTE, kMaxVarintBytes> bytes{};
  const int first = BufferedStreamReadByte(stream);
  if (first < 0) return RUN_E_SHORT_FRAME;
  bytes[0] = static_cast<BYTE>(first);
  const ULONG length = VarintCodeLength(bytes[0], 4);
  if (length > 1) {
    ULONG read = 0;
    BufferedStreamRead(stream, bytes.data() + 1, length - 1, &read);
    if (read != length - 1) return RUN_E_SHORT_FRAME;
  }
  ULONG position = 0;
  if (!ReadVarint(bytes.data(), length, &position, 4, value)) return RUN_E_SHORT_FRAME;
  return S_OK;
}

struct UnitTally {
  ULONG sum = 0;
  ULONG count = 0;
};

// Reads what follows a zero id: a level, which is read only to get past it, then the sum and count
// to compare with the tally. Ids 3, 5 and 3 must give sum 11 and count 3. The tally is cleared for
// the next unit.
HRESULT CheckUnitEnd(BufferedStream* stream, UnitTally* tally) {
  ULONG level = 0;
  HRESULT hr = ReadCode(stream, &level);
  if (FAILED(hr)) return hr;
  std::array<BYTE, kUnitEndTail> tail{};
  ULONG read = 0;
  BufferedStreamRead(stream, tail.data(), kUnitEndTail, &read);
  if (read != kUnitEndTail) return RUN_E_SHORT_FRAME;
  if (LoadLe32(tail.data()) != tally->sum) return RUN_E_SUM_DIFFERS;
  if (LoadLe32(tail.data() + 4) != tally->count) return RUN_E_UNIT_COUNT_DIFFERS;
  *tally = UnitTally{};
  return S_OK;
}

}  // namespace

HRESULT BatchBuildLists(Batch* batch, BufferedStream* sortedWords, RunLists* lists,
                        IStatusSink* sink) {
  HRESULT hr = SparseArrayInitPool(&lists->chunks, kListPageSize);
  if (FAILED(hr)) return hr;
  lists->words.assign(batch->words, RunWord{});
  lists->head = 0;
  ULONG previous = 0;
  SortedRecord record;
  for (ULONG k = 0; k < batch->words; ++k) {
    hr = ReadSortedRecord(sortedWords, kMaxSortedRecord, RUN_E_BAD_FRAME, &record);
    if (FAILED(hr)) return hr;
    // Ids start at 1, because 0 ends the chain and indexing uses id - 1.
    if (record.id == 0 || record.id > batch->words) return RUN_E_BAD_ID;
    if (previous == 0) {
      lists->head = record.id;
    } else {
      RunWord& before = lists->words[previous - 1];
      if (before.linked) return RUN_E_LINKED_TWICE;
      // A word learns its successor only when the next record arrives, so the last word keeps next
      // at 0.
      before.next = record.id;
      before.linked = true;
    }
    RunWord& word = lists->words[record.id - 1];
    // A second record with the same id is refused before it can replace a list already prepared.
    if (word.hasList) return RUN_E_INCONSISTENT;
    word.derived = (record.flags & kDerivedWordBits) != 0;
    hr = InitList(*batch, lists, &word, record.units);
    if (FAILED(hr)) return hr;
    word.hasList = true;
    previous = record.id;
    hr = RunProgress(sink, k + 1);
    if (FAILED(hr)) return hr;
  }
  for (const RunWord& word : lists->words) {
    if (!word.hasList) return RUN_E_INCONSISTENT;
  }
  return S_OK;
}

HRESULT BatchFillLists(Batch* batch, BufferedStream* occurrences, RunLists* lists,
                       IStatusSink* sink) {
  const bool positions = batch->EveryWordAUnit();
  // Every unit ends with a zero id, so the stream ends with the batch's last unit end.
  ULONG unit = 1;
  UnitTally tally;
  ULONG codes = 0;
  ULONG ends = 0;
  while (ends < batch->unitEnds) {
    ULONG id = 0;
    HRESULT hr = ReadCode(occurrences, &id);
    if (FAILED(hr)) return hr;
    hr = RunProgress(sink, ++codes);
    if (FAILED(hr)) return hr;
    if (id == 0) {
      hr = CheckUnitEnd(occurrences, &tally);
      if (FAILED(hr)) return hr;
      ++ends;
      // With positions the numbering jumps to where the next document starts; otherwise each unit
      // end moves it by one.
      unit = positions ? NextDocumentStart(unit).next : unit + 1;
      continue;
    }
    if (id > lists->words.size()) return RUN_E_BAD_OCCURRENCE;
    RunWord& word = lists->words[id - 1];
    // A derived word shares the position of the word before it and does not advance the count. At
    // unit 7 a plain word gets 7, a derived word after it also gets 7, and the next plain word
    // gets 8.
    const ULONG number = positions && word.derived ? unit - 1 : unit;
    hr = DocIdListAppend(&word.list, number);
    if (FAILED(hr)) return hr;
    ++word.unitsAdded;
    tally.sum += id;
    ++tally.count;
    if (positions && !word.derived) ++unit;
  }
  return S_OK;
}
