#include "position_posting_stream.h"

HRESULT PositionPostingStream::ReadEntry(PositionEntry* entry) {
  // A group without positions is no entry: the next one is read.
  for (;;) {
    ULONG value = NextPosting();
    if (value == kPostingEnd) return RETR_S_END;
    if (value == kGroupEndMarker) continue;
    if (value != kGroupStartMarker) {
      entry->SetFirst(value);
      entry->SetLast(value);
      return entry->AddPosition(value);
    }
    bool empty = true;
    while ((value = NextPosting()) != kGroupEndMarker) {
      if (value == kPostingEnd) return RETR_E_OPEN_GROUP;
      if (value == kGroupStartMarker) continue;
      if (empty) entry->SetFirst(value);
      empty = false;
      entry->SetLast(value);
      const HRESULT hr = entry->AddPosition(value);
      if (FAILED(hr)) return hr;
    }
    if (!empty) return S_OK;
  }
}

HRESULT PositionPostingStream::WriteEntry(PositionEntry* entry) {
  if (entry->GetFirst() == entry->GetLast()) {
    written_ = true;
    return EncodePosting(entry->GetFirst());
  }
  entry->Positions()->Rewind();
  HRESULT hr = EncodePostingMarker(kGroupStartMarker);
  if (FAILED(hr)) return hr;
  ULONG position = 0;
  while ((hr = entry->NextPosition(&position)) == S_OK) {
    hr = EncodePosting(position);
    if (FAILED(hr)) return hr;
  }
  if (FAILED(hr)) return hr;
  return EncodePostingMarker(kGroupEndMarker);
}

HRESULT PositionPostingStream::WritePositions(const ULONG* positions, ULONG count) {
  if (count == 1) {
    written_ = true;
    return EncodePosting(positions[0]);
  }
  HRESULT hr = EncodePostingMarker(kGroupStartMarker);
  for (ULONG i = 0; i < count && SUCCEEDED(hr); ++i) hr = EncodePosting(positions[i]);
  if (FAILED(hr)) return hr;
  return EncodePostingMarker(kGroupEndMarker);
}
