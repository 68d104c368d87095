/*
 * Copies or scans a posting list code by code to learn where it leaves the decoder, and builds the
 * codes that bridge from there to a second list. The stream copy and the in-memory scan share
 * WalkCodes, which notes the last posting; the current value is filled in only once the list has
 * proved to end on a code boundary. AppendJoinCodes turns that pair and a base into codes, which
 * the stream variants gather in a vector before writing.
 */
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

// Walks the whole codes at the start of `bytes`; the bytes they take go to `used`.
HRESULT WalkCodes(const BYTE* bytes, ULONG filled, PostingDecoderState* state, PostingListEnd* end,
                  ULONG* used) {
  ULONG at = 0;
  while (at < filled) {
    state->code[0] = bytes[at];
    const ULONG following = PostingDecodeStart(state);
    // The rest of this code is not in the buffer yet. With filled 10, at 8 and following 3, 12 >
    // 10 stops the walk with used = 8; the caller keeps the two bytes, and the next call starts
    // that code again from its first byte.
    if (at + 1 + following > filled) break;
    // A code is a few bytes, fewer than a call of memcpy is worth.
    for (ULONG k = 1; k <= following; ++k) state->code[k] = bytes[at + k];
    ULONG value = 0;
    const PostingStep step = PostingSkipCode(state, &value);
    if (step == PostingStep::kDamaged) return POSTING_E_DAMAGED;
    // Other steps leave lastPosting alone, so the decoder's current value can end up beyond it.
    if (step == PostingStep::kNumber) end->lastPosting = value;
    at += 1 + following;
  }
  *used = at;
  return S_OK;
}

void AppendCode(const PostingDecoderState& code, std::vector<BYTE>* codes) {
  codes->insert(codes->end(), code.code.begin(), code.code.begin() + code.codeLength);
}

HRESULT WriteCodes(BufferedStream* destination, const std::vector<BYTE>& codes, ULONG* written) {
  // An empty vector is fine: WriteExactly returns S_OK for no bytes, and `written` becomes 0.
  const HRESULT hr = WriteExactly(destination, codes.data(), static_cast<ULONG>(codes.size()));
  if (FAILED(hr)) return hr;
  *written = static_cast<ULONG>(codes.size());
  return S_OK;
}

}  // namespace

HRESULT CopyPostingCodes(BufferedStream* source, ULONG length, BufferedStream* destination,
                         PostingListEnd* end) {
  // One state serves all blocks, because each code moves on from the value the codes before it
  // left.
  PostingDecoderState state{};
  CodeWindow window;
  ULONG left = length;
  *end = PostingListEnd{};
  while (left > 0) {
    const ULONG piece = std::min(left, kCopyBlock);
    // Reads behind the bytes kept from the last round. A length of 5000 comes as 4096 and 904; if
    // the first round uses 4094, two bytes move to the front and the 904 land at offset 2.
    HRESULT hr = ReadExactly(source, window.bytes.data() + window.filled, piece, POSTING_E_DAMAGED);
    if (FAILED(hr)) return hr;
    window.filled += piece;
    left -= piece;
    ULONG used = 0;
    if (FAILED(hr = WalkCodes(window.bytes.data(), window.filled, &state, end, &used))) return hr;
    // Only whole, accepted codes go out. Earlier blocks are already written when a later one
    // fails, so after an error the destination holds part of a list.
    if (FAILED(hr = WriteExactly(destination, window.bytes.data(), used))) return hr;
    std::memmove(window.bytes.data(), window.bytes.data() + used, window.filled - used);
    window.filled -= used;
  }
  // No more input can complete these bytes: the list ends inside a code.
  if (window.filled != 0) return POSTING_E_DAMAGED;
  end->current = state.current;
  return S_OK;
}

HRESULT FindPostingListEnd(const std::vector<BYTE>& bytes, PostingListEnd* end) {
  PostingDecoderState state{};
  *end = PostingListEnd{};
  const ULONG length = static_cast<ULONG>(bytes.size());
  ULONG used = 0;
  const HRESULT hr = WalkCodes(bytes.data(), length, &state, end, &used);
  if (FAILED(hr)) return hr;
  if (used != length) return POSTING_E_DAMAGED;
  end->current = state.current;
  return S_OK;
}

void AppendJumpCodes(ULONG delta, std::vector<BYTE>* codes) {
  PostingDecoderState code{};
  MakeJumpMarkerCode(&code);
  AppendCode(code, codes);
  MakeDeltaCode(&code, delta);
  AppendCode(code, codes);
}

HRESULT AppendJoinCodes(const PostingListEnd& end, ULONG base, std::vector<BYTE>* codes) {
  // Also keeps both unsigned subtractions below from wrapping.
  if (end.lastPosting > base || end.current < end.lastPosting) return POSTING_E_DAMAGED;
  PostingDecoderState code{};
  // Goes back to the last posting first, since the jump is counted from there. For lastPosting 90,
  // current 96 and base 100, the steps back total 6 and the jump is 10. A distance above
  // kMaxStepBack takes several codes.
  for (ULONG back = end.current - end.lastPosting; back > 0;) {
    const ULONG step = std::min(back, kMaxStepBack);
    MakeStepBackCode(&code, step);
    AppendCode(code, codes);
    back -= step;
  }
  if (end.lastPosting != base) AppendJumpCodes(base - end.lastPosting, codes);
  return S_OK;
}

HRESULT WriteJoinCodes(BufferedStream* destination, const PostingListEnd& end, ULONG base,
                       ULONG* written) {
  *written = 0;
  std::vector<BYTE> codes;
  // The codes are built before anything is written, so a refused join leaves the destination
  // untouched.
  const HRESULT hr = AppendJoinCodes(end, base, &codes);
  if (FAILED(hr)) return hr;
  return WriteCodes(destination, codes, written);
}

HRESULT WriteJumpCodes(BufferedStream* destination, ULONG delta, ULONG* written) {
  *written = 0;
  std::vector<BYTE> codes;
  AppendJumpCodes(delta, &codes);
  return WriteCodes(destination, codes, written);
}
