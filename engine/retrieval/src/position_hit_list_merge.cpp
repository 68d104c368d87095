// And and Or of position-level lists: a document step (intersection or union of the documents
// with their records), then a position step that merges both operands' entries document by
// document and ranks each document by how close its entries of the two operands stand.
#include <algorithm>
#include <new>
#include <utility>

#include "position_cursor.h"
#include "position_hit_list.h"
#include "position_rank.h"
#include "rank_arithmetic.h"

namespace {

// One operand of a document step: its current document and that document's record. The two streams
// run in parallel, so Advance reads one of each; at the end `document` is kPostingEnd and `record`
// still holds the last one read.
struct DocumentSide {
  DocumentSide(DocumentPostingStream* d, RankRecordStream* r) : documents(d), records(r) {}

  DocumentPostingStream* documents;
  RankRecordStream* records;
  ULONG document = kPostingEnd;
  RankRecord record;

  HRESULT Advance() {
    document = documents->NextPosting();
    if (document == kPostingEnd) return S_OK;
    const HRESULT hr = records->Read(&record);
    return FAILED(hr) ? hr : S_OK;
  }
  bool Ended() const { return document == kPostingEnd; }
  // A record without positions contributes no range.
  bool HasRange() const { return record.itemLocator != kNoItemLocator; }
};

// The range covering both records, each counted only when it has positions.
void WidenRange(const DocumentSide& b, RankRecord* merged) {
  if (!b.HasRange()) return;
  // Ranges 10 to 40 and 25 to 60 give 10 to 60. A merged record without positions takes the other
  // range whole, so that its own bounds do not enter the minimum and maximum.
  if (merged->itemLocator == kNoItemLocator) {
    merged->firstPosition = b.record.firstPosition;
    merged->lastPosition = b.record.lastPosition;
    return;
  }
  merged->firstPosition = std::min(merged->firstPosition, b.record.firstPosition);
  merged->lastPosition = std::max(merged->lastPosition, b.record.lastPosition);
}

HRESULT WriteDocument(DocumentPostingStream* documents, RankRecordStream* records, ULONG number,
                      const RankRecord& record) {
  DocumentEntry entry;
  entry.SetValue(number);
  const HRESULT hr = documents->WriteEntry(entry);
  if (FAILED(hr)) return hr;
  return records->Write(record);
}

// An entry counts for a document only when it lies wholly inside the record's range; this is how
// the position step finds where a document ends without asking the document table.
bool InRange(const PositionCursor& cursor, const RankRecord& record) {
  return cursor.Has() && cursor.First() >= record.firstPosition &&
         cursor.Last() <= record.lastPosition;
}

// The gap from an entry to the other operand's next entry, when both lie in the document.
LONG GapToOther(ULONG last, const PositionCursor& other, const RankRecord& record) {
  if (last > record.lastPosition || !InRange(other, record)) return kNoGap;
  // A last position of 17 and a next entry starting at 20 give 3. The subtraction is done in 64
  // bits so that it does not wrap as unsigned before the cast.
  return static_cast<LONG>(static_cast<long long>(other.First()) - last);
}

bool Overlap(const PositionEntry& merged, const PositionCursor& cursor) {
  // The start alone decides, because an entry that ended before the merged one began has already
  // been written.
  return cursor.Has() && cursor.First() <= merged.GetLast();
}

}  // namespace

HRESULT PositionHitList::And(HitList* other) {
  if (other->Kind() != Kind()) return RETR_E_KIND_MISMATCH;
  return Combine(static_cast<PositionHitList*>(other), true);
}

HRESULT PositionHitList::Or(HitList* other) {
  if (other->Kind() != Kind()) return RETR_E_KIND_MISMATCH;
  return Combine(static_cast<PositionHitList*>(other), false);
}

// The source is left with null streams and cannot be read again until it is initialised. What
// arrives is a plain result, so this list's complement flag is dropped.
void PositionHitList::TakeStreams(PositionHitList* from) {
  streams_ = std::move(from->streams_);
  from->streams_ = Streams{};
  complemented_ = false;
}

HRESULT PositionHitList::Combine(PositionHitList* other, bool intersect) {
  // Loading must come before the complement is handled: that step discards the positions from
  // which the documents are derived.
  HRESULT hr = LoadIfNeeded();
  if (SUCCEEDED(hr)) hr = other->LoadIfNeeded();
  if (FAILED(hr)) return hr;
  if (complemented_ && other->complemented_) {
    // De Morgan: the complement of the other operation over the plain lists.
    Not();
    other->Not();
    // With both flags off the inner call recurses no further. Not A And not B is computed as A Or
    // B, and the flag set again after success turns that into its complement.
    hr = Combine(other, !intersect);
    if (SUCCEEDED(hr)) Not();
    return hr;
  }
  // At most one list is complemented here. The plain one does the work and holds the result, since
  // it is the one that keeps its positions; when that is `other`, its streams are moved here at
  // the end.
  PositionHitList* plain = complemented_ ? other : this;
  PositionHitList* complement = complemented_ ? this : (other->complemented_ ? other : nullptr);
  if (complement != nullptr && FAILED(hr = complement->DropPositionsForComplement(0))) return hr;
  hr = intersect ? plain->IntersectDocuments(plain == this ? other : this)
                 : plain->UniteDocuments(plain == this ? other : this);
  if (SUCCEEDED(hr)) hr = plain->MergePositions(plain == this ? other : this);
  if (FAILED(hr)) return hr;
  if (plain != this) TakeStreams(plain);
  return S_OK;
}

// Steps through both ascending lists: documents 2, 5, 9 and 5, 9, 12 give 5 and 9. The merged
// record starts from this list's own, so the item locator is this list's. The streams are read
// from where they stand, so both lists must come in rewound, and the other's documents are spent
// afterwards.
HRESULT PositionHitList::IntersectDocuments(PositionHitList* other) {
  Streams made;
  HRESULT hr = NewDocumentStreams(&made);
  if (FAILED(hr)) return hr;
  DocumentSide a(streams_.documents.get(), streams_.records.get());
  DocumentSide b(other->streams_.documents.get(), other->streams_.records.get());
  if (FAILED(hr = a.Advance()) || FAILED(hr = b.Advance())) return hr;
  while (!a.Ended() && !b.Ended()) {
    if (a.document == b.document) {
      RankRecord merged = a.record;
      merged.rank = CombineRankScores(a.record.rank, b.record.rank);
      WidenRange(b, &merged);
      hr = WriteDocument(made.documents.get(), made.records.get(), a.document, merged);
      if (SUCCEEDED(hr)) hr = a.Advance();
      if (SUCCEEDED(hr)) hr = b.Advance();
    } else {
      hr = a.document < b.document ? a.Advance() : b.Advance();
    }
    if (FAILED(hr)) return hr;
  }
  return AdoptDocumentStreams(&made);
}

HRESULT PositionHitList::UniteDocuments(PositionHitList* other) {
  Streams made;
  HRESULT hr = NewDocumentStreams(&made);
  if (FAILED(hr)) return hr;
  DocumentSide a(streams_.documents.get(), streams_.records.get());
  DocumentSide b(other->streams_.documents.get(), other->streams_.records.get());
  if (FAILED(hr = a.Advance()) || FAILED(hr = b.Advance())) return hr;
  while (!a.Ended() || !b.Ended()) {
    // With 2, 5 in a and 5, 7 in b, document 2 comes from a, 5 from both and 7 from b. A tie
    // chooses a, so the shared document is written once, and b is then moved on as well.
    const bool takeA = !a.Ended() && (b.Ended() || a.document <= b.document);
    const bool both = takeA && !b.Ended() && a.document == b.document;
    DocumentSide& side = takeA ? a : b;
    RankRecord merged = side.record;
    if (both) {
      merged.rank = CombineAlternativeScores(a.record.rank, b.record.rank);
      WidenRange(b, &merged);
    } else {
      merged.rank = takeA ? CombineAlternativeScores(a.record.rank, 0)
                          : CombineAlternativeScores(0, b.record.rank);
    }
    hr = WriteDocument(made.documents.get(), made.records.get(), side.document, merged);
    if (SUCCEEDED(hr)) hr = side.Advance();
    if (SUCCEEDED(hr) && both) hr = b.Advance();
    if (FAILED(hr)) return hr;
  }
  return AdoptDocumentStreams(&made);
}

// Rebuilds the entries, their ranks and the document ranks from the records that the document step
// has just written, so it must run after that step. The documents stay as they are, and a record
// is written back for each, even when no entry lies in its range, to keep documents and records in
// step.
HRESULT PositionHitList::MergePositions(PositionHitList* other) {
  Streams made;
  HRESULT hr = NewPositionStreams(&made);
  if (FAILED(hr)) return hr;
  made.records.reset(new (std::nothrow) RankRecordStream);
  if (!made.records) return RETR_E_OUT_OF_MEMORY;
  if (FAILED(hr = made.records->Open(0))) return hr;
  PositionCursor a;
  PositionCursor b;
  if (FAILED(hr = a.Init(streams_.positions.get(), streams_.entryRanks.get()))) return hr;
  if (FAILED(hr = b.Init(other->streams_.positions.get(), other->streams_.entryRanks.get()))) {
    return hr;
  }
  PositionEntry merged;
  if (FAILED(hr = merged.Init())) return hr;
  EntryRankAccumulator& accumulator = rank_->entry;
  RankRecord record;
  // Entries that start before the record's range, such as those of documents the intersection left
  // out, are skipped. A stream in constant mode has no written records to walk, so the pass stops
  // there.
  while ((hr = streams_.records->Read(&record)) == S_OK && !streams_.records->ConstantMode()) {
    while (a.Has() && a.First() < record.firstPosition && SUCCEEDED(hr)) hr = a.Advance();
    while (b.Has() && b.First() < record.firstPosition && SUCCEEDED(hr)) hr = b.Advance();
    if (FAILED(hr)) return hr;
    // Each document starts afresh from the rank that the document step gave it; its entries then
    // pass through the accumulator in ascending order.
    accumulator = EntryRankAccumulator{0, record.rank};
    for (;;) {
      const bool hasA = InRange(a, record);
      const bool hasB = InRange(b, record);
      if (!hasA && !hasB) break;
      ULONG entryRank = 0;
      // An entry that ends before the other operand's begins is written alone. With a at 5 to 6
      // and b at 9, a goes first with a gap of 3. It is ranked before the advance, which replaces
      // its rank.
      if (hasA && (!hasB || a.Last() < b.First())) {
        entryRank = RankEntry(&accumulator, a.rank, 0, GapToOther(a.Last(), b, record),
                              rank_->evidenceMask);
        hr = made.positions->WriteEntry(&a.entry);
        if (SUCCEEDED(hr)) hr = made.entryRanks->Write(entryRank);
        if (SUCCEEDED(hr)) hr = a.Advance();
      } else if (hasB && (!hasA || b.Last() < a.First())) {
        entryRank = RankEntry(&accumulator, 0, b.rank, GapToOther(b.Last(), a, record),
                              rank_->evidenceMask);
        hr = made.positions->WriteEntry(&b.entry);
        if (SUCCEEDED(hr)) hr = made.entryRanks->Write(entryRank);
        if (SUCCEEDED(hr)) hr = b.Advance();
      } else {
        // Overlapping entries become one, together with every later entry that overlaps it.
        merged.Clear();
        // Both ranks are copied before the cursors move, as Advance overwrites them. The ranks of
        // later entries drawn into the merge are not used.
        const ULONG rankA = a.rank;
        const ULONG rankB = b.rank;
        hr = merged.MergeFrom(&a.entry);
        if (SUCCEEDED(hr)) hr = a.Advance();
        // With a at 5 to 9, b at 7 to 12 and a's next entry at 11, the merged entry grows to 5 to
        // 12 and takes in 11; a next entry at 15 would wait for another round. The current entry
        // of b is sure to be merged, since it starts no later than a's last position.
        while (SUCCEEDED(hr) && (Overlap(merged, a) || Overlap(merged, b))) {
          PositionCursor& next = Overlap(merged, a) ? a : b;
          hr = merged.MergeFrom(&next.entry);
          if (SUCCEEDED(hr)) hr = next.Advance();
        }
        if (SUCCEEDED(hr)) {
          entryRank = RankEntry(&accumulator, rankA, rankB, 0, rank_->evidenceMask);
          hr = made.positions->WriteEntry(&merged);
        }
        if (SUCCEEDED(hr)) hr = made.entryRanks->Write(entryRank);
      }
      if (FAILED(hr)) return hr;
    }
    record.rank = FinishDocumentRank(accumulator);
    if (FAILED(hr = made.records->Write(record))) return hr;
  }
  if (FAILED(hr)) return hr;
  if (FAILED(hr = made.positions->Rewind())) return hr;
  made.entryRanks->Rewind();
  made.records->Rewind();
  // The old streams are replaced only once the whole pass has succeeded and the new ones are
  // rewound, so the list can be read or combined again at once.
  streams_.positions = std::move(made.positions);
  streams_.entryRanks = std::move(made.entryRanks);
  streams_.records = std::move(made.records);
  return S_OK;
}
