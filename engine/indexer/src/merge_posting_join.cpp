#include "merge_posting_join.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/posting_decoder.h"
#include "common/posting_list_cursor.h"
#include "merge_shared.h"

namespace {

constexpr ULONG kCopyBlock = 4096;

// A block of the list with room for a code cut short by the block before it.
struct CodeWindow {
  std::array<BYTE, kCopyBlock + kMaxPostingCodeBytes> bytes{};
  ULONG filled = 0;
};

// Walks the whole codes at the start of the window; the bytes they take go to `used`.
HRESULT WalkCodes(const CodeWindow& window, PostingDecoderState* state, PostingListEnd* end,
                  ULONG* used) {
  ULONG at = 0;
  while (at < window.filled) {
    state->code[0] = window.bytes[at];
    const ULONG following = PostingDecodeStart(state);
    if (at + 1 + following > window.filled) break;
    // A code is a few bytes, fewer than a call of memcpy is worth.
    for (ULONG k = 1; k <= following; ++k) state->code[k] = window.bytes[at + k];
    ULONG value = 0;
    const PostingStep step = PostingSkipCode(state, &value);
    if (step == PostingStep::kDamaged) return POSTING_E_DAMAGED;
    if (step == PostingStep::kNumber) end->lastPosting = value;
    at += 1 + following;
  }
  *used = at;
  return S_OK;
}

HRESULT WriteCode(BufferedStream* destination, const PostingDecoderState& code, ULONG* written) {
  const HRESULT hr = WriteExactly(destination, code.code.data(), code.codeLength);
  if (FAILED(hr)) return hr;
  *written += code.codeLength;
  return S_OK;
}

}  // namespace

HRESULT CopyPostingCodes(BufferedStream* source, ULONG length, BufferedStream* destination,
                         PostingListEnd* end) {
  PostingDecoderState state{};
  CodeWindow window;
  ULONG left = length;
  *end = PostingListEnd{};
  while (left > 0) {
    const ULONG piece = std::min(left, kCopyBlock);
    HRESULT hr = ReadExactly(source, window.bytes.data() + window.filled, piece, POSTING_E_DAMAGED);
    if (FAILED(hr)) return hr;
    window.filled += piece;
    left -= piece;
    ULONG used = 0;
    if (FAILED(hr = WalkCodes(window, &state, end, &used))) return hr;
    if (FAILED(hr = WriteExactly(destination, window.bytes.data(), used))) return hr;
    std::memmove(window.bytes.data(), window.bytes.data() + used, window.filled - used);
    window.filled -= used;
  }
  if (window.filled != 0) return POSTING_E_DAMAGED;
  end->current = state.current;
  return S_OK;
}

HRESULT WriteJoinCodes(BufferedStream* destination, const PostingListEnd& end, ULONG base,
                       ULONG* written) {
  *written = 0;
  if (end.lastPosting > base || end.current < end.lastPosting) return POSTING_E_DAMAGED;
  PostingDecoderState code{};
  for (ULONG back = end.current - end.lastPosting; back > 0;) {
    const ULONG step = std::min(back, kMaxStepBack);
    MakeStepBackCode(&code, step);
    const HRESULT hr = WriteCode(destination, code, written);
    if (FAILED(hr)) return hr;
    back -= step;
  }
  if (end.lastPosting == base) return S_OK;
  ULONG jump = 0;
  const HRESULT hr = WriteJumpCodes(destination, base - end.lastPosting, &jump);
  *written += jump;
  return hr;
}

HRESULT WriteJumpCodes(BufferedStream* destination, ULONG delta, ULONG* written) {
  *written = 0;
  PostingDecoderState code{};
  MakeJumpMarkerCode(&code);
  const HRESULT hr = WriteCode(destination, code, written);
  if (FAILED(hr)) return hr;
  MakeDeltaCode(&code, delta);
  return WriteCode(destination, code, written);
}
