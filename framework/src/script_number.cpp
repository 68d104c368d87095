// The number of a "#" value, in C notation.
#include <cstdint>

#include "framework/registry_script.h"

namespace {

constexpr std::uint64_t kLargest = 0xFFFFFFFFu;
constexpr int kHexadecimal = 16;
constexpr int kOctal = 8;
constexpr int kDecimal = 10;
// "0x": the prefix of a hexadecimal number.
constexpr std::size_t kHexPrefixLength = 2;

int DigitValue(char16_t unit) {
  constexpr int kFirstLetterValue = 10;
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + kFirstLetterValue;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + kFirstLetterValue;
  return -1;
}

bool IsDigitOf(char16_t unit, int base) {
  const int value = DigitValue(unit);
  return value >= 0 && value < base;
}

bool HasHexPrefix(std::u16string_view text) {
  return text.size() > kHexPrefixLength && text[0] == u'0' &&
         (text[1] == u'x' || text[1] == u'X') && IsDigitOf(text[kHexPrefixLength], kHexadecimal);
}

// "0x" with a hex digit after it is hexadecimal, a leading 0 octal (the 0
// being a digit of it), anything else decimal.
int BaseOf(std::u16string_view text, std::size_t* digitsStart) {
  if (HasHexPrefix(text)) {
    *digitsStart = kHexPrefixLength;
    return kHexadecimal;
  }
  *digitsStart = 0;
  return !text.empty() && text[0] == u'0' ? kOctal : kDecimal;
}

}  // namespace

std::optional<DWORD> ParseScriptNumber(std::u16string_view text) {
  std::size_t position = 0;
  const int base = BaseOf(text, &position);
  std::uint64_t value = 0;
  for (; position < text.size() && IsDigitOf(text[position], base); ++position) {
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(text[position]));
    if (value > kLargest) value = kLargest + 1;  // stays out of range, never wraps
  }
  if (position != text.size()) return std::nullopt;
  return static_cast<DWORD>(value > kLargest ? kLargest : value);
}
