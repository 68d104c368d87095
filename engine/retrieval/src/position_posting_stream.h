// A posting stream of position entries: a single position stands alone, a group stands
// between the group-start and group-end markers.
#pragma once

#include "position_entry.h"
#include "posting_stream.h"

class PositionPostingStream : public PostingStream {
 public:
  // S_OK, RETR_S_END after the last entry, or RETR_E_OPEN_GROUP when the list ends inside a
  // group. The entry's positions are appended to: clear it first for this entry's alone.
  HRESULT ReadEntry(PositionEntry* entry);
  HRESULT WriteEntry(PositionEntry* entry);
  // WriteEntry of an entry with these positions (ascending, each once).
  HRESULT WritePositions(const ULONG* positions, ULONG count);
};
