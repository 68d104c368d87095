// The retriever: the host gives it a document source and options, then asks it for the
// information and the stored stream of an index file and to search an index, or the documents
// of an item enumerator, with a query object.
#pragma once

#include <memory>

#include "api/retriever.h"
#include "common/index_info_buffer.h"
#include "framework/com_class.h"
#include "platform/com_ptr.h"

struct TitleBufferFree {
  void operator()(IndexInfoBuffer* buffer) const { IndexInfoBufferFree(buffer); }
};

class Retriever final : public ComClass<Retriever, Exposes<IRetriever, IID_IRetriever>> {
 public:
  explicit Retriever(IUnknown* outer) : ComClass(outer) {}

  HRESULT Init(IDocumentSource* source, DWORD options, IStatusSink* sink) override;
  HRESULT OpenStoredStream(IStream* mainIndex, IStream* secondIndex, IStream** stored) override;
  HRESULT GetIndexInfo(IStream* mainIndex, IStream* secondIndex, IndexInfo* info) override;
  HRESULT Search(IStream* mainIndex, IStream* secondIndex, IQuery* query, IDataItemEnum* items,
                 IQueryResultEnum** results) override;
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) override {
    return S_OK;
  }

 private:
  // E_OUTOFMEMORY when the title buffer is missing and cannot be made.
  HRESULT EnsureTitleBuffer();
  HRESULT ReadIndexInfoOf(IStream* mainIndex, IStream* secondIndex, IndexInfo* info);

  ComPtr<IDocumentSource> source_;
  DWORD options_ = 0;  // RETRIEVER_OPT_...
  ComPtr<IStatusSink> sink_;
  // Holds the title of the record that GetIndexInfo fills.
  std::unique_ptr<IndexInfoBuffer, TitleBufferFree> titleBuffer_;
};
