// Making a position-level list, and `Load`: the documents, items and document ranks derived
// from the position entries, one pass over the entries beside the documents held so far.
#include "position_hit_list.h"

#include <new>
#include <utility>

#include "position_cursor.h"
#include "position_rank.h"
#include "rank_arithmetic.h"

namespace {

// The level bonus of a document with `count` hits of a term of frequency class d.
ULONG FrequencyLevel(ULONG d, ULONG count) {
  // With d = 2, six hits give level 1, nine give 2 and seventeen give 3. With d = 1, six hits give
  // 0, since that class earns nothing below nine.
  if (count > 16) return d + 1;
  if (count >= 9) return d;
  if (count >= 5 && d >= 2) return d - 1;
  return 0;
}

ULONG LevelWeight(ULONG d) {
  switch (d) {
    case 1:
      return 41;
    case 2:
      return 123;
    default:
      return 246;
  }
}

// The rank word of a document from its best entry rank and its count of entries.
ULONG DocumentRank(const DocumentRankAccumulator& accumulator) {
  ULONG best = accumulator.best;
  // The class d comes from the best entry's own rank word. With d = 2 and 17 hits, the bonus
  // passed to CombineRankScores is 123 * 3 = 369; with d = 0 or level 0 the best rank stays as it
  // is.
  const ULONG d = (best & kFrequencyMask) >> kFrequencyShift;
  if (d > 0) {
    const ULONG level = FrequencyLevel(d, accumulator.count);
    if (level > 0) {
      best = (best & kEvidenceBits) | CombineRankScores(best, LevelWeight(d) * level);
    }
  }
  return best | (accumulator.base & kEvidenceBits);
}

}  // namespace

HRESULT PositionHitList::Start(const PostingSection& section, DocTable* documents,
                               RankSettings* rank, ULONG ordering) {
  section_ = section;
  table_ = documents;
  rank_ = rank;
  ordering_ = ordering;
  HRESULT hr = NewDocumentStreams(&streams_);
  if (FAILED(hr)) return hr;
  hr = NewPositionStreams(&streams_);
  if (FAILED(hr)) return hr;
  return streams_.documents->Rewind();
}

HRESULT PositionHitList::NewDocumentStreams(Streams* out) const {
  out->documents.reset(new (std::nothrow) DocumentPostingStream);
  out->records.reset(new (std::nothrow) RankRecordStream);
  if (!out->documents || !out->records) return RETR_E_OUT_OF_MEMORY;
  const HRESULT hr = out->documents->OpenForKind(section_);
  if (FAILED(hr)) return hr;
  return out->records->Open(0);
}

// The document streams `made` wrote, rewound, become this list's own.
HRESULT PositionHitList::AdoptDocumentStreams(Streams* made) {
  // Rewound before the move: if that fails, the list keeps the document streams it had.
  const HRESULT hr = made->documents->Rewind();
  if (FAILED(hr)) return hr;
  made->records->Rewind();
  streams_.documents = std::move(made->documents);
  streams_.records = std::move(made->records);
  return S_OK;
}

HRESULT PositionHitList::NewPositionStreams(Streams* out) const {
  out->positions.reset(new (std::nothrow) PositionPostingStream);
  out->entryRanks.reset(new (std::nothrow) RankValueStream);
  if (!out->positions || !out->entryRanks) return RETR_E_OUT_OF_MEMORY;
  const HRESULT hr = out->positions->Open(section_.documentRecords);
  if (FAILED(hr)) return hr;
  return out->entryRanks->Open(0);
}

HRESULT PositionHitList::InitFromPostings(const PostingSection& section, DocTable* documents,
                                          RankSettings* rank, BufferedStream* index,
                                          ULONG postingOffset, ULONG postingLength,
                                          ULONG initialRankWord, ULONG ordering) {
  HRESULT hr = Start(section, documents, rank, ordering);
  if (FAILED(hr)) return hr;
  hr = streams_.positions->CopyFromIndex(section, section.documentRecords, index, postingOffset,
                                         postingLength);
  if (FAILED(hr)) return hr;
  streams_.entryRanks->Reset(initialRankWord);
  loaded_ = false;
  return S_OK;
}

HRESULT PositionHitList::InitEmpty(const PostingSection& section, DocTable* documents,
                                   RankSettings* rank, ULONG ordering) {
  const HRESULT hr = Start(section, documents, rank, ordering);
  if (FAILED(hr)) return hr;
  // An empty list has no positions to derive documents from, so it counts as loaded and Load is
  // not run on it.
  loaded_ = true;
  return streams_.positions->Rewind();
}

HRESULT PositionHitList::DropPositionsForComplement(ULONG entryRank) {
  // Complement() is called only when the stream is not yet in that mode, so a second call here
  // leaves it complemented.
  if (!streams_.documents->Complemented()) streams_.documents->Complement();
  streams_.records->Reset(kComplementRank);
  streams_.positions->Clear();
  streams_.entryRanks->Reset(entryRank);
  return streams_.positions->Rewind();
}

// Walks the entries in ascending order and closes a document when an entry's first position falls
// in another one. If positions 10 and 14 lie in document 2 and position 30 in document 5, it
// writes document 2 with range 10 to 14, ranked from two entries, then document 5 with range 30 to
// 30, ranked from one. The results go to fresh streams because the old documents are still being
// read.
HRESULT PositionHitList::Load() {
  Streams made;
  HRESULT hr = NewDocumentStreams(&made);
  if (FAILED(hr)) return hr;
  PositionCursor entries;
  if (FAILED(hr = entries.Init(streams_.positions.get(), streams_.entryRanks.get()))) return hr;
  // The documents held before: their rank words' evidence carries over.
  ULONG held = streams_.documents->NextPosting();
  RankRecord heldRecord;
  if (held != kPostingEnd && FAILED(hr = streams_.records->Read(&heldRecord))) return hr;
  DocumentRankAccumulator& accumulator = rank_->document;
  while (entries.Has()) {
    ULONG document = 0;
    ULONG itemLocator = 0;
    if (FAILED(hr = table_->Read(entries.First(), &document, &itemLocator))) return hr;
    // Both sequences ascend, so the held side only moves forward. A record is read with each
    // posting to keep the two streams in step.
    while (held != kPostingEnd && held < document) {
      held = streams_.documents->NextPosting();
      if (held != kPostingEnd && FAILED(hr = streams_.records->Read(&heldRecord))) return hr;
    }
    // The accumulator lives in the shared rank settings and must start afresh for each document. A
    // document that was not held before brings no evidence, so its base is 0.
    accumulator = DocumentRankAccumulator{0, 0, held == document ? heldRecord.rank : 0};
    RankRecord record{0, itemLocator, entries.First(), entries.Last()};
    ULONG entryDocument = document;
    while (entryDocument == document) {
      ++accumulator.count;
      // The first entry is taken whatever its score; after that only a strictly higher score wins,
      // so the earliest of equals stays best.
      if (accumulator.count == 1 ||
          (entries.rank & kRankScoreMask) > (accumulator.best & kRankScoreMask)) {
        accumulator.best = entries.rank;
      }
      record.lastPosition = entries.Last();
      if (FAILED(hr = entries.Advance())) return hr;
      if (!entries.Has()) break;
      ULONG ignored = 0;
      // An entry of the next document ends the loop unconsumed; the outer loop looks the same
      // position up again to get its item locator.
      if (FAILED(hr = table_->Read(entries.First(), &entryDocument, &ignored))) return hr;
    }
    record.rank = DocumentRank(accumulator);
    DocumentEntry written;
    written.SetValue(document);
    if (FAILED(hr = made.documents->WriteEntry(written))) return hr;
    if (FAILED(hr = made.records->Write(record))) return hr;
  }
  if (FAILED(hr = AdoptDocumentStreams(&made))) return hr;
  // The cursor has read the positions and entry ranks to their end. The list keeps them, so both
  // go back to the start for the operation that follows.
  if (FAILED(hr = streams_.positions->Rewind())) return hr;
  streams_.entryRanks->Rewind();
  loaded_ = true;
  return S_OK;
}
