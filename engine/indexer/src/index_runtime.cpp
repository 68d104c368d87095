#include "index_runtime.h"

#include <utility>

#include "catalogue_codes.h"
#include "catalogue_table.h"
#include "common/index_file_bitmaps.h"
#include "common/index_file_header_reader.h"
#include "common/index_info_reader.h"
#include "common/index_parameters.h"

namespace {

inline constexpr const char* kDelListName = "DelList";

ULONG OpenKindOf(const IndexRuntimeOpenParams& params) {
  if (params.incremental != nullptr) return kOpenPair;
  return params.main != nullptr ? kOpenMain : kOpenNone;
}

// The stream whose settings the next index continues: the incremental index of a pair, else
// the main index, else none.
BufferedStream* SettingsSource(const IndexRuntime& runtime) {
  return runtime.openKind == kOpenPair ? runtime.incremental : runtime.main;
}

// The record of the open index, with the linguistic options it was written with: the record
// leaves them out, but the documents added to the index keep being indexed with them.
HRESULT ReadSettings(IndexRuntime* runtime) {
  BufferedStream* source = SettingsSource(*runtime);
  const HRESULT hr = ReadIndexInfo(runtime->infoBuffer.get(), source, &runtime->info);
  if (source == nullptr || FAILED(hr)) return hr;
  ULONG linguistic = 0;
  if (SUCCEEDED(ReadIndexLinguisticOptions(source, &linguistic))) {
    runtime->indexLinguisticOptions = linguistic & kLinguisticOptionMask;
  }
  return hr;
}

HRESULT ReadPart(BufferedStream* stream, IndexDescriptor* descriptor, CataloguePart* part) {
  if (ReadIndexHeader(stream, descriptor) != 0) return CATALOGUE_E_BAD_HEADER;
  *part = CataloguePartFromDescriptor(stream, *descriptor);
  return S_OK;
}

HRESULT OpenCatalogueOf(IndexRuntime* runtime, const IndexRuntimeOpenParams& params) {
  CatalogueOpenParams open;
  open.provider = params.provider;
  open.comparer = params.comparer;
  open.refresh = params.refresh;
  open.scramble = (runtime->info.options & INDEX_OPT_SCRAMBLED_TEXT) != 0;

  IndexDescriptor mainDescriptor;
  IndexDescriptor incrementalDescriptor;
  CataloguePart main;
  CataloguePart incremental;
  SectionBitmaps bitmaps;
  if (runtime->main != nullptr) {
    HRESULT hr = ReadPart(runtime->main, &mainDescriptor, &main);
    if (FAILED(hr)) return hr;
    runtime->mainValue24 = mainDescriptor.Value(PARAM_BUILD_VALUE_24);
    open.main = &main;
    BufferedStream* delList = nullptr;
    hr = BufferedStreamCreate(kDelListName, "", kCreateNewItem, kScratchMode, kScratchBufferSize,
                              params.provider, &delList);
    if (FAILED(hr)) return hr;
    runtime->delList.reset(delList);
  }
  if (runtime->incremental != nullptr) {
    const HRESULT hr = ReadPart(runtime->incremental, &incrementalDescriptor, &incremental);
    if (FAILED(hr)) return hr;
    runtime->incrementalRecords = incrementalDescriptor.Value(PARAM_DOCUMENT_RECORDS);
    open.incremental = &incremental;
  }
  if (runtime->main != nullptr) {
    const bool pair = runtime->incremental != nullptr;
    const HRESULT hr =
        LoadSectionBitmaps(pair ? runtime->incremental : runtime->main,
                           pair ? &incrementalDescriptor : &mainDescriptor, &bitmaps);
    if (FAILED(hr)) return hr;
    open.bitmaps = &bitmaps;
  }
  return CatalogueOpen(open, &runtime->catalogue);
}

HRESULT CloseStream(BufferedStream* stream) {
  return stream != nullptr ? BufferedStreamClose(stream, 0) : S_OK;
}

}  // namespace

HRESULT OpenIndexRuntime(const IndexRuntimeOpenParams& params, IndexRuntimePtr* out) {
  auto runtime = std::make_unique<IndexRuntime>();
  runtime->main = params.main;
  runtime->incremental = params.incremental;
  runtime->provider = params.provider;
  runtime->sink = ComPtr<IStatusSink>::Share(params.sink);
  runtime->memoryBudget = params.memoryBudget != 0 ? params.memoryBudget : kDefaultMemoryBudget;
  if (params.incremental != nullptr && params.main == nullptr) {
    CloseIndexRuntime(std::move(runtime));
    return CATALOGUE_E_MISSING;
  }
  runtime->openKind = OpenKindOf(params);

  IndexInfoBuffer* buffer = nullptr;
  if (FAILED(IndexInfoBufferCreate(&buffer))) {
    CloseIndexRuntime(std::move(runtime));
    return CATALOGUE_E_OUT_OF_MEMORY;
  }
  runtime->infoBuffer.reset(buffer);

  const HRESULT settings = ReadSettings(runtime.get());
  const HRESULT hr = OpenCatalogueOf(runtime.get(), params);
  if (FAILED(hr)) {
    CloseIndexRuntime(std::move(runtime));
    return hr;
  }
  *out = std::move(runtime);
  return FAILED(settings) ? settings : S_OK;
}

HRESULT CloseIndexRuntime(IndexRuntimePtr runtime) {
  if (!runtime) return S_OK;
  const HRESULT catalogue = CatalogueClose(std::move(runtime->catalogue));
  if (runtime->delList) BufferedStreamClose(runtime->delList.release(), BSTREAM_CLOSE_DELETE);
  const HRESULT main = CloseStream(std::exchange(runtime->main, nullptr));
  const HRESULT incremental = CloseStream(std::exchange(runtime->incremental, nullptr));
  if (FAILED(catalogue)) return catalogue;
  return FAILED(main) ? main : incremental;
}
