// LZW decoding of a PDF content stream, in two passes over named buffers:
//
//   encoded bytes --UnpackLzwCodes--> codes, 16-bit little-endian, ended by kCodesEnd
//                 --ExpandLzwCodes--> decoded bytes
//
// Codes are 9 to 12 bits wide, most significant bit first. 256 clears the table, 257 ends the
// data, and the width grows one code early: when the next free table entry plus one reaches
// the next power of two.
#pragma once

#include <cstdint>

#include "common/buffered_stream.h"

inline constexpr std::uint16_t kLzwClear = 256;
inline constexpr std::uint16_t kLzwEnd = 257;
inline constexpr std::uint16_t kLzwFirstEntry = 258;
inline constexpr std::uint16_t kLzwTableSize = 4096;
// Ends the codes in the middle buffer (-99 as a 16-bit number).
inline constexpr std::uint16_t kCodesEnd = 0xFF9D;

// Reads `length` bytes of `encoded` from its current position and writes their codes, then
// kCodesEnd. A failure of the buffers is returned.
HRESULT UnpackLzwCodes(BufferedStream* encoded, std::uint32_t length, BufferedStream* codes);

// Expands the codes of `codes` (from its current position) into `decoded`. A code that the
// table cannot hold ends the data, as the end code does. A failure of the buffers or of memory
// is returned.
HRESULT ExpandLzwCodes(BufferedStream* codes, BufferedStream* decoded);
