// AndWithin and OrderedWithin of position-level lists: the matching spans replace this list's
// positions, and the documents are derived from them again at the next use.
#include <new>

#include "position_hit_list.h"
#include "proximity_pass.h"

HRESULT PositionHitList::AndWithin(HitList* other, ULONG distance) {
  if (other->Kind() != Kind()) return RETR_E_KIND_MISMATCH;
  return Proximity(static_cast<PositionHitList*>(other), distance, ProximityKind::kEitherOrder);
}

HRESULT PositionHitList::OrderedWithin(HitList* other, ULONG distance) {
  if (other->Kind() != Kind()) return RETR_E_KIND_MISMATCH;
  return Proximity(static_cast<PositionHitList*>(other), distance, ProximityKind::kInOrder);
}

HRESULT PositionHitList::Proximity(PositionHitList* other, ULONG distance, ProximityKind kind) {
  // A complement has no positions to stand near; its documents are honoured as in And.
  if (complemented_ || other->complemented_) return And(other);
  Streams made;
  HRESULT hr = NewPositionStreams(&made);
  if (FAILED(hr)) return hr;
  PositionCursor first;
  PositionCursor second;
  if (FAILED(hr = first.Init(streams_.positions.get(), streams_.entryRanks.get()))) return hr;
  if (FAILED(hr = second.Init(other->streams_.positions.get(), other->streams_.entryRanks.get()))) {
    return hr;
  }
  const bool bounded = distance >= section_.proximityThreshold;
  ULONG* span =
      kind == ProximityKind::kEitherOrder ? &rank_->andWithinSpan : &rank_->orderedWithinSpan;
  const ProximityPass pass{
      &first,  &second, made.positions.get(), made.entryRanks.get(), table_, distance,
      bounded, span};
  hr = kind == ProximityKind::kEitherOrder ? RunEitherOrder(pass) : RunInOrder(pass);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = made.positions->Rewind())) return hr;
  made.entryRanks->Rewind();
  // The documents held so far stay, rewound, for Load to carry their evidence over.
  if (loaded_) {
    if (FAILED(hr = streams_.documents->Rewind())) return hr;
    streams_.records->Rewind();
  }
  streams_.positions = std::move(made.positions);
  streams_.entryRanks = std::move(made.entryRanks);
  loaded_ = false;
  return S_OK;
}
