/*
 * Carries a posting list through its life: opening the stream, filling it from an index, turning
 * it from writing to reading, and delivering its complement. Open leaves an empty list,
 * CopyFromIndex or the encoder fills it, and Rewind must come between writing and reading. Writing
 * and decoding share current_ and pendingRun_, so the turn resets both.
 */
#include "posting_stream.h"

#include <algorithm>
#include <array>

namespace {

constexpr ULONG kCopyBlock = 4096;

}  // namespace

HRESULT PostingStream::Open(ULONG upperBound) {
  if (!streamOpen_) {
    const HRESULT hr = stream_.Open(kTempStreamPageSize);
    if (FAILED(hr)) return hr;
    streamOpen_ = true;
  }
  Clear();
  upperBound_ = upperBound;
  return S_OK;
}

HRESULT PostingStream::CopyFromIndex(const PostingSection& section, ULONG upperBound,
                                     BufferedStream* index, ULONG offset, ULONG length) {
  HRESULT hr = Open(upperBound);
  if (FAILED(hr)) return hr;
  const ULONG start = section.postingsOffset + offset;
  // The unsigned sum wraps when it passes 32 bits; a result below offset shows that, and no seek
  // is made.
  if (start < offset) return BSTREAM_E_END_OF_DATA;
  hr = BufferedStreamSeek(index, static_cast<LONG>(start), STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) return hr;
  std::array<BYTE, kCopyBlock> block{};
  ULONG left = length;
  while (left > 0) {
    ULONG read = 0;
    hr = BufferedStreamRead(index, block.data(), std::min(left, kCopyBlock), &read);
    if (FAILED(hr)) return hr;
    if (read == 0) return BSTREAM_E_END_OF_DATA;
    ULONG written = 0;
    hr = stream_.Write(block.data(), read, &written);
    if (FAILED(hr)) return hr;
    left -= read;
  }
  return Rewind();
}

HRESULT PostingStream::Rewind() {
  // While writing, pendingRun_ counts collected numbers that are not in the stream yet; while
  // reading it is what a decoded run still owes, which must not be written.
  if (!stream_.Reading() && pendingRun_ > 0) {
    const HRESULT hr = FlushPostingRun();
    if (FAILED(hr)) return hr;
  }
  written_ = false;
  stream_.Rewind();
  ResetDecoding();
  return S_OK;
}

void PostingStream::ResetDecoding() {
  exhausted_ = false;
  current_ = 0;
  lastDelivered_ = 0;
  pendingRun_ = 0;
  complementCursor_ = 0;
  nextListValue_ = 0;
  complementStarted_ = false;
  decoded_ = 0;
  ClearBitmap();
}

void PostingStream::Clear() {
  stream_.Clear();
  written_ = false;
  entriesWritten_ = 0;
  complement_ = false;
  ResetDecoding();
}

ULONG PostingStream::NextComplementPosting() {
  if (!complementStarted_) {
    complementStarted_ = true;
    nextListValue_ = DecodePostingValue();
  }
  ULONG candidate = complementCursor_ + 1;
  if (candidate == 0) return kPostingEnd;
  // With an upper bound of 5 and a list of 1, 2, 4, the first call steps over 1 and 2 and answers
  // 3, the second answers 5, the third the end.
  while (nextListValue_ != kPostingEnd && candidate >= nextListValue_) {
    candidate = std::max(candidate, nextListValue_ + 1);
    nextListValue_ = DecodePostingValue();
  }
  if (candidate > upperBound_ || candidate == 0) {
    complementCursor_ = upperBound_;  // the values stepped over stay behind the cursor
    return kPostingEnd;
  }
  complementCursor_ = candidate;
  return candidate;
}
