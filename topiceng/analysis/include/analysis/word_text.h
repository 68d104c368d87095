// The conversions between the engine's 8-bit texts and the morphology module's 16-bit
// characters. The engine's 8-bit set keeps the ligatures oe and OE at 0x9C and 0x8C.
#pragma once

#include <cstddef>
#include <memory>

// A 16-bit copy of `length` bytes with a terminating 0, or null when it cannot be allocated.
std::unique_ptr<char16_t[]> WidenWord(const char* text, std::size_t length);
// Each character to one byte, the ligatures to their 8-bit codes; a terminating 0 is written.
// `destination` may be the same memory as `source`. The characters written.
std::size_t NarrowWord(char* destination, const char16_t* source);
// Like WidenWord into the caller's buffer, the ligatures widened; ends with a 16-bit 0. The
// characters written.
std::size_t WidenInto(char16_t* destination, const char* text);
