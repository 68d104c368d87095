/*
 * Opens one index folder and runs queries on it. Open must succeed before ReadInfo or Search,
 * which use the streams, the retriever and the query object without checking them. Search cleans
 * and checks the text, sets it on the query, searches the main and incremental streams in one call
 * and puts the collected hits in score order.
 */
#include "index_searcher.h"

#include "api/class_ids.h"
#include "bridges/outside_library.h"
#include "platform/com.h"
#include "query_check.h"
#include "query_text.h"
#include "status_sink.h"

HRESULT IndexSearcher::Open(const std::string& folder) {
  // Any failure to open the streams becomes this one code, the same that HVSearch gives for an
  // unknown collection name.
  if (FAILED(OpenIndexStreams(folder, &streams_))) return HV_E_INDEX_NOT_FOUND;
  HRESULT result = FileDocumentSource::Create({{}, PlainContent::kNone}, source_.Out());
  if (FAILED(result)) return result;
  sink_ = ComPtr<IStatusSink>::Attach(StatusSink::Create());
  if (!sink_) return E_OUTOFMEMORY;
  // Init takes the source and the sink, so both have to exist by now.
  result = CoCreateInstance(CLSID_Retriever, nullptr, CLSCTX_INPROC_SERVER, IID_IRetriever,
                            retriever_.OutVoid());
  if (SUCCEEDED(result))
    result = retriever_->Init(source_.Get(), RETRIEVER_OPT_SCORE_ORDER, sink_.Get());
  if (FAILED(result)) return result;
  result =
      CoCreateInstance(CLSID_Query, nullptr, CLSCTX_INPROC_SERVER, IID_IQuery, query_.OutVoid());
  if (SUCCEEDED(result)) result = query_->Init(nullptr, 0);
  return result;
}

HRESULT IndexSearcher::ReadInfo(IndexInfo* info) const {
  *info = kIndexInfoDefaults;
  return retriever_->GetIndexInfo(streams_.main.Get(), streams_.incremental.Get(), info);
}

HRESULT IndexSearcher::Search(const std::u16string& text, std::vector<Hit>* hits) {
  const std::u16string cleaned = CleanQueryText(text);
  const QueryCheck check = CheckQuery(query_.Get(), cleaned);
  if (FAILED(check.result)) return check.result;
  // Set after the check, which was given the same query object, so the search runs on the cleaned
  // text whatever the check left there.
  HRESULT result = query_->SetText(cleaned.c_str());
  if (FAILED(result)) return result;
  ComPtr<IQueryResultEnum> results;
  result = retriever_->Search(streams_.main.Get(), streams_.incremental.Get(), query_.Get(),
                              nullptr, results.Out());
  if (FAILED(result)) return result;
  // Success without an enumerator counts as a failure, so that CollectHits does not get null.
  if (!results) return E_FAIL;
  result = CollectHits(results.Get(), hits);
  if (FAILED(result)) return result;
  *hits = MergeHitsByScore(std::move(*hits));
  return S_OK;
}
