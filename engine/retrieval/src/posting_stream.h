// A posting stream: a list of strictly rising numbers held in a temporary stream in the byte
// code of the index's posting lists. Lists copied from an index are decoded as they stand,
// merge codes included; lists the retriever makes are written by its own encoder, which uses
// only deltas, runs and the two group markers:
//
//   00-3F            delta of the low 6 bits
//   40-5F / 9x yy    run of (b & 1F) / of 12 bits: current + 1, current + 2, ...
//   60-7F / Ax yy    5-bit / 12-bit bitmap of current + 1 ..., most significant bit first
//   Cn b1 .. bn      bitmap of n bytes
//   8x yy            delta of 12 bits;  Dx yy yy, Ex yy yy yy, Fx yy yy yy yy: 20, 28, 32 bits
//   B0-B7            step back by (b & 7) + 1, no number
//   B8 / B9          group start / group end, delivered as 0xFFFFFFFF / 0xFFFFFFFE
//   BA               jump: the number decoded next only moves the current value
//   BB-BF            end of the list
//
// Every code counts from the current value, also after a step back or a jump: a merged list
// continues there with the second list's codes, runs included.
//
// In complement mode the stream delivers the numbers from 1 to its upper bound that the list
// does not hold.
#pragma once

#include <array>

#include "common/buffered_stream.h"
#include "platform/types.h"
#include "posting_section.h"
#include "temp_stream.h"

// Values that NextPosting answers besides the numbers of the list.
inline constexpr ULONG kPostingEnd = 0;
inline constexpr ULONG kGroupStartMarker = 0xFFFFFFFF;
inline constexpr ULONG kGroupEndMarker = 0xFFFFFFFE;

// The most numbers the encoder collects into one run.
inline constexpr ULONG kMaxCollectedRun = 4095;
inline constexpr ULONG kMaxDecodedBitmapBytes = 15;

class PostingStream {
 public:
  PostingStream() = default;
  PostingStream(const PostingStream&) = delete;
  PostingStream& operator=(const PostingStream&) = delete;

  // Opens the temporary stream (once) and starts an empty list.
  HRESULT Open(ULONG upperBound);
  HRESULT OpenForKind(const PostingSection& section) { return Open(ComplementBound(section)); }
  // Open, then the `length` bytes at `offset` within the postings section of `index`; the
  // stream is left for reading. A list cut short by the end of the index is an error.
  HRESULT CopyFromIndex(const PostingSection& section, ULONG upperBound, BufferedStream* index,
                        ULONG offset, ULONG length);
  HRESULT OpenForKindFromIndex(const PostingSection& section, BufferedStream* index, ULONG offset,
                               ULONG length) {
    return CopyFromIndex(section, ComplementBound(section), index, offset, length);
  }

  // The next number, a group marker, or kPostingEnd.
  ULONG NextPosting() { return complement_ ? NextComplementPosting() : DecodePostingValue(); }

  // Appends `value` when it rises above the last one written.
  HRESULT EncodePosting(ULONG value);
  HRESULT EncodePostingMarker(ULONG marker);
  HRESULT FlushPostingRun();

  // Ends writing (a collected run is written out) and restarts the enumeration.
  HRESULT Rewind();
  // Empty and writing; both flags and the entry count are cleared, the upper bound is kept.
  void Clear();
  void Complement() { complement_ = !complement_; }
  bool Complemented() const { return complement_; }
  ULONG DecodedCount() const { return decoded_; }
  // The code bytes themselves.
  TempStream& Bytes() { return stream_; }

 protected:
  bool written_ = false;      // a single value was written
  ULONG entriesWritten_ = 0;  // by the document list's WriteEntry

 private:
  ULONG DecodePostingValue();
  ULONG NextComplementPosting();
  // Reads one code: a number (into current), a marker, a move with no number, or the end.
  enum class CodeResult { kNumber, kMarker, kMoved, kJump, kEnd };
  CodeResult ReadCode(ULONG* value);
  CodeResult StartBitmap(ULONG base, ULONG bitCount, ULONG* value);
  bool NextBitmapPosting(ULONG* value);
  void ClearBitmap();
  void ResetDecoding();
  bool ReadCodeBytes(BYTE* bytes, ULONG count);
  HRESULT WriteCode(ULONG code, ULONG length);

  bool complement_ = false;
  bool streamOpen_ = false;
  bool exhausted_ = false;  // the list ended; later reads answer the end too
  TempStream stream_;
  LONG pendingRun_ = 0;  // numbers owed by a run (decoding) or collected (encoding)
  ULONG current_ = 0;    // the value codes count from
  ULONG lastDelivered_ = 0;
  ULONG complementCursor_ = 0;
  ULONG nextListValue_ = 0;  // complement mode: the next number the list holds
  bool complementStarted_ = false;
  ULONG upperBound_ = 0;
  ULONG decoded_ = 0;
  ULONG bitmapBits_ = 0;
  ULONG bitmapIndex_ = 0;
  ULONG bitmapEnd_ = 0;
  ULONG bitmapBase_ = 0;
  std::array<BYTE, kMaxDecodedBitmapBytes> bitmap_{};
};
