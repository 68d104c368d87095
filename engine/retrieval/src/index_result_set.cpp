#include "index_result_set.h"

#include "retriever_results.h"

namespace {

// Each index stream is read through a buffer of this size.
constexpr ULONG kIndexBufferSize = 2048;
constexpr ULONG kLowCodeMask = 0xFFFF;

// The document table of the index's kind: one record per document, or one per block of
// positions. Null for a kind of neither sort.
std::unique_ptr<IndexDocTable> DocTableOf(const OpenIndexInfo& info) {
  if (info.kind == kDocumentLevel) return std::make_unique<DocumentDocTable>();
  if (IsPositionLevel(info)) return std::make_unique<BlockDocTable>();
  return nullptr;
}

bool NeedsVerifying(const CompiledQuery& query, const OpenIndexInfo& info) {
  return (query.nodes->flags & NODES_NEED_TEXT_SCAN) != 0 && info.kind == kDocumentLevel;
}

}  // namespace

IndexResultSet* IndexResultSet::Create() {
  return Make().Detach();
}

HRESULT IndexResultSet::OpenSearchIndexes(IStream* mainIndex, IStream* secondIndex, bool scoreOrder,
                                          IStatusSink* sink) {
  ordering_ = scoreOrder ? kOrderByScore : 0;
  base_.sink = ComPtr<IStatusSink>::Share(sink);
  HRESULT result = S_OK;
  if (mainIndex != nullptr) {
    result = mainReader_.Open(mainIndex, kIndexBufferSize);
    if (FAILED(result)) return result;
    haveMain_ = true;
  }
  if (secondIndex != nullptr) {
    result = secondReader_.Open(secondIndex, kIndexBufferSize);
    if (FAILED(result)) return result;
    haveSecond_ = true;
  }
  if (!haveMain_ && !haveSecond_) return RETRIEVER_E_NO_INDEX;
  // Of a pair, the incremental index goes first, alone: its own deletions apply to it.
  searchingSecond_ = haveMain_ && haveSecond_;
  IndexFileReader* first = haveSecond_ ? &secondReader_ : &mainReader_;
  result = ReadOpenIndexInfo(first, nullptr, sink, info_.get());
  if (FAILED(result)) return result;
  return OpenCatalogue();
}

HRESULT IndexResultSet::OpenCatalogue() {
  items_.Close();
  groups_.Close();
  HRESULT result = items_.Open(*info_);
  if (SUCCEEDED(result)) result = groups_.Open(*info_);
  return result;
}

HRESULT IndexResultSet::OpenTables() {
  filter_ = std::make_unique<FilterBitmap>();
  HRESULT result = filter_->Load(*info_);
  if (FAILED(result)) return result;
  documents_ = DocTableOf(*info_);
  if (!documents_) return RETRIEVER_E_OUT_OF_MEMORY;
  return documents_->Init(*info_);
}

HRESULT IndexResultSet::PrepareIndexResults(CompiledQueryPtr query, IDocumentSource* source,
                                            ICharacterInfo* characters) {
  base_.query = query.get();
  base_.ownedQuery = std::move(query);
  base_.source = ComPtr<IDocumentSource>::Share(source);
  characters_ = ComPtr<ICharacterInfo>::Share(characters);
  if (NeedsVerifying(*base_.query, *info_)) MakeVerifier();
  const HRESULT result = OpenTables();
  if (FAILED(result)) return result;
  rank_ = std::make_unique<RankSettings>();
  return Evaluate();
}

void IndexResultSet::MakeVerifier() {
  ScanResultSet* verifier = nullptr;
  if (FAILED(ScanResultSet::CreateVerifier(base_.query, base_.source.Get(), characters_.Get(),
                                           base_.sink.Get(), &verifier))) {
    base_.sink->Notify(EVENT_NO_VERIFIER, 0, 0);
    return;
  }
  verifier_.reset(verifier);
}

HRESULT IndexResultSet::Evaluate() {
  context_ = {.index = info_.get(), .query = base_.query, .characters = characters_.Get()};
  HitList* list = nullptr;
  const HRESULT result =
      EvaluateIndexQuery(context_, &list, ordering_, documents_.get(), rank_.get());
  results_.reset(list);
  if (FAILED(result)) return result;
  // A sink that stops the evaluation with a positive answer leaves a set that finds nothing.
  if (!results_) ended_ = true;
  return S_OK;
}

HRESULT IndexResultSet::Next(ULONG count, IDataItem** items, ULONG* fetched) {
  return FillResults(count, items, fetched, [this](IDataItem** item) {
    return GuardedResults([&] { return NextItem(item); });
  });
}

HRESULT IndexResultSet::NextItem(IDataItem** out) {
  for (;;) {
    const HRESULT found = NextLiveResult();
    if (FAILED(found)) return found;
    if (found == S_FALSE) {
      const HRESULT moved = MoveToMainIndex();
      if (moved != S_OK) return moved;
      continue;
    }
    ComPtr<IDataItem> item;
    HRESULT result = OpenResultItem(&item);
    if (FAILED(result)) return result;
    result = Verify(item.Get());
    if (FAILED(result)) return result;
    if (result == S_OK) {
      *out = item.Detach();
      return S_OK;
    }
  }
}

HRESULT IndexResultSet::NextLiveResult() {
  for (;;) {
    if (ended_ || !results_) return S_FALSE;
    const HRESULT next = results_->NextResult(&record_);
    // A list that cannot be read is reported, not taken for one that has ended.
    if (FAILED(next)) return next;
    if (next == RETR_S_END) {
      results_.reset();
      return S_FALSE;
    }
    const HRESULT keep = filter_->Test(record_);
    if (FAILED(keep)) return keep;
    if (keep != 0) return S_OK;
  }
}

HRESULT IndexResultSet::OpenResultItem(ComPtr<IDataItem>* item) {
  ULONG groupOffset = 0;
  ULONG itemNumber = 0;
  KeyBlob itemKey{};
  KeyBlob itemData{};
  KeyBlob groupKey{};
  KeyBlob groupData{};
  HRESULT result =
      items_.ReadItem(record_.itemLocator, &groupOffset, &itemNumber, &itemKey, &itemData);
  if (SUCCEEDED(result)) result = groups_.ReadGroup(groupOffset, &groupKey, &groupData);
  if (FAILED(result)) return result;
  result = base_.source->OpenDataItem(&groupKey, &groupData, &itemKey, &itemData, item->Out());
  if (FAILED(result)) return result;
  if (!*item) return E_UNEXPECTED;
  (*item)->SetItemNumber(itemNumber);
  (*item)->SetIndexNumber(indexNumber_);
  (*item)->SetScore(record_.score);
  return S_OK;
}

HRESULT IndexResultSet::Verify(IDataItem* item) {
  if (!verifier_) return S_OK;
  const HRESULT scanned = verifier_->ScanItem(item);
  if (SUCCEEDED(scanned)) {
    // The index's score stands over the scan's.
    item->SetScore(record_.score);
    return S_OK;
  }
  // A sink that stops the scan stops the search; a candidate that cannot be read is
  // reported and skipped, one that does not match skipped silently.
  if (verifier_->IsRefusal(scanned)) return scanned;
  if ((static_cast<ULONG>(scanned) & kLowCodeMask) != 0) {
    const HRESULT answer = base_.sink->Notify(EVENT_SCAN_FAILURE, static_cast<ULONG>(scanned), 0);
    if (FAILED(answer)) return answer;
  }
  return S_FALSE;
}

HRESULT IndexResultSet::MoveToMainIndex() {
  if (!searchingSecond_ || ended_) {
    ended_ = true;
    return S_FALSE;
  }
  searchingSecond_ = false;
  indexNumber_ = 1;
  // The incremental index holds the deletion marks of the main index's documents.
  HRESULT result = ReadOpenIndexInfo(&mainReader_, &secondReader_, base_.sink.Get(), info_.get());
  if (SUCCEEDED(result)) result = OpenCatalogue();
  if (SUCCEEDED(result)) result = OpenTables();
  if (SUCCEEDED(result)) result = Evaluate();
  return FAILED(result) ? result : S_OK;
}
