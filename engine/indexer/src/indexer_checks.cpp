// Verification and merging over the index streams as given, with no runtime needed.
#include <memory>

#include "indexer.h"
#include "merge_indexes.h"
#include "verification.h"

namespace {

// A success code distinct from S_OK. Callers compare with it exactly, so even a plain S_OK from a
// check counts as not passed.
inline constexpr HRESULT kCheckPassed = MakeResult(0x00040000);

// A reader on an index stream and a second one cloned from it.
struct IndexReaders {
  IndexFileReader first;
  IndexFileReader second;
};

HRESULT OpenReaders(IStream* stream, std::unique_ptr<IndexReaders>* out) {
  // A null stream is a failure here; OpenOptional is the way in for a part that may be absent.
  if (stream == nullptr) return INDEXER_E_NO_STREAM;
  auto readers = std::make_unique<IndexReaders>();
  HRESULT hr = readers->first.Open(stream, kIndexStreamBuffer);
  if (FAILED(hr)) return hr;
  hr = readers->second.CloneFrom(readers->first, kIndexStreamBuffer);
  // On a failure the local owner frees both readers and the caller's pointer stays as it was.
  if (FAILED(hr)) return hr;
  *out = std::move(readers);
  return S_OK;
}

bool Selected(const VerifyOptions& options, DWORD part) {
  return (options.selector & part) != 0;
}

struct CheckRun {
  // The pointers are borrowed: VerifyBody owns the readers and keeps them alive for the whole run.
  IndexReaders* index;
  IndexFileReader* main;  // the catalogue check's two parts, either may be null
  IndexFileReader* incremental;
  IStatusSink* sink;
  IKeyComparer* comparer;
  const VerifyOptions& options;
};

// The checks the options name, in their order; each must pass for the next to run.
HRESULT RunChecks(const CheckRun& run) {
  const VerifyOptions& options = run.options;
  IndexFileReader* index = &run.index->first;
  IndexFileReader* second = &run.index->second;
  // With no check bit set the run passes, since nothing below replaces this value.
  HRESULT hr = kCheckPassed;
  // Either bit starts the same single call, which gets the whole options.
  if ((options.checks & (VERIFY_WORD_LIST | VERIFY_WORD_ORDER)) != 0) {
    hr = VerifyWordOrder(index, run.sink, options);
    if (hr != kCheckPassed) return hr;
  }
  if ((options.checks & VERIFY_DOCUMENT_RECORDS) != 0) {
    hr = VerifyDocumentRecords(index, run.sink, options);
    if (hr != kCheckPassed) return hr;
  }
  // The bits from here to the block index are read from moreChecks, a separate word from checks; a
  // bit set in the wrong word selects something else or nothing.
  if ((options.moreChecks & VERIFY_POSTINGS) != 0) {
    hr = VerifyPostings(index, second, run.sink, options);
    if (hr != kCheckPassed) return hr;
  }
  if ((options.moreChecks & VERIFY_CATALOGUE) != 0) {
    // This check reads the main and incremental pair, not the index under test, so with both parts
    // selected it runs once for each over the same pair.
    hr = VerifyCatalog(run.main, run.incremental, run.sink, run.comparer, options);
    if (hr != kCheckPassed) return hr;
  }
  if ((options.moreChecks & VERIFY_BLOCK_INDEX) != 0) {
    hr = VerifyWordEntries(index, second, run.sink, options);
    if (hr != kCheckPassed) return hr;
  }
  if ((options.checks & VERIFY_CHECKSUMS) != 0) {
    hr = VerifySectionChecksums(index, second, run.sink, options);
    if (hr != kCheckPassed) return hr;
  }
  return hr;
}

// Opens a reader when the stream is there; an absent stream leaves it null.
HRESULT OpenOptional(IStream* stream, std::unique_ptr<IndexReaders>* out) {
  return stream != nullptr ? OpenReaders(stream, out) : S_OK;
}

IndexFileReader* FirstOf(const std::unique_ptr<IndexReaders>& readers) {
  // The pointer is valid only as long as the owner lives; null stands for a part that was not
  // opened.
  return readers ? &readers->first : nullptr;
}

}  // namespace

HRESULT Indexer::Verify(const VerifyOptions* options) {
  return GuardedIndexer([&] { return VerifyBody(options); });
}

HRESULT Indexer::VerifyBody(const VerifyOptions* options) {
  if (options == nullptr) return INDEXER_E_MISSING;
  // At least one part has to be selected, so the loop below runs at least once and its result
  // comes from a real check.
  if (!Selected(*options, VERIFY_MAIN) && !Selected(*options, VERIFY_INCREMENTAL)) {
    return INDEXER_E_NO_SELECTION;
  }
  HRESULT hr = EnsureSink();
  if (FAILED(hr)) return hr;
  // The catalogue check reads both parts of the pair through readers of its own.
  std::unique_ptr<IndexReaders> mainParts;
  std::unique_ptr<IndexReaders> incrementalParts;
  // Both parts are opened whatever the selector says, and an absent one stays null. With only
  // VERIFY_MAIN selected, the catalogue check still gets the incremental index if there is one.
  if ((options->moreChecks & VERIFY_CATALOGUE) != 0) {
    hr = OpenOptional(mainStream_, &mainParts);
    if (SUCCEEDED(hr)) hr = OpenOptional(incrementalStream_, &incrementalParts);
    if (FAILED(hr)) return hr;
  }
  hr = kCheckPassed;
  for (const DWORD part : {VERIFY_MAIN, VERIFY_INCREMENTAL}) {
    if (!Selected(*options, part)) continue;
    std::unique_ptr<IndexReaders> index;
    // Unlike the catalogue's parts, a selected part must have its stream: without it the result is
    // INDEXER_E_NO_STREAM.
    hr = OpenReaders(part == VERIFY_MAIN ? mainStream_ : incrementalStream_, &index);
    if (FAILED(hr)) return hr;
    hr = RunChecks({index.get(), FirstOf(mainParts), FirstOf(incrementalParts), sink_.Get(),
                    &keyComparer_, *options});
    // The main index is checked first, and if it does not pass the incremental one is not looked
    // at.
    if (hr != kCheckPassed) return hr;
  }
  return hr;
}

HRESULT Indexer::VerifyWithStreams(IStream* main, IStream* incremental, IStatusSink* sink,
                                   const VerifyOptions* options) {
  return GuardedIndexer([&]() -> HRESULT {
    // The given streams replace the held ones for good, so a later plain Verify or Merge works on
    // them. The open runtime is not touched.
    mainStream_ = main;
    incrementalStream_ = incremental;
    const HRESULT hr = ReplaceSink(sink);
    return FAILED(hr) ? hr : VerifyBody(options);
  });
}

HRESULT Indexer::Merge(IStream* stream, const VerifyOptions* options) {
  return GuardedIndexer([&] { return MergeBody(stream, options); });
}

HRESULT Indexer::MergeBody(IStream* stream, const VerifyOptions* options) {
  if (options == nullptr) return INDEXER_E_MISSING;
  if (!Selected(*options, VERIFY_MAIN) && !Selected(*options, VERIFY_INCREMENTAL)) {
    return INDEXER_E_NO_SELECTION;
  }
  HRESULT hr = EnsureSink();
  if (FAILED(hr)) return hr;
  std::unique_ptr<IndexReaders> main;
  std::unique_ptr<IndexReaders> incremental;
  std::unique_ptr<IndexReaders> target;
  // All the readers are opened before any check, so a missing stream is reported before the checks
  // begin. After the first failure the remaining opens are skipped.
  if (Selected(*options, VERIFY_MAIN)) hr = OpenReaders(mainStream_, &main);
  if (SUCCEEDED(hr) && Selected(*options, VERIFY_INCREMENTAL)) {
    hr = OpenReaders(incrementalStream_, &incremental);
  }
  if (SUCCEEDED(hr)) hr = OpenReaders(stream, &target);
  if (FAILED(hr)) return hr;

  // VerifyBody opens readers of its own; those above are kept for the merge.
  hr = VerifyBody(options);
  if (hr != kCheckPassed) return hr;
  // The given stream is checked as a main index of its own; the indexer's streams come back.
  const VerifyOptions asMain{VERIFY_MAIN, options->checks, options->moreChecks, options->reserved,
                             options->progressInterval};
  IStream* const savedMain = std::exchange(mainStream_, stream);
  // With no incremental stream, the catalogue check sees the given index alone instead of pairing
  // it with the indexer's own incremental part.
  IStream* const savedIncremental = std::exchange(incrementalStream_, nullptr);
  hr = VerifyBody(&asMain);
  // The streams are put back before the result is tested, so a check that does not pass still
  // leaves the indexer on its own indexes.
  mainStream_ = savedMain;
  incrementalStream_ = savedIncremental;
  if (hr != kCheckPassed) return hr;
  // An unselected part goes in as null. The storage provider needs a document source: without one,
  // any item asked of it fails with INDEXER_E_MISSING, even though the checks can run on streams
  // alone.
  return MergeIndexes(FirstOf(main), FirstOf(incremental), FirstOf(target), sink_.Get(),
                      &storageProvider_, &keyComparer_);
}

HRESULT Indexer::MergeWithStreams(IStream* main, IStream* incremental, IStream* stream,
                                  IStatusSink* sink, const VerifyOptions* options) {
  return GuardedIndexer([&]() -> HRESULT {
    mainStream_ = main;
    incrementalStream_ = incremental;
    const HRESULT hr = ReplaceSink(sink);
    return FAILED(hr) ? hr : MergeBody(stream, options);
  });
}

HRESULT Indexer::MergeAlt(IStream* stream, const VerifyOptions* options) {
  // Same behaviour as Merge, including its guard; only the entry point differs.
  return Merge(stream, options);
}

HRESULT Indexer::MergeAltWithStreams(IStream* main, IStream* incremental, IStream* stream,
                                     IStatusSink* sink, const VerifyOptions* options) {
  return GuardedIndexer([&]() -> HRESULT {
    mainStream_ = main;
    incrementalStream_ = incremental;
    const HRESULT hr = ReplaceSink(sink);
    return FAILED(hr) ? hr : MergeAlt(stream, options);
  });
}
