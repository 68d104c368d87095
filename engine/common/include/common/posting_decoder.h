// Decodes a posting list code by code, for the readers that copy or check lists as they go
// (merging, compaction, verification). The caller puts each control byte into the state,
// calls PostingDecodeStart, puts the following bytes it reports after it, and then either
// takes the code's numbers one by one with PostingDecoder or the whole code at once with
// PostingSkipCode. The Make functions build the codes that merging inserts between two lists.
//
// Codes never written into an index (B8, B9, BB-BF), a bitmap without a set bit, and a value
// that would leave 32 bits or step back below 0 are reported as damage.
#pragma once

#include <array>

#include "common/posting_codes.h"
#include "platform/types.h"

enum PostingCodeClass : BYTE {
  POSTING_CLASS_DELTA = 0,
  POSTING_CLASS_RUN = 1,
  POSTING_CLASS_BITMAP = 2,
  POSTING_CLASS_LONG_DELTA = 3,
  POSTING_CLASS_MARKER = 4,
};

// What one call of PostingDecoder or PostingSkipCode found.
enum class PostingStep {
  kNumber,      // a posting
  kReposition,  // the delta after a jump: the current value moved; no posting
  kStepBack,    // the current value moved back; no number
  kJump,        // the next delta only moves the current value
  kCodeDone,    // the code is used up: give the state the next one
  kDamaged,     // the code cannot stand in an index
};

// Decoder flags.
inline constexpr BYTE kDecoderCodeUsed = 0x1;
inline constexpr BYTE kDecoderCodeFinished = 0x2;

struct PostingDecoderState {
  ULONG current = 0;
  ULONG lastBeforeBitmapEnd = 0;  // last number delivered before the bitmap's end
  ULONG delivered = 0;
  BYTE flags = 0;
  std::array<BYTE, kMaxPostingCodeBytes> code{};  // control byte and following bytes
  ULONG codeLength = 0;
  BYTE codeType = 0;  // high nibble
  PostingCodeClass codeClass = POSTING_CLASS_DELTA;
  BYTE lowBits = 0;
  ULONG bitmapTail = 0;  // set by PostingSkipCode: bitmap end - its last number
  ULONG runLeft = 0;
  ULONG bitmapBits = 0;
  ULONG bitmapIndex = 0;
  ULONG bitmapEnd = 0;
  ULONG bitmapBase = 0;
  std::array<BYTE, kMaxBitmapBytes> bitmapBytes{};
  bool jumpPending = false;  // a jump marker awaits its delta
};

// Sets up the code whose control byte is in state->code[0]; the number of bytes that follow
// it.
ULONG PostingDecodeStart(PostingDecoderState* state);

// The next number of the current code into `*value`. After a jump the next code must be a
// delta, which moves the current value (kReposition), or another jump.
PostingStep PostingDecoder(PostingDecoderState* state, ULONG* value);

// Consumes the whole current code: `*value` is its last number (for a jump or step-back, the
// current value), and for a bitmap the tail is recorded.
PostingStep PostingSkipCode(PostingDecoderState* state, ULONG* value);

// The code 0xB0 | (n - 1), which moves the current value back by n (1 to 8).
void MakeStepBackCode(PostingDecoderState* state, ULONG n);

// The shortest delta code for `value`.
void MakeDeltaCode(PostingDecoderState* state, ULONG value);

void MakeJumpMarkerCode(PostingDecoderState* state);
