// One element of a position list: a single position, or the positions of a group (a span, or
// entries merged into one), with the first and last of them.
#pragma once

#include <memory>

#include "platform/types.h"
#include "temp_stream.h"

class PositionEntry {
 public:
  // Makes and opens the entry's own stream of positions (u32 LE).
  HRESULT Init();

  ULONG GetFirst() const { return first_; }
  ULONG GetLast() const { return last_; }
  void SetFirst(ULONG position) { first_ = position; }
  void SetLast(ULONG position) { last_ = position; }
  void Clear();
  HRESULT AddPosition(ULONG position);

  // Takes the other's first when this entry has none, its last, and appends its positions.
  HRESULT CopyFrom(PositionEntry* other);
  // The sorted merge of both entries' positions (the other's first on equal values; both
  // kept); first and last widen to cover both.
  HRESULT MergeFrom(PositionEntry* other);

  // The positions from the start; the entry's stream is left for reading.
  TempStream* Positions() { return positions_.get(); }
  // S_OK with the next position, or RETR_S_END.
  HRESULT NextPosition(ULONG* position);

 private:
  ULONG first_ = 0;
  ULONG last_ = 0;
  std::unique_ptr<TempStream> positions_;
};
