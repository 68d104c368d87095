#include "eight_bit_text.h"

#include "platform/text.h"

namespace javavm {

namespace {

// The length of the sequence that a lead byte starts, 0 for a byte that cannot lead.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) {
  constexpr unsigned char kContinuationMask = 0xC0;
  constexpr unsigned char kContinuationTag = 0x80;
  return (byte & kContinuationMask) == kContinuationTag;
}

// Overlong forms, surrogates and code points above U+10FFFF have second bytes outside these.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  if (lead == 0xE0) return second >= 0xA0;
  if (lead == 0xED) return second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90;
  if (lead == 0xF4) return second <= 0x8F;
  return true;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return false;
    }
    if (length > 1 && !SecondByteFits(lead, static_cast<unsigned char>(text[at + 1]))) return false;
    at += length;
  }
  return true;
}

std::u16string EightBitToUtf16(std::string_view text) {
  if (IsWellFormedUtf8(text)) return Utf8ToUtf16(text);
  std::u16string widened;
  widened.reserve(text.size());
  for (char byte : text) widened.push_back(static_cast<unsigned char>(byte));
  return widened;
}

std::string Utf16ToEightBit(std::u16string_view text, std::size_t limit) {
  std::string utf8 = Utf16ToUtf8(text);
  if (utf8.size() <= limit) return utf8;
  std::size_t cut = limit;
  while (cut > 0 && IsContinuation(static_cast<unsigned char>(utf8[cut]))) --cut;
  utf8.resize(cut);
  return utf8;
}

}  // namespace javavm
