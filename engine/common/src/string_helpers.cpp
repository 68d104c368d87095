/*
 * Compares raw bytes and UTF-16 text, measures terminated wide strings and parses decimal
 * prefixes, each call working alone without shared state.
 */
#include "common/string_helpers.h"

#include "platform/types.h"

int CompareBytes(const void* a, const void* b, int n) {
  const auto* x = static_cast<const BYTE*>(a);
  const auto* y = static_cast<const BYTE*>(b);
  for (int k = 0; k < n; ++k) {
    if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
  }
  return 0;
}

int WideStrNCmp(const char16_t* a, const char16_t* b, int n) {
  for (int k = 0; k < n; ++k) {
    if (a[k] != b[k]) return static_cast<int>(a[k]) - static_cast<int>(b[k]);
    // Both strings end here together, so nothing past the terminator is read.
    if (a[k] == 0) return 0;
  }
  return 0;
}

int WideStrLen(const char16_t* s) {
  if (s == nullptr) return 0;
  int length = 0;
  while (s[length] != 0) ++length;
  return length;
}

int ParseDecimal(const char* text, std::uint32_t* value, int length) {
  std::uint32_t number = 0;
  int digits = 0;
  for (; digits < length && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
    number = number * 10 + static_cast<std::uint32_t>(text[digits] - '0');
  }
  // Without a leading digit `value` is left as it was; "12ab" stores 12 and returns 1.
  if (digits == 0) return 0;
  *value = number;
  return 1;
}
