// What a proximity algorithm works with: both operands' entries, the result's streams, the
// distance, and whether pairs must lie in one document (distances at or above the index's
// proximity threshold).
#pragma once

#include "doc_table.h"
#include "position_cursor.h"
#include "position_rank.h"

struct ProximityPass {
  PositionCursor* first;   // this list's entries
  PositionCursor* second;  // the other's
  PositionPostingStream* outPositions;
  RankValueStream* outRanks;
  DocTable* table;
  ULONG distance;
  bool bounded;
  ULONG* span;  // the operation's span accumulator

  // Whether a document boundary separates two first positions (only when bounded).
  HRESULT Crosses(ULONG a, ULONG b, bool* crosses) const {
    *crosses = false;
    if (!bounded) return S_OK;
    const HRESULT hr = table->CrossesBoundary(a, b);
    *crosses = hr == S_FALSE;
    return FAILED(hr) ? hr : S_OK;
  }
  // The span as one entry of the result.
  HRESULT WriteSpan(PositionEntry* entry) const {
    const HRESULT hr = outPositions->WriteEntry(entry);
    return FAILED(hr) ? hr : outRanks->Write(FinishSpan(*span));
  }
};

inline LONG SignedGap(ULONG from, ULONG to) {
  return static_cast<LONG>(static_cast<long long>(to) - static_cast<long long>(from));
}

HRESULT RunEitherOrder(const ProximityPass& pass);
HRESULT RunInOrder(const ProximityPass& pass);
