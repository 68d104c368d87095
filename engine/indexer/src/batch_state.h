// The batch: the words of many documents collected in memory until they are written as a run.
//
// The dictionary holds one entry per distinct (word, field, word flags). An entry is found
// through a bucket of its first two characters, then a length class, then a binary tree that
// is rebuilt balanced when an insertion lands too deep. Entries come from the batch's own pool
// of 16 KB blocks, which are freed together with the batch.
//
// As words are added, the occurrence stream ("xwn") receives for each unit the ids of the
// words occurring in it, each once, and then a unit end:
//
//   id id ... id | 0 | level | id sum (u32 LE) | id count (u32 LE)      ids and level: Varint
//
// and the document-record stream ("xgx") one 12-byte record per unit (or per block of 256
// positions when every word is its own unit):
//
//   document number (u32 LE) | source position (u32 LE) | item-record offset (u32 LE)
#pragma once

#include <array>
#include <vector>

#include "api/morphology.h"
#include "api/word_records.h"
#include "batch_word_index.h"
#include "common/global_memory.h"
#include "common/word_collation.h"
#include "indexing_context.h"

// Result codes of the batch.
inline constexpr HRESULT BATCH_E_OCCURRENCE_WRITE = MakeResult(0x8004F047);
inline constexpr HRESULT BATCH_E_INCONSISTENT = MakeResult(0x8004F050);
inline constexpr HRESULT BATCH_E_EMPTY_WORD = MakeResult(0x8004F053);
inline constexpr HRESULT BATCH_E_RECORDS_DISAGREE = MakeResult(0x8082F0D3);
// The low 16 bits of a failure that asks for a flush.
inline constexpr ULONG kFlushCode = 0xF000;

// Word flags of a dictionary entry.
inline constexpr ULONG kWeightShift = 12;
inline constexpr ULONG WORD_ROOT = 0x10000;
inline constexpr ULONG WORD_PHONETIC_KEY = 0x20000;
inline constexpr ULONG WORD_SUB_WORD = 0x800000;
// An entry with any of these bits is derived from another: it gets no roots or key.
inline constexpr ULONG kDerivedWordBits = 0x7F0000;

inline constexpr int kLengthClasses = 10;
inline constexpr ULONG kMaxRoots = 3;
// A new entry deeper than this rebuilds its tree.
inline constexpr ULONG kMaxTreeDepth = 48;
// The pool's blocks.
inline constexpr ULONG kPoolBlockSize = 16384;
inline constexpr ULONG kPoolBlockHeader = 8;
// With every word its own unit: positions per document record, the least gap between two
// documents.
inline constexpr ULONG kPositionsPerRecord = 256;
inline constexpr ULONG kDocumentGap = 32;
inline constexpr ULONG kDocumentRecordBytes = 12;

struct DictionaryEntry {
  ULONG flags = 0;
  DictionaryEntry* left = nullptr;
  DictionaryEntry* right = nullptr;
  ULONG units = 0;  // units in which the word occurs
  ULONG id = 0;     // 1, 2, 3 ... in order of first appearance
  ULONG lastUnit = 0;
  ULONG length = 0;
  ULONG field = 0;
  DictionaryEntry* phonetic = nullptr;
  std::array<DictionaryEntry*, kMaxRoots> roots{};
  char16_t* characters = nullptr;  // zero-terminated, in the pool after the entry

  bool Derived() const { return (flags & kDerivedWordBits) != 0; }
};

struct LengthClass {
  ULONG count = 0;
  DictionaryEntry* root = nullptr;
};

struct Bucket {
  std::array<LengthClass, kLengthClasses> classes{};
};

// One word as the batch adds it.
struct BatchWord {
  const char16_t* text = nullptr;
  ULONG length = 0;
  ULONG field = 0;
  ULONG flags = 0;
  ULONG position = 0;
  ULONG wordNumber = 0;
};

// What the batch is told of the document it reads.
struct DocumentBlock {
  ULONG document = 0;
  ULONG itemOffset = 0;
  IWordStream* plain = nullptr;
  IWordStream* full = nullptr;
  ULONG run = 0;
};

// Figures of the run once it is written.
struct RunFigures {
  ULONG idWidth = 2;
  ULONG bitmapSize = 0;
  ULONG listLimit = 1;
  ULONG listTotal = 0;
  ULONG bitmapWords = 0;
  ULONG longestRecord = 0;
  std::uint64_t memoryEstimate = 0;
  ULONG postingBytes = 0;
  ULONG postingTotal = 0;
  ULONG wordEntries = 0;
  ULONG wordListBytes = 0;
  ULONG blockEntries = 0;
  ULONG blockBytes = 0;
};

struct Batch {
  IndexingSettings settings;
  ULONG unitCounter = 1;   // with every word its own unit: the next position
  ULONG unitsWritten = 0;  // document records
  ULONG words = 0;         // distinct words, the last id given
  ULONG occurrences = 0;
  ULONG unitOccurrences = 0;
  ULONG unitIdSum = 0;
  ULONG unitEnds = 0;  // unit ends written to the occurrence stream
  ULONG tokens = 0;
  ULONG document = 0;
  ULONG itemOffset = 0;
  ULONG lastPosition = 0;
  // The field of the token before, for the rule on numbers.
  bool haveField = false;
  ULONG previousField = 0;
  std::vector<char16_t> metaName;
  std::vector<Bucket*> buckets;             // kWordBucketCount, null until first used
  BatchWordIndex wordIndex;                 // finds the words the buckets already hold
  std::vector<DictionaryEntry**> treePath;  // the links an insertion walked, kept for reuse
  std::vector<GlobalBytes> pool;
  ULONG poolFree = 0;  // bytes left in the last block
  ULONG bytesAllocated = 0;
  bool poolFailed = false;
  ULONG memoryBudget = 0;
  ULONG budgetLeft = 0;
  bool full = false;
  bool flushAsked = false;
  BufferedStream* occurrenceStream = nullptr;
  BufferedStream* recordStream = nullptr;
  RunFigures run;

  bool EveryWordAUnit() const { return (settings.unitLevel & 1) != 0; }
};

BatchPtr BatchCreate(const IndexingSettings& settings);
void BatchAllocBuffers(Batch* batch, BufferedStream* occurrences, BufferedStream* records);
// Null when the pool cannot give the bytes.
void* BatchAlloc(Batch* batch, ULONG bytes);

// Adds one word; `entry`, when given, receives its dictionary entry.
HRESULT BatchAddToken(Batch* batch, const BatchWord& word, DictionaryEntry** entry);
HRESULT BatchAddOccurrence(Batch* batch, DictionaryEntry* entry, const BatchWord& word);
HRESULT BatchAddDocument(Batch* batch, const DocumentBlock& document, TokenBuffer* plainToken,
                         TokenBuffer* fullToken);

HRESULT WriteDocumentRecord(Batch* batch, ULONG position);
HRESULT WriteUnitEnd(Batch* batch, ULONG level);
// With every word its own unit: where the next document starts after one that stopped before
// position `next`, and whether the block it skips needs a record of its own.
struct DocumentStart {
  ULONG next = 0;
  bool skipsBlock = false;
};
DocumentStart NextDocumentStart(ULONG position);

// The morphology module's additions to a new entry.
HRESULT AddRootForms(Batch* batch, DictionaryEntry* entry);
HRESULT AddPhoneticKey(Batch* batch, DictionaryEntry* entry);

// The length class of a word of `length` characters.
int LengthClassOf(ULONG length);
// The class trees' entries in order, and the whole bucket merged in collation order.
HRESULT ListClassTree(const LengthClass& lengthClass, std::vector<DictionaryEntry*>* out);
