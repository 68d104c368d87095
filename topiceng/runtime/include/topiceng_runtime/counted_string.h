// 8-bit NUL-terminated strings with 16-bit counts, and the engine's memory blocks.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint16_t StrLength(const char* text);
char* StrCopy(char* destination, const char* source);
char* StrAppend(char* destination, const char* source);
// The difference of the first differing bytes (as unsigned), 0 when equal.
int StrCompare(const char* a, const char* b);
// Both bytes raised with CharToUpper16, so only ASCII letters fold.
int StrCompareNoCase(const char* a, const char* b);
// Copies up to n characters and fills the rest of the n with zero bytes; no terminator when
// the source has n characters or more.
char* StrCopyN(char* destination, const char* source, std::uint16_t n);
// Appends up to n characters and always terminates.
char* StrAppendN(char* destination, const char* source, std::uint16_t n);
// Compares up to n characters; n below 1 gives 0.
int StrCompareN(const char* a, const char* b, int n);
const char* StrFind(const char* text, const char* part);
const char* StrFindChar(const char* text, char character);
// Bytes of a string of 16-bit characters: twice the characters before the 16-bit zero.
std::uint16_t WideByteLength(const char16_t* text);

// Blocks from the run-time heap; they never move, so lock returns the block itself.
void* MemAlloc(std::size_t size);
void MemFree(void* block);
void* MemRealloc(void* block, std::size_t size);
inline void* MemLock(void* block) {
  return block;
}
inline void MemUnlock(void* /*block*/) {}
