#include "common/posting_decoder.h"

#include <bit>
#include <cstdint>

#include "common/index_byte_order.h"

namespace {

constexpr std::array<PostingCodeClass, 16> kClassOfType = {
    POSTING_CLASS_DELTA,     POSTING_CLASS_DELTA,      POSTING_CLASS_DELTA,
    POSTING_CLASS_DELTA,     POSTING_CLASS_RUN,        POSTING_CLASS_RUN,
    POSTING_CLASS_BITMAP,    POSTING_CLASS_BITMAP,     POSTING_CLASS_DELTA,
    POSTING_CLASS_RUN,       POSTING_CLASS_BITMAP,     POSTING_CLASS_MARKER,
    POSTING_CLASS_BITMAP,    POSTING_CLASS_LONG_DELTA, POSTING_CLASS_LONG_DELTA,
    POSTING_CLASS_LONG_DELTA};

constexpr std::array<BYTE, 16> kFollowingBytes = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 3, 4};

constexpr BYTE kType12BitDelta = 0x8;
constexpr BYTE kType12BitRun = 0x9;
constexpr BYTE kType12BitBitmap = 0xA;
constexpr BYTE kTypeBitmapBytes = 0xC;
constexpr BYTE kType20BitDelta = 0xD;
constexpr BYTE kType28BitDelta = 0xE;
constexpr ULONG kBitmap5Bits = 5;
constexpr ULONG kBitmap12Bits = 12;

BYTE LowBitsOf(BYTE control) {
  BYTE type = control >> 4;
  if (type <= 0x3) return control & kPostingDelta6Bits;
  if (type <= 0x7) return control & kPostingRun5Bits;
  return control & kPostingLowNibble;
}

ULONG DeltaOf(const PostingDecoderState& state) {
  const BYTE* code = state.code.data();
  switch (state.codeType) {
    case kType12BitDelta:
      return (ULONG{state.lowBits} << 8) | code[1];
    case kType20BitDelta:
      return (ULONG{state.lowBits} << 16) | LoadBe16(code + 1);
    case kType28BitDelta:
      return (ULONG{state.lowBits} << 24) | LoadBe24(code + 1);
    case 0xF:
      return LoadBe32(code + 1);
    default:
      return state.lowBits;
  }
}

ULONG RunCountOf(const PostingDecoderState& state) {
  if (state.codeType == kType12BitRun) return (ULONG{state.lowBits} << 8) | state.code[1];
  return state.lowBits;
}

// Lays the code's bitmap out from bit 1 on; its bit count.
ULONG LoadBitmap(PostingDecoderState* state) {
  state->bitmapBytes.fill(0);
  if (state->codeType == kType12BitBitmap) {
    state->bitmapBytes[0] = static_cast<BYTE>((state->lowBits << 4) | (state->code[1] >> 4));
    state->bitmapBytes[1] = static_cast<BYTE>(state->code[1] << 4);
    return kBitmap12Bits;
  }
  if (state->codeType == kTypeBitmapBytes) {
    for (ULONG k = 0; k < state->lowBits; ++k) state->bitmapBytes[k] = state->code[1 + k];
    return 8 * ULONG{state->lowBits};
  }
  state->bitmapBytes[0] = static_cast<BYTE>(state->lowBits << 3);
  return kBitmap5Bits;
}

bool BitSet(const PostingDecoderState& state, ULONG bit) {
  return (state.bitmapBytes[(bit - 1) / 8] & (0x80 >> ((bit - 1) % 8))) != 0;
}

// The first set bit after `after`, or 0.
ULONG NextSetBit(const PostingDecoderState& state, ULONG after) {
  for (ULONG bit = after + 1; bit <= state.bitmapBits; ++bit) {
    if (BitSet(state, bit)) return bit;
  }
  return 0;
}

ULONG LastSetBit(const PostingDecoderState& state, ULONG bits) {
  for (ULONG bit = bits; bit >= 1; --bit) {
    if (BitSet(state, bit)) return bit;
  }
  return 0;
}

bool Advance(ULONG from, std::uint64_t by, ULONG* to) {
  std::uint64_t sum = from + by;
  if (sum > UINT32_MAX) return false;
  *to = static_cast<ULONG>(sum);
  return true;
}

bool IsDelta(const PostingDecoderState& state) {
  return state.codeClass == POSTING_CLASS_DELTA || state.codeClass == POSTING_CLASS_LONG_DELTA;
}

bool IsJump(const PostingDecoderState& state) {
  return state.code[0] == POSTING_JUMP;
}

bool IsStepBack(const PostingDecoderState& state) {
  return state.code[0] >= POSTING_STEP_BACK && state.code[0] <= kPostingStepBackLast;
}

// After a jump only a delta or a further jump may come.
bool FitsAfterJump(const PostingDecoderState& state) {
  return !state.jumpPending || IsDelta(state) || IsJump(state);
}

PostingStep StepBack(PostingDecoderState* state, ULONG* value) {
  ULONG back = (state->code[0] & kPostingStepBits) + 1U;
  if (back > state->current) return PostingStep::kDamaged;
  state->current -= back;
  *value = state->current;
  return PostingStep::kStepBack;
}

PostingStep Delta(PostingDecoderState* state, ULONG* value) {
  if (!Advance(state->current, DeltaOf(*state), &state->current)) return PostingStep::kDamaged;
  *value = state->current;
  if (state->jumpPending) {
    state->jumpPending = false;
    return PostingStep::kReposition;
  }
  state->delivered += 1;
  return PostingStep::kNumber;
}

PostingStep Marker(PostingDecoderState* state, ULONG* value) {
  if (IsStepBack(*state)) return StepBack(state, value);
  if (!IsJump(*state)) return PostingStep::kDamaged;
  state->jumpPending = true;
  *value = state->current;
  return PostingStep::kJump;
}

// Interprets the code once, delivering its first number.
PostingStep FirstOfCode(PostingDecoderState* state, ULONG* value) {
  if (!FitsAfterJump(*state)) return PostingStep::kDamaged;
  switch (state->codeClass) {
    case POSTING_CLASS_MARKER:
      return Marker(state, value);
    case POSTING_CLASS_RUN: {
      ULONG count = RunCountOf(*state);
      ULONG end = 0;
      if (count == 0 || !Advance(state->current, count, &end)) return PostingStep::kDamaged;
      state->runLeft = count - 1;
      state->current += 1;
      break;
    }
    case POSTING_CLASS_BITMAP: {
      ULONG bits = LoadBitmap(state);
      state->bitmapBits = bits;
      ULONG first = NextSetBit(*state, 0);
      if (first == 0 || !Advance(state->current, bits, &state->bitmapEnd)) {
        return PostingStep::kDamaged;
      }
      state->bitmapBase = state->current;
      state->bitmapIndex = first;
      state->current = state->bitmapBase + first;
      break;
    }
    default:
      return Delta(state, value);
  }
  state->delivered += 1;
  *value = state->current;
  return PostingStep::kNumber;
}

}  // namespace

ULONG PostingDecodeStart(PostingDecoderState* state) {
  BYTE control = state->code[0];
  state->codeType = control >> 4;
  state->codeClass = kClassOfType[state->codeType];
  state->lowBits = LowBitsOf(control);
  ULONG following =
      state->codeType == kTypeBitmapBytes ? state->lowBits : kFollowingBytes[state->codeType];
  state->codeLength = 1 + following;
  state->flags = 0;
  state->runLeft = 0;
  state->bitmapBits = 0;
  state->bitmapIndex = 0;
  state->bitmapEnd = 0;
  state->bitmapBase = 0;
  state->bitmapTail = 0;
  return following;
}

PostingStep PostingDecoder(PostingDecoderState* state, ULONG* value) {
  if ((state->flags & kDecoderCodeFinished) != 0) return PostingStep::kCodeDone;
  if (state->runLeft > 0) {
    state->runLeft -= 1;
    state->current += 1;
    state->delivered += 1;
    *value = state->current;
    return PostingStep::kNumber;
  }
  if (state->bitmapBits > 0) {
    ULONG next = NextSetBit(*state, state->bitmapIndex);
    if (next != 0) {
      state->bitmapIndex = next;
      state->current = state->bitmapBase + next;
      state->delivered += 1;
      *value = state->current;
      return PostingStep::kNumber;
    }
    state->lastBeforeBitmapEnd = state->current;
    state->current = state->bitmapEnd;
    state->bitmapBits = 0;
    state->bitmapIndex = 0;
  }
  if ((state->flags & kDecoderCodeUsed) != 0) {
    state->flags |= kDecoderCodeFinished;
    return PostingStep::kCodeDone;
  }
  state->flags |= kDecoderCodeUsed;
  return FirstOfCode(state, value);
}

PostingStep PostingSkipCode(PostingDecoderState* state, ULONG* value) {
  state->flags |= kDecoderCodeUsed | kDecoderCodeFinished;
  if (!FitsAfterJump(*state)) return PostingStep::kDamaged;
  switch (state->codeClass) {
    case POSTING_CLASS_MARKER:
      return Marker(state, value);
    case POSTING_CLASS_RUN: {
      ULONG count = RunCountOf(*state);
      if (count == 0 || !Advance(state->current, count, &state->current)) {
        return PostingStep::kDamaged;
      }
      state->delivered += count;
      *value = state->current;
      return PostingStep::kNumber;
    }
    case POSTING_CLASS_BITMAP: {
      ULONG bits = LoadBitmap(state);
      ULONG last = LastSetBit(*state, bits);
      ULONG end = 0;
      if (last == 0 || !Advance(state->current, bits, &end)) return PostingStep::kDamaged;
      for (ULONG k = 0; k < (bits + 7) / 8; ++k) {
        state->delivered += static_cast<ULONG>(std::popcount(state->bitmapBytes[k]));
      }
      *value = state->current + last;
      state->bitmapTail = bits - last;
      state->current = end;
      return PostingStep::kNumber;
    }
    default:
      return Delta(state, value);
  }
}

void MakeStepBackCode(PostingDecoderState* state, ULONG n) {
  state->code[0] = static_cast<BYTE>(POSTING_STEP_BACK | ((n - 1) & kPostingStepBits));
  PostingDecodeStart(state);
}

void MakeDeltaCode(PostingDecoderState* state, ULONG value) {
  BYTE* code = state->code.data();
  if (value <= kMaxDelta6) {
    code[0] = static_cast<BYTE>(value);
  } else if (value <= kMaxDelta12) {
    StoreBe16(code, static_cast<WORD>(0x8000 + value));
  } else if (value <= kMaxDelta20) {
    code[0] = static_cast<BYTE>(POSTING_DELTA_20 + (value >> 16));
    StoreBe16(code + 1, static_cast<WORD>(value));
  } else if (value <= kMaxDelta28) {
    StoreBe32(code, 0xE0000000 + value);
  } else {
    code[0] = POSTING_DELTA_32;
    StoreBe32(code + 1, value);
  }
  PostingDecodeStart(state);
}

void MakeJumpMarkerCode(PostingDecoderState* state) {
  state->code[0] = POSTING_JUMP;
  PostingDecodeStart(state);
}
