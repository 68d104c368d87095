// Text of the prefix family without its header: 8-bit text in which the bytes B8-FF open
// function codes. A fixed-length code repeats its opening byte as its closing byte L bytes
// further on; a variable-length code and a one-byte code have no closing byte to check. 7F and
// the bytes that open no code cannot occur in such text.
#include <array>
#include <cstdint>

#include "text_kinds.h"

namespace {

constexpr BYTE kFirstCodeByte = 0xB8;
constexpr BYTE kDelete = 0x7F;
constexpr BYTE kCarriageReturn = 0x0D;
constexpr BYTE kLineFeed = 0x0A;

// Code lengths: a positive length L puts the closing byte L bytes further on.
constexpr std::int16_t kNotACode = 0;
constexpr std::int16_t kVariableLength = -1;
constexpr std::int16_t kOneByte = -2;

constexpr std::int16_t N = kNotACode;
constexpr std::int16_t V = kVariableLength;
constexpr std::int16_t O = kOneByte;

// Lengths of the codes opened by B8 to FF, in byte order.
constexpr std::array<std::int16_t, 0x100 - kFirstCodeByte> kCodeLengths = {
    N, N,   N, N,   O, O,  O,  O,   // B8-BF
    5, 3,   2, 4,   4, 5,  3,  5,   // C0-C7
    7, 41,  2, 5,   3, 2,  3,  2,   // C8-CF
    5, V,   V, 3,   3, 3,  5,  V,   // D0-D7
    3, 3,   3, 3,   V, 23, 3,  V,   // D8-DF
    3, 2,   V, 149, 5, 22, 10, 2,   // E0-E7
    2, V,   V, 31,  3, V,  43, 17,  // E8-EF
    5, 105, V, 99,  V, V,  4,  N,   // F0-F7
    N, N,   N, N,   N, N,  V,  O,   // F8-FF
};

// Only a whole file, or one with line breaks, shows enough of itself to be judged.
constexpr std::size_t kWholeBufferSize = 512;

struct CodeScan {
  std::size_t lines = 0;
  std::size_t codes = 0;
  bool valid = true;
};

// Looks at the byte at i and returns where the scan goes on from (before its step of one).
std::size_t ScanByte(const SniffBuffer& b, std::size_t i, CodeScan& scan) {
  const BYTE c = b[i];
  const std::size_t n = b.ReadCount();
  if (c == kCarriageReturn) {
    ++scan.lines;
    return b[i + 1] == kLineFeed ? i + 1 : i;
  }
  if (c == kLineFeed) {
    ++scan.lines;
    return i;
  }
  if (c == kDelete) {
    scan.valid = false;
    return i;
  }
  if (c < kFirstCodeByte) return i;
  const std::int16_t length = kCodeLengths[c - kFirstCodeByte];
  if (length == kOneByte) return i;
  if (length == kNotACode) {
    scan.valid = false;
    return i;
  }
  if (length == kVariableLength) {
    if (i < n) ++scan.codes;
    return i;
  }
  const std::size_t closing = i + static_cast<std::size_t>(length);
  if (closing < n) {
    ++scan.codes;
    if (b[closing] != c) scan.valid = false;
  }
  return closing;
}

}  // namespace

bool IsCodedText(const SniffBuffer& b) {
  const std::size_t n = b.ReadCount();
  CodeScan scan;
  for (std::size_t i = 0; i + 1 < n && scan.valid; ++i) {
    i = ScanByte(b, i, scan);
  }
  return scan.valid && scan.codes > 0 && (scan.lines > 0 || n < kWholeBufferSize);
}
