// Table-driven CRC-32, eight bytes a step: table k gives the effect of a byte followed by k
// zero bytes, so eight lookups replace eight dependent byte steps. The result is the same as
// the one-byte step for every input.
#include "common/crc32.h"

#include <array>

#include "common/index_byte_order.h"

namespace {

constexpr ULONG kPolynomial = 0xEDB88320;
constexpr std::size_t kSlices = 8;

using Crc32Tables = std::array<std::array<ULONG, 256>, kSlices>;

constexpr Crc32Tables MakeTables() {
  Crc32Tables tables{};
  for (ULONG byte = 0; byte < 256; ++byte) {
    ULONG crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ kPolynomial : crc >> 1;
    tables[0][byte] = crc;
  }
  for (std::size_t slice = 1; slice < kSlices; ++slice) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      ULONG previous = tables[slice - 1][byte];
      tables[slice][byte] = (previous >> 8) ^ tables[0][previous & 0xFF];
    }
  }
  return tables;
}

constexpr Crc32Tables kTables = MakeTables();

ULONG StepByte(ULONG crc, BYTE byte) {
  return (crc >> 8) ^ kTables[0][(crc ^ byte) & 0xFF];
}

ULONG StepEight(ULONG crc, const BYTE* bytes) {
  ULONG low = crc ^ LoadLe32(bytes);
  ULONG high = LoadLe32(bytes + 4);
  return kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
         kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
         kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
}

}  // namespace

ULONG Crc32Update(const BYTE* bytes, std::size_t count, ULONG crc) {
  while (count >= kSlices) {
    crc = StepEight(crc, bytes);
    bytes += kSlices;
    count -= kSlices;
  }
  while (count-- > 0) crc = StepByte(crc, *bytes++);
  return crc;
}
