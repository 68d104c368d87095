// The bucketed collation of index words.
//
// A word whose first character is at most 128 falls in bucket 64 × class(first) + class of
// its second character; the classes group what lies before the digits, each digit, the
// punctuation and capitals from ':' to '`', each small letter, and what follows 'z':
//
//   0-47, 128 -> 0    '0'-'9' -> 1-10    58-96 -> 11    'a'-'z' -> 12-37    123-127 -> 38
//
// and a second character above 128 has class 39. A first character above 128 alone decides
// the bucket: below 1792 one bucket each, from 2601 on; 0x3000-0x30FF one bucket each from
// 4264; every other one a bucket of 32 characters counted from 1792, also from 4264.
#include "common/word_collation.h"

#include <array>

namespace {

constexpr char16_t kLastClassified = 128;
constexpr int kClassesPerFirst = 64;
constexpr int kClassAboveLastClassified = 39;

constexpr char16_t kPerCharacterLimit = 1792;
constexpr int kPerCharacterBase = 2472;
constexpr char16_t kKanaHighByte = 0x30;
constexpr int kWideBase = 4264;
constexpr int kWideGroup = 32;

constexpr std::array<std::uint8_t, kLastClassified + 1> MakeClassTable() {
  std::array<std::uint8_t, kLastClassified + 1> table{};
  for (int c = 0; c <= kLastClassified; ++c) {
    if (c >= '0' && c <= '9') {
      table[c] = static_cast<std::uint8_t>(1 + (c - '0'));
    } else if (c >= ':' && c <= '`') {
      table[c] = 11;
    } else if (c >= 'a' && c <= 'z') {
      table[c] = static_cast<std::uint8_t>(12 + (c - 'a'));
    } else if (c >= '{' && c <= 127) {
      table[c] = 38;
    }
  }
  return table;
}

constexpr auto kClass = MakeClassTable();

int ClassOfSecond(char16_t c) {
  return c > kLastClassified ? kClassAboveLastClassified : kClass[c];
}

int BucketOfWideFirst(char16_t c) {
  if (c < kPerCharacterLimit) return c + kPerCharacterBase;
  if ((c >> 8) == kKanaHighByte) return kWideBase + (c & 0xFF);
  return kWideBase + (c - kPerCharacterLimit) / kWideGroup;
}

int Sign(int difference) {
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// An empty word has no second character to read: it counts as 0.
int BucketOfWord(const char16_t* word) {
  return WordBucket(word[0], word[0] == 0 ? u'\0' : word[1]);
}

}  // namespace

int WordBucket(char16_t first, char16_t second) {
  if (first > kLastClassified) return BucketOfWideFirst(first);
  return kClassesPerFirst * kClass[first] + ClassOfSecond(second);
}

int CompareWords(const char16_t* a, const char16_t* b) {
  const int byBucket = Sign(BucketOfWord(a) - BucketOfWord(b));
  if (byBucket != 0) return byBucket;
  return CompareWordsOfBucket(a, b);
}

int CompareWordsOfBucket(const char16_t* a, const char16_t* b) {
  // The terminator is below every code unit, so the word that ends first sorts first.
  for (int i = 0; i < kCollatedUnits; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0) return 0;
  }
  return 0;
}
