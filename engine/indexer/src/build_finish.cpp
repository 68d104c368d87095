// The end of a build.
//
// The DelList stream holds the next index's deletion bitmaps, one bit a document, most
// significant bit first (document n owns bit n - 1):
//
//   main part: (main documents + 7) / 8 bytes | incremental part: (documents + 7) / 8 bytes
//
// and the incremental part's bits past its last document are set, so that a reader never takes
// them for live documents.
#include "build_finish.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "catalogue_codes.h"
#include "common/index_file_assembly.h"
#include "common/index_parameters.h"
#include "common/sparse_array.h"
#include "default_status_sink.h"
#include "merge_runs.h"

namespace {

inline constexpr HRESULT kFinished = S_OK;

HRESULT Notify(IndexRuntime* runtime, DWORD event) {
  if (!runtime->sink) return S_OK;
  const HRESULT answer = runtime->sink->Notify(event, 0, 0);
  return FAILED(answer) ? answer : S_OK;
}

ULONG BitmapBytes(ULONG documents) {
  return (documents + 7) / 8;
}

HRESULT AppendBitmapBytes(SparseArray* bits, ULONG count, std::vector<BYTE>* out) {
  for (ULONG index = 0; index < count; ++index) {
    BYTE byte = 0;
    const HRESULT hr = SparseArrayGetByte(bits, index, &byte);
    if (FAILED(hr)) return hr;
    out->push_back(byte);
  }
  return S_OK;
}

// The groups with a record in the incremental Groups table: the records of section 3.
ULONG IncrementalGroupCount(const Catalogue& catalogue) {
  return static_cast<ULONG>(std::count_if(
      catalogue.groupHash.entries.begin(), catalogue.groupHash.entries.end(),
      [](const auto& entry) { return (entry.second.flags & kGroupInIncremental) != 0; }));
}

HRESULT NothingToDo(IndexingContext* context) {
  IndexRuntime* runtime = context->runtime;
  runtime->done = true;
  const HRESULT hr = Notify(
      runtime, runtime->openKind != kOpenNone ? EVENT_NOTHING_TO_DO_OPEN : EVENT_NOTHING_TO_DO);
  IndexingContextTeardown(context);
  return hr;
}

// The settings part of a description that has no batch behind it.
void DescribeSettings(const IndexingContext& context, IndexWriteDescriptor* description) {
  const IndexingSettings& settings = context.settings;
  auto& values = description->values;
  values[PARAM_LOWEST_POSTING] = settings.documentBase;
  values[PARAM_UNIT_LEVEL] = settings.documentLevel ? kDocumentLevel : settings.unitLevel;
  values[PARAM_INDEX_FLAGS] =
      IndexFlagsFromSettings(settings) | (settings.linguisticOptions & kLinguisticOptionMask);
  values[PARAM_NGRAM_LENGTH] = settings.ngramLength;
  values[PARAM_FLAG5_SETTING] = settings.numberDigits;
  values[PARAM_DOCUMENT_RECORD_SIZE] = settings.documentRecordSize;
  values[PARAM_SCRAMBLE] = settings.scramble ? 1 : 0;
  const IndexInfo& info = context.runtime->info;
  const ULONG length =
      info.title != nullptr ? std::min<ULONG>(info.titleLength, kMaxIndexTextLength) : 0;
  values[PARAM_TEXT_LENGTH] = length;
  if (length != 0) std::memcpy(description->text.data(), info.title, length);
}

// An index of the catalogue alone, for a build whose last batch held no document: it joins
// the runs so that the catalogue and the bitmaps reach the new index.
HRESULT WriteCatalogueOnlyIndex(IndexingContext* context, const BuildCatalogue& catalogue) {
  IndexRuntime* runtime = context->runtime;
  BufferedStreamPtr& output = context->run.runIndex;
  if (!output) return CATALOGUE_E_MISSING;
  IndexWriteDescriptor description = catalogue.run.figures;
  DescribeSettings(*context, &description);
  if (catalogue.run.stored != nullptr) {
    description.Section(ROLE_STORED_STREAM).size = BufferedStreamSize(catalogue.run.stored);
  }
  // The catalogue goes in whatever is open: a merge that follows brings its own, but a
  // re-indexing that replaces the incremental index hands this one out as it stands.
  HRESULT hr =
      WriteIndexFile(&description, INDEX_WRITE_CATALOGUE, runtime->sink.Get(), catalogue.run.groups,
                     catalogue.run.items, nullptr, output.get(), nullptr, nullptr, nullptr,
                     catalogue.run.bitmaps, catalogue.run.stored);
  if (FAILED(hr)) return hr;
  hr = CloseRunStreams(context, &context->run, false);
  if (FAILED(hr)) return hr;
  context->runs.push_back(std::move(context->run.runIndex));
  return S_OK;
}

// Folds every run into one, which takes the place of the list; the runs are deleted.
HRESULT MergeRuns(IndexingContext* context, const MergeAttachments& attachments) {
  std::vector<BufferedStreamPtr>& runs = context->runs;
  if (runs.size() <= 1) return S_OK;
  IndexRuntime* runtime = context->runtime;
  HRESULT hr = Notify(runtime, EVENT_FINAL_MERGE);
  std::vector<BufferedStream*> inputs;
  for (BufferedStreamPtr& run : runs) {
    if (SUCCEEDED(hr)) hr = BufferedStreamReopenRead(run.get());
    inputs.push_back(run.get());
  }
  BufferedStreamPtr output;
  if (SUCCEEDED(hr)) {
    hr = MergeRunList(inputs, runtime->provider, runtime->sink.Get(), attachments, &output);
  }
  for (BufferedStreamPtr& run : runs) CloseDeleting(&run);
  runs.clear();
  if (FAILED(hr)) return hr;
  runs.push_back(std::move(output));
  return Notify(runtime, EVENT_TICK);
}

// The last run becomes the new index: the main one with no index open, the incremental one
// beside a main index, and beside a pair it is merged with the old incremental index unless it
// replaces it. The merge takes its lowest posting from the older index, which must therefore
// hold postings itself.
HRESULT PlaceResult(IndexingContext* context, const BuildCatalogue& catalogue,
                    bool replacesIncremental, BuildResult* result) {
  IndexRuntime* runtime = context->runtime;
  BufferedStreamPtr run = std::move(context->runs.front());
  context->runs.clear();
  if (runtime->openKind == kOpenNone) {
    result->main = std::move(run);
    return kFinished;
  }
  // An old incremental index without document records (one of removals alone) has nothing to
  // add to the run, which carries the catalogue already.
  if (runtime->openKind == kOpenMain || replacesIncremental || runtime->incrementalRecords == 0) {
    result->incremental = std::move(run);
    return kFinished;
  }
  HRESULT hr = Notify(runtime, EVENT_FINAL_MERGE);
  if (SUCCEEDED(hr)) hr = BufferedStreamReopenRead(run.get());
  BufferedStreamPtr output;
  if (SUCCEEDED(hr)) {
    hr = MergeBuildPair(runtime, runtime->incremental, run.get(), &catalogue.attachments, &output);
  }
  CloseDeleting(&run);
  if (FAILED(hr)) return hr;
  result->incremental = std::move(output);
  return kFinished;
}

}  // namespace

HRESULT WriteDeletionBitmaps(IndexRuntime* runtime, DeletionBytes* bytes) {
  *bytes = DeletionBytes{};
  BufferedStream* delList = runtime->delList.get();
  Catalogue* catalogue = runtime->catalogue.get();
  if (delList == nullptr || catalogue == nullptr) return S_OK;
  std::vector<BYTE> image;
  bytes->mainBytes = BitmapBytes(catalogue->main.documents);
  HRESULT hr = AppendBitmapBytes(&catalogue->main.bits, bytes->mainBytes, &image);
  if (FAILED(hr)) return hr;
  const ULONG documents = catalogue->incremental.documents;
  bytes->incrementalBytes = BitmapBytes(documents);
  hr = AppendBitmapBytes(&catalogue->incremental.bits, bytes->incrementalBytes, &image);
  if (FAILED(hr)) return hr;
  // A last byte that documents fill whole keeps all its bits.
  if ((documents & 7) != 0) image.back() |= static_cast<BYTE>(0xFF >> (documents & 7));

  hr = BufferedStreamSeek(delList, 0, STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  if (!image.empty()) {
    hr = BufferedStreamWrite(delList, image.data(), static_cast<ULONG>(image.size()), &written);
    if (FAILED(hr)) return hr;
    if (written != image.size()) return BSTREAM_E_SHORT_WRITE;
  }
  return BufferedStreamFlush(delList);
}

HRESULT GatherBuildCatalogue(IndexRuntime* runtime, const DeletionBytes& bytes,
                             BufferedStream* stored, BuildCatalogue* out) {
  Catalogue* catalogue = runtime->catalogue.get();
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  const CatalogueFigureSet figures = CatalogueFigures(*catalogue);
  const ULONG groupCount = IncrementalGroupCount(*catalogue);
  BufferedStream* bitmaps = runtime->openKind != kOpenNone ? runtime->delList.get() : nullptr;

  RunCatalogue& run = out->run;
  run.groups = CatalogueTableStream(*catalogue->groups);
  run.items = CatalogueTableStream(*catalogue->items);
  run.bitmaps = bitmaps;
  run.stored = stored;
  IndexWriteDescriptor& described = run.figures;
  described.Section(ROLE_GROUPS).size = figures.groupsSize;
  described.Section(ROLE_ITEMS).size = figures.itemsSize;
  described.Section(ROLE_DELETED).size = bytes.mainBytes;
  described.Section(ROLE_DELETED_EXTRA).size = bytes.incrementalBytes;
  auto& values = described.values;
  values[PARAM_DELETED_MAIN] = figures.deletedMain;
  values[PARAM_DELETED_INCREMENTAL] = figures.deletedIncremental;
  values[PARAM_BUILD_COUNTER] = figures.mainDocuments + figures.documents;
  values[PARAM_GROUPS] = groupCount;
  values[PARAM_ITEMS] = figures.documents;
  values[PARAM_BUILD_VALUE_24] = runtime->mainValue24;
  values[PARAM_DELETED_SIZE] = bytes.mainBytes;
  values[PARAM_DELETED_EXTRA_SIZE] = bytes.incrementalBytes;

  MergeAttachments& attached = out->attachments;
  attached.groups = run.groups;
  attached.groupsSize = figures.groupsSize;
  attached.items = run.items;
  attached.itemsSize = figures.itemsSize;
  attached.groupCount = groupCount;
  attached.itemCount = figures.documents;
  attached.bitmaps = bitmaps;
  attached.deletedSize = bytes.mainBytes;
  attached.deletedExtraSize = bytes.incrementalBytes;
  attached.deletedMain = figures.deletedMain;
  attached.deletedIncremental = figures.deletedIncremental;
  attached.stored = stored;

  out->deletedNow = figures.deletedMain + figures.deletedIncremental;
  out->deletedAtOpen = figures.deletedAtOpen;
  return S_OK;
}

void CloseDeleting(BufferedStreamPtr* stream) {
  if (*stream) BufferedStreamClose(stream->release(), BSTREAM_CLOSE_DELETE);
}

HRESULT MergeIndexStreams(IndexRuntime* runtime, BufferedStream* first, BufferedStream* second,
                          DWORD options, const MergeAttachments* attachments,
                          BufferedStreamPtr* output) {
  MergeContext merge;
  IKeyComparer* comparer = runtime->catalogue ? runtime->catalogue->comparer : nullptr;
  HRESULT hr =
      MergeIndexPair(&merge, first, second, runtime->provider, comparer, options, kCreateNewItem);
  if (attachments != nullptr) merge.attached = *attachments;
  BufferedStream* written = nullptr;
  if (SUCCEEDED(hr)) hr = MergeIndexTables(&merge, runtime->sink.Get(), &written);
  const HRESULT closed = CloseMergeContext(&merge, runtime->sink.Get());
  if (SUCCEEDED(hr) && FAILED(closed)) hr = closed;
  if (FAILED(hr)) {
    CloseDeleting(&merge.output);
    return hr;
  }
  *output = std::move(merge.output);
  return S_OK;
}

HRESULT MergeBuildPair(IndexRuntime* runtime, BufferedStream* first, BufferedStream* second,
                       const MergeAttachments* attachments, BufferedStreamPtr* output) {
  constexpr DWORD kCommitMerge =
      MERGE_SKIP_CATALOGUE | MERGE_KEEP_DOCUMENT_NUMBERS | MERGE_SKIP_BITMAPS;
  return MergeIndexStreams(runtime, first, second, kCommitMerge, attachments, output);
}

HRESULT FinishBuild(IndexingContext* context, BufferedStream* stored, bool replacesIncremental,
                    BuildResult* result) {
  IndexRuntime* runtime = context->runtime;
  if (runtime->done) return INDEXER_E_DONE;
  DeletionBytes bytes;
  HRESULT hr = WriteDeletionBitmaps(runtime, &bytes);
  if (FAILED(hr)) return hr;
  BuildCatalogue catalogue;
  hr = GatherBuildCatalogue(runtime, bytes, stored, &catalogue);
  if (FAILED(hr)) return hr;

  // The flush answers S_OK whether or not it wrote a run (a batch without document records
  // writes none); the run list tells which.
  const std::size_t runsBefore = context->runs.size();
  hr = IndexingContextFlushRun(context, &catalogue.run);
  if (FAILED(hr)) return hr;
  if (context->runs.size() == runsBefore) {
    if (context->runs.empty() && catalogue.deletedNow == catalogue.deletedAtOpen) {
      return NothingToDo(context);
    }
    hr = WriteCatalogueOnlyIndex(context, catalogue);
    if (FAILED(hr)) return hr;
  }
  hr = MergeRuns(context, catalogue.attachments);
  if (FAILED(hr)) return hr;
  return PlaceResult(context, catalogue, replacesIncremental, result);
}
