// The temporary streams of a run. The four part streams live only while the run is written;
// the run index stays until the commit merges it.
#include "indexing_context.h"

namespace {

// The run index is read whole by the merges at commit, which go through the same buffer.
constexpr ULONG kRunStreamBuffer = 65536;

const char* RunIndexExtension(ULONG openKind) {
  if (openKind == kOpenMain) return kRunIndexIncremental;
  if (openKind == kOpenPair) return kRunIndexPair;
  return kRunIndexNew;
}

HRESULT CreateRunStream(IStorageProvider* provider, const char* extension, int createFlag,
                        BufferedStreamPtr* out) {
  BufferedStream* record = nullptr;
  const HRESULT hr = BufferedStreamCreate(kRunBaseName, extension, createFlag, kRunStreamMode,
                                          kRunStreamBuffer, provider, &record);
  if (FAILED(hr)) return hr;
  out->reset(record);
  return hr;
}

// Whatever was written reaches the item, which is then deleted.
HRESULT CloseAndDelete(BufferedStreamPtr* stream) {
  if (!*stream) return S_OK;
  BufferedStream* record = stream->release();
  HRESULT hr = BufferedStreamFlush(record);
  if (SUCCEEDED(hr) && BufferedStreamGetItem(record) != nullptr) {
    hr = BufferedStreamReopenRead(record);
  }
  const HRESULT closed = BufferedStreamClose(record, BSTREAM_CLOSE_DELETE);
  return FAILED(hr) ? hr : closed;
}

}  // namespace

HRESULT CreateRunStreams(IndexingContext* context, RunStreams* run, ULONG openKind, bool firstRun) {
  IStorageProvider* provider = context->runtime->provider;
  run->provider = provider;
  HRESULT hr = CreateRunStream(provider, kRunOccurrences, 0, &run->occurrences);
  if (SUCCEEDED(hr)) hr = CreateRunStream(provider, kRunSortedWords, 0, &run->sortedWords);
  if (SUCCEEDED(hr)) hr = CreateRunStream(provider, kRunData, 0, &run->data);
  if (SUCCEEDED(hr)) hr = CreateRunStream(provider, kRunWordIndex, 0, &run->wordIndex);
  if (FAILED(hr)) return hr;
  const int createFlag = firstRun && openKind != kOpenPair ? kCreateNewItem : 0;
  return CreateRunStream(provider, RunIndexExtension(openKind), createFlag, &run->runIndex);
}

HRESULT CloseRunStreams(IndexingContext*, RunStreams* run, bool deleteIndex) {
  HRESULT first = S_OK;
  for (BufferedStreamPtr* part :
       {&run->occurrences, &run->sortedWords, &run->data, &run->wordIndex}) {
    const HRESULT hr = CloseAndDelete(part);
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  if (!run->runIndex) return first;
  if (deleteIndex) {
    const HRESULT hr = CloseAndDelete(&run->runIndex);
    return FAILED(first) ? first : hr;
  }
  const HRESULT hr = BufferedStreamDetach(run->runIndex.get());
  return FAILED(first) ? first : hr;
}
