// The hit list of a document-level index: the documents, ascending, and one rank word for
// each in step with them. A complement is never stored: a complemented list is read as every
// document up to the bound that its stream lacks, each with the complement rank.
//
// Proximity cannot be told from document numbers, so AndWithin and OrderedWithin give the
// documents of And: a superset of the true answer, which the list marks as candidates for
// the scanning verifier. The complement of candidates cannot be known either; it is every
// document, again as candidates, so that no true hit is dropped before verification.
#pragma once

#include <memory>

#include "document_posting_stream.h"
#include "hit_list.h"
#include "rank_streams.h"

class DocumentHitList final : public HitList {
 public:
  HRESULT InitFromPostings(const PostingSection& section, DocTable* documents, RankSettings* rank,
                           BufferedStream* index, ULONG postingOffset, ULONG postingLength,
                           ULONG initialRankWord, ULONG ordering) override;
  HRESULT InitEmpty(const PostingSection& section, DocTable* documents, RankSettings* rank,
                    ULONG ordering) override;
  HRESULT And(HitList* other) override;
  HRESULT Or(HitList* other) override;
  void Not() override;
  HRESULT AndWithin(HitList* other, ULONG distance) override;
  HRESULT OrderedWithin(HitList* other, ULONG distance) override;
  HRESULT NextResult(ResultRecord* out) override;
  IndexKind Kind() const override { return INDEX_KIND_DOCUMENT; }

  // The documents may include some that the query does not match; a scan must decide them.
  bool Candidates() const { return candidates_; }
  // Marks the documents as candidates: the part of the query they answer was asked of a unit
  // smaller than the document, which document numbers cannot tell.
  void MarkCandidates() { candidates_ = true; }

  struct SortedEntry {
    ULONG documentNumber;
    ULONG itemLocator;
    WORD rank;
  };

 private:
  struct Streams {
    std::unique_ptr<DocumentPostingStream> documents;
    std::unique_ptr<RankValueStream> ranks;
  };
  enum class MergeKind { kIntersection, kUnion };

  HRESULT Start(const PostingSection& section, DocTable* documents, RankSettings* rank,
                ULONG ordering);
  HRESULT NewStreams(Streams* out) const;
  // A complemented list's documents all carry the complement rank.
  void PrepareComplement();
  HRESULT Merge(DocumentHitList* other, MergeKind kind);
  HRESULT WriteDocument(Streams* out, ULONG document, ULONG rank) const;
  HRESULT Install(Streams* merged);
  HRESULT FillSortedTable();
  HRESULT ReadIntoTable(ULONG room, ULONG* count);

  DocTable* table_ = nullptr;
  std::unique_ptr<DocumentPostingStream> documents_;
  PostingSection section_;
  RankSettings* rank_ = nullptr;
  std::unique_ptr<RankValueStream> ranks_;
  std::unique_ptr<SortedEntry[]> sorted_;
  ULONG sortedCount_ = 0;
  ULONG sortedNext_ = 0;
  bool sortedBuilt_ = false;
  bool candidates_ = false;
};
