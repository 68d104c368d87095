#include "portable_text.h"

namespace {

// A limit of 0 or 1 means none; 32766 characters is the most a 16-bit size can describe.
constexpr std::size_t kUnlimitedCharacters = 32766;

std::size_t CharactersWithin(std::size_t limitBytes) {
  if (limitBytes < 2) return kUnlimitedCharacters + 1;
  return limitBytes / 2;
}

// Sets 1 to 15 in which odd codes are small letters and the even code below is the capital.
struct PairedRange {
  std::uint8_t low;
  std::uint8_t high;
};
constexpr PairedRange kPairedRanges[16] = {
    {0x00, 0x00}, {0x1A, 0xF1}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00},
    {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x45}, {0x00, 0x00}, {0x00, 0xC7}, {0x00, 0x00},
    {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00},
};

// Further blocks whose small letters sit at a fixed distance from their capitals.
struct ShiftedRange {
  char16_t first;
  char16_t last;
  int shift;
};
constexpr ShiftedRange kShiftedRanges[] = {
    {0x2540, 0x2559, -0x20},
    {0x5440, 0x5459, -0x20},
    {0x82DC, 0x82F5, +0x20},
    {0xA60B, 0xA624, +0x1A},
};

}  // namespace

std::size_t LxmTextBytes(const char16_t* text) {
  if (text == nullptr) return 0;
  std::size_t characters = 0;
  while (text[characters] != 0) ++characters;
  return characters * 2;
}

void LxmTextCopy(char16_t* destination, const char16_t* source, std::size_t limit) {
  const std::size_t room = CharactersWithin(limit) - 1;
  std::size_t copied = 0;
  while (copied < room && source[copied] != 0) {
    destination[copied] = source[copied];
    ++copied;
  }
  destination[copied] = 0;
}

int LxmTextCompare(const char16_t* a, const char16_t* b, std::size_t limit, bool exact) {
  const std::size_t characters = CharactersWithin(limit);
  for (std::size_t i = 0; i < characters; ++i) {
    const bool same = a[i] == b[i] || (!exact && LxmCharUpper(a[i]) == LxmCharUpper(b[i]));
    if (!same) return 1;
    if (a[i] == 0) return 0;
  }
  return 0;
}

char16_t LxmCharUpper(char16_t character) {
  const unsigned set = character >> 8;
  const unsigned low = character & 0xFF;
  if (set == 0)
    return (low >= 'a' && low <= 'z') ? static_cast<char16_t>(character - 0x20) : character;
  if (set < 16 && low >= kPairedRanges[set].low && low <= kPairedRanges[set].high) {
    return static_cast<char16_t>(character & ~1u);
  }
  for (const ShiftedRange& range : kShiftedRanges) {
    if (character >= range.first && character <= range.last) {
      return static_cast<char16_t>(character + range.shift);
    }
  }
  return character;
}
