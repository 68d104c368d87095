/*
 * Converts words between 8-bit and 16-bit text, one unit per character; NarrowWord and WidenInto
 * remap the two ligatures, while WidenWord keeps every byte value unchanged.
 */
#include "analysis/word_text.h"

#include <cstdint>
#include <new>

namespace {

constexpr char16_t kSmallLigature16 = 0x0153;
constexpr char16_t kCapitalLigature16 = 0x0152;
constexpr unsigned char kSmallLigature8 = 0x9C;
constexpr unsigned char kCapitalLigature8 = 0x8C;

}  // namespace

std::unique_ptr<char16_t[]> WidenWord(const char* text, std::size_t length) {
  // A failed allocation gives a null pointer, not an exception, so callers must test the result.
  std::unique_ptr<char16_t[]> wide(new (std::nothrow) char16_t[length + 1]);
  if (wide == nullptr) return wide;
  for (std::size_t k = 0; k < length; ++k) {
    // Where char is signed, 0xE9 would widen to 0xFFE9 without the cast.
    wide[k] = static_cast<unsigned char>(text[k]);
  }
  wide[length] = 0;
  return wide;
}

std::size_t NarrowWord(char* destination, const char16_t* source) {
  std::size_t k = 0;
  for (;; ++k) {
    const char16_t c = source[k];  // read before the byte at k is written
    if (c == 0) break;
    unsigned char narrow = static_cast<unsigned char>(c & 0xFF);
    // The mask alone would turn 0x0153 into 0x53, the letter S.
    if (c == kSmallLigature16) narrow = kSmallLigature8;
    if (c == kCapitalLigature16) narrow = kCapitalLigature8;
    destination[k] = static_cast<char>(narrow);
  }
  destination[k] = '\0';
  return k;
}

// The destination needs room for the text's length plus one unit.
std::size_t WidenInto(char16_t* destination, const char* text) {
  std::size_t k = 0;
  for (; text[k] != '\0'; ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    char16_t wide = c;
    if (c == kSmallLigature8) wide = kSmallLigature16;
    if (c == kCapitalLigature8) wide = kCapitalLigature16;
    destination[k] = wide;
  }
  destination[k] = 0;
  return k;
}
