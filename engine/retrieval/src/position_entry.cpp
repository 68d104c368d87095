/*
 * Keeps the positions of one list element as little-endian 32-bit values in a temporary stream of
 * its own, beside the first and last position held as plain numbers. Adding a position touches
 * only the stream; the caller sets first and last. A first of 0 marks an entry without positions,
 * and copying and merging both decide by it. Init must come first, since the methods that work on
 * the positions use the stream unchecked.
 */
#include "position_entry.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "common/index_byte_order.h"

namespace {

constexpr ULONG kPositionBytes = 4;

HRESULT NewPositionStream(std::unique_ptr<TempStream>* out) {
  std::unique_ptr<TempStream> stream(new (std::nothrow) TempStream);
  if (!stream) return RETR_E_OUT_OF_MEMORY;
  const HRESULT hr = stream->Open(kTempStreamPageSize);
  if (FAILED(hr)) return hr;
  *out = std::move(stream);
  return S_OK;
}

HRESULT WritePosition(TempStream* stream, ULONG position) {
  std::array<BYTE, kPositionBytes> bytes{};
  StoreLe32(bytes.data(), position);
  ULONG written = 0;
  return stream->Write(bytes.data(), kPositionBytes, &written);
}

HRESULT ReadPosition(TempStream* stream, ULONG* position) {
  std::array<BYTE, kPositionBytes> bytes{};
  ULONG read = 0;
  const HRESULT hr = stream->Read(bytes.data(), kPositionBytes, &read);
  if (FAILED(hr)) return hr;
  if (read < kPositionBytes) return RETR_S_END;
  *position = LoadLe32(bytes.data());
  return S_OK;
}

}  // namespace

HRESULT PositionEntry::Init() {
  first_ = 0;
  last_ = 0;
  return NewPositionStream(&positions_);
}

void PositionEntry::Clear() {
  first_ = 0;
  last_ = 0;
  positions_->Clear();
}

HRESULT PositionEntry::AddPosition(ULONG position) {
  return WritePosition(positions_.get(), position);
}

HRESULT PositionEntry::NextPosition(ULONG* position) {
  return ReadPosition(positions_.get(), position);
}

HRESULT PositionEntry::CopyFrom(PositionEntry* other) {
  if (first_ == 0) first_ = other->first_;
  last_ = other->last_;
  other->positions_->Rewind();
  ULONG position = 0;
  HRESULT hr = S_OK;
  while ((hr = other->NextPosition(&position)) == S_OK) {
    hr = AddPosition(position);
    if (FAILED(hr)) return hr;
  }
  return FAILED(hr) ? hr : S_OK;
}

HRESULT PositionEntry::MergeFrom(PositionEntry* other) {
  if (other->first_ == 0) return S_OK;
  if (first_ == 0) {
    // With nothing of its own, the entry takes the other's stream by exchange instead of copying
    // it; the other is left with this entry's former stream and a first of 0.
    std::swap(first_, other->first_);
    std::swap(last_, other->last_);
    std::swap(positions_, other->positions_);
    return S_OK;
  }
  std::unique_ptr<TempStream> merged;
  HRESULT hr = NewPositionStream(&merged);
  if (FAILED(hr)) return hr;
  positions_->Rewind();
  other->positions_->Rewind();
  ULONG own = 0;
  ULONG theirs = 0;
  HRESULT ownState = NextPosition(&own);
  HRESULT theirState = other->NextPosition(&theirs);
  while (ownState == S_OK || theirState == S_OK) {
    if (FAILED(ownState)) return ownState;
    if (FAILED(theirState)) return theirState;
    // Own positions 3, 7 and theirs 5, 7 give 3, 5, 7, 7: at the tie theirs goes first, then own.
    const bool takeTheirs = theirState == S_OK && (ownState != S_OK || theirs <= own);
    hr = WritePosition(merged.get(), takeTheirs ? theirs : own);
    if (FAILED(hr)) return hr;
    if (takeTheirs) {
      theirState = other->NextPosition(&theirs);
    } else {
      ownState = NextPosition(&own);
    }
  }
  // The loop also ends when one side has finished and the other fails, so both states are checked
  // again before the merged stream replaces the old one.
  if (FAILED(ownState)) return ownState;
  if (FAILED(theirState)) return theirState;
  first_ = std::min(first_, other->first_);
  last_ = std::max(last_, other->last_);
  positions_ = std::move(merged);
  return S_OK;
}
