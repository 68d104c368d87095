/*
 * Copies and compares null-terminated UTF-16 strings one code unit at a time.
 */
#include "common/wide_string.h"

char16_t* CopyWideString(char16_t* destination, const char16_t* source) {
  if (destination == nullptr) return destination;
  if (source == nullptr) {
    destination[0] = 0;
    return destination;
  }
  std::size_t k = 0;
  do {
    destination[k] = source[k];
  } while (source[k++] != 0);
  return destination;
}

std::int32_t CompareWideStrings(const char16_t* a, const char16_t* b) {
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  // The loop stops at a difference or the end of `a`, so a proper prefix compares below the longer
  // string.
  return static_cast<std::int32_t>(*a) - static_cast<std::int32_t>(*b);
}
