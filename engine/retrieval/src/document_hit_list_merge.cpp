// And and Or of document-level lists: one merge pass over both operands' documents (a
// complemented operand enumerated from its bound), reading one rank word per document, into
// fresh streams that replace this list's.
#include "document_hit_list.h"
#include "rank_arithmetic.h"

namespace {

// One operand's position in a merge: its current document (kPostingEnd once it has ended) and
// that document's rank word.
struct MergeSide {
  // Borrowed from the lists being merged, which keep ownership.
  DocumentPostingStream* documents;
  RankValueStream* ranks;
  ULONG document = kPostingEnd;
  ULONG rank = 0;

  // Reads a rank only when there was a document, which keeps the two streams in step; at the end,
  // rank keeps its last value and must not be used.
  HRESULT Advance() {
    document = documents->NextPosting();
    if (document == kPostingEnd) return S_OK;
    const HRESULT hr = ranks->Read(&rank);
    return FAILED(hr) ? hr : S_OK;
  }
  bool Ended() const { return document == kPostingEnd; }
};

}  // namespace

HRESULT DocumentHitList::And(HitList* other) {
  // The cast below is valid only for a list of the same kind, so this check has to come first.
  if (other->Kind() != Kind()) return RETR_E_KIND_MISMATCH;
  return Merge(static_cast<DocumentHitList*>(other), MergeKind::kIntersection);
}

HRESULT DocumentHitList::Or(HitList* other) {
  if (other->Kind() != Kind()) return RETR_E_KIND_MISMATCH;
  return Merge(static_cast<DocumentHitList*>(other), MergeKind::kUnion);
}

HRESULT DocumentHitList::WriteDocument(Streams* out, ULONG document, ULONG rank) const {
  DocumentEntry entry;
  entry.SetValue(document);
  const HRESULT hr = out->documents->WriteEntry(entry);
  if (FAILED(hr)) return hr;
  return out->ranks->Write(rank);
}

// Walks both ascending lists once, always advancing the side with the smaller document, or both
// when they match. With {2, 5} and {5, 9}, an intersection writes 5 and stops because the first
// list has ended; a union writes 2, 5 and 9. Both operands' streams are used up by this, even when
// it fails midway.
HRESULT DocumentHitList::Merge(DocumentHitList* other, MergeKind kind) {
  PrepareComplement();
  other->PrepareComplement();
  Streams merged;
  HRESULT hr = NewStreams(&merged);
  if (FAILED(hr)) return hr;
  MergeSide mine{documents_.get(), ranks_.get()};
  MergeSide theirs{other->documents_.get(), other->ranks_.get()};
  if (FAILED(hr = mine.Advance()) || FAILED(hr = theirs.Advance())) return hr;
  const bool unite = kind == MergeKind::kUnion;
  // A union runs until both sides have ended, an intersection only until one has.
  while (unite ? !(mine.Ended() && theirs.Ended()) : !(mine.Ended() || theirs.Ended())) {
    // Ended sides are tested explicitly, so the comparison never involves the end marker.
    const bool takeMine = !mine.Ended() && (theirs.Ended() || mine.document <= theirs.document);
    const bool both = takeMine && !theirs.Ended() && mine.document == theirs.document;
    if (both) {
      const ULONG rank = unite ? CombineAlternativeScores(mine.rank, theirs.rank)
                               : CombineRankScores(mine.rank, theirs.rank);
      hr = WriteDocument(&merged, mine.document, rank);
      if (SUCCEEDED(hr)) hr = mine.Advance();
      if (SUCCEEDED(hr)) hr = theirs.Advance();
    } else if (takeMine) {
      // A document found on one side only enters a union with 0 as the other side's rank, and is
      // skipped in an intersection.
      if (unite) hr = WriteDocument(&merged, mine.document, CombineAlternativeScores(mine.rank, 0));
      if (SUCCEEDED(hr)) hr = mine.Advance();
    } else {
      if (unite) {
        hr = WriteDocument(&merged, theirs.document, CombineAlternativeScores(0, theirs.rank));
      }
      if (SUCCEEDED(hr)) hr = theirs.Advance();
    }
    if (FAILED(hr)) return hr;
  }
  // One uncertain operand is enough to make the merged documents uncertain.
  candidates_ = candidates_ || other->candidates_;
  return Install(&merged);
}

HRESULT DocumentHitList::Install(Streams* merged) {
  // The merged streams were just written, so they go back to their start for reading. This list
  // keeps its old streams if that fails.
  const HRESULT hr = merged->documents->Rewind();
  if (FAILED(hr)) return hr;
  merged->ranks->Rewind();
  documents_ = std::move(merged->documents);
  ranks_ = std::move(merged->ranks);
  return S_OK;
}
