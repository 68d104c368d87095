// Bits of plain byte buffers, numbered as in the sparse arrays and the index files: bit n is
// bit 0x80 >> (n & 7) of byte n / 8, so the first bit of a byte is its most significant.
#pragma once

#include <cstdint>

#include "platform/types.h"

constexpr BYTE BitMaskMsb(std::uint32_t bit) {
  return static_cast<BYTE>(0x80u >> (bit & 7));
}

inline void SetBitMsb(BYTE* buffer, std::uint32_t bit) {
  buffer[bit >> 3] |= BitMaskMsb(bit);
}

inline void ClearBitMsb(BYTE* buffer, std::uint32_t bit) {
  buffer[bit >> 3] &= static_cast<BYTE>(~BitMaskMsb(bit));
}

// 0 or 1.
inline int TestBitMsb(const BYTE* buffer, std::uint32_t bit) {
  return (buffer[bit >> 3] & BitMaskMsb(bit)) != 0 ? 1 : 0;
}

// Sets the bit of `number` counted from 1, as document numbers are.
inline void SetBitOneBased(BYTE* buffer, std::uint32_t number) {
  SetBitMsb(buffer, number - 1);
}
