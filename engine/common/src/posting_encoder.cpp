#include "common/posting_encoder.h"

#include <algorithm>
#include <cstdint>

namespace {

// Why the pending numbers are written now.
enum FlushReason {
  kNoFlush = 0,
  kCodeComplete = 1,     // a single pending code gains nothing by waiting
  kDeltaAboveEight = 2,  // a lone delta the bitmap cannot beat
  kLongDelta = 3,
  kGapTooWide = 4,  // the bitmap cannot reach the new number
  kSpanPassed = 5,  // the numbers since the reference span more than 120
  kRunFilledBitmap = 6,
};

// A 12-bit run code holds no more.
constexpr ULONG kLongRunCount = 4095;
// A lone run this long that has stopped is written as it is.
constexpr ULONG kRunWorthWriting = 11;
// A lone delta above this is written as it is.
constexpr ULONG kDeltaWorthWriting = 8;
// How far past the bitmap's capacity a gap may reach before the bitmap is written.
constexpr ULONG kGapSlack = 8;
// A run longer than this that fills the bitmap flushes it.
constexpr ULONG kShortRunForFill = 5;
constexpr BYTE kFirstBitmapBit = 0x80;

bool FirstCodeAlone(const PostingEncoderState& state) {
  return state.firstCodeAlone && state.bytesEmitted == 0;
}

const PendingCode* LastPending(const PostingEncoderState& state) {
  return state.pendingCount == 0 ? nullptr : &state.pending[state.pendingCount - 1];
}

ULONG PendingBytes(const PostingEncoderState& state) {
  ULONG bytes = 0;
  for (ULONG k = 0; k < state.pendingCount; ++k) bytes += state.pending[k].length;
  return bytes;
}

FlushReason SingleCodeReason(const PostingEncoderState& state, std::uint64_t gap) {
  FlushReason reason = FirstCodeAlone(state) ? kCodeComplete : kNoFlush;
  const PendingCode& last = *LastPending(state);
  if (last.kind == PENDING_RUN) {
    if ((gap == 1 && last.value >= kLongRunCount) || (gap != 1 && last.value >= kRunWorthWriting))
      reason = kCodeComplete;
  } else if (last.kind == PENDING_SHORT_DELTA) {
    if (last.value > kDeltaWorthWriting) reason = kDeltaAboveEight;
  } else {
    reason = kLongDelta;
  }
  return reason;
}

FlushReason BitmapReason(const PostingEncoderState& state, ULONG number, std::uint64_t gap) {
  const PendingCode& last = *LastPending(state);
  std::int64_t capacity = kBitmapCapacity[state.capacityIndex];
  std::int64_t extent = state.bitmapExtent;
  FlushReason reason = kNoFlush;
  if (capacity - extent + std::int64_t{kGapSlack} < static_cast<std::int64_t>(gap)) {
    reason = kGapTooWide;
  } else if (std::int64_t{number} - state.spanReference > std::int64_t{kMaxBitmapSpan} &&
             !(state.pendingCount == 1 && last.kind == PENDING_RUN)) {
    reason = kSpanPassed;
  }
  if (state.pendingCount > 1 && last.kind == PENDING_RUN && extent == capacity && gap == 1 &&
      last.value > kShortRunForFill) {
    reason = kRunFilledBitmap;
  }
  return reason;
}

FlushReason ReasonToFlush(const PostingEncoderState& state, ULONG number, std::uint64_t gap) {
  FlushReason reason = kNoFlush;
  if (state.pendingCount == 1) reason = SingleCodeReason(state, gap);
  if (reason == kNoFlush && state.pendingCount > 0) reason = BitmapReason(state, number, gap);
  return reason;
}

void SetBitmapBit(PostingEncoderState* state, ULONG bit) {
  state->bitmap[(bit - 1) / 8] |= static_cast<BYTE>(kFirstBitmapBit >> ((bit - 1) % 8));
}

void GrowCapacityTo(PostingEncoderState* state, ULONG extent) {
  while (state->capacityIndex + 1 < kBitmapCapacity.size() &&
         kBitmapCapacity[state->capacityIndex] < extent) {
    ++state->capacityIndex;
  }
}

// A fresh bitmap whose span starts at `reference`; a run that stayed pending fills its first
// bits.
void ResetBitmap(PostingEncoderState* state, ULONG reference) {
  state->bitmap.fill(0);
  state->capacityIndex = 0;
  state->bitmapExtent = 0;
  state->bitmapNumbers = 0;
  state->bitmapClosed = false;
  state->spanReference = reference;
  const PendingCode* last = LastPending(*state);
  if (state->pendingCount != 1 || last->kind != PENDING_RUN) return;
  ULONG count = std::min(last->value, kMaxBitmapSpan);
  for (ULONG bit = 1; bit <= count && bit < kMaxBitmapSpan; ++bit) SetBitmapBit(state, bit);
  state->bitmapNumbers = count;
  state->bitmapExtent = count;
  GrowCapacityTo(state, count);
}

// Writes the pending numbers in their shorter form. `gap` may shrink to count from the end
// of an emitted bitmap.
HRESULT FlushForNumber(PostingEncoderState* state, FlushReason reason, ULONG number,
                       std::uint64_t* gap) {
  ULONG codeBytes = PendingBytes(*state);
  ULONG bitmapBytes = state->capacityIndex + 1;
  ULONG capacity = kBitmapCapacity[state->capacityIndex];
  ULONG room = capacity - state->bitmapExtent;
  if (bitmapBytes < codeBytes && *gap <= room) reason = kCodeComplete;
  LONG written = 0;
  if (bitmapBytes < codeBytes && reason >= kGapTooWide && !state->bitmapClosed) {
    written = EmitBitmapCode(state, bitmapBytes);
    state->pendingCount = 0;
    *gap -= room;
  } else {
    written = FlushPendingCodes(state, *gap == 1);
  }
  if (written < 0) return POSTING_E_OUTPUT_FULL;
  state->bytesEmitted += static_cast<ULONG>(written);
  ResetBitmap(state, static_cast<ULONG>(number - *gap));
  return POSTING_S_OK;
}

PendingCode DeltaCode(ULONG gap) {
  if (gap <= kMaxDelta12) {
    return {PENDING_SHORT_DELTA, static_cast<BYTE>(gap <= kMaxDelta6 ? 1 : 2), gap};
  }
  BYTE length = gap <= kMaxDelta20 ? 3 : gap <= kMaxDelta28 ? 4 : 5;
  return {PENDING_LONG_DELTA, length, gap};
}

HRESULT EnterCode(PostingEncoderState* state, ULONG gap) {
  PendingCode* last = state->pendingCount == 0 ? nullptr : &state->pending[state->pendingCount - 1];
  if (last != nullptr && last->kind == PENDING_RUN && gap == 1 && last->value < kLongRunCount) {
    last->value += 1;
    last->length = last->value > kMaxRun5 ? 2 : 1;
    return POSTING_S_OK;
  }
  if (state->pendingCount == kMaxPendingCodes) return POSTING_E_OUTPUT_FULL;
  PendingCode code =
      gap == 1 && !FirstCodeAlone(*state) ? PendingCode{PENDING_RUN, 1, 1} : DeltaCode(gap);
  state->pending[state->pendingCount++] = code;
  return POSTING_S_OK;
}

void EnterBitmap(PostingEncoderState* state, ULONG gap) {
  if (std::uint64_t{state->bitmapExtent} + gap > kMaxBitmapSpan) {
    state->bitmapClosed = true;
    return;
  }
  state->bitmapNumbers += 1;
  state->bitmapExtent += gap;
  SetBitmapBit(state, state->bitmapExtent);
  GrowCapacityTo(state, state->bitmapExtent);
}

HRESULT FinishList(PostingEncoderState* state) {
  ULONG bitmapBytes = state->capacityIndex + 1;
  LONG written = 0;
  if (PendingBytes(*state) > bitmapBytes && !state->bitmapClosed) {
    written = EmitBitmapCode(state, bitmapBytes);
    state->pendingCount = 0;
  } else {
    written = FlushPendingCodes(state, false);
  }
  if (written < 0) return POSTING_E_OUTPUT_FULL;
  state->bytesEmitted += static_cast<ULONG>(written);
  return POSTING_S_OK;
}

BYTE PrefixOf(const PendingCode& code) {
  switch (code.kind) {
    case PENDING_RUN:
      return code.length == 1 ? POSTING_RUN_5 : POSTING_RUN_12;
    case PENDING_SHORT_DELTA:
      return code.length == 1 ? POSTING_DELTA_6 : POSTING_DELTA_12;
    default:
      return code.length == 3   ? POSTING_DELTA_20
             : code.length == 4 ? POSTING_DELTA_28
                                : POSTING_DELTA_32;
  }
}

}  // namespace

int EmitCode(PostingEncoderState* state, BYTE prefix, ULONG value, ULONG length) {
  std::array<BYTE, 5> code{};
  switch (length) {
    case 1:
      code[0] = static_cast<BYTE>(prefix + value);
      break;
    case 2:
      code = {static_cast<BYTE>(prefix + (value >> 8)), static_cast<BYTE>(value)};
      break;
    case 3:
      code = {static_cast<BYTE>(prefix + (value >> 16)), static_cast<BYTE>(value >> 8),
              static_cast<BYTE>(value)};
      break;
    case 4:
      code = {static_cast<BYTE>(prefix + (value >> 24)), static_cast<BYTE>(value >> 16),
              static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
      break;
    default:
      code = {prefix, static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16),
              static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
      break;
  }
  ULONG capacity = std::min<ULONG>(state->outputCapacity, kPostingOutputCapacity);
  for (ULONG k = 0; k < length; ++k) {
    if (state->outputLength >= capacity) return -1;
    state->output[state->outputLength++] = code[k];
  }
  return 0;
}

LONG FlushPendingCodes(PostingEncoderState* state, bool keepRun) {
  LONG written = 0;
  ULONG count = state->pendingCount;
  state->pendingCount = 0;
  for (ULONG k = 0; k < count; ++k) {
    const PendingCode& code = state->pending[k];
    if (k + 1 == count && code.kind == PENDING_RUN && count > 1 && keepRun) {
      state->pending[0] = code;
      state->pendingCount = 1;
      break;
    }
    if (EmitCode(state, PrefixOf(code), code.value, code.length) < 0) return -1;
    written += code.length;
  }
  return written;
}

LONG EmitBitmapCode(PostingEncoderState* state, ULONG bytes) {
  const std::array<BYTE, kMaxBitmapBytes>& bitmap = state->bitmap;
  int result = 0;
  if (bytes == 1) {
    result = EmitCode(state, POSTING_BITMAP_5, bitmap[0] >> 3, 1);
  } else if (bytes == 2) {
    result = EmitCode(state, POSTING_BITMAP_12, (ULONG{bitmap[0]} << 4) | (bitmap[1] >> 4), 2);
  } else {
    result = EmitCode(state, static_cast<BYTE>(POSTING_BITMAP_BYTES + bytes - 1), 0, 1);
    for (ULONG k = 0; k + 1 < bytes && result == 0; ++k) result = EmitCode(state, bitmap[k], 0, 1);
  }
  return result < 0 ? -1 : static_cast<LONG>(bytes);
}

HRESULT PostingEncoder(PostingEncoderState* state, ULONG number) {
  state->outputLength = 0;
  if (number <= state->previous) return POSTING_E_NOT_RISING;
  std::uint64_t gap = number - state->previous;
  FlushReason reason = ReasonToFlush(*state, number, gap);
  if (reason != kNoFlush && state->pendingCount > 0) {
    HRESULT hr = FlushForNumber(state, reason, number, &gap);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = EnterCode(state, static_cast<ULONG>(gap));
  if (FAILED(hr)) return hr;
  EnterBitmap(state, static_cast<ULONG>(gap));
  if (state->finish) {
    hr = FinishList(state);
    if (FAILED(hr)) return hr;
  }
  state->previous = number;
  return POSTING_S_OK;
}
