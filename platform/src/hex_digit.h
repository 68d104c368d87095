// The value of one hexadecimal digit, as the platform's text formats read it.
#pragma once

// Shared between the platform's own files only, never exported.
#pragma GCC visibility push(hidden)

inline constexpr int kHexBase = 16;

// 0 to 15 for a digit in either case, -1 for any other character.
inline int HexDigitValue(char c) {
  constexpr int kFirstLetterValue = 10;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + kFirstLetterValue;
  if (c >= 'A' && c <= 'F') return c - 'A' + kFirstLetterValue;
  return -1;
}

#pragma GCC visibility pop
