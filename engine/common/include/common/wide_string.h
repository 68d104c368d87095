// Zero-terminated UTF-16 copying and comparison for the data item, the query component and
// the retriever.
#pragma once

#include <cstdint>

// Copies `source` with its terminator and returns `destination`, which must have room. A null
// source writes an empty string; a null destination copies nothing.
char16_t* CopyWideString(char16_t* destination, const char16_t* source);

// a's code unit minus b's where the strings first differ, as unsigned numbers; 0 when equal.
// A prefix compares lower than the longer string.
std::int32_t CompareWideStrings(const char16_t* a, const char16_t* b);
