/*
 * Carries out the host's calls on an index or a set of items. Init stores the source, options and
 * sink, and Search hands them with each query to RunSearch. The two calls that read from an index
 * do not depend on Init: each opens a buffered reader of its own over the given stream. The title
 * buffer is kept from call to call, made in Init or, where it is still missing, by the first
 * GetIndexInfo that needs it.
 */
#include "retriever.h"

#include <utility>

#include "common/buffered_stream.h"
#include "common/index_file_section_stream.h"
#include "common/index_info_reader.h"
#include "framework/guarded.h"
#include "retriever_results.h"
#include "retriever_status_sink.h"
#include "search_driver.h"

namespace {

// Index information and the stored stream read through a buffer of this size.
constexpr ULONG kInformationBufferSize = 10240;

constexpr EntryGuard GuardedSearch{RETRIEVER_E_OUT_OF_MEMORY};

// A reader over `stream`, or none when no stream is given.
HRESULT OpenInformationReader(IStream* stream, BufferedStreamPtr* reader) {
  // An absent stream counts as success and leaves the reader empty, so a caller must check which
  // reader it got.
  if (stream == nullptr) return S_OK;
  BufferedStream* opened = nullptr;
  if (FAILED(BufferedStreamOpen(stream, kInformationBufferSize, &opened))) {
    return RETRIEVER_E_NO_INDEX;
  }
  reader->reset(opened);
  return S_OK;
}

}  // namespace

HRESULT Retriever::Init(IDocumentSource* source, DWORD options, IStatusSink* sink) {
  // The new references are taken before the old ones go, so that the same objects given
  // again stay alive.
  ComPtr<IDocumentSource> newSource = ComPtr<IDocumentSource>::Share(source);
  ComPtr<IStatusSink> newSink = ComPtr<IStatusSink>::Share(sink);
  source_.Reset();
  sink_.Reset();
  // A null source leaves the retriever with neither source nor sink, even after an earlier good
  // Init, and Search then answers RETRIEVER_E_NOT_INITIALISED.
  if (!newSource) return E_INVALIDARG;
  source_ = std::move(newSource);
  options_ = options;
  sink_ = newSink ? std::move(newSink) : ComPtr<IStatusSink>::Attach(RetrieverStatusSink::Create());
  if (!sink_) return E_OUTOFMEMORY;
  return EnsureTitleBuffer();
}

HRESULT Retriever::EnsureTitleBuffer() {
  if (titleBuffer_) return S_OK;
  IndexInfoBuffer* buffer = nullptr;
  if (FAILED(IndexInfoBufferCreate(&buffer))) return E_OUTOFMEMORY;
  titleBuffer_.reset(buffer);
  return S_OK;
}

HRESULT Retriever::OpenStoredStream(IStream* mainIndex, IStream* secondIndex, IStream** stored) {
  if (stored == nullptr) return E_INVALIDARG;
  *stored = nullptr;
  // The main index wins when both are given; the second is then not opened at all.
  IStream* index = mainIndex != nullptr ? mainIndex : secondIndex;
  if (index == nullptr) return RETRIEVER_E_NO_INDEX;
  BufferedStreamPtr reader;
  const HRESULT opened = OpenInformationReader(index, &reader);
  if (FAILED(opened)) return opened;
  // The qualifier picks the free function, since the bare name would find this member.
  return ::OpenStoredStream(reader.get(), stored);
}

HRESULT Retriever::GetIndexInfo(IStream* mainIndex, IStream* secondIndex, IndexInfo* info) {
  // Tested before `info`, so with neither stream the call succeeds even for a null record and
  // leaves a given one untouched.
  if (mainIndex == nullptr && secondIndex == nullptr) return S_OK;
  if (info == nullptr) return E_INVALIDARG;
  return Guarded([&] { return ReadIndexInfoOf(mainIndex, secondIndex, info); });
}

HRESULT Retriever::ReadIndexInfoOf(IStream* mainIndex, IStream* secondIndex, IndexInfo* info) {
  BufferedStreamPtr mainReader;
  BufferedStreamPtr secondReader;
  HRESULT result = OpenInformationReader(mainIndex, &mainReader);
  // The second stream is opened even when the main one will be read, so a second index that cannot
  // be opened fails the call.
  if (SUCCEEDED(result)) result = OpenInformationReader(secondIndex, &secondReader);
  if (FAILED(result)) return result;
  if (FAILED(EnsureTitleBuffer())) return E_OUTOFMEMORY;
  BufferedStream* reader = mainReader ? mainReader.get() : secondReader.get();
  if (FAILED(ReadIndexInfo(titleBuffer_.get(), reader, info))) return RETRIEVER_E_NO_INDEX;
  return S_OK;
}

HRESULT Retriever::Search(IStream* mainIndex, IStream* secondIndex, IQuery* query,
                          IDataItemEnum* items, IQueryResultEnum** results) {
  if (results == nullptr || query == nullptr) return E_INVALIDARG;
  *results = nullptr;
  if (!source_) return RETRIEVER_E_NOT_INITIALISED;
  const SearchRequest request{
      .mainIndex = mainIndex,
      .secondIndex = secondIndex,
      .scoreOrder = (options_ & RETRIEVER_OPT_SCORE_ORDER) != 0,
      .source = source_.Get(),
      .query = query,
      .items = items,
      .sink = sink_.Get(),
  };
  return GuardedSearch([&] { return RunSearch(request, results); });
}
