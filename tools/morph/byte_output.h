// Appending little-endian fields to a table under construction.
#pragma once

#include <stdexcept>
#include <string>

#include "mor_source.h"

namespace morphc {

// Low byte first: 0x1234 is appended as 34 12. Put32 builds on this and writes its low half first.
inline void Put16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

inline void PutTagSet(Bytes& out, const TagSet& set) {
  for (std::uint32_t word : set) Put32(out, word);
}

inline std::uint16_t Count(std::size_t count, const char* what) {
  // Counts are stored in 16 bits, so 65535 still passes and 65536 throws instead of wrapping to 0.
  if (count > 0xFFFF) throw std::runtime_error(std::string("too many ") + what);
  return static_cast<std::uint16_t>(count);
}

}  // namespace morphc
