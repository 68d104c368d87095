// Decodes whole posting lists into arrays of numbers, many at a time, for readers that want
// the postings rather than the codes. PostingListCursor works over bytes in memory and stops
// before a code that is not yet complete, so the bytes can come block by block;
// PostingListReader feeds it from an index stream in blocks of kPostingReadBlock bytes.
//
// The cursor delivers only postings: the delta after a jump and a step-back move the current
// value without delivering it. A list that cannot stand in an index (a code never written, an
// empty run or bitmap, a number past 32 bits, a step below 0, anything but a delta or a jump
// after a jump, or a posting not above the one before) stops the cursor as damaged.
#pragma once

#include <array>
#include <cstdint>

#include "common/buffered_stream.h"
#include "common/posting_codes.h"
#include "platform/types.h"

// A posting list that cannot stand in an index.
inline constexpr HRESULT POSTING_E_DAMAGED = MakeResult(0x8004F061);

inline constexpr ULONG kPostingReadBlock = 4096;

class PostingListCursor {
 public:
  // Decodes from bytes[*position] up to `size`, into at most `capacity` numbers of `out`;
  // advances the position past every code used up and returns the numbers delivered. Fewer
  // than `capacity` means the bytes ran out (or the list is damaged).
  ULONG Decode(const BYTE* bytes, ULONG size, ULONG* position, ULONG* out, ULONG capacity);

  bool Damaged() const { return damaged_; }
  // The decoder's current value.
  ULONG Current() const { return current_; }
  // Numbers still owed by the code taken last.
  bool HasPending() const { return runLeft_ > 0 || bitmapBits_ > 0; }

 private:
  bool TakeCode(const BYTE* code, ULONG length);
  bool TakeDelta(std::uint64_t delta);
  bool TakeRun(ULONG count);
  bool TakeBitmap(const BYTE* bytes, ULONG byteCount, ULONG bits);
  bool TakeMarker(BYTE control);
  ULONG PayRun(ULONG* out, ULONG capacity);
  ULONG PayBitmap(ULONG* out, ULONG capacity);
  bool Deliverable(ULONG first);

  ULONG current_ = 0;
  ULONG lastPosting_ = 0;
  ULONG runLeft_ = 0;
  ULONG bitmapBits_ = 0;
  ULONG bitmapIndex_ = 0;
  ULONG bitmapBase_ = 0;
  // Bit k (1-based) is bit 63 - (k - 1) % 64 of word (k - 1) / 64.
  std::array<std::uint64_t, 2> bitmap_{};
  bool jumpPending_ = false;
  bool damaged_ = false;
};

// Reads a posting list of `length` bytes from an index stream that stands at its start.
class PostingListReader {
 public:
  PostingListReader(BufferedStream* stream, ULONG length) : stream_(stream), left_(length) {}

  // Up to `capacity` postings into `out`, with their number in `*count`; a count of 0 is the
  // end of the list. POSTING_E_DAMAGED for a list that cannot stand or whose last code is cut
  // short; stream failures are returned unchanged.
  HRESULT Next(ULONG* out, ULONG capacity, ULONG* count);

 private:
  HRESULT Refill();

  BufferedStream* stream_;
  ULONG left_;  // bytes of the list not yet read from the stream
  ULONG position_ = 0;
  ULONG size_ = 0;
  std::array<BYTE, kPostingReadBlock> block_{};
  PostingListCursor cursor_;
};
