// The steps that turn a batch into a run. The dictionary is first written out in collation
// order as sorted word records ("xal"), each framed so that a reader can check its place:
//
//   "-|" | length (u16 BE, these two bytes included) | units | id | flags | length in characters
//        | field | shared (all Varint) | the characters after the shared ones (u16 BE each) | "|-"
//
// `shared` counts the leading characters equal to the previous record's word (at most 255).
// Then every word gets a list of the units it occurs in, filled from the occurrence stream;
// the lists become posting lists, and the records, read once more, the word list.
#pragma once

#include <vector>

#include "batch_state.h"
#include "doc_id_list.h"

inline constexpr HRESULT RUN_E_INCONSISTENT = MakeResult(0x8004F050);
inline constexpr HRESULT RUN_E_BAD_ID = MakeResult(0x8004F09C);
inline constexpr HRESULT RUN_E_BAD_OCCURRENCE = MakeResult(0x8004F09D);
inline constexpr HRESULT RUN_E_BROKEN_CHAIN = MakeResult(0x8004F09F);
inline constexpr HRESULT RUN_E_BAD_CHARACTER = MakeResult(0x8004F0BF);
inline constexpr HRESULT RUN_E_LINKED_TWICE = MakeResult(0x8004F0C0);
inline constexpr HRESULT RUN_E_COUNT_DIFFERS = MakeResult(0x8082F039);
inline constexpr HRESULT RUN_E_TOO_LONG = MakeResult(0x8082F041);
inline constexpr HRESULT RUN_E_SHORT_FRAME = MakeResult(0x8082F046);
inline constexpr HRESULT RUN_E_SHORT_WRITE = MakeResult(0x8082F047);
inline constexpr HRESULT RUN_E_BAD_FRAME = MakeResult(0x8082F060);
inline constexpr HRESULT RUN_E_BAD_WORD_ID = MakeResult(0x8082F0A0);
inline constexpr HRESULT RUN_E_SUM_DIFFERS = MakeResult(0x8082F0D0);
inline constexpr HRESULT RUN_E_UNIT_COUNT_DIFFERS = MakeResult(0x8082F0D1);

inline constexpr ULONG kMaxSortedRecord = 1082;
inline constexpr ULONG kMaxSortedRecordRead = 1084;
inline constexpr ULONG kMaxSharedCharacters = 255;

struct SortedRecord {
  ULONG units = 0;
  ULONG id = 0;
  ULONG flags = 0;
  ULONG length = 0;
  ULONG field = 0;
  ULONG shared = 0;
  ULONG stored = 0;  // characters after the shared ones
  std::array<char16_t, kTokenTextCapacity> characters{};
};

// One word of the run, by word id - 1.
struct RunWord {
  ULONG next = 0;  // the id of the next word in collation order, 0 at the end
  bool linked = false;
  bool derived = false;
  ULONG unitsAdded = 0;
  ULONG postingBytes = 0;
  ULONG postingOffset = 0;
  bool hasList = false;
  DocIdList list;
};

struct RunLists {
  SparseChunkPool chunks;
  std::vector<RunWord> words;
  ULONG head = 0;  // the first word in collation order
};

HRESULT BatchWriteRun(Batch* batch, BufferedStream* sortedWords, IStatusSink* sink);
HRESULT ReadSortedRecord(BufferedStream* stream, ULONG longest, HRESULT tooLong,
                         SortedRecord* record);
HRESULT BatchBuildLists(Batch* batch, BufferedStream* sortedWords, RunLists* lists,
                        IStatusSink* sink);
HRESULT BatchFillLists(Batch* batch, BufferedStream* occurrences, RunLists* lists,
                       IStatusSink* sink);
HRESULT WriteRunPostings(Batch* batch, RunLists* lists, BufferedStream* data, IStatusSink* sink);
HRESULT WriteRunWords(Batch* batch, const RunLists& lists, BufferedStream* sortedWords,
                      BufferedStream* data, BufferedStream* wordIndex);

// Whether a word of `units` units keeps them as packed numbers rather than as a bitmap.
bool IsListWord(const Batch& batch, ULONG units);

// Every 90 records, codes or words a run's writing tells the sink it is alive.
HRESULT RunProgress(IStatusSink* sink, ULONG count);
