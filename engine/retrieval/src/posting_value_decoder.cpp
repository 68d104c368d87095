// The decoder of posting streams: pays out what a run or bitmap still owes, then reads codes
// until one delivers a number or a marker. A damaged list never fails: it ends early, at a
// code that cannot stand, at a value beyond 32 bits or at one that does not rise.
#include <cstdint>

#include "common/posting_codes.h"
#include "posting_stream.h"

namespace {

constexpr BYTE kGroupStartCode = POSTING_GROUP_START;
constexpr BYTE kGroupEndCode = POSTING_GROUP_END;
constexpr BYTE kJumpCode = POSTING_JUMP;
constexpr ULONG kBitmap5Bits = 5;
constexpr ULONG kBitmap12Bits = 12;
constexpr ULONG kBitsPerByte = 8;
constexpr ULONG kMaxDeltaBytes = 4;

}  // namespace

bool PostingStream::ReadCodeBytes(BYTE* bytes, ULONG count) {
  for (ULONG k = 0; k < count; ++k) {
    if (stream_.ReadByte(&bytes[k]) != S_OK) return false;
  }
  return true;
}

void PostingStream::ClearBitmap() {
  bitmapBits_ = 0;
  bitmapIndex_ = 0;
  bitmapEnd_ = 0;
  bitmapBase_ = 0;
}

// Resumes after the last bit delivered. Bits count from 1, so bit n stands for bitmapBase_ + n;
// the base is kept apart because current_ moves with each number delivered.
bool PostingStream::NextBitmapPosting(ULONG* value) {
  for (ULONG bit = bitmapIndex_ + 1; bit <= bitmapBits_; ++bit) {
    const BYTE byte = bitmap_[(bit - 1) / kBitsPerByte];
    if (byte == 0) {
      // Lands on the last bit of this byte, and the loop's increment moves on to the next byte:
      // bit 1 becomes 8, then 9.
      bit = ((bit - 1) / kBitsPerByte + 1) * kBitsPerByte;  // the rest of the byte is empty
      continue;
    }
    if ((byte & (0x80 >> ((bit - 1) % kBitsPerByte))) != 0) {
      bitmapIndex_ = bit;
      *value = bitmapBase_ + bit;
      return true;
    }
  }
  bitmapIndex_ = bitmapBits_;
  return false;
}

PostingStream::CodeResult PostingStream::StartBitmap(ULONG base, ULONG bitCount, ULONG* value) {
  // The full width must fit in 32 bits even when its last bits are clear, since current_ moves to
  // bitmapEnd_ afterwards.
  if (static_cast<std::uint64_t>(base) + bitCount > 0xFFFFFFFFu) return CodeResult::kEnd;
  bitmapBase_ = base;
  bitmapBits_ = bitCount;
  bitmapIndex_ = 0;
  bitmapEnd_ = base + bitCount;
  if (!NextBitmapPosting(value)) return CodeResult::kEnd;  // a bitmap without a set bit
  return CodeResult::kNumber;
}

PostingStream::CodeResult PostingStream::ReadCode(ULONG* value) {
  BYTE code = 0;
  if (stream_.ReadByte(&code) != S_OK) return CodeResult::kEnd;
  const ULONG base = current_;
  const ULONG low = code & kPostingLowNibble;
  std::array<BYTE, kMaxDeltaBytes> bytes;  // the bytes after the control byte, up to 4
  std::uint64_t delta = 0;
  switch (code >> 4) {
    case 0x0:
    case 0x1:
    case 0x2:
    case 0x3:
      delta = code;
      break;
    case 0x4:
    case 0x5: {
      const ULONG count = code & kPostingRun5Bits;
      if (count == 0) return CodeResult::kEnd;
      // The run's first number is answered by this call, so one less is owed: 43 at 10 answers 11
      // and leaves 2, for 12 and 13.
      pendingRun_ = static_cast<LONG>(count) - 1;
      delta = 1;
      break;
    }
    case 0x6:
    case 0x7:
      bitmap_ = {};
      // Moves the five bits to the top of the byte, where NextBitmapPosting starts. 74 at 10
      // becomes A0, bits 1 and 3: it delivers 11 and 13, and later codes count from 15.
      bitmap_[0] = static_cast<BYTE>(code << 3);
      return StartBitmap(base, kBitmap5Bits, value);
    case 0x8:
      if (!ReadCodeBytes(bytes.data(), 1)) return CodeResult::kEnd;
      delta = (low << 8) | bytes[0];
      break;
    case 0x9: {
      if (!ReadCodeBytes(bytes.data(), 1)) return CodeResult::kEnd;
      const ULONG count = (low << 8) | bytes[0];
      if (count == 0) return CodeResult::kEnd;
      pendingRun_ = static_cast<LONG>(count) - 1;
      delta = 1;
      break;
    }
    case 0xA:
      if (!ReadCodeBytes(bytes.data(), 1)) return CodeResult::kEnd;
      bitmap_ = {};
      // The 12 bits fill the first byte and the upper half of the second: A8 01 becomes 80 10,
      // bits 1 and 12.
      bitmap_[0] = static_cast<BYTE>((low << 4) | (bytes[0] >> 4));
      bitmap_[1] = static_cast<BYTE>(bytes[0] << 4);
      return StartBitmap(base, kBitmap12Bits, value);
    case 0xB:
      if (code <= kPostingStepBackLast) {
        // B2 at 10 steps back 3, to 7; a step below 0 ends the list. lastDelivered_ stays, so
        // later numbers must still rise above the last one delivered.
        const ULONG step = (code & kPostingStepBits) + 1;
        if (step > current_) return CodeResult::kEnd;
        current_ -= step;
        return CodeResult::kMoved;
      }
      if (code == kGroupStartCode) {
        *value = kGroupStartMarker;
        return CodeResult::kMarker;
      }
      if (code == kGroupEndCode) {
        *value = kGroupEndMarker;
        return CodeResult::kMarker;
      }
      if (code == kJumpCode) return CodeResult::kJump;
      return CodeResult::kEnd;
    case 0xC:
      // The nibble allows at most 15 bytes, which is the size of bitmap_. No clearing is needed,
      // as the bit count keeps older bytes out of reach.
      if (low == 0 || !ReadCodeBytes(bitmap_.data(), low)) return CodeResult::kEnd;
      return StartBitmap(base, low * kBitsPerByte, value);
    case 0xD:
      if (!ReadCodeBytes(bytes.data(), 2)) return CodeResult::kEnd;
      delta = (low << 16) | (static_cast<ULONG>(bytes[0]) << 8) | bytes[1];
      break;
    case 0xE:
      if (!ReadCodeBytes(bytes.data(), 3)) return CodeResult::kEnd;
      delta = (low << 24) | (static_cast<ULONG>(bytes[0]) << 16) |
              (static_cast<ULONG>(bytes[1]) << 8) | bytes[2];
      break;
    default:  // 0xF: the low nibble is not part of the delta
      if (!ReadCodeBytes(bytes.data(), 4)) return CodeResult::kEnd;
      delta = (static_cast<ULONG>(bytes[0]) << 24) | (static_cast<ULONG>(bytes[1]) << 16) |
              (static_cast<ULONG>(bytes[2]) << 8) | bytes[3];
      break;
  }
  // Added in 64 bits, so that a sum past 0xFFFFFFFF is noticed instead of wrapping to a small
  // number.
  const std::uint64_t next = base + delta;
  if (next > 0xFFFFFFFFu) return CodeResult::kEnd;
  *value = static_cast<ULONG>(next);
  return CodeResult::kNumber;
}

// What a run owes comes first, then the bits of a bitmap; a new code is read only when both are
// spent, because it counts from where they end.
ULONG PostingStream::DecodePostingValue() {
  if (exhausted_) return kPostingEnd;
  bool repositioning = false;  // a jump asks that the next number only moves the current value
  for (;;) {
    ULONG value = 0;
    CodeResult result = CodeResult::kNumber;
    if (pendingRun_ > 0) {
      --pendingRun_;
      value = current_ + 1;
    } else if (bitmapBits_ != 0 && NextBitmapPosting(&value)) {
      // the bitmap's next set bit
    } else {
      if (bitmapBits_ != 0) {
        // Codes after a bitmap count from its full width, not from its last set bit.
        current_ = bitmapEnd_;
        ClearBitmap();
      }
      result = ReadCode(&value);
    }
    switch (result) {
      case CodeResult::kMarker:
        return value;
      case CodeResult::kMoved:
        continue;
      case CodeResult::kJump:
        repositioning = true;
        continue;
      case CodeResult::kEnd:
        exhausted_ = true;
        current_ = 0;
        pendingRun_ = 0;
        ClearBitmap();
        return kPostingEnd;
      case CodeResult::kNumber:
        break;
    }
    current_ = value;
    // The number after a jump skips the rising test and the count: at 10, BA 05 06 passes over 15
    // and delivers 21.
    if (repositioning) {
      repositioning = false;
      continue;
    }
    // A run that passes 0xFFFFFFFF wraps to 0 and ends here, as does a delta of 0 right after a
    // delivered number.
    if (value <= lastDelivered_) {
      exhausted_ = true;
      return kPostingEnd;
    }
    lastDelivered_ = value;
    ++decoded_;
    return value;
  }
}
