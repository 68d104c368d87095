// A temporary stream: bytes written once from the start, then read from the start, over the
// pages of a sparse array, so that a list of any length grows without being copied. Nothing
// reaches the disk.
//
// The stream keeps a window on the page that holds its position, so that a byte costs a
// compare and a copy until the position leaves that page.
#pragma once

#include <cstring>

#include "common/sparse_array.h"
#include "platform/types.h"
#include "retrieval_results.h"

inline constexpr ULONG kTempStreamPageSize = 8192;

class TempStream {
 public:
  TempStream() = default;
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;

  // Sets the page size, once: a power of two from 2^4 to 2^28.
  HRESULT Open(ULONG pageSize);

  HRESULT WriteByte(BYTE byte) {
    if (reading_) return TEMP_E_WRONG_MODE;
    if (position_ - windowFirst_ >= windowSize_) {
      const HRESULT hr = MoveWindow();
      if (FAILED(hr)) return hr;
    }
    window_[position_ - windowFirst_] = byte;
    ++position_;
    return S_OK;
  }
  // Most writes are a few bytes that fit in the page in the window, and take a single copy;
  // one that would reach the page's end takes the long way, which also checks for a full stream.
  HRESULT Write(const BYTE* bytes, ULONG count, ULONG* written) {
    const ULONG offset = position_ - windowFirst_;
    if (reading_ || bytes == nullptr || offset >= windowSize_ || count >= windowSize_ - offset) {
      return WriteAcrossPages(bytes, count, written);
    }
    std::memcpy(window_ + offset, bytes, count);
    position_ += count;
    *written = count;
    return S_OK;
  }

  // Writing: switches to reading with the length fixed at the position, and returns that
  // length. Reading: returns 0. Either way the position returns to 0.
  ULONG Rewind();

  // TEMP_S_END_OF_DATA at or past the length.
  HRESULT ReadByte(BYTE* byte) {
    if (!reading_) return TEMP_E_WRONG_MODE;
    if (position_ >= length_) return TEMP_S_END_OF_DATA;
    if (position_ - windowFirst_ >= windowSize_) {
      const HRESULT hr = MoveWindow();
      if (FAILED(hr)) return hr;
    }
    *byte = window_[position_ - windowFirst_];
    ++position_;
    return S_OK;
  }
  // Clipped to the length; TEMP_S_END_OF_DATA when the length is reached before `count`
  // bytes, with the bytes delivered in `*read`.
  HRESULT Read(BYTE* buffer, ULONG count, ULONG* read) {
    const ULONG offset = position_ - windowFirst_;
    if (!reading_ || buffer == nullptr || position_ >= length_ || count > length_ - position_ ||
        offset >= windowSize_ || count > windowSize_ - offset) {
      return ReadAcrossPages(buffer, count, read);
    }
    std::memcpy(buffer, window_ + offset, count);
    position_ += count;
    *read = count;
    return S_OK;
  }

  // Empty and writing again; the pages stay for the next use.
  void Clear();

  bool Reading() const { return reading_; }
  ULONG Position() const { return position_; }
  ULONG Length() const { return reading_ ? length_ : position_; }

 private:
  // Write and Read where the bytes do not all lie in the window, and every error case.
  HRESULT WriteAcrossPages(const BYTE* bytes, ULONG count, ULONG* written);
  HRESULT ReadAcrossPages(BYTE* buffer, ULONG count, ULONG* read);
  // Points the window at the page holding the position, making the page if it is missing.
  HRESULT MoveWindow();

  SparseArray pages_;
  ULONG position_ = 0;
  ULONG length_ = 0;
  bool reading_ = false;
  BYTE* window_ = nullptr;
  ULONG windowFirst_ = 0;
  ULONG windowSize_ = 0;  // 0 while no page is in the window
};
