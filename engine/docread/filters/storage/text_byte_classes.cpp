/*
 * Builds the base class table in layers: everything starts as a separator, then printable ASCII
 * and the letters of the upper half are written over it.
 */
#include "text_byte_classes.h"

#include <string_view>

namespace {

// The full stop also joins but is left out, because AsciiClass must give it the sentence-end bit
// too.
constexpr std::string_view kJoiners = "',-/_";
constexpr std::uint8_t kRightQuote = 0x92;
// Upper-half bytes of code page 1252 that are letters: Œ, œ, µ and À-ÿ but × and ÷.
constexpr std::uint8_t kUpperLetters[] = {0x8C, 0x9C, 0xB5};
constexpr std::uint8_t kMultiply = 0xD7;
constexpr std::uint8_t kDivide = 0xF7;

constexpr bool IsAsciiLetter(int byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

ByteClass AsciiClass(int byte) {
  if (IsAsciiLetter(byte)) return BYTE_LETTER;
  if (byte >= '0' && byte <= '9') return BYTE_DIGIT;
  if (kJoiners.find(static_cast<char>(byte)) != std::string_view::npos) return BYTE_JOINER;
  switch (byte) {
    case '.':
      return BYTE_JOINER | BYTE_SENTENCE_END;
    case '!':
      return BYTE_SEPARATOR | BYTE_SENTENCE_END;
    case '?':
      return BYTE_WILDCARD | BYTE_SENTENCE_END;
    case '*':
      return BYTE_WILDCARD;
    default:
      return BYTE_SEPARATOR;
  }
}

}  // namespace

ByteClassTable TextByteClasses() {
  ByteClassTable table{};
  // Bytes that no later step touches, such as the control bytes, keep this class.
  table.fill(BYTE_SEPARATOR);
  for (int byte = 0x20; byte < 0x80; ++byte) table[byte] = AsciiClass(byte);
  for (int byte = 0xC0; byte <= 0xFF; ++byte) {
    if (byte != kMultiply && byte != kDivide) table[byte] = BYTE_UPPER_HALF;
  }
  for (const std::uint8_t byte : kUpperLetters) table[byte] = BYTE_UPPER_HALF;
  // The right quote acts as an apostrophe, so "can\x92t" can stay one word.
  table[kRightQuote] = BYTE_JOINER;
  return table;
}
