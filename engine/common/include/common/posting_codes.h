// The byte codes of a posting list. A list is the strictly rising numbers at which a word
// occurs (document record numbers, or unit numbers in a position-level index); a decoder keeps
// a current value, 0 at the start, and each code moves it:
//
//   00-3F          delta of the low 6 bits
//   40-5F          run: the next (b & 1F) numbers, current + 1, current + 2, ...
//   60-7F          5-bit bitmap of current + 1 .. + 5, bit 4 first
//   8x yy          delta of 12 bits
//   9x yy          run of 12 bits
//   Ax yy          12-bit bitmap, the low nibble then the next byte, most significant first
//   B0-B7          step back by (b & 7) + 1; no number
//   BA             jump: the delta that follows only moves the current value
//   Cn b1 .. bn    bitmap of n bytes: bit k (from the first byte's top bit) is current + k
//   Dx yy yy       delta of 20 bits
//   Ex yy yy yy    delta of 28 bits
//   F0 yy yy yy yy delta of 32 bits
//
// After a bitmap the current value is its base plus its number of bits, whatever its last set
// bit. Step-backs and jumps come only from merging two indexes: there the second list follows
// a jump to the first number it must exceed, and jumps may follow one another.
#pragma once

#include <array>

#include "platform/types.h"

inline constexpr HRESULT POSTING_S_OK = MakeResult(0x00040000);

enum POSTING_CODE : BYTE {
  POSTING_DELTA_6 = 0x00,
  POSTING_RUN_5 = 0x40,
  POSTING_BITMAP_5 = 0x60,
  POSTING_DELTA_12 = 0x80,
  POSTING_RUN_12 = 0x90,
  POSTING_BITMAP_12 = 0xA0,
  POSTING_STEP_BACK = 0xB0,
  POSTING_GROUP_START = 0xB8,  // never written into an index
  POSTING_GROUP_END = 0xB9,    // never written into an index
  POSTING_JUMP = 0xBA,
  POSTING_BITMAP_BYTES = 0xC0,
  POSTING_DELTA_20 = 0xD0,
  POSTING_DELTA_28 = 0xE0,
  POSTING_DELTA_32 = 0xF0,
};

inline constexpr BYTE kPostingCodeNibble = 0xF0;
inline constexpr BYTE kPostingLowNibble = 0x0F;
inline constexpr BYTE kPostingDelta6Bits = 0x3F;
inline constexpr BYTE kPostingRun5Bits = 0x1F;
inline constexpr BYTE kPostingStepBits = 0x07;
inline constexpr BYTE kPostingStepBackLast = 0xB7;

inline constexpr ULONG kMaxDelta6 = 0x3F;
inline constexpr ULONG kMaxDelta12 = 0xFFF;
inline constexpr ULONG kMaxDelta20 = 0xFFFFF;
inline constexpr ULONG kMaxDelta28 = 0xFFFFFFF;
inline constexpr ULONG kMaxRun5 = 0x1F;
inline constexpr ULONG kMaxRun12 = 0xFFF;
inline constexpr ULONG kMaxStepBack = 8;

// Bits of a bitmap code by its bytes (control byte included): 1 byte holds 5 numbers, 2 hold
// 12, 3 hold 16 and each further byte 8 more, up to 16 bytes and 120 numbers.
inline constexpr std::array<ULONG, 16> kBitmapCapacity = {5,  12, 16, 24, 32, 40,  48,  56,
                                                          64, 72, 80, 88, 96, 104, 112, 120};
inline constexpr ULONG kMaxBitmapSpan = 120;
inline constexpr ULONG kMaxBitmapBytes = 16;
inline constexpr ULONG kMaxPostingCodeBytes = 16;
