// A small position-level index for the tests: documents laid out as consecutive runs of
// positions, term lists of positions in a postings section, and the document table that maps
// a position to its document (item locator 1000 + document, as DrainResults expects).
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "position_hit_list.h"
#include "retrieval_fixtures.h"

class PositionDocTable final : public DocTable {
 public:
  // Document d holds the positions from starts[d - 1] up to the next start.
  PositionDocTable(std::vector<ULONG> starts, ULONG positions)
      : starts_(std::move(starts)), positions_(positions) {}

  HRESULT Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) override {
    if (failure != S_OK) return failure;
    if (n == 0 || n > positions_ || n < starts_.front()) return RETR_E_BAD_POSITION;
    *documentNumber = DocumentOf(n);
    *itemLocator = FakeDocTable::LocatorOf(*documentNumber);
    return S_OK;
  }
  HRESULT FindDocumentStart(ULONG documentNumber, ULONG* position) override {
    if (documentNumber == 0 || documentNumber > starts_.size()) return RETR_E_NO_DOCUMENT_START;
    *position = starts_[documentNumber - 1];
    return S_OK;
  }
  HRESULT CrossesBoundary(ULONG n, ULONG m) override {
    ++boundaryTests;
    if (failure != S_OK) return failure;
    return DocumentOf(n) == DocumentOf(m) ? S_OK : S_FALSE;
  }
  ULONG DocumentOf(ULONG position) const {
    return static_cast<ULONG>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                              starts_.begin());
  }
  ULONG Documents() const { return static_cast<ULONG>(starts_.size()); }
  ULONG Positions() const { return positions_; }

  HRESULT failure = S_OK;
  int boundaryTests = 0;

 private:
  std::vector<ULONG> starts_;
  ULONG positions_;
};

class PositionIndex {
 public:
  static constexpr BYTE kEndOfList = 0xBB;

  PositionIndex(std::vector<ULONG> starts, ULONG positions, ULONG threshold = 1000)
      : table_(std::move(starts), positions), threshold_(threshold) {}

  HitListPtr Term(const Values& positions, ULONG rank, ULONG ordering = 0) {
    // An empty list is an end code alone, so that no two lists share an offset.
    const ULONG offset =
        positions.empty() ? index_.Add({kEndOfList}) : index_.AddEncoded(positions);
    const ULONG length = index_.Length(offset);
    auto list = std::make_unique<PositionHitList>();
    EXPECT_EQ(list->InitFromPostings(Section(), &table_, &settings_, index_.Stream(), offset,
                                     length, rank, ordering),
              S_OK);
    return HitListPtr(list.release());
  }
  HitListPtr Empty(ULONG ordering = 0) {
    auto list = std::make_unique<PositionHitList>();
    EXPECT_EQ(list->InitEmpty(Section(), &table_, &settings_, ordering), S_OK);
    return HitListPtr(list.release());
  }
  PostingSection Section() const {
    PostingSection section =
        index_.Section(INDEX_KIND_POSITION, table_.Positions(), table_.Documents());
    section.proximityThreshold = threshold_;
    return section;
  }
  PositionDocTable& Table() { return table_; }
  RankSettings& Settings() { return settings_; }

 private:
  PostingIndex index_;
  PositionDocTable table_;
  RankSettings settings_;
  ULONG threshold_;
};

inline std::vector<Hit> Results(HitList* list) {
  std::vector<Hit> hits;
  EXPECT_EQ(DrainResults(list, &hits), RETR_S_END);
  return hits;
}

inline std::vector<ULONG> DocumentsOf(const std::vector<Hit>& hits) {
  std::vector<ULONG> documents;
  documents.reserve(hits.size());
  for (const Hit& hit : hits) documents.push_back(hit.document);
  return documents;
}
