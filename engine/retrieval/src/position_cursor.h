// One operand's place in a pass over a position list: its current entry with the entry's rank.
#pragma once

#include "position_posting_stream.h"
#include "rank_streams.h"

struct PositionCursor {
  PositionPostingStream* positions = nullptr;
  RankValueStream* ranks = nullptr;
  PositionEntry entry;
  ULONG rank = 0;
  bool ended = false;

  HRESULT Init(PositionPostingStream* p, RankValueStream* r) {
    positions = p;
    ranks = r;
    const HRESULT hr = entry.Init();
    return FAILED(hr) ? hr : Advance();
  }
  HRESULT Advance() {
    entry.Clear();
    HRESULT hr = positions->ReadEntry(&entry);
    if (FAILED(hr)) return hr;
    if (hr == RETR_S_END) {
      ended = true;
      return S_OK;
    }
    hr = ranks->Read(&rank);
    return FAILED(hr) ? hr : S_OK;
  }
  bool Has() const { return !ended; }
  ULONG First() const { return entry.GetFirst(); }
  ULONG Last() const { return entry.GetLast(); }
};
