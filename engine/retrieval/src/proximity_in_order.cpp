// OrderedWithin: entries of the second operand that begin after an entry of the first ends, at
// most `distance` positions later (both bounds included). An entry of the second operand that
// begins inside a first-operand entry matches neither it nor a later one, and is passed over.
// A span holds a first-operand entry and the second-operand entries it reaches; a second
// entry that the next first entry ends before is left to that nearer entry. When the next
// first entry overlaps a taken second entry, the span continues into it when it matches too.
#include "proximity_pass.h"

namespace {

// The first-operand side with a one-entry look-ahead.
class FirstSide {
 public:
  explicit FirstSide(PositionCursor* cursor) : cursor_(cursor) {}
  HRESULT Init() {
    HRESULT hr = current_.Init();
    if (SUCCEEDED(hr)) hr = Step();
    return hr;
  }
  // Moves the look-ahead into the current entry.
  HRESULT Step() {
    has_ = cursor_->Has();
    if (!has_) return S_OK;
    current_.Clear();
    HRESULT hr = current_.MergeFrom(&cursor_->entry);
    rank_ = cursor_->rank;
    return FAILED(hr) ? hr : cursor_->Advance();
  }
  bool Has() const { return has_; }
  PositionEntry& Current() { return current_; }
  ULONG Rank() const { return rank_; }
  const PositionCursor& Next() const { return *cursor_; }

 private:
  PositionCursor* cursor_;
  PositionEntry current_;
  ULONG rank_ = 0;
  bool has_ = false;
};

bool WithinRange(long long gap, ULONG distance) {
  return gap >= 0 && gap <= static_cast<long long>(distance);
}

}  // namespace

HRESULT RunInOrder(const ProximityPass& pass) {
  FirstSide p(pass.first);
  PositionCursor& q = *pass.second;
  PositionEntry span;
  HRESULT hr = span.Init();
  if (SUCCEEDED(hr)) hr = p.Init();
  bool open = false;
  bool continues = false;
  while (SUCCEEDED(hr) && p.Has() && q.Has()) {
    PositionEntry& current = p.Current();
    if (q.First() <= current.GetFirst()) {
      hr = q.Advance();
      continue;
    }
    long long gap = SignedGap(current.GetLast(), q.First());
    if (gap < 0) {
      hr = q.Advance();
      continue;
    }
    bool crosses = false;
    if (FAILED(hr = pass.Crosses(current.GetFirst(), q.First(), &crosses))) return hr;
    if (gap > static_cast<long long>(pass.distance) || crosses) {
      // The span continues only into the very next first entry, and only when that matches.
      continues = false;
      hr = p.Step();
      continue;
    }
    if (open && !continues) {
      if (FAILED(hr = pass.WriteSpan(&span))) return hr;
      open = false;
    }
    if (!open) {
      span.Clear();
      ResetSpan(pass.span);
    }
    open = true;
    continues = false;
    AddToSpan(pass.span, p.Rank(), 0, static_cast<LONG>(gap), OperandOrder::kOrdered);
    const ULONG pFirst = current.GetFirst();
    const ULONG pLast = current.GetLast();
    if (FAILED(hr = span.MergeFrom(&current))) return hr;
    const PositionCursor& next = p.Next();
    while (q.Has() && WithinRange(gap, pass.distance) && !crosses &&
           (!next.Has() || next.Last() >= q.First())) {
      if (next.Has() && next.Last() >= q.First() && q.Last() >= next.First()) continues = true;
      AddToSpan(pass.span, 0, q.rank, static_cast<LONG>(gap), OperandOrder::kOrdered);
      if (FAILED(hr = span.MergeFrom(&q.entry))) return hr;
      if (FAILED(hr = q.Advance())) return hr;
      if (!q.Has()) break;
      gap = SignedGap(pLast, q.First());
      if (FAILED(hr = pass.Crosses(pFirst, q.First(), &crosses))) return hr;
    }
    hr = p.Step();
  }
  if (SUCCEEDED(hr) && open) hr = pass.WriteSpan(&span);
  return hr;
}
