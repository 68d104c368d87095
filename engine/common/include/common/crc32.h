// The CRC-32 of the index files: the reflected polynomial 0xEDB88320 with the standard table,
// stepping crc = (crc >> 8) ^ table[(crc ^ byte) & 0xFF], with no initial or final inversion.
// Each use starts from its own seed rather than from all ones.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Every section checksum of an index starts here (an empty section's checksum is 0).
inline constexpr ULONG Crc32Seed = 777;
// Catalogue keys are hashed from this seed.
inline constexpr ULONG kKeyHashSeed = 631;

// Runs `count` bytes through the checksum `crc`.
ULONG Crc32Update(const BYTE* bytes, std::size_t count, ULONG crc);
