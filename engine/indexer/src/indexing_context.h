// The indexing context: what turns the word records of the documents a host adds into sorted
// temporary runs. It lives from the first document whose words are indexed until the commit.
//
// A batch collects the words of many documents in memory; when its budget runs out it is
// written as a run, a complete small index in a temporary stream, and a fresh batch begins. A
// document always lies in one run. At the commit the last batch is flushed, carrying the
// catalogue, and the runs are merged into the new index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "api/host.h"
#include "api/morphology.h"
#include "api/word_stream.h"
#include "common/buffered_stream.h"
#include "common/index_file_descriptor.h"
#include "index_runtime.h"
#include "platform/com_ptr.h"

// Result codes of word indexing.
inline constexpr HRESULT BATCH_S_OK = MakeResult(0x00040000);
// Flush after this document: the budget is nearly used, the batch is full, or the pool had no
// more memory.
inline constexpr HRESULT BATCH_E_FLUSH = MakeResult(0x8004F000);
inline constexpr HRESULT BATCH_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
inline constexpr HRESULT BATCH_E_CANCELLED = INDEXER_E_DONE;
inline constexpr HRESULT BATCH_E_RUN_LIST_FULL = MakeResult(0x8004F041);

// The temporary streams of a run: base name, mode and buffer.
inline constexpr char kRunBaseName[] = "tempidxf";
inline constexpr WORD kRunStreamMode = 0x1042;
inline constexpr char kRunOccurrences[] = "xwn";  // word ids by unit, as documents are read
inline constexpr char kRunSortedWords[] = "xal";  // the batch's words in collation order
inline constexpr char kRunData[] = "xgx";         // document records, posting lists, word list
inline constexpr char kRunWordIndex[] = "xwi";    // the word list's block index
// The run's index file: with no index open, beside a main index, beside a pair.
inline constexpr char kRunIndexNew[] = "idx";
inline constexpr char kRunIndexIncremental[] = "inc";
inline constexpr char kRunIndexPair[] = "in2";
inline constexpr std::size_t kMaxRuns = 5000;

// What a build takes from the IndexInfo once, when the context is set up.
struct IndexingSettings {
  ULONG unitLevel = kUnitLevelDocument;  // 256 for a document-level index
  BYTE unitKindA = 0;                    // 0, 1 or 2: body, or body and sub-documents
  BYTE unitKindB = 0;                    // 0, 1 or 2: summary fields
  bool documentLevel = false;            // no unit kind is taken
  ULONG flagsWord = 0;
  bool budgetCheck = true;
  ULONG numberMode = 0;    // kNumbersIndexed when numbers are indexed
  ULONG numberDigits = 4;  // the digits kept of a number (0 = all)
  BYTE kind = 0;
  bool hasIndex = false;  // an index was open at IIndexer::Open
  ULONG documentRecordSize = 12;
  bool scramble = false;
  // The IndexInfo's document total when an index was open; grows by the units of each run.
  ULONG documentBase = 0;
  ULONG memoryBudget = 0;       // at least kMinimumBatchBudget
  ULONG linguisticOptions = 0;  // kLinguisticOptionMask bits; 0 without the morphology module
  BYTE language = 0;            // 0: the index is written with the language code "US"
  bool option4 = false;         // INDEX_OPT_SETTING_4
  BYTE ngramLength = 0;
  IStatusSink* sink = nullptr;
  ICharacterInfo* characterInfo = nullptr;
  IZXMor* morphology = nullptr;  // the context's, or null
};

inline constexpr ULONG kNumbersIndexed = 3;
inline constexpr ULONG kMinimumBatchBudget = 768000;

// The five streams of the run being written, made through the indexer's storage provider.
struct RunStreams {
  BufferedStreamPtr occurrences;  // "xwn"
  BufferedStreamPtr sortedWords;  // "xal"
  BufferedStreamPtr data;         // "xgx"
  BufferedStreamPtr wordIndex;    // "xwi"
  BufferedStreamPtr runIndex;     // "idx", "inc" or "in2"
  IStorageProvider* provider = nullptr;
};

// What the run written at the commit carries besides its words: the catalogue's tables, the
// deletion bitmaps and the stored stream, and the figures that describe them.
struct RunCatalogue {
  BufferedStream* groups = nullptr;   // sections 2 and 3
  BufferedStream* items = nullptr;    // section 4
  BufferedStream* bitmaps = nullptr;  // sections 20 and 21
  BufferedStream* stored = nullptr;   // section 40, or null; the flush records its size
  // The sizes of sections 2, 3, 4, 20 and 21 and parameter values 7, 8, 9, 18, 21, 24, 31,
  // 32 and 33; the flush copies these, and nothing else, into the run's description.
  IndexWriteDescriptor figures;
};

struct Batch;
struct BatchDeleter {
  void operator()(Batch* batch) const;
};
using BatchPtr = std::unique_ptr<Batch, BatchDeleter>;

// How a context binds the morphology module; tests put a loader of their own in place.
using MorphologyLoader = ComPtr<IZXMor> (*)();
// Loads lexmod, makes its morphology object and opens the English data file beside it; null
// when any step fails.
ComPtr<IZXMor> LoadMorphology();
// The folder of lexmod's file as the morphology object takes it: the whole path up to its
// last separator, however deep, ending in a backslash; empty for a bare name.
std::string MorphologyDirectory(const std::string& modulePath);

struct IndexingContext {
  IndexingContext() = default;
  ~IndexingContext();
  IndexingContext(const IndexingContext&) = delete;
  IndexingContext& operator=(const IndexingContext&) = delete;

  IndexRuntime* runtime = nullptr;
  HRESULT lastFailure = S_OK;
  IndexingSettings settings;
  // Handed to both word streams; the runtime holds its address twice.
  WordStreamParams params{};
  MorphologyLoader loadMorphology = LoadMorphology;
  ComPtr<IZXMor> morphology;
  BatchPtr batch;
  RunStreams run;
  // The documents handed to IndexingContextAddDocument since the set-up, and the runs started.
  ULONG documentsAdded = 0;
  ULONG runsStarted = 0;
  // The description the run index is written from.
  IndexWriteDescriptor description{};
  // The index streams of the runs written so far, oldest first; each is detached and waits for
  // the merge. A failed flush leaves the list as it was.
  std::vector<BufferedStreamPtr> runs;
};

// Sets the context up over the runtime and starts the first run: the first failure, else
// BATCH_S_OK.
HRESULT IndexingContextInit(IndexingContext* context, IndexRuntime* runtime);

// Indexes one document's words into the batch; the streams may be null (a document without
// words still gets its document records). When the batch then asks for it, the run is written
// and a new one started. BATCH_S_OK, or the first failure (INDEXER_E_DONE when the runtime was
// cancelled).
HRESULT IndexingContextAddDocument(IndexingContext* context, IWordStream* plain, IWordStream* full,
                                   ULONG itemOffset, ULONG document);

// Writes the batch as a run and appends its index stream to `context->runs`. With a catalogue
// (at the commit) the run carries it. A batch without document records writes nothing: the
// run streams and the batch stay as they are and `runs` does not grow. A batch of documents
// without words is written all the same, so that every document keeps its records. S_OK, or
// the failure, which is also kept in `lastFailure`.
HRESULT IndexingContextFlushRun(IndexingContext* context, const RunCatalogue* catalogue);

// Makes the run streams and a fresh batch, and tells the sink a run starts.
HRESULT IndexingContextStartRun(IndexingContext* context);

// Closes and deletes every temporary run, frees the batch, releases the morphology object.
// Safe to call twice; the destructor calls it. The runtime is not touched, so it may already
// be closed; its word-stream parameters point into the context until a new one is set up.
void IndexingContextTeardown(IndexingContext* context);

// The streams of a run: the four part streams, then the run index ("inc" beside a main index,
// "in2" beside a pair, else "idx"; created new for the first run of a context unless "in2").
HRESULT CreateRunStreams(IndexingContext* context, RunStreams* run, ULONG openKind, bool firstRun);
// Writes the four part streams out, reopens them for reading and closes them with delete; the
// run index is detached and kept, or closed with delete when `deleteIndex` is set.
HRESULT CloseRunStreams(IndexingContext* context, RunStreams* run, bool deleteIndex);

// Parameter value 5 from the settings, without the linguistic options.
ULONG IndexFlagsFromSettings(const IndexingSettings& settings);

// Parameter values 0 to 5 (with the linguistic options in value 5), 10, 12, 13, 28, 29 and 34
// of the batch.
void BatchDescribe(const Batch& batch, IndexWriteDescriptor* description);
// Whether the batch holds any word, and how many document records it wrote.
bool BatchHoldsWords(const Batch& batch);
ULONG BatchUnits(const Batch& batch);
