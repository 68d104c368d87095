// The host's character set 30: the format filters' two-byte character codes as UTF-16.
//
// A filter hands over a code as two bytes, high byte first, and an ASCII character as one byte,
// which is the code of set 0.
#pragma once

#include <cstdint>

// What a code that stands for no character gives.
inline constexpr char16_t kNoFilterCharacter = u'\uFFFD';

// The UTF-16 unit of a FilterCharCode (its set in the high byte, its character number in the
// low byte), or kNoFilterCharacter.
char16_t FilterCodeToUtf16(std::uint16_t code);
