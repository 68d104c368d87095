// A search from start to result set: the query's text is built, prepared and compiled for the
// index being searched (or for a scan), then evaluated against the index, or handed with the
// host's item enumerator to a scan.
#pragma once

#include "api/host.h"
#include "api/query.h"

struct SearchRequest {
  IStream* mainIndex = nullptr;    // either index may be null
  IStream* secondIndex = nullptr;  // the incremental index
  bool scoreOrder = false;         // index hits best first (RETRIEVER_OPT_SCORE_ORDER)
  IDocumentSource* source = nullptr;
  IQuery* query = nullptr;
  IDataItemEnum* items = nullptr;  // scanned when no index is given
  IStatusSink* sink = nullptr;
};

// S_OK with *out the result enumerator (one reference, the caller's). On failure *out is null
// and everything the search made is gone: RETRIEVER_E_EMPTY_QUERY, RETRIEVER_E_NOTHING_TO_SEARCH,
// RETRIEVER_E_OUT_OF_MEMORY, the compiler's code unchanged, a failure of the host's objects
// or the index readers, or the status sink's negative answer.
HRESULT RunSearch(const SearchRequest& request, IQueryResultEnum** out);
