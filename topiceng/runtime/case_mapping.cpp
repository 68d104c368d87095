#include "topiceng_runtime/case_mapping.h"

#include <cstdint>

namespace {

// The sets whose letters come in capital/small pairs, and the low bytes they span.
struct CasePage {
  std::uint8_t low;
  std::uint8_t high;
};
constexpr std::uint16_t kFirstPairedCode = 0x0100;
constexpr std::uint16_t kFirstCaselessCode = 0x1000;
constexpr CasePage kCasePageTable[16] = {
    {0x00, 0x00}, {0x1A, 0xE9}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00},
    {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x33}, {0x00, 0x00}, {0x00, 0x93}, {0x00, 0x00},
    {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00}, {0x00, 0x00},
};
constexpr char16_t kSmallBit = 0x0001;
constexpr char16_t kAsciiCaseBit = 0x0020;

bool IsPairedLetter(char16_t character) {
  if (character < kFirstPairedCode || character >= kFirstCaselessCode) return false;
  const CasePage& page = kCasePageTable[character >> 8];
  const unsigned low = character & 0xFF;
  return low >= page.low && low <= page.high;
}

}  // namespace

char16_t CharToLower16(char16_t character) {
  if (character >= u'A' && character <= u'Z') return character | kAsciiCaseBit;
  if (IsPairedLetter(character)) return character | kSmallBit;
  return character;
}

char16_t CharToUpper16(char16_t character) {
  if (character >= u'a' && character <= u'z') return character & ~kAsciiCaseBit;
  if (IsPairedLetter(character)) return character & ~kSmallBit;
  return character;
}

bool CharIsUpper16(char16_t character) {
  if (character >= u'A' && character <= u'Z') return true;
  return IsPairedLetter(character) && (character & kSmallBit) == 0;
}
