// Writing a batch as a run: the sorted word records, the unit lists, the posting lists and the
// word list, then the run's index file from them.
#include <algorithm>
#include <memory>

#include "common/index_file_assembly.h"
#include "run_writer.h"

namespace {

// A batch becomes part streams in WriteParts, one index file in WriteRunIndex and an entry of the
// context's run list in KeepRun. The steps share the context's run streams and the figures left in
// the batch, so their order is fixed. The sorted words are written once and read twice, first to
// shape the lists and later for the word list, with a rewind before each reading. Postings come
// before the word list, whose entries hold their offsets. The first failure ends the flush and is
// kept in lastFailure.
enum FlushEvent : DWORD {
  kNotifyFlushStarts = 5,
  kNotifyWordsSorted = 6,
  kNotifyListsFilled = 7,
  kNotifyPostingsWritten = 8,
  kNotifyRunWritten = 9,
  kNotifyRunWrittenFull = 11,
};

// What the catalogue decides in a run written at the commit.
constexpr SectionRole kCatalogueRoles[] = {ROLE_LEGACY, ROLE_GROUPS, ROLE_ITEMS, ROLE_DELETED,
                                           ROLE_DELETED_EXTRA};
constexpr IndexParameter kCatalogueValues[] = {
    PARAM_DELETED_MAIN,  PARAM_DELETED_INCREMENTAL, PARAM_BUILD_COUNTER, PARAM_GROUPS,
    PARAM_ITEMS,         PARAM_BUILD_VALUE_24,      PARAM_DELETED_SIZE,  PARAM_DELETED_EXTRA_SIZE,
    PARAM_BUILD_VALUE_33};

// A missing sink and every success code give S_OK, so only a failing answer stops the flush.
HRESULT Notify(IStatusSink* sink, DWORD event) {
  if (sink == nullptr) return S_OK;
  const HRESULT answer = sink->Notify(event, 0, 0);
  return FAILED(answer) ? answer : S_OK;
}

HRESULT Rewind(BufferedStream* stream) {
  return BufferedStreamSeek(stream, 0, STREAM_SEEK_SET, nullptr);
}

HRESULT CheckCancelled(const IndexingContext& context) {
  return context.runtime->done ? INDEXER_E_DONE : S_OK;
}

void DescribeTitle(const IndexInfo& info, IndexWriteDescriptor* description) {
  // A null title gives length 0 whatever titleLength says, and a long one is cut, so the stored
  // length and the number of characters copied agree.
  const ULONG length =
      info.title == nullptr ? 0 : std::min<ULONG>(info.titleLength, kMaxIndexTextLength);
  description->values[PARAM_TEXT_LENGTH] = length;
  if (length > 0) std::copy_n(info.title, length, description->text.begin());
}

// Overlays only the listed roles and values, leaving the batch's own figures in the rest of the
// descriptor. The stored stream's size is taken from the stream itself, or 0 without one.
void DescribeCatalogue(const RunCatalogue& catalogue, IndexWriteDescriptor* description) {
  for (SectionRole role : kCatalogueRoles) {
    description->Section(role).size = catalogue.figures.Section(role).size;
  }
  for (IndexParameter value : kCatalogueValues) {
    description->values[value] = catalogue.figures.values[value];
  }
  description->Section(ROLE_STORED_STREAM).size =
      catalogue.stored == nullptr ? 0 : BufferedStreamSize(catalogue.stored);
}

// The batch's dictionary, unit lists and postings turned into the run's part streams.
HRESULT WriteParts(IndexingContext* context, Batch* batch) {
  IStatusSink* sink = context->settings.sink;
  RunStreams& run = context->run;
  HRESULT hr = BatchWriteRun(batch, run.sortedWords.get(), sink);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = CheckCancelled(*context))) return hr;
  // The words are read back from sortedWords from here on, so the bucket vector goes before the
  // lists take memory. clear alone would keep the vector's storage; shrink_to_fit asks for it
  // back.
  batch->buckets.clear();
  batch->buckets.shrink_to_fit();
  if (FAILED(hr = Notify(sink, kNotifyWordsSorted))) return hr;
  auto lists = std::make_unique<RunLists>();
  if (FAILED(hr = Rewind(run.sortedWords.get()))) return hr;
  if (FAILED(hr = BatchBuildLists(batch, run.sortedWords.get(), lists.get(), sink))) return hr;
  if (FAILED(hr = Rewind(run.occurrences.get()))) return hr;
  if (FAILED(hr = BatchFillLists(batch, run.occurrences.get(), lists.get(), sink))) return hr;
  if (FAILED(hr = Notify(sink, kNotifyListsFilled))) return hr;
  // The document records are already in this stream and must not be overwritten. WriteRunPostings
  // counts its offsets from 0 at this point, not from the start of the stream.
  hr = BufferedStreamSeek(run.data.get(), 0, STREAM_SEEK_END, nullptr);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = WriteRunPostings(batch, lists.get(), run.data.get(), sink))) return hr;
  if (FAILED(hr = Notify(sink, kNotifyPostingsWritten))) return hr;
  if (FAILED(hr = Rewind(run.sortedWords.get()))) return hr;
  return WriteRunWords(batch, *lists, run.sortedWords.get(), run.data.get(), run.wordIndex.get());
}

HRESULT WriteRunIndex(IndexingContext* context, const Batch& batch, const RunCatalogue* catalogue) {
  IndexWriteDescriptor& description = context->description;
  // The descriptor lives in the context and serves one run after another, so it is emptied first;
  // otherwise catalogue values of an earlier run could stay in it.
  description = IndexWriteDescriptor{};
  BatchDescribe(batch, &description);
  DescribeTitle(context->runtime->info, &description);
  DWORD flags = INDEX_WRITE_WORD_LIST;
  if (catalogue != nullptr) {
    DescribeCatalogue(*catalogue, &description);
    flags |= INDEX_WRITE_CATALOGUE;
  }
  RunStreams& run = context->run;
  // The data stream holds the document records, the posting lists and the word list back to
  // back, as sections 5, 6 and 7 follow one another in the file.
  const HRESULT hr = WriteIndexFile(
      &description, flags, context->settings.sink, catalogue ? catalogue->groups : nullptr,
      catalogue ? catalogue->items : nullptr, run.data.get(), run.runIndex.get(), nullptr, nullptr,
      run.wordIndex.get(), catalogue ? catalogue->bitmaps : nullptr,
      catalogue ? catalogue->stored : nullptr);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT KeepRun(IndexingContext* context) {
  // The list grows to at most kMaxRuns - 1 runs here: with a limit of 10 the ninth run is kept and
  // the tenth is refused, its streams deleted with its index.
  if (context->runs.size() + 1 >= kMaxRuns) {
    CloseRunStreams(context, &context->run, true);
    return BATCH_E_RUN_LIST_FULL;
  }
  // Closing deletes the four part streams but only detaches the run index, whose stream then moves
  // into the list. A run that fails to close is not listed.
  HRESULT hr = CloseRunStreams(context, &context->run, false);
  if (FAILED(hr)) return hr;
  context->runs.push_back(std::move(context->run.runIndex));
  return S_OK;
}

HRESULT Flush(IndexingContext* context, const RunCatalogue* catalogue) {
  Batch* batch = context->batch.get();
  // Without a batch, or with one that has no units, nothing is written, not even a catalogue that
  // was passed in.
  if (batch == nullptr || BatchUnits(*batch) == 0) return S_OK;
  IStatusSink* sink = context->settings.sink;
  HRESULT hr = Notify(sink, kNotifyFlushStarts);
  if (FAILED(hr)) return hr;
  const ULONG units = BatchUnits(*batch);
  // A batch of 40 units moves the base by 40, or by 39 when flushAsked is set.
  context->settings.documentBase += batch->flushAsked ? units - 1 : units;
  if (FAILED(hr = WriteParts(context, batch))) return hr;
  hr = Notify(sink, batch->flushAsked ? kNotifyRunWrittenFull : kNotifyRunWritten);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = WriteRunIndex(context, *batch, catalogue))) return hr;
  // The batch can go only now, as WriteRunIndex still describes the file from its figures; KeepRun
  // needs just the streams.
  context->batch.reset();
  return KeepRun(context);
}

}  // namespace

HRESULT IndexingContextFlushRun(IndexingContext* context, const RunCatalogue* catalogue) {
  const HRESULT hr = Flush(context, catalogue);
  if (FAILED(hr)) context->lastFailure = hr;
  return hr;
}
