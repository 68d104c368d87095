// The open index: what an indexer keeps from IIndexer::Open until it is released. The catalogue,
// the index information, the two word records that the word streams fill, and the host's
// interfaces that every stage of a build reaches through it.
#pragma once

#include <memory>
#include <vector>

#include "api/host.h"
#include "api/index_info.h"
#include "api/word_records.h"
#include "catalogue.h"
#include "common/buffered_stream.h"
#include "common/index_info_buffer.h"
#include "common/storage_provider.h"
#include "platform/com_ptr.h"

// A memory budget of 0 given to IIndexer::Open means this one.
inline constexpr ULONG kDefaultMemoryBudget = 0x400000;

// A build that was cancelled, or a commit that found nothing to do.
inline constexpr HRESULT INDEXER_E_DONE = MakeResult(0x8004F044);

struct IndexInfoBufferDeleter {
  void operator()(IndexInfoBuffer* buffer) const { IndexInfoBufferFree(buffer); }
};
using IndexInfoBufferPtr = std::unique_ptr<IndexInfoBuffer, IndexInfoBufferDeleter>;

struct IndexRuntime {
  CataloguePtr catalogue;
  // Set when a commit had nothing to do or the build was cancelled; every stage checks it
  // between steps.
  bool done = false;
  ULONG openKind = kOpenNone;  // kOpenNone, kOpenMain or kOpenPair
  BufferedStream* main = nullptr;
  BufferedStream* incremental = nullptr;
  IStorageProvider* provider = nullptr;
  ComPtr<IStatusSink> sink;
  IndexInfo info = kIndexInfoDefaults;
  // The linguistic options (kLinguisticOptionMask) of the index that was opened, read back
  // from its index flags: `info` does not carry them after a reopen, yet the documents added
  // to that index are indexed with them.
  ULONG indexLinguisticOptions = 0;
  // The records the plain and the full word stream fill.
  std::unique_ptr<TokenBuffer> plainToken = std::make_unique<TokenBuffer>();
  std::unique_ptr<TokenBuffer> fullToken = std::make_unique<TokenBuffer>();
  // The parameters handed to the two word streams; they belong to the indexing context.
  WordStreamParams* plainParams = nullptr;
  WordStreamParams* fullParams = nullptr;
  ICharacterInfo* characterInfo = nullptr;  // as given to IIndexer::Open, no reference
  IndexInfoBufferPtr infoBuffer;
  BYTE language = 0;  // always 0: the index is written with the language code "US"
  BYTE reservedByte = 0;
  ULONG memoryBudget = kDefaultMemoryBudget;
  // The deletion bitmaps of the next index are written here at a commit; made when a main
  // index is open.
  BufferedStreamPtr delList;
  // The main index's value 24, carried into every index the build writes.
  ULONG mainValue24 = 0;
  // The document records of the incremental index (its value 3).
  ULONG incrementalRecords = 0;
  // The title of `info` after IIndexer::SetIndexInfo: the runtime's own copy.
  std::vector<char> title;
};

using IndexRuntimePtr = std::unique_ptr<IndexRuntime>;

// The word-stream parameters belong to the indexing context that set them up: once it is gone
// the runtime hands none out.
inline void ForgetWordStreamParams(IndexRuntime* runtime) {
  if (runtime == nullptr) return;
  runtime->plainParams = nullptr;
  runtime->fullParams = nullptr;
}

// Whether the data items' word streams get the topic engine: the host asked for topic phrases,
// or the open index was written with them.
inline bool AnalysesTopics(const IndexRuntime& runtime) {
  return ((runtime.info.options | runtime.indexLinguisticOptions) & INDEX_OPT_TOPIC_ANALYSIS) != 0;
}

struct IndexRuntimeOpenParams {
  BufferedStream* main = nullptr;  // taken over by the runtime
  BufferedStream* incremental = nullptr;
  IStorageProvider* provider = nullptr;
  IKeyComparer* comparer = nullptr;
  IStatusSink* sink = nullptr;  // the runtime takes a reference
  bool refresh = false;
  ULONG memoryBudget = 0;
};

// Reads the open indexes' settings and opens their catalogue. The streams belong to the
// runtime from here on, also when the open fails (they are closed then, keeping their
// content). A failure that leaves a usable runtime (an index information record that cannot
// be read) is returned beside it.
HRESULT OpenIndexRuntime(const IndexRuntimeOpenParams& params, IndexRuntimePtr* out);
// Closes the catalogue, the DelList stream (with delete) and the index streams (keeping their
// content), and frees the runtime.
HRESULT CloseIndexRuntime(IndexRuntimePtr runtime);
