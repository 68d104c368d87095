// The hit list of a position-level index. Beside the documents, ascending, it keeps for each a
// record {rank word, item locator, first position, last position}, and the position entries of
// its hits, ascending, each with an entry rank. A term's list keeps its raw postings until its
// first use (`Load`); a complement is only a flag until an operation meets it, and then has
// documents but no positions.
#pragma once

#include <memory>

#include "document_posting_stream.h"
#include "hit_list.h"
#include "position_posting_stream.h"
#include "rank_streams.h"

// A document-table position beyond the table; a document start past the last document.
inline constexpr HRESULT RETR_E_BAD_POSITION = MakeResult(0x8081F0CE);
inline constexpr HRESULT RETR_E_NO_DOCUMENT_START = MakeResult(0x8081F063);

class PositionHitList final : public HitList {
 public:
  HRESULT InitFromPostings(const PostingSection& section, DocTable* documents, RankSettings* rank,
                           BufferedStream* index, ULONG postingOffset, ULONG postingLength,
                           ULONG initialRankWord, ULONG ordering) override;
  HRESULT InitEmpty(const PostingSection& section, DocTable* documents, RankSettings* rank,
                    ULONG ordering) override;
  HRESULT And(HitList* other) override;
  HRESULT Or(HitList* other) override;
  void Not() override { complemented_ = !complemented_; }
  HRESULT AndWithin(HitList* other, ULONG distance) override;
  HRESULT OrderedWithin(HitList* other, ULONG distance) override;
  HRESULT NextResult(ResultRecord* out) override;
  IndexKind Kind() const override { return INDEX_KIND_POSITION; }

  bool Loaded() const { return loaded_; }
  bool Complemented() const { return complemented_; }

  struct SortedEntry {
    ULONG documentNumber;
    ULONG itemLocator;
    ULONG rank;
  };

 private:
  friend class PositionUnion;

  struct Streams {
    std::unique_ptr<DocumentPostingStream> documents;
    std::unique_ptr<RankRecordStream> records;
    std::unique_ptr<PositionPostingStream> positions;
    std::unique_ptr<RankValueStream> entryRanks;
  };
  enum class ProximityKind { kEitherOrder, kInOrder };

  HRESULT Start(const PostingSection& section, DocTable* documents, RankSettings* rank,
                ULONG ordering);
  HRESULT NewDocumentStreams(Streams* out) const;
  HRESULT NewPositionStreams(Streams* out) const;
  HRESULT AdoptDocumentStreams(Streams* made);
  HRESULT Load();
  HRESULT LoadIfNeeded() { return loaded_ ? S_OK : Load(); }
  // A complement in complement mode: every other document, rank 205, no positions.
  HRESULT DropPositionsForComplement(ULONG entryRank);
  HRESULT Combine(PositionHitList* other, bool intersect);
  HRESULT IntersectDocuments(PositionHitList* other);
  HRESULT UniteDocuments(PositionHitList* other);
  HRESULT MergePositions(PositionHitList* other);
  void TakeStreams(PositionHitList* from);
  HRESULT Proximity(PositionHitList* other, ULONG distance, ProximityKind kind);
  HRESULT LocateItem(ULONG document, ULONG* itemLocator);
  HRESULT NextDocument(ULONG* document, ULONG* itemLocator, ULONG* rank);
  HRESULT FillSortedTable();

  bool loaded_ = false;
  bool complemented_ = false;
  bool complementApplied_ = false;
  DocTable* table_ = nullptr;
  PostingSection section_;
  Streams streams_;
  RankSettings* rank_ = nullptr;
  std::unique_ptr<SortedEntry[]> sorted_;
  ULONG sortedCount_ = 0;
  ULONG sortedNext_ = 0;
  bool sortedBuilt_ = false;
};
