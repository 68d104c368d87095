// Reading a document-level list: in document order straight from its streams, or by score
// through a table of the whole list, sorted best first.
#include <new>

#include "common/quick_sort.h"
#include "document_hit_list.h"
#include "rank_arithmetic.h"

namespace {

// Entries allocated for the first pass, before the length of the list is known.
constexpr ULONG kFirstTableRoom = 1024;

// Higher rank first.
int CompareByRank(const void* a, const void* b, void* /*context*/) {
  const auto& x = *static_cast<const DocumentHitList::SortedEntry*>(a);
  const auto& y = *static_cast<const DocumentHitList::SortedEntry*>(b);
  // A positive result puts x after y: ranks 10 and 30 give 1, so 30 comes first. Equal ranks give
  // 0, with no tie-break by document number.
  if (x.rank < y.rank) return 1;
  return x.rank == y.rank ? 0 : -1;
}

}  // namespace

// Reads from the streams' current position to the end, storing at most room entries but counting
// every document. A count above room therefore tells the caller how large the table must be.
HRESULT DocumentHitList::ReadIntoTable(ULONG room, ULONG* count) {
  *count = 0;
  for (;;) {
    const ULONG document = documents_->NextPosting();
    if (document == kPostingEnd) return S_OK;
    ULONG rank = 0;
    // Read even for a document that will not be stored, so that ranks stay aligned with documents.
    HRESULT hr = ranks_->Read(&rank);
    if (FAILED(hr)) return hr;
    if (*count < room) {
      SortedEntry& entry = sorted_[*count];
      ULONG number = 0;
      hr = table_->Read(document, &number, &entry.itemLocator);
      if (FAILED(hr)) return hr;
      // The posting is itself the document number here, so the table is consulted only for the
      // item locator.
      entry.documentNumber = document;
      entry.rank = static_cast<WORD>(rank & kRankScoreMask);
    }
    ++*count;
  }
}

HRESULT DocumentHitList::FillSortedTable() {
  ULONG room = kFirstTableRoom;
  sorted_.reset(new (std::nothrow) SortedEntry[room]);
  if (!sorted_) return RETR_E_OUT_OF_MEMORY;
  ULONG count = 0;
  HRESULT hr = ReadIntoTable(room, &count);
  if (FAILED(hr)) return hr;
  // With 1500 documents, the first pass stores 1024 and counts 1500; the table is then reallocated
  // for 1500 and filled again from the start.
  if (count > room) {
    sorted_.reset();
    room = count;
    sorted_.reset(new (std::nothrow) SortedEntry[room]);
    if (!sorted_) return RETR_E_OUT_OF_MEMORY;
    // Both streams must be rewound together, or the second pass would pair documents with the
    // wrong ranks.
    hr = documents_->Rewind();
    if (FAILED(hr)) return hr;
    ranks_->Rewind();
    hr = ReadIntoTable(room, &count);
    if (FAILED(hr)) return hr;
  }
  sortedCount_ = count;
  sortedNext_ = 0;
  QuickSort(sorted_.get(), count, sizeof(SortedEntry), CompareByRank, nullptr);
  sortedBuilt_ = true;
  return S_OK;
}

HRESULT DocumentHitList::NextResult(ResultRecord* out) {
  PrepareComplement();
  if (ordering_ == kOrderByScore) {
    // The first call reads and sorts the whole list; later calls only move sortedNext_ along the
    // table.
    if (!sortedBuilt_) {
      const HRESULT hr = FillSortedTable();
      if (FAILED(hr)) return hr;
    }
    if (sortedNext_ >= sortedCount_) return RETR_S_END;
    const SortedEntry& entry = sorted_[sortedNext_++];
    *out = ResultRecord{entry.itemLocator, entry.documentNumber, ResultScore(entry.rank)};
    return S_OK;
  }
  const ULONG document = documents_->NextPosting();
  if (document == kPostingEnd) return RETR_S_END;
  ULONG rank = 0;
  HRESULT hr = ranks_->Read(&rank);
  if (FAILED(hr)) return hr;
  ULONG number = 0;
  ULONG itemLocator = 0;
  hr = table_->Read(document, &number, &itemLocator);
  if (FAILED(hr)) return hr;
  *out = ResultRecord{itemLocator, document, ResultScore(rank)};
  return S_OK;
}
