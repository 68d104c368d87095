// The host's comparison of group keys and of item keys, as the indexer hands it to its
// catalogue. An answer whose low 16 bits are 0 means equal; a negative one is a failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/indexer.h"
#include "api/word_records.h"

// IKeyComparer itself is declared with the indexer's interface.
enum class KeyComparison { kEqual, kDifferent, kFailed };

// What a comparer's answer says, and for a failure the catalogue's code for it.
KeyComparison ClassifyKeyAnswer(HRESULT answer, HRESULT* failure);
// The CRC-32 prefilter of a key (seed 631).
ULONG KeyHash(const BYTE* bytes, std::size_t length);
// The prefilter's bucket: CRC and length together.
constexpr std::uint64_t KeyBucket(ULONG crc, std::size_t length) {
  return (std::uint64_t{crc} << 16) | (length & 0xFFFF);
}
