// AndWithin: entries of the two operands within a distance of each other, in either order.
// Two entries match when the one that begins after the other ends does so at most `distance`
// positions later (overlapping entries always match). A span starts at a matching pair and
// takes every further entry of either side that matches the span's latest entry of the other
// side; it is written as one entry, and entries that match nothing are dropped.
#include "proximity_pass.h"

namespace {

struct Side {
  PositionCursor* cursor;
  bool second;  // the other operand's side: its ranks go in the second slot
};

// Whether `later` lies within distance after `earlier` ends (negative when they overlap).
bool Within(ULONG distance, const PositionCursor& earlier, const PositionCursor& later) {
  return SignedGap(earlier.Last(), later.First()) <= static_cast<long long>(distance);
}

HRESULT PairMatches(const ProximityPass& pass, bool* matches) {
  const PositionCursor& s = *pass.first;
  const PositionCursor& t = *pass.second;
  const bool sEndsFirst = s.Last() <= t.Last();
  *matches = sEndsFirst ? Within(pass.distance, s, t) : Within(pass.distance, t, s);
  if (!*matches) return S_OK;
  bool crosses = false;
  const HRESULT hr = pass.Crosses(s.First(), t.First(), &crosses);
  *matches = !crosses;
  return hr;
}

// Merges the side's current entry into the span, ranked with its gap, and reads the next one.
HRESULT AddEntry(const ProximityPass& pass, Side side, LONG gap, PositionEntry* span,
                 PositionEntry* latest) {
  PositionCursor& cursor = *side.cursor;
  AddToSpan(pass.span, side.second ? 0 : cursor.rank, side.second ? cursor.rank : 0, gap,
            OperandOrder::kEither);
  latest->SetFirst(cursor.First());
  latest->SetLast(cursor.Last());
  const HRESULT hr = span->MergeFrom(&cursor.entry);
  return FAILED(hr) ? hr : cursor.Advance();
}

// Whether the side's next entry joins the span: it matches the latest entry of the other side.
HRESULT Joins(const ProximityPass& pass, const PositionCursor& head, const PositionEntry& other,
              bool* joins) {
  *joins = head.Has() &&
           SignedGap(other.GetLast(), head.First()) <= static_cast<long long>(pass.distance);
  if (!*joins) return S_OK;
  bool crosses = false;
  const HRESULT hr = pass.Crosses(other.GetFirst(), head.First(), &crosses);
  *joins = !crosses;
  return hr;
}

HRESULT GrowAndWriteSpan(const ProximityPass& pass, PositionEntry* span) {
  PositionCursor& s = *pass.first;
  PositionCursor& t = *pass.second;
  const bool sEarlier = s.First() <= t.First();
  const Side earlier{sEarlier ? &s : &t, !sEarlier};
  const Side later{sEarlier ? &t : &s, sEarlier};
  // The latest entry taken from each side: [0] this list's, [1] the other's.
  PositionEntry latest[2];
  const LONG gap = SignedGap(earlier.cursor->Last(), later.cursor->First());
  ResetSpan(pass.span);
  span->Clear();
  HRESULT hr = AddEntry(pass, earlier, gap, span, &latest[earlier.second]);
  if (SUCCEEDED(hr)) hr = AddEntry(pass, later, gap, span, &latest[later.second]);
  while (SUCCEEDED(hr)) {
    bool sJoins = false;
    bool tJoins = false;
    if (FAILED(hr = Joins(pass, s, latest[1], &sJoins))) return hr;
    if (FAILED(hr = Joins(pass, t, latest[0], &tJoins))) return hr;
    if (!sJoins && !tJoins) break;
    const bool takeS = sJoins && (!tJoins || s.First() <= t.First());
    const Side side{takeS ? &s : &t, !takeS};
    const PositionEntry& other = latest[takeS ? 1 : 0];
    hr = AddEntry(pass, side, SignedGap(other.GetLast(), side.cursor->First()), span,
                  &latest[side.second]);
  }
  return FAILED(hr) ? hr : pass.WriteSpan(span);
}

}  // namespace

HRESULT RunEitherOrder(const ProximityPass& pass) {
  PositionEntry span;
  HRESULT hr = span.Init();
  PositionCursor& s = *pass.first;
  PositionCursor& t = *pass.second;
  while (SUCCEEDED(hr) && s.Has() && t.Has()) {
    bool matches = false;
    if (FAILED(hr = PairMatches(pass, &matches))) return hr;
    if (matches) {
      hr = GrowAndWriteSpan(pass, &span);
    } else {
      hr = s.First() <= t.First() ? s.Advance() : t.Advance();
    }
  }
  return hr;
}
