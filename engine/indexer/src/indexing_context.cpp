// Setting up the indexing context, adding documents to its batch, and tearing it down.
#include "indexing_context.h"

#include <algorithm>

#include "batch_state.h"
#include "common/index_info_flags.h"

namespace {

constexpr DWORD kNotifyContextStarts = 3;
constexpr DWORD kNotifyRunStarts = 4;
// A batch that has this little left of its budget after a document is written out.
constexpr ULONG kBudgetReserve = 40000;

// The sink is optional, and a missing one counts as consent. Success codes of every kind become
// S_OK, so only a failure can stop the caller.
HRESULT Notify(IStatusSink* sink, DWORD event) {
  if (sink == nullptr) return S_OK;
  const HRESULT answer = sink->Notify(event, 0, 0);
  return FAILED(answer) ? answer : S_OK;
}

// The sub-documents flag outranks the body flag: with both set the answer is 2, with the body
// alone 1, with neither 0.
BYTE UnitKindA(WORD unitFlags) {
  if ((unitFlags & INDEX_UNIT_SUBDOCUMENTS) != 0) return 2;
  return (unitFlags & INDEX_UNIT_BODY) != 0 ? 1 : 0;
}

BYTE UnitKindB(WORD unitFlags) {
  if ((unitFlags & INDEX_UNIT_SUMMARY_UNITS) != 0) return 2;
  return (unitFlags & INDEX_UNIT_SUMMARY) != 0 ? 1 : 0;
}

// The linguistic options in force: those the host stored, or, for an index that was opened,
// those it was written with.
ULONG LinguisticOptionsOf(const IndexRuntime& runtime) {
  // The two sets are joined, so a linguistic option the opened index was written with stays in
  // force even when the host did not ask for it.
  return (runtime.info.options | runtime.indexLinguisticOptions) & kLinguisticOptionMask;
}

// Takes a copy of the values for the batches to come; later changes to the IndexInfo do not reach
// it. The sink and the character info are borrowed pointers.
IndexingSettings IndexingContextSettings(const IndexRuntime& runtime) {
  const IndexInfo& info = runtime.info;
  const bool numbers = (info.options & INDEX_OPT_SETTING_2) != 0;
  IndexingSettings settings;
  settings.unitLevel = EffectiveUnitLevel(info);
  settings.unitKindA = UnitKindA(info.unitFlags);
  settings.unitKindB = UnitKindB(info.unitFlags);
  settings.documentLevel = IsDocumentLevel(info.unitFlags);
  settings.numberMode = numbers ? kNumbersIndexed : 0;
  settings.numberDigits = numbers ? info.numberDigits : kNumberDigitsUnused;
  settings.kind = info.kind;
  settings.hasIndex = runtime.openKind != kOpenNone;
  settings.scramble = (info.options & INDEX_OPT_SCRAMBLED_TEXT) != 0;
  settings.documentBase = settings.hasIndex ? info.documentTotal : 0;
  // A small budget is raised to the minimum: 500000 becomes 768000, while 1000000 stays as it is.
  settings.memoryBudget = std::max(runtime.memoryBudget, kMinimumBatchBudget);
  settings.linguisticOptions = LinguisticOptionsOf(runtime);
  settings.language = runtime.language;
  settings.option4 = (info.options & INDEX_OPT_SETTING_4) != 0;
  settings.ngramLength = static_cast<BYTE>(info.ngramLength & 0xFF);
  settings.sink = runtime.sink.Get();
  settings.characterInfo = runtime.characterInfo;
  return settings;
}

// Loads the module only when roots or phonetic forms are wanted. If it cannot be loaded, all
// linguistic options are cleared, not just these two, and indexing goes on without them.
void BindMorphology(IndexingContext* context) {
  constexpr ULONG kMorphologyOptions = INDEX_OPT_ROOTS | INDEX_OPT_PHONETIC;
  if ((context->settings.linguisticOptions & kMorphologyOptions) == 0) return;
  context->morphology = context->loadMorphology();
  context->settings.morphology = context->morphology.Get();
  if (!context->morphology) context->settings.linguisticOptions = 0;
}

void ZeroToken(TokenBuffer* token) {
  if (token != nullptr) *token = TokenBuffer{};
}

// Keeps the latest failure and returns the result unchanged. A success does not clear an earlier
// failure, which IndexingContextAddDocument still reports when there is no batch.
HRESULT Remember(IndexingContext* context, HRESULT hr) {
  if (FAILED(hr)) context->lastFailure = hr;
  return hr;
}

// release() empties the pointer before the close, so the stream is not closed again by its owner,
// and a second teardown finds nothing to do.
void CloseWithDelete(BufferedStreamPtr* stream) {
  if (*stream) BufferedStreamClose(stream->release(), BSTREAM_CLOSE_DELETE);
}

}  // namespace

IndexingContext::~IndexingContext() {
  IndexingContextTeardown(this);
}

// The settings must exist before BindMorphology, which reads and may clear their linguistic
// options. They are taken from the unit flags as stored; the derived flags are added afterwards
// and reach the word streams through params.
HRESULT IndexingContextInit(IndexingContext* context, IndexRuntime* runtime) {
  context->runtime = runtime;
  HRESULT hr = Notify(runtime->sink.Get(), kNotifyContextStarts);
  if (FAILED(hr)) return Remember(context, hr);
  context->description = IndexWriteDescriptor{};
  context->settings = IndexingContextSettings(*runtime);
  runtime->info.unitFlags = WithDerivedUnitFlags(runtime->info.unitFlags);
  BindMorphology(context);
  ZeroToken(runtime->plainToken.get());
  ZeroToken(runtime->fullToken.get());
  context->params = WordStreamParams{.unitFlags = runtime->info.unitFlags,
                                     .unitLevel = context->settings.unitLevel,
                                     .ngramLength = runtime->info.ngramLength,
                                     .filterFlags = 0};
  // Both streams share one set of parameters that lives inside the context, so whoever destroys
  // the context has to clear these two pointers.
  runtime->plainParams = &context->params;
  runtime->fullParams = &context->params;
  return Remember(context, IndexingContextStartRun(context));
}

// The streams come first because the batch is given two of them as its buffers. runsStarted grows
// only once they exist, so after a failed first attempt the next one still counts as the first
// run.
HRESULT IndexingContextStartRun(IndexingContext* context) {
  IndexRuntime* runtime = context->runtime;
  const bool firstRun = context->runsStarted == 0;
  HRESULT hr = CreateRunStreams(context, &context->run, runtime->openKind, firstRun);
  if (FAILED(hr)) return Remember(context, hr);
  ++context->runsStarted;
  context->batch = BatchCreate(context->settings);
  BatchAllocBuffers(context->batch.get(), context->run.occurrences.get(), context->run.data.get());
  hr = Notify(runtime->sink.Get(), kNotifyRunStarts);
  return FAILED(hr) ? Remember(context, hr) : BATCH_S_OK;
}

HRESULT IndexingContextAddDocument(IndexingContext* context, IWordStream* plain, IWordStream* full,
                                   ULONG itemOffset, ULONG document) {
  // Without a batch nothing can be added. The failure that led here is repeated if one was kept;
  // otherwise the call itself came at the wrong time.
  if (!context->batch) return FAILED(context->lastFailure) ? context->lastFailure : E_UNEXPECTED;
  IndexRuntime* runtime = context->runtime;
  // Runs are numbered from 1, and those already written are in the list: with two waiting, this
  // document belongs to run 3.
  const DocumentBlock block{.document = document,
                            .itemOffset = itemOffset,
                            .plain = plain,
                            .full = full,
                            .run = static_cast<ULONG>(context->runs.size()) + 1};
  Batch* batch = context->batch.get();
  HRESULT hr = BatchAddDocument(batch, block, runtime->plainToken.get(), runtime->fullToken.get());
  ++context->documentsAdded;
  // The check follows the document, so a document is not split between runs. With a budget of
  // 768000 the flush is due from 728001 allocated bytes. The sum is made in 64 bits because it
  // could wrap in 32, and a batch without words is not flushed for its size.
  if (SUCCEEDED(hr) && batch->memoryBudget != 0 && BatchHoldsWords(*batch) &&
      std::uint64_t{batch->bytesAllocated} + kBudgetReserve > batch->memoryBudget) {
    batch->flushAsked = true;
    hr = BATCH_E_FLUSH;
  }
  // A cancelled runtime outranks the batch's own result: even a due flush is dropped.
  if (runtime->done) return Remember(context, INDEXER_E_DONE);
  if (SUCCEEDED(hr)) return BATCH_S_OK;
  // Only the low 16 bits tell a flush request from a real failure; BATCH_E_FLUSH has 0xF000 there.
  if ((static_cast<ULONG>(hr) & 0xFFFF) != kFlushCode) return Remember(context, hr);
  // The finished batch must be written before a new run replaces its streams. There is no
  // catalogue to pass, since only the run written at the commit carries it.
  hr = IndexingContextFlushRun(context, nullptr);
  if (FAILED(hr)) return hr;
  return IndexingContextStartRun(context);
}

void IndexingContextTeardown(IndexingContext* context) {
  for (BufferedStreamPtr& run : context->runs) {
    if (!run) continue;
    // A finished run waits detached, so it is opened again before the close that deletes it.
    BufferedStreamReopenRead(run.get());
    CloseWithDelete(&run);
  }
  context->runs.clear();
  CloseWithDelete(&context->run.occurrences);
  CloseWithDelete(&context->run.sortedWords);
  CloseWithDelete(&context->run.data);
  CloseWithDelete(&context->run.wordIndex);
  CloseWithDelete(&context->run.runIndex);
  context->batch.reset();
  // The settings hold a plain pointer to the morphology object, so it is cleared before the
  // reference that keeps the object alive is given up.
  context->settings.morphology = nullptr;
  context->morphology.Reset();
}
