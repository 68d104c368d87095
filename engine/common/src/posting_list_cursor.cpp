/*
 * Decodes a compressed list of posting numbers into caller arrays, strictly ascending. Decode
 * alternates between reading a code and paying out what it set up: a Take method checks the code
 * and stores a run or bitmap, then PayRun or PayBitmap delivers from it, resuming in a later call
 * if the array fills. Codes count from current_, which can differ from lastPosting_, the last
 * number delivered. PostingListReader feeds the cursor blocks from a stream and carries a cut code
 * over into the next block.
 */
#include "common/posting_list_cursor.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/index_byte_order.h"

namespace {

constexpr BYTE kTypeDelta12 = 0x8;
constexpr BYTE kTypeRun12 = 0x9;
constexpr BYTE kTypeBitmap12 = 0xA;
constexpr BYTE kTypeMarker = 0xB;
constexpr BYTE kTypeBitmapBytes = 0xC;
constexpr BYTE kTypeDelta20 = 0xD;
constexpr BYTE kTypeDelta28 = 0xE;
constexpr ULONG kBitmap5Bits = 5;
constexpr ULONG kBitmap12Bits = 12;

// Bytes after the control byte, indexed by its high nibble. The entry for 0xC is not used, as
// CodeLength takes that length from the low nibble: 0xC3 starts a code of 4 bytes.
constexpr std::array<BYTE, 16> kFollowingBytes = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 3, 4};

ULONG CodeLength(BYTE control) {
  BYTE type = control >> 4;
  if (type == kTypeBitmapBytes) return 1U + (control & kPostingLowNibble);
  return 1U + kFollowingBytes[type];
}

}  // namespace

// Markers can move current_ back, so the first number of each delivery is checked against
// lastPosting_ to keep the output ascending.
bool PostingListCursor::Deliverable(ULONG first) {
  if (first > lastPosting_) return true;
  damaged_ = true;
  return false;
}

bool PostingListCursor::TakeDelta(std::uint64_t delta) {
  std::uint64_t next = current_ + delta;
  if (next > UINT32_MAX) return false;
  current_ = static_cast<ULONG>(next);
  // After a jump the delta only moves current_: from 10, a jump and a delta of 5 lead to 15, and a
  // run of 2 then delivers 16 and 17.
  if (jumpPending_) {
    jumpPending_ = false;
    return true;
  }
  // Passing this check means current_ is at least 1, so the decrement below cannot wrap.
  if (!Deliverable(current_)) return false;
  // A single delta is paid out as a run of one: the caller's loop delivers it.
  current_ -= 1;
  runLeft_ = 1;
  return true;
}

bool PostingListCursor::TakeRun(ULONG count) {
  // Must come before the next check: with a count of at least 1 and no overflow, current_ + 1
  // cannot wrap.
  if (count == 0 || std::uint64_t{current_} + count > UINT32_MAX) return false;
  if (!Deliverable(current_ + 1)) return false;
  runLeft_ = count;
  return true;
}

// Lays the bits out from the top of bitmap_[0], so the highest bit stands for current_ + 1. The
// five bits 10100 at current_ 100 deliver 101 and 103, and current_ ends at 105.
bool PostingListCursor::TakeBitmap(const BYTE* bytes, ULONG byteCount, ULONG bits) {
  std::array<BYTE, kMaxBitmapBytes> laid{};
  std::memcpy(laid.data(), bytes, byteCount);
  bitmap_[0] = (std::uint64_t{LoadBe32(laid.data())} << 32) | LoadBe32(laid.data() + 4);
  bitmap_[1] = (std::uint64_t{LoadBe32(laid.data() + 8)} << 32) | LoadBe32(laid.data() + 12);
  if ((bitmap_[0] | bitmap_[1]) == 0) return false;
  if (std::uint64_t{current_} + bits > UINT32_MAX) return false;
  std::uint64_t top = bitmap_[0] != 0 ? bitmap_[0] : bitmap_[1];
  ULONG first = (bitmap_[0] != 0 ? 0 : 64) + static_cast<ULONG>(std::countl_zero(top)) + 1;
  if (!Deliverable(current_ + first)) return false;
  bitmapBase_ = current_;
  bitmapBits_ = bits;
  bitmapIndex_ = 0;
  return true;
}

bool PostingListCursor::TakeMarker(BYTE control) {
  if (control == POSTING_JUMP) {
    jumpPending_ = true;
    return true;
  }
  if (control > kPostingStepBackLast) return false;
  // Going back lets the next code start on a number that a bitmap's trailing zeros passed over.
  // Going back too far shows only when that code would deliver a number not above lastPosting_.
  ULONG back = (control & kPostingStepBits) + 1U;
  if (back > current_) return false;
  current_ -= back;
  return true;
}

bool PostingListCursor::TakeCode(const BYTE* code, ULONG length) {
  BYTE control = code[0];
  BYTE type = control >> 4;
  BYTE low = control & kPostingLowNibble;
  bool isDelta = type <= 0x3 || type == kTypeDelta12 || type >= kTypeDelta20;
  // A pending jump must be completed by a delta; only a repeated jump may come between.
  if (jumpPending_ && !isDelta && control != POSTING_JUMP) return false;
  switch (type) {
    case 0x0:
    case 0x1:
    case 0x2:
    case 0x3:
      return TakeDelta(control & kPostingDelta6Bits);
    case 0x4:
    case 0x5:
      return TakeRun(control & kPostingRun5Bits);
    case 0x6:
    case 0x7: {
      BYTE bits = static_cast<BYTE>((control & kPostingRun5Bits) << 3);
      return TakeBitmap(&bits, 1, kBitmap5Bits);
    }
    case kTypeDelta12:
      return TakeDelta((ULONG{low} << 8) | code[1]);
    case kTypeRun12:
      return TakeRun((ULONG{low} << 8) | code[1]);
    case kTypeBitmap12: {
      // Aligns the 12 bits to the top: low nibble 0xA and next byte 0xBC become 0xAB, 0xC0.
      std::array<BYTE, 2> bits = {static_cast<BYTE>((low << 4) | (code[1] >> 4)),
                                  static_cast<BYTE>(code[1] << 4)};
      return TakeBitmap(bits.data(), bits.size(), kBitmap12Bits);
    }
    case kTypeMarker:
      return TakeMarker(control);
    case kTypeBitmapBytes:
      return TakeBitmap(code + 1, length - 1, 8 * (length - 1));
    case kTypeDelta20:
      return TakeDelta((ULONG{low} << 16) | LoadBe16(code + 1));
    case kTypeDelta28:
      return TakeDelta((ULONG{low} << 24) | LoadBe24(code + 1));
    default:
      return TakeDelta(LoadBe32(code + 1));
  }
}

ULONG PostingListCursor::PayRun(ULONG* out, ULONG capacity) {
  ULONG n = std::min(runLeft_, capacity);
  for (ULONG k = 0; k < n; ++k) out[k] = ++current_;
  runLeft_ -= n;
  if (n > 0) lastPosting_ = current_;
  return n;
}

ULONG PostingListCursor::PayBitmap(ULONG* out, ULONG capacity) {
  ULONG n = 0;
  while (n < capacity) {
    ULONG word = bitmapIndex_ / 64;
    if (bitmapIndex_ >= bitmapBits_) break;
    std::uint64_t rest = bitmap_[word] & (~std::uint64_t{0} >> (bitmapIndex_ % 64));
    if (rest == 0) {
      bitmapIndex_ = (word + 1) * 64;
      if (word + 1 >= bitmap_.size()) break;
      continue;
    }
    ULONG bit = word * 64 + static_cast<ULONG>(std::countl_zero(rest)) + 1;
    if (bit > bitmapBits_) break;
    bitmapIndex_ = bit;
    out[n++] = bitmapBase_ + bit;
  }
  if (n > 0) lastPosting_ = out[n - 1];
  // When the array fills exactly, the bitmap stays pending even if no set bit remains; the next
  // call then finds none and moves current_ on.
  if (n < capacity) {
    // Every set bit is delivered: the next code counts from the bitmap's end.
    current_ = bitmapBase_ + bitmapBits_;
    bitmapBits_ = 0;
  }
  return n;
}

ULONG PostingListCursor::Decode(const BYTE* bytes, ULONG size, ULONG* position, ULONG* out,
                                ULONG capacity) {
  ULONG count = 0;
  while (count < capacity && !damaged_) {
    if (runLeft_ > 0) {
      count += PayRun(out + count, capacity - count);
      continue;
    }
    if (bitmapBits_ > 0) {
      count += PayBitmap(out + count, capacity - count);
      continue;
    }
    if (*position >= size) break;
    ULONG length = CodeLength(bytes[*position]);
    // An incomplete code is left unread at *position, so decoding can go on there once the
    // remaining bytes have been supplied.
    if (length > size - *position) break;
    if (!TakeCode(bytes + *position, length)) {
      damaged_ = true;
      break;
    }
    *position += length;
  }
  return count;
}

HRESULT PostingListReader::Refill() {
  ULONG kept = size_ - position_;
  std::memmove(block_.data(), block_.data() + position_, kept);
  position_ = 0;
  size_ = kept;
  ULONG want = std::min<ULONG>(left_, kPostingReadBlock - kept);
  while (want > 0) {
    ULONG got = 0;
    HRESULT hr = BufferedStreamRead(stream_, block_.data() + size_, want, &got);
    // left_ still counts unread bytes of the list here, so the end of the stream means damage, not
    // the end of the list.
    if (hr == BSTREAM_E_END_OF_DATA) return POSTING_E_DAMAGED;
    if (FAILED(hr)) return hr;
    size_ += got;
    left_ -= got;
    want -= got;
  }
  return POSTING_S_OK;
}

HRESULT PostingListReader::Next(ULONG* out, ULONG capacity, ULONG* count) {
  *count = 0;
  while (*count < capacity) {
    *count += cursor_.Decode(block_.data(), size_, &position_, out + *count, capacity - *count);
    if (cursor_.Damaged()) return POSTING_E_DAMAGED;
    if (*count == capacity || cursor_.HasPending()) break;
    if (left_ == 0) {
      // A code left over at the very end was cut short.
      return position_ < size_ ? POSTING_E_DAMAGED : POSTING_S_OK;
    }
    HRESULT hr = Refill();
    if (FAILED(hr)) return hr;
  }
  return POSTING_S_OK;
}
