// Conversion between UTF-8 (this platform's 8-bit code page) and UTF-16.
//
// Malformed input never fails a conversion: each maximal ill-formed
// subsequence of UTF-8, and each unpaired surrogate of UTF-16, becomes
// U+FFFD, so a conversion's size is known before any output is written.
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/module.h"
#include "text_utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
// Each continuation byte carries six bits of the code point.
constexpr int kContinuationShift = 6;
constexpr char32_t kContinuationBits = 0x3F;
// The lead byte's tag for a sequence of two, three and four bytes, and the first
// code point that needs two and three.
constexpr char32_t kTwoByteTag = 0xC0;
constexpr char32_t kThreeByteTag = 0xE0;
constexpr char32_t kFourByteTag = 0xF0;
constexpr char32_t kFirstTwoByte = 0x80;
constexpr char32_t kFirstThreeByte = 0x800;
// A surrogate pair splits a supplementary code point into ten high and ten low bits.
constexpr int kSurrogateShift = 10;
constexpr char32_t kLowSurrogateBits = 0x3FF;

bool IsContinuation(unsigned char byte) {
  return (byte & kContinuationMask) == kContinuationTag;
}

// The sequence length a lead byte announces, and the range its second byte
// must lie in so that the sequence is neither overlong, a surrogate nor past
// U+10FFFF. Length 0: the byte cannot begin a sequence.
struct LeadByte {
  int length;
  char32_t bits;
  unsigned char secondLow;
  unsigned char secondHigh;
};

LeadByte ClassifyLead(unsigned char byte) {
  if (byte < 0x80) return {1, byte, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, char32_t(byte & 0x1F), 0x80, 0xBF};
  if (byte == 0xE0) return {3, char32_t(byte & 0x0F), 0xA0, 0xBF};
  if (byte == 0xED) return {3, char32_t(byte & 0x0F), 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, char32_t(byte & 0x0F), 0x80, 0xBF};
  if (byte == 0xF0) return {4, char32_t(byte & 0x07), 0x90, 0xBF};
  if (byte == 0xF4) return {4, char32_t(byte & 0x07), 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, char32_t(byte & 0x07), 0x80, 0xBF};
  return {0, 0, 0, 0};
}

bool SecondByteFits(const LeadByte& kind, unsigned char next) {
  return next >= kind.secondLow && next <= kind.secondHigh;
}

// Decodes one code point at `text[*at]` and advances past it; an ill-formed
// prefix is consumed whole and answers U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t* at) {
  const auto lead = static_cast<unsigned char>(text[*at]);
  const LeadByte kind = ClassifyLead(lead);
  ++*at;
  if (kind.length == 0) return kReplacement;
  char32_t code = kind.bits;
  for (int i = 1; i < kind.length; ++i) {
    if (*at >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[*at]);
    const bool inRange = i == 1 ? SecondByteFits(kind, next) : IsContinuation(next);
    if (!inRange) return kReplacement;
    code = (code << kContinuationShift) | (next & kContinuationBits);
    ++*at;
  }
  return code;
}

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < kFirstSupplementary) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= kFirstSupplementary;
  out.push_back(static_cast<char16_t>(kSurrogateFirst + (code >> kSurrogateShift)));
  out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (code & kLowSurrogateBits)));
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= kSurrogateFirst && unit < kLowSurrogateFirst;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= kLowSurrogateFirst && unit <= kSurrogateLast;
}

// Decodes one code point at `text[*at]`, pairing surrogates; an unpaired
// surrogate answers U+FFFD.
char32_t DecodeUtf16(std::u16string_view text, std::size_t* at, bool* replaced) {
  const char32_t unit = text[(*at)++];
  if (IsHighSurrogate(unit) && *at < text.size() && IsLowSurrogate(text[*at])) {
    const char32_t low = text[(*at)++];
    return kFirstSupplementary + ((unit - kSurrogateFirst) << kSurrogateShift) +
           (low - kLowSurrogateFirst);
  }
  if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
    *replaced = true;
    return kReplacement;
  }
  return unit;
}

// The continuation byte of `code` that has `after` more continuation bytes after it.
char ContinuationByte(char32_t code, int after) {
  return static_cast<char>(kContinuationTag |
                           ((code >> (after * kContinuationShift)) & kContinuationBits));
}

// The lead byte of a sequence with `after` continuation bytes after it.
char LeadByteOf(char32_t code, char32_t tag, int after) {
  return static_cast<char>(tag | (code >> (after * kContinuationShift)));
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < kFirstTwoByte) {
    out.push_back(static_cast<char>(code));
  } else if (code < kFirstThreeByte) {
    out.push_back(LeadByteOf(code, kTwoByteTag, 1));
    out.push_back(ContinuationByte(code, 0));
  } else if (code < kFirstSupplementary) {
    out.push_back(LeadByteOf(code, kThreeByteTag, 2));
    out.push_back(ContinuationByte(code, 1));
    out.push_back(ContinuationByte(code, 0));
  } else if (code <= kMaxCodePoint) {
    out.push_back(LeadByteOf(code, kFourByteTag, 3));
    out.push_back(ContinuationByte(code, 2));
    out.push_back(ContinuationByte(code, 1));
    out.push_back(ContinuationByte(code, 0));
  }
}

std::string ToUtf8(std::u16string_view text, bool* replaced) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) AppendUtf8(out, DecodeUtf16(text, &at, replaced));
  return out;
}

bool IsKnownCodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_UTF8;
}

// The input as a view: count -1 takes the text up to and including its terminator.
template <typename Char>
std::basic_string_view<Char> InputOf(const Char* text, int count) {
  if (count >= 0) return {text, static_cast<std::size_t>(count)};
  return {text, std::char_traits<Char>::length(text) + 1};
}

bool ArgumentsValid(UINT codePage, const void* text, int count, const void* out, int outSize) {
  if (!IsKnownCodePage(codePage) || text == nullptr || count == 0 || count < -1) return false;
  return outSize == 0 || (outSize > 0 && out != nullptr);
}

// Writes a converted text under the size protocol: size 0 asks for the size;
// a too small buffer gets nothing and answers 0.
template <typename Char>
int Deliver(const std::basic_string<Char>& converted, Char* out, int outSize) {
  if (converted.size() > static_cast<std::size_t>(INT_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const int needed = static_cast<int>(converted.size());
  if (outSize == 0) return needed;
  if (needed > outSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(converted.begin(), converted.end(), out);
  return needed;
}

}  // namespace

int utf8::WellFormedLength(std::string_view text, std::size_t at) {
  const LeadByte kind = ClassifyLead(static_cast<unsigned char>(text[at]));
  if (kind.length == 0 || text.size() - at < static_cast<std::size_t>(kind.length)) return 0;
  for (int i = 1; i < kind.length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if (!(i == 1 ? SecondByteFits(kind, next) : IsContinuation(next))) return 0;
  }
  return kind.length;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) AppendUtf16(out, DecodeUtf8(text, &at));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  bool replaced = false;
  return ToUtf8(text, &replaced);
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int count, char16_t* out,
                        int outSize) {
  if (!ArgumentsValid(codePage, text, count, out, outSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  try {
    return Deliver(Utf8ToUtf16(InputOf(text, count)), out, outSize);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_OUTOFMEMORY);
    return 0;
  }
}

// Every code point has a UTF-8 form, so `defaultChar` is never needed;
// `usedDefault` reports whether an unpaired surrogate was replaced.
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* text, int count, char* out,
                        int outSize, const char* defaultChar, BOOL* usedDefault) {
  if (!ArgumentsValid(codePage, text, count, out, outSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  try {
    bool replaced = false;
    const std::string converted = ToUtf8(InputOf(text, count), &replaced);
    if (usedDefault != nullptr) *usedDefault = replaced ? TRUE : FALSE;
    return Deliver(converted, out, outSize);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_OUTOFMEMORY);
    return 0;
  }
}
