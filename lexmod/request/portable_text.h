// 16-bit text of the interface: characters whose high byte is a character-set number, ended
// by a zero character. Limits are destination or comparison sizes in bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of the text without its terminator; 0 for null.
std::size_t LxmTextBytes(const char16_t* text);
// Copies up to the source's terminator, at most limit/2 - 1 characters (no limit for 0 or 1),
// and always terminates the destination.
void LxmTextCopy(char16_t* destination, const char16_t* source, std::size_t limit);
// 0 when the texts are equal within `limit` bytes (0 or 1: no limit), else 1. Without `exact`,
// characters whose LxmCharUpper values agree are equal.
int LxmTextCompare(const char16_t* a, const char16_t* b, std::size_t limit, bool exact);
// The capital of a 16-bit character, over a wider table than the text conversion's own.
char16_t LxmCharUpper(char16_t character);
