// The retriever's encoder: deltas and runs only, the width of a long delta chosen by the
// value it reaches:
//
//   run     n < 32: 40+n            otherwise 9n nn (n up to 4095)
//   delta   d < 64: d               d <= 4095: 8d dd
//           value <= 0xFFFFF: Dd dd dd    value <= 0xFFFFFFF: Ed dd dd dd    else F0 dd dd dd dd
//
// Consecutive values are collected into a run and written when the run breaks, when it is
// full, before a marker, or when the stream is rewound.
#include "common/posting_codes.h"
#include "posting_stream.h"

namespace {

constexpr ULONG kShortRunLimit = 32;
constexpr ULONG kDelta6Limit = 64;

}  // namespace

HRESULT PostingStream::WriteCode(ULONG code, ULONG length) {
  for (ULONG k = length; k > 0; --k) {
    const HRESULT hr = stream_.WriteByte(static_cast<BYTE>(code >> (8 * (k - 1))));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT PostingStream::FlushPostingRun() {
  const auto count = static_cast<ULONG>(pendingRun_);
  if (count == 0) return S_OK;
  const HRESULT hr = count < kShortRunLimit ? WriteCode(POSTING_RUN_5 + count, 1)
                                            : WriteCode((POSTING_RUN_12 << 8) + count, 2);
  if (FAILED(hr)) return hr;
  pendingRun_ = 0;
  return S_OK;
}

HRESULT PostingStream::EncodePosting(ULONG value) {
  if (value <= current_) return S_OK;
  const ULONG delta = value - current_;
  if (delta == 1 && static_cast<ULONG>(pendingRun_) < kMaxCollectedRun) {
    ++pendingRun_;
    current_ = value;
    ++decoded_;
    return S_OK;
  }
  HRESULT hr = FlushPostingRun();
  if (FAILED(hr)) return hr;
  if (delta < kDelta6Limit) {
    hr = WriteCode(delta, 1);
  } else if (delta <= kMaxDelta12) {
    hr = WriteCode((POSTING_DELTA_12 << 8) + delta, 2);
  } else if (value <= kMaxDelta20) {
    hr = WriteCode((static_cast<ULONG>(POSTING_DELTA_20) << 16) + delta, 3);
  } else if (value <= kMaxDelta28) {
    hr = WriteCode((static_cast<ULONG>(POSTING_DELTA_28) << 24) + delta, 4);
  } else {
    hr = WriteCode(POSTING_DELTA_32, 1);
    if (SUCCEEDED(hr)) hr = WriteCode(delta, 4);
  }
  if (FAILED(hr)) return hr;
  current_ = value;
  ++decoded_;
  return S_OK;
}

HRESULT PostingStream::EncodePostingMarker(ULONG marker) {
  const HRESULT hr = FlushPostingRun();
  if (FAILED(hr)) return hr;
  return WriteCode(marker == kGroupStartMarker ? POSTING_GROUP_START : POSTING_GROUP_END, 1);
}
