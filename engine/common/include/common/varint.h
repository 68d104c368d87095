// The index files' variable-length unsigned integer. The two top bits of the first byte give
// the length; the value follows big-endian:
//
//   00vvvvvv                              0 .. 0x3F
//   01vvvvvv vvvvvvvv                     .. 0x3FFF
//   10vvvvvv vvvvvvvv vvvvvvvv            .. 0x3FFFFF
//   11000000 v*8 v*8 v*8 v*8              32 bits (the low 6 bits of the first byte are ignored)
//   11vvvvvv v*8 v*8 v*8                  30 bits, in version-1 files only
//
// The writer always takes the shortest form.
#pragma once

#include "platform/types.h"

// The longest code, and so the room a writer leaves for one value.
inline constexpr ULONG kMaxVarintBytes = 5;
// Files of this format version use the 4-byte long form.
inline constexpr ULONG kVarintShortLongFormVersion = 1;

// Bytes that the code starting with `firstByte` takes in a file of `version`.
ULONG VarintCodeLength(BYTE firstByte, ULONG version);

// Bytes that WriteVarint takes for `value`.
ULONG VarintLength(ULONG value);

// Decodes the value at `*position` of `bytes` (which holds `size` bytes) and advances the
// position. False, with nothing moved, when the code runs past the end.
bool ReadVarint(const BYTE* bytes, ULONG size, ULONG* position, ULONG version, ULONG* value);

// Appends the shortest code at `*position`; the caller leaves room for kMaxVarintBytes.
void WriteVarint(BYTE* bytes, ULONG* position, ULONG value);
