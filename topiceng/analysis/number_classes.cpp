// The classes the scanner gives English numbers: a cardinal can be a determiner, a noun or an
// adjective ("1" and fractions also singular), a time of day is a noun, an ordinal a
// determiner or an adjective, and any other number with letters an adjective.
#include <cstring>

#include "analysis/sentence_analyzer.h"

namespace {

constexpr WordClass kOneOrFraction{0x0040E400};
constexpr WordClass2 kOneOrFraction2{0x1A400700};
constexpr WordClass kCardinal{0x0040AE00};
constexpr WordClass2 kCardinal2{0x10800700};
constexpr WordClass kTimeOfDay{0x0000C500};
constexpr WordClass2 kTimeOfDay2{0x00000004};
constexpr WordClass kOrdinal{0x0040AE00};
constexpr WordClass2 kOrdinal2{0x10400300};
constexpr WordClass kOtherNumber{0x00000C00};
constexpr WordClass kOtherNumberPlural{0x00000E00};

bool EndsWith(const char* text, std::size_t length, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return length >= n && std::memcmp(text + length - n, tail, n) == 0;
}

}  // namespace

void SentenceAnalyzer::ClassifyNumber() {
  const char* text = &ring[current.textStart];
  const bool one = std::strcmp(text, "1") == 0;
  if (one || std::strchr(text, '/') != nullptr) {
    pendingClass = kOneOrFraction;
    pendingClass2 = kOneOrFraction2;
  } else {
    pendingClass = kCardinal;
    pendingClass2 = kCardinal2;
  }
}

void SentenceAnalyzer::ClassifyTime() {
  pendingClass = kTimeOfDay;
  pendingClass2 = kTimeOfDay2;
}

void SentenceAnalyzer::ClassifyOrdinal() {
  const char* text = &ring[current.textStart];
  const std::size_t n = current.stored;
  const bool thAfterDigit =
      EndsWith(text, n, "th") && n >= 3 && text[n - 3] >= '0' && text[n - 3] <= '9';
  if (thAfterDigit || EndsWith(text, n, "rd") || EndsWith(text, n, "nd") ||
      EndsWith(text, n, "st")) {
    pendingClass = kOrdinal;
    pendingClass2 = kOrdinal2;
    return;
  }
  pendingClass = n > 0 && text[n - 1] == 's' ? kOtherNumberPlural : kOtherNumber;
}
