/*
 * Encodes and decodes unsigned values in a prefix code: the top two bits of the first byte give
 * the length, and the payload is big-endian. WriteVarint picks the form through VarintLength,
 * while ReadVarint asks VarintCodeLength and bounds the code before loading it. Both advance the
 * caller's position past the code, so consecutive fields take repeated calls.
 */
#include "common/varint.h"

#include "common/index_byte_order.h"

namespace {

constexpr BYTE kLengthBits = 0xC0;
constexpr BYTE kPayloadBits = 0x3F;
constexpr BYTE kTwoBytePrefix = 0x40;
constexpr BYTE kThreeBytePrefix = 0x80;
constexpr BYTE kLongPrefix = 0xC0;

constexpr ULONG kOneByteLimit = 0x3F;
constexpr ULONG kTwoByteLimit = 0x3FFF;
constexpr ULONG kThreeByteLimit = 0x3FFFFF;

}  // namespace

ULONG VarintCodeLength(BYTE firstByte, ULONG version) {
  switch (firstByte & kLengthBits) {
    case 0x00:
      return 1;
    case kTwoBytePrefix:
      return 2;
    case kThreeBytePrefix:
      return 3;
    default:
      return version == kVarintShortLongFormVersion ? 4 : 5;
  }
}

ULONG VarintLength(ULONG value) {
  if (value <= kOneByteLimit) return 1;
  if (value <= kTwoByteLimit) return 2;
  if (value <= kThreeByteLimit) return 3;
  return 5;
}

bool ReadVarint(const BYTE* bytes, ULONG size, ULONG* position, ULONG version, ULONG* value) {
  ULONG at = *position;
  if (at >= size) return false;
  const BYTE* code = bytes + at;
  ULONG length = VarintCodeLength(code[0], version);
  // `size - at` cannot wrap, since `at < size` was checked above. A refused code changes neither
  // `position` nor `value`.
  if (length > size - at) return false;
  ULONG high = code[0] & kPayloadBits;
  switch (length) {
    case 1:
      *value = high;
      break;
    case 2:
      *value = (high << 8) | code[1];
      break;
    case 3:
      *value = (high << 16) | LoadBe16(code + 1);
      break;
    case 4:
      *value = (high << 24) | LoadBe24(code + 1);
      break;
    default:
      *value = LoadBe32(code + 1);
      break;
  }
  *position = at + length;
  return true;
}

void WriteVarint(BYTE* bytes, ULONG* position, ULONG value) {
  BYTE* code = bytes + *position;
  ULONG length = VarintLength(value);
  switch (length) {
    case 1:
      code[0] = static_cast<BYTE>(value);
      break;
    // 300 is 0x012C, so it is stored as 0x40 | 0x01 and 0x2C: the bytes 41 2C.
    case 2:
      code[0] = static_cast<BYTE>(kTwoBytePrefix | (value >> 8));
      code[1] = static_cast<BYTE>(value);
      break;
    case 3:
      code[0] = static_cast<BYTE>(kThreeBytePrefix | (value >> 16));
      StoreBe16(code + 1, static_cast<WORD>(value));
      break;
    default:
      code[0] = kLongPrefix;
      StoreBe32(code + 1, value);
      break;
  }
  *position += length;
}
