// The byte classes and the fixed code lengths of generation-5 prefix-header text, shared by the
// generation-5 document filter, the graphics and product-15 filters that read its text, and
// the filter of file type 58, which reads the same codes.
//
// Bytes 0x82-0xBF are one-byte function codes, 0xC0-0xCF fixed-length codes (0xC0 the extended
// character: C0 | character | character set | C0), 0xD0-0xFF variable-length functions:
//   code | subcode | u16 length L | L bytes, the last four repeating length, subcode and code.
#pragma once

#include <cstdint>

#include "callback_classes.h"

extern const ByteClassTable kKvzV0Classes;

inline constexpr std::uint8_t kKvzV0ExtendedChar = 0xC0;
inline constexpr std::uint8_t kKvzV0FirstVariable = 0xD0;
// The bytes 0xA9-0xAB are hyphens that act as '-' joiners.
inline constexpr std::uint8_t kKvzV0FirstHyphen = 0xA9;
inline constexpr std::uint8_t kKvzV0LastHyphen = 0xAB;

// The total length of a fixed-length code, its code byte included; 0 for the codes that have
// nothing further to skip, 1 for the one-byte codes.
std::uint32_t KvzV0CodeLength(std::uint8_t code);
