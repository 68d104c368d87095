// The end of a build (Commit) and the purge of deleted documents (Compact).
#include "build_finish.h"
#include "catalogue_codes.h"
#include "common/index_file_section_stream.h"
#include "compaction.h"
#include "indexer.h"
#include "reindex.h"

namespace {

// The stream of the index handed out becomes its storage item, with a reference of the
// caller's; the stream itself is closed keeping its content.
HRESULT HandOut(BufferedStreamPtr* stream, IStorageItem** out) {
  if (!*stream) return S_OK;
  IStorageItem* item = BufferedStreamGetItem(stream->get());
  if (item == nullptr) {
    CloseDeleting(stream);
    return INDEXER_E_MISSING;
  }
  item->AddRef();
  const HRESULT hr = BufferedStreamClose(stream->release(), 0);
  if (FAILED(hr)) {
    item->Delete();
    item->Release();
    return hr;
  }
  if (out != nullptr) {
    *out = item;
  } else {
    item->Release();
  }
  return S_OK;
}

// The stored stream of the index in `record` (section 40) as a buffered record, or null when
// the index has none.
HRESULT OpenStoredRecord(BufferedStream* record, BufferedStreamPtr* out) {
  if (record == nullptr) return S_OK;
  ComPtr<IStream> section;
  HRESULT hr = OpenStoredStream(record, section.Out());
  if (FAILED(hr) || !section) return FAILED(hr) ? hr : S_OK;
  BufferedStream* wrapped = nullptr;
  hr = BufferedStreamOpen(section.Get(), kIndexStreamBuffer, &wrapped);
  if (FAILED(hr)) return hr;
  out->reset(wrapped);
  return S_OK;
}

// One purge pass over `input`. The output stays null when there was nothing to purge (an index
// without documents, or without any deletion bitmap).
HRESULT PurgePass(IndexRuntime* runtime, BufferedStream* input, BufferedStream* stored,
                  DWORD passFlags, BufferedStreamPtr* output) {
  CompactContext pass;
  HRESULT hr = CompactIndex(&pass, input, runtime->provider, passFlags);
  if (SUCCEEDED(hr)) hr = CompactTables(stored, runtime->sink.Get(), &pass);
  const HRESULT closed = CloseCompactContext(&pass);
  if (SUCCEEDED(hr) && FAILED(closed)) hr = closed;
  if (FAILED(hr) || hr == COMPACT_S_EMPTY) CloseDeleting(&pass.output);
  if (hr == COMPACT_E_NO_BITMAP || hr == COMPACT_S_EMPTY) return S_OK;
  if (FAILED(hr)) return hr;
  *output = std::move(pass.output);
  return S_OK;
}

// The main index and the purged incremental one as one index, renumbered, with both catalogues
// and bitmaps.
HRESULT MergeWithMain(IndexRuntime* runtime, BufferedStream* incremental,
                      BufferedStreamPtr* output) {
  const HRESULT hr = MergeIndexStreams(runtime, runtime->main, incremental, 0, nullptr, output);
  return FAILED(hr) ? hr : BufferedStreamReopenRead(output->get());
}

}  // namespace

HRESULT Indexer::Commit(IStream* storedStream, IStorageItem** newMain,
                        IStorageItem** newIncremental) {
  return GuardedIndexer([&] { return CommitBody(storedStream, newMain, newIncremental); });
}

HRESULT Indexer::CommitBody(IStream* storedStream, IStorageItem** newMain,
                            IStorageItem** newIncremental) {
  if (newMain != nullptr) *newMain = nullptr;
  if (newIncremental != nullptr) *newIncremental = nullptr;
  if (!runtime_ || !runtime_->catalogue) return INDEXER_E_MISSING;
  BufferedStreamPtr stored;
  HRESULT hr = S_OK;
  if (storedStream != nullptr) {
    BufferedStream* wrapped = nullptr;
    hr = BufferedStreamOpen(storedStream, kIndexStreamBuffer, &wrapped);
    stored.reset(wrapped);
  } else {
    BufferedStream* index =
        runtime_->incremental != nullptr ? runtime_->incremental : runtime_->main;
    hr = OpenStoredRecord(index, &stored);
  }
  if (FAILED(hr)) return hr;

  BuildResult result;
  if ((openFlags_ & INDEXER_OPEN_INDEX_WORDS) != 0 && context_ && !wordsLost_) {
    hr = FinishBuild(context_.get(), stored.get(), false, &result);
  } else {
    DropIndexingContext();
    if (!topicEngine_ && AnalysesTopics(*runtime_)) {
      topicEngine_ = CreateTopicEngine();
    }
    hr = ReindexAll(runtime_.get(), source_, stored.get(), topicEngine_.Get(), &result);
  }
  DropIndexingContext();
  if (SUCCEEDED(hr)) hr = HandOut(&result.main, newMain);
  if (SUCCEEDED(hr)) hr = HandOut(&result.incremental, newIncremental);
  if (FAILED(hr)) {
    CloseDeleting(&result.main);
    CloseDeleting(&result.incremental);
    if (stored) BufferedStreamClose(stored.release(), BSTREAM_CLOSE_DISCARD);
    return hr;
  }
  // The runs are spent: a second commit has nothing left to write.
  runtime_->done = true;
  if (stored) {
    hr = BufferedStreamClose(stored.release(), 0);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT Indexer::Compact(DWORD flags, IStorageItem** result) {
  return GuardedIndexer([&] { return CompactBody(flags, result); });
}

HRESULT Indexer::CompactBody(DWORD flags, IStorageItem** result) {
  if (result != nullptr) *result = nullptr;
  if (!runtime_ || runtime_->incremental == nullptr) return INDEXER_E_MISSING;
  IndexRuntime* runtime = runtime_.get();
  const bool withMain = (flags & COMPACT_MERGE_WITH_MAIN) != 0;
  BufferedStreamPtr stored;
  HRESULT hr = OpenStoredRecord(runtime->incremental, &stored);
  if (FAILED(hr)) return hr;

  BufferedStreamPtr purged;
  hr = PurgePass(runtime, runtime->incremental, withMain ? nullptr : stored.get(), 0, &purged);
  if (FAILED(hr)) return hr;
  if (!withMain) {
    // An incremental index with nothing to purge stays as it is.
    if (!purged) return S_FALSE;
    return HandOut(&purged, result);
  }

  if (purged) hr = BufferedStreamReopenRead(purged.get());
  BufferedStreamPtr merged;
  if (SUCCEEDED(hr)) {
    hr = MergeWithMain(runtime, purged ? purged.get() : runtime->incremental, &merged);
  }
  CloseDeleting(&purged);
  if (FAILED(hr)) {
    CloseDeleting(&merged);
    return hr;
  }
  BufferedStreamPtr compacted;
  hr = PurgePass(runtime, merged.get(), stored.get(), COMPACT_PASS_SECOND, &compacted);
  if (FAILED(hr)) {
    CloseDeleting(&merged);
    return hr;
  }
  if (!compacted) return HandOut(&merged, result);
  CloseDeleting(&merged);
  return HandOut(&compacted, result);
}
