// Writes one posting list number by number. The encoder holds two forms of the numbers since
// its last output, a row of pending delta and run codes and a bitmap of up to 120 numbers, and
// at the moments below writes whichever is shorter:
//
//   - a single pending code that can no longer gain (a long run, a run ended early, a large
//     delta), or the very first number when the first-code flag asks for it on its own;
//   - a gap too wide for the bitmap to bridge, or a span beyond 120 numbers;
//   - a run that has filled the bitmap and keeps going;
//   - the last number of the list.
//
// When the pending codes are written and the last of them is a run that goes on, that run
// stays pending and seeds the next bitmap.
#pragma once

#include <array>

#include "common/posting_codes.h"
#include "platform/types.h"

// A number not above the previous number of the list.
inline constexpr HRESULT POSTING_E_NOT_RISING = MakeResult(0x8004F0C3);
// The output buffer cannot take a code.
inline constexpr HRESULT POSTING_E_OUTPUT_FULL = MakeResult(0x8004F0C2);

inline constexpr ULONG kMaxPendingCodes = 162;
inline constexpr ULONG kPostingOutputCapacity = 810;

enum PendingKind : BYTE {
  PENDING_SHORT_DELTA = 1,  // up to 4095
  PENDING_RUN = 2,
  PENDING_LONG_DELTA = 3,  // above 4095
};

struct PendingCode {
  PendingKind kind = PENDING_SHORT_DELTA;
  BYTE length = 0;  // bytes of its code
  ULONG value = 0;  // the delta or the run count
};

struct PostingEncoderState {
  std::array<PendingCode, kMaxPendingCodes> pending{};
  ULONG pendingCount = 0;
  ULONG previous = 0;       // previous number added
  ULONG capacityIndex = 0;  // into kBitmapCapacity
  std::array<BYTE, kMaxBitmapBytes> bitmap{};
  ULONG bitmapExtent = 0;  // offset of the last number in the bitmap from its base
  ULONG bitmapNumbers = 0;
  bool bitmapClosed = false;  // a number did not fit within 120
  ULONG spanReference = 0;    // where the 120-number span is measured from
  ULONG bytesEmitted = 0;     // for this list
  bool firstCodeAlone = false;
  bool finish = false;  // set before adding the last number of the list
  std::array<BYTE, kPostingOutputCapacity> output{};
  ULONG outputLength = 0;  // bytes produced by the last call
  ULONG outputCapacity = kPostingOutputCapacity;
};

// Appends `number` to the list; the codes that became final are in state->output
// (outputLength bytes), which the caller writes out after each call.
HRESULT PostingEncoder(PostingEncoderState* state, ULONG number);

// Writes the pending codes in order, keeping a final run pending when `keepRun` is set and
// other codes precede it. The bytes written, or -1 when the output is full.
LONG FlushPendingCodes(PostingEncoderState* state, bool keepRun);

// Writes the first `bytes` bytes of the bitmap form. The bytes written, or -1 when full.
LONG EmitBitmapCode(PostingEncoderState* state, ULONG bytes);

// Writes a code of `length` bytes (1 to 5): the prefix plus the value's top bits, then the
// rest of the value big-endian. 0, or -1 when the output is full.
int EmitCode(PostingEncoderState* state, BYTE prefix, ULONG value, ULONG length);
