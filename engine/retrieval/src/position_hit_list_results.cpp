// Reading a position-level list: in document order from its documents and records, or by
// score through a table of every document it delivers, sorted best first.
#include <algorithm>
#include <new>

#include "common/quick_sort.h"
#include "position_hit_list.h"
#include "rank_arithmetic.h"

namespace {

int CompareByRank(const void* a, const void* b, void* /*context*/) {
  const auto x = static_cast<const PositionHitList::SortedEntry*>(a)->rank;
  const auto y = static_cast<const PositionHitList::SortedEntry*>(b)->rank;
  if (x < y) return 1;
  return x == y ? 0 : -1;
}

}  // namespace

HRESULT PositionHitList::LocateItem(ULONG document, ULONG* itemLocator) {
  ULONG start = 0;
  HRESULT hr = table_->FindDocumentStart(document, &start);
  if (FAILED(hr)) return hr;
  ULONG number = 0;
  return table_->Read(start, &number, itemLocator);
}

HRESULT PositionHitList::NextDocument(ULONG* document, ULONG* itemLocator, ULONG* rank) {
  *document = streams_.documents->NextPosting();
  if (*document == kPostingEnd) {
    complementApplied_ = false;
    return RETR_S_END;
  }
  if (complementApplied_) {
    *rank = kComplementRank;
    return LocateItem(*document, itemLocator);
  }
  RankRecord record;
  HRESULT hr = streams_.records->Read(&record);
  if (FAILED(hr)) return hr;
  *rank = record.rank;
  *itemLocator = record.itemLocator;
  if (record.itemLocator == kNoItemLocator) hr = LocateItem(*document, itemLocator);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT PositionHitList::FillSortedTable() {
  const ULONG held = streams_.documents->EntriesWritten();
  const ULONG bound = ComplementBound(section_);
  const ULONG room = complemented_ ? bound - std::min(held, bound) : held;
  sorted_.reset(new (std::nothrow) SortedEntry[room == 0 ? 1 : room]);
  if (!sorted_) return RETR_E_OUT_OF_MEMORY;
  ULONG count = 0;
  SortedEntry entry{};
  HRESULT hr = S_OK;
  while ((hr = NextDocument(&entry.documentNumber, &entry.itemLocator, &entry.rank)) == S_OK) {
    if (count == room) return RETR_E_BAD_POSITION;
    entry.rank &= kRankScoreMask;
    sorted_[count++] = entry;
  }
  if (FAILED(hr)) return hr;
  QuickSort(sorted_.get(), count, sizeof(SortedEntry), CompareByRank, nullptr);
  sortedCount_ = count;
  sortedNext_ = 0;
  sortedBuilt_ = true;
  return S_OK;
}

HRESULT PositionHitList::NextResult(ResultRecord* out) {
  HRESULT hr = LoadIfNeeded();
  if (FAILED(hr)) return hr;
  if (complemented_ && !complementApplied_ && !sortedBuilt_) {
    if (FAILED(hr = DropPositionsForComplement(kComplementRank))) return hr;
    complementApplied_ = true;
  }
  if (ordering_ == kOrderByScore) {
    if (!sortedBuilt_ && FAILED(hr = FillSortedTable())) return hr;
    if (sortedNext_ >= sortedCount_) return RETR_S_END;
    const SortedEntry& entry = sorted_[sortedNext_++];
    *out = ResultRecord{entry.itemLocator, entry.documentNumber, ResultScore(entry.rank)};
    return S_OK;
  }
  ULONG document = 0;
  ULONG itemLocator = 0;
  ULONG rank = 0;
  hr = NextDocument(&document, &itemLocator, &rank);
  if (hr != S_OK) return hr;
  *out = ResultRecord{itemLocator, document, ResultScore(rank)};
  return S_OK;
}
