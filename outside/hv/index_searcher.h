// The host's objects and the components that search one index folder, made as the command line
// makes them: the host's document source and status sink, the retriever and a query object.
#pragma once

#include <string>
#include <vector>

#include "api/index_info.h"
#include "api/retriever.h"
#include "file_document_source.h"
#include "hit_list.h"
#include "index_folder.h"
#include "platform/com_ptr.h"

class IndexSearcher {
 public:
  // HV_E_INDEX_NOT_FOUND when the folder holds no index.
  HRESULT Open(const std::string& folder);
  HRESULT ReadInfo(IndexInfo* info) const;
  // The documents that match a query text, best first.
  HRESULT Search(const std::u16string& text, std::vector<Hit>* hits);

 private:
  IndexStreams streams_;
  ComPtr<FileDocumentSource> source_;
  ComPtr<IStatusSink> sink_;
  ComPtr<IRetriever> retriever_;
  ComPtr<IQuery> query_;
};
