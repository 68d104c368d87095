/*
 * Builds the index anew by walking the catalogue and opening each document again through the
 * document source. ReindexAll rewinds the catalogue, stops early if nothing changed, and otherwise
 * sets up an indexing context for the walk. For each record the walk opens a plain word stream
 * and, if the index takes units, a full one, then adds both to the context; at the end of the
 * catalogue it finishes the build. The runtime carries the sink, the stream parameters and the
 * `done` flag throughout, and a negative answer from the sink ends the work.
 */
#include "reindex.h"

#include <memory>

#include "catalogue_codes.h"
#include "common/index_file_results.h"
#include "default_status_sink.h"

namespace {

// Without a sink the work simply goes on. Positive answers are turned into S_OK, so callers only
// have to look for failures.
HRESULT Tick(IndexRuntime* runtime) {
  if (!runtime->sink) return S_OK;
  const HRESULT answer = runtime->sink->Notify(EVENT_TICK, 0, 0);
  return FAILED(answer) ? answer : S_OK;
}

// The sink's answer to a document that cannot be indexed: negative ends the re-indexing.
HRESULT ReportDocumentFailure(IndexRuntime* runtime, HRESULT failure) {
  if (!runtime->sink) return S_OK;
  // The cast through ULONG keeps a negative code from being sign-extended on 64-bit: 0x80004005
  // arrives as that value, not as 0xFFFFFFFF80004005.
  const HRESULT answer = runtime->sink->Notify(
      EVENT_DOCUMENT_FAILED, static_cast<std::uintptr_t>(static_cast<ULONG>(failure)), 0);
  return FAILED(answer) ? answer : S_OK;
}

bool TakesUnits(const IndexRuntime& runtime) {
  return (runtime.info.unitFlags & kIndexUnitKinds) != 0;
}

// The blob borrows the vector's storage, so the vector must outlive it and not be resized
// meanwhile.
KeyBlob BlobOf(std::vector<BYTE>& bytes) {
  return {static_cast<std::uint16_t>(bytes.size()), bytes.data()};
}

// Deletions count as a change even when `changed` is false: with 5 deleted at opening, 3 main and
// 2 incremental mean no change, while 4 and 2 call for a new build.
bool NothingChanged(const Catalogue& catalogue) {
  const CatalogueFigureSet figures = CatalogueFigures(catalogue);
  return !catalogue.changed &&
         figures.deletedMain + figures.deletedIncremental == figures.deletedAtOpen;
}

// `done` is set before the sink is asked, so a later ReindexAll on this runtime returns
// INDEXER_E_DONE whatever the answer was.
HRESULT NothingToDo(IndexRuntime* runtime) {
  runtime->done = true;
  if (!runtime->sink) return S_OK;
  const DWORD event =
      runtime->openKind != kOpenNone ? EVENT_NOTHING_TO_DO_OPEN : EVENT_NOTHING_TO_DO;
  const HRESULT answer = runtime->sink->Notify(event, 0, 0);
  return FAILED(answer) ? answer : INDEX_S_OK;
}

// One document of the walk into the context. A document that cannot be opened keeps its unit
// with no words, so that the units stay in step with the document numbers.
HRESULT ReindexOne(IndexingContext* context, IDocumentSource* source, ITopicEngine* topicEngine,
                   CatalogueDocument* document) {
  IndexRuntime* runtime = context->runtime;
  KeyBlob groupKey = BlobOf(document->groupKey);
  KeyBlob itemKey = BlobOf(document->itemKey);
  if (runtime->sink) {
    const HRESULT answer =
        runtime->sink->Notify(EVENT_DOCUMENT_WORDS, reinterpret_cast<std::uintptr_t>(&groupKey),
                              reinterpret_cast<std::uintptr_t>(&itemKey));
    if (FAILED(answer)) return answer;
  }
  DocumentStreams streams;
  HRESULT hr = ReindexDocument(runtime, source, document, topicEngine, &streams);
  if (FAILED(hr)) {
    hr = ReportDocumentFailure(runtime, hr);
    if (FAILED(hr)) return hr;
    // The plain stream may already be open when the full one fails. Dropping both gives the
    // document no words rather than half of them.
    streams = DocumentStreams{};
  }
  if (runtime->done) return INDEXER_E_DONE;
  return IndexingContextAddDocument(context, streams.plain.Get(), streams.full.Get(),
                                    document->itemOffset, document->document);
}

HRESULT ReindexWalk(IndexingContext* context, IDocumentSource* source, BufferedStream* stored,
                    ITopicEngine* topicEngine, BuildResult* result) {
  Catalogue* catalogue = context->runtime->catalogue.get();
  for (;;) {
    // Declared inside the loop so that each record starts from an empty document.
    CatalogueDocument document;
    const HRESULT walk = CatalogueNextDocument(catalogue, &document);
    if (FAILED(walk)) {
      // The walk cannot step past a record it cannot read: the commit fails rather than
      // leaving the documents after it out.
      const HRESULT answer = ReportDocumentFailure(context->runtime, walk);
      return FAILED(answer) ? answer : walk;
    }
    if (walk == CATALOGUE_S_END) return FinishBuild(context, stored, true, result);
    const HRESULT hr = ReindexOne(context, source, topicEngine, &document);
    if (FAILED(hr)) return hr;
  }
}

}  // namespace

// Opens the plain stream first and the full one only for an index that takes units. Both parameter
// sets must be present even if just the plain stream is wanted.
HRESULT OpenDocumentStreams(IndexRuntime* runtime, IDataItem* item, ITopicEngine* topicEngine,
                            bool fullOptional, DocumentStreams* streams) {
  if (item == nullptr) return CATALOGUE_E_MISSING;
  if (runtime->plainParams == nullptr || runtime->fullParams == nullptr) {
    return CATALOGUE_E_MISSING;
  }
  HRESULT hr = item->OpenPlainWordStream(runtime->plainParams, runtime->plainToken.get(),
                                         runtime->sink.Get(), topicEngine, streams->plain.Out());
  if (FAILED(hr)) return hr;
  hr = Tick(runtime);
  // Returns either the sink's refusal or, when no units are taken, the success of the plain stream
  // alone.
  if (FAILED(hr) || !TakesUnits(*runtime)) return hr;
  hr = item->OpenWordStream(runtime->fullParams, runtime->fullToken.get(), runtime->sink.Get(),
                            topicEngine, streams->full.Out());
  if (FAILED(hr)) {
    // With `fullOptional`, a failure whose low 16 bits are zero is forgiven: 0x80040000 leaves the
    // document with its plain stream only, while 0x80004005 is returned.
    if (!fullOptional || (static_cast<ULONG>(hr) & 0xFFFF) != 0) return hr;
    streams->full.Reset();
  }
  return Tick(runtime);
}

HRESULT ReindexDocument(IndexRuntime* runtime, IDocumentSource* source, CatalogueDocument* document,
                        ITopicEngine* topicEngine, DocumentStreams* streams) {
  if (source == nullptr) return CATALOGUE_E_MISSING;
  KeyBlob groupKey = BlobOf(document->groupKey);
  KeyBlob groupData = BlobOf(document->groupData);
  KeyBlob itemKey = BlobOf(document->itemKey);
  KeyBlob itemData = BlobOf(document->itemData);
  ComPtr<IDataItem> item;
  HRESULT hr = source->OpenDataItem(&groupKey, &groupData, &itemKey, &itemData, item.Out());
  if (FAILED(hr)) return hr;
  // A source may report success and still hand over no item; that counts as missing.
  if (!item) return CATALOGUE_E_MISSING;
  hr = Tick(runtime);
  if (FAILED(hr)) return hr;
  hr = OpenDocumentStreams(runtime, item.Get(), topicEngine, true, streams);
  return FAILED(hr) ? hr : INDEX_S_OK;
}

HRESULT ReindexAll(IndexRuntime* runtime, IDocumentSource* source, BufferedStream* stored,
                   ITopicEngine* topicEngine, BuildResult* result) {
  Catalogue* catalogue = runtime->catalogue.get();
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  if (runtime->done) return INDEXER_E_DONE;
  // The walk continues from the catalogue's current position, so it has to be put back to the
  // start first.
  HRESULT hr = CatalogueRewind(catalogue);
  if (FAILED(hr)) return hr;
  if (NothingChanged(*catalogue)) return NothingToDo(runtime);

  auto context = std::make_unique<IndexingContext>();
  hr = IndexingContextInit(context.get(), runtime);
  if (SUCCEEDED(hr)) hr = ReindexWalk(context.get(), source, stored, topicEngine, result);
  // Teardown and forgetting the parameters also run when the initialisation or the walk failed, so
  // do not return early between these steps.
  IndexingContextTeardown(context.get());
  ForgetWordStreamParams(runtime);
  return FAILED(hr) ? hr : INDEX_S_OK;
}
