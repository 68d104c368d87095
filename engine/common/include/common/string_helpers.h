// Small byte and UTF-16 string helpers shared by the filters, the query parser and the
// retriever.
#pragma once

#include <cstdint>

// -1 when `a` sorts first at the first differing byte, 1 when `b` does, 0 when the `n` bytes
// are equal or `n` <= 0. Bytes compare as unsigned values.
int CompareBytes(const void* a, const void* b, int n);

// Compares at most `n` code units: 0 when both strings end together or `n` units agree
// (also for `n` <= 0), otherwise a's first differing unit minus b's.
int WideStrNCmp(const char16_t* a, const char16_t* b, int n);

// Code units before the terminating 0; 0 for a null pointer.
int WideStrLen(const char16_t* s);

// Reads the decimal digits at the start of `text`, at most `length` bytes, stopping at the
// first non-digit. With at least one digit it stores the number (modulo 2^32) and returns 1;
// otherwise it returns 0 and leaves `value` untouched.
int ParseDecimal(const char* text, std::uint32_t* value, int length);
