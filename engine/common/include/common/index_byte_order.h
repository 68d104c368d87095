// Byte order in the index files: the header, directory, parameter block and document
// records are little-endian; varints, posting codes and the 16-bit characters of the word list
// are big-endian. Every field is read and written through these, never through a cast.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline WORD LoadLe16(const BYTE* bytes) {
  return static_cast<WORD>(bytes[0] | (bytes[1] << 8));
}

inline ULONG LoadLe32(const BYTE* bytes) {
  return static_cast<ULONG>(bytes[0]) | (static_cast<ULONG>(bytes[1]) << 8) |
         (static_cast<ULONG>(bytes[2]) << 16) | (static_cast<ULONG>(bytes[3]) << 24);
}

inline void StoreLe16(BYTE* bytes, WORD value) {
  bytes[0] = static_cast<BYTE>(value);
  bytes[1] = static_cast<BYTE>(value >> 8);
}

inline void StoreLe32(BYTE* bytes, ULONG value) {
  bytes[0] = static_cast<BYTE>(value);
  bytes[1] = static_cast<BYTE>(value >> 8);
  bytes[2] = static_cast<BYTE>(value >> 16);
  bytes[3] = static_cast<BYTE>(value >> 24);
}

inline WORD LoadBe16(const BYTE* bytes) {
  return static_cast<WORD>((bytes[0] << 8) | bytes[1]);
}

inline ULONG LoadBe24(const BYTE* bytes) {
  return (static_cast<ULONG>(bytes[0]) << 16) | (static_cast<ULONG>(bytes[1]) << 8) | bytes[2];
}

inline ULONG LoadBe32(const BYTE* bytes) {
  return (static_cast<ULONG>(bytes[0]) << 24) | (static_cast<ULONG>(bytes[1]) << 16) |
         (static_cast<ULONG>(bytes[2]) << 8) | bytes[3];
}

inline void StoreBe16(BYTE* bytes, WORD value) {
  bytes[0] = static_cast<BYTE>(value >> 8);
  bytes[1] = static_cast<BYTE>(value);
}

inline void StoreBe32(BYTE* bytes, ULONG value) {
  bytes[0] = static_cast<BYTE>(value >> 24);
  bytes[1] = static_cast<BYTE>(value >> 16);
  bytes[2] = static_cast<BYTE>(value >> 8);
  bytes[3] = static_cast<BYTE>(value);
}
