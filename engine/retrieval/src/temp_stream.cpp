/*
 * Does the work that the inline methods leave over: copying across page borders, moving the window
 * and switching between writing and reading. One position serves both directions, so bytes are
 * written, rewound and then read, and Clear starts the next round.
 */
#include "temp_stream.h"

#include <algorithm>
#include <cstring>

HRESULT TempStream::Open(ULONG pageSize) {
  return SparseArrayInit(&pages_, pageSize);
}

// Masking needs a power-of-two page size: with 8192, position 10000 gives page start 8192 and
// offset 1808.
HRESULT TempStream::MoveWindow() {
  const ULONG pageSize = pages_.accessPageSize;
  if (pageSize == 0) return SPARSE_E_NOT_INITIALISED;
  const ULONG first = position_ & ~(pageSize - 1);
  BYTE* page = nullptr;
  const HRESULT hr = SparseArrayBytePtr(&pages_, first, &page);
  if (FAILED(hr)) return hr;
  window_ = page;
  windowFirst_ = first;
  windowSize_ = pageSize;
  return S_OK;
}

HRESULT TempStream::WriteAcrossPages(const BYTE* bytes, ULONG count, ULONG* written) {
  *written = 0;
  if (reading_) return TEMP_E_WRONG_MODE;
  if (count > 0 && bytes == nullptr) return TEMP_E_NULL_BUFFER;
  // Subtracting keeps the test from overflowing: at position 0xFFFFFFF0 at most 15 more bytes are
  // accepted.
  if (count > 0xFFFFFFFFu - position_) return TEMP_E_FULL;
  while (*written < count) {
    if (position_ - windowFirst_ >= windowSize_) {
      const HRESULT hr = MoveWindow();
      if (FAILED(hr)) return hr;
    }
    const ULONG offset = position_ - windowFirst_;
    const ULONG piece = std::min(count - *written, windowSize_ - offset);
    std::memcpy(window_ + offset, bytes + *written, piece);
    position_ += piece;
    *written += piece;
  }
  return S_OK;
}

ULONG TempStream::Rewind() {
  ULONG length = 0;
  // A repeated Rewind keeps length_, so the same bytes can be read again.
  if (!reading_) {
    reading_ = true;
    length_ = position_;
    length = length_;
  }
  position_ = 0;
  return length;
}

HRESULT TempStream::ReadAcrossPages(BYTE* buffer, ULONG count, ULONG* read) {
  *read = 0;
  if (!reading_) return TEMP_E_WRONG_MODE;
  if (count > 0 && buffer == nullptr) return TEMP_E_NULL_BUFFER;
  if (position_ >= length_) return TEMP_S_END_OF_DATA;
  // With length 100 and position 90, a request for 20 delivers 10 and ends with
  // TEMP_S_END_OF_DATA.
  const ULONG wanted = std::min(count, length_ - position_);
  while (*read < wanted) {
    // The difference is unsigned, so a position before the window, as after Rewind, wraps to a
    // large value and also moves the window.
    if (position_ - windowFirst_ >= windowSize_) {
      const HRESULT hr = MoveWindow();
      if (FAILED(hr)) return hr;
    }
    const ULONG offset = position_ - windowFirst_;
    const ULONG piece = std::min(wanted - *read, windowSize_ - offset);
    std::memcpy(buffer + *read, window_ + offset, piece);
    position_ += piece;
    *read += piece;
  }
  return wanted < count ? TEMP_S_END_OF_DATA : S_OK;
}

void TempStream::Clear() {
  position_ = 0;
  length_ = 0;
  reading_ = false;
}
