// The way in and out of the module's internal words: caller text (16-bit characters whose high
// byte is a character-set number) becomes zero-terminated bytes of internal codes, the
// indices of the letters in the data file's alphabet, and results go back with their capitals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mor_tables.h"
#include "portable_memory.h"

// An internal code that no letter has: the character is not in the alphabet.
inline constexpr std::uint8_t kNoLetter = 0xFF;

// The position of `letter` in a letter series, or -1; kNoLetter, a letter the alphabet lacks,
// stands at no position.
template <std::size_t N>
int IndexIn(const std::array<std::uint8_t, N>& series, std::uint8_t letter) {
  if (letter == kNoLetter) return -1;
  for (std::size_t i = 0; i < N; ++i) {
    if (series[i] == letter) return static_cast<int>(i);
  }
  return -1;
}
// The most bytes a span may cover (63 characters), and the work buffer that holds one with a
// terminator.
inline constexpr std::size_t kMaxSpanBytes = 126;
inline constexpr std::size_t kSpanBufferBytes = 128;
inline constexpr std::size_t kMaxWordLetters = 63;

// Capitalization classes of a converted span.
enum CapitalizationClass : std::int16_t {
  kCapitalsMixed = -1,
  kCapitalsNone = 0,
  kCapitalFirst = 1,
  kCapitalsAll = 2,
};

// Two u32 masks: bit i of the 64 is set when character i is a capital.
inline constexpr std::size_t kCaseMaskWordBits = 32;
inline constexpr std::size_t kCaseMaskBits = 2 * kCaseMaskWordBits;
struct CaseMasks {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  bool operator==(const CaseMasks&) const = default;
  bool Has(std::size_t i) const {
    if (i < kCaseMaskWordBits) return (low >> i) & 1;
    return i < kCaseMaskBits && ((high >> (i - kCaseMaskWordBits)) & 1);
  }
  void Set(std::size_t i) {
    if (i < kCaseMaskWordBits)
      low |= 1u << i;
    else if (i < kCaseMaskBits)
      high |= 1u << (i - kCaseMaskWordBits);
  }
};

// The masks of the case codes that need no record.
inline constexpr CaseMasks kNoCapitals{0, 0};
inline constexpr CaseMasks kFirstCapital{1, 0};
inline constexpr CaseMasks kAllCapitals{0xFFFFFFFF, 0xFFFFFFFF};

// The alphabet view that conversion needs.
struct AlphabetView {
  std::uint8_t characterSet;
  const std::array<std::uint8_t, kPlacesInSet>* internalCodeMap;
  const std::uint8_t* alphabet;  // N x 4
  std::uint16_t letterCount;
  static AlphabetView Of(const MorTables& tables);
  char16_t CharacterOf(std::uint8_t code) const;
};

// Bytes [start, end) of the text into `buffer` (kSpanBufferBytes) with a 16-bit terminator.
std::uint16_t ExtractSpan(const char16_t* text, std::uint16_t start, std::uint16_t end,
                          std::uint16_t& length, char16_t* buffer);
// Replaces the character by its internal code or kNoLetter; 1 when it was a capital.
int ConvertChar(char16_t& character, const AlphabetView& alphabet);

struct ConvertedWord {
  std::size_t length = 0;  // bytes written, separators included
  std::size_t wordCount = 0;
  CaseMasks capitals;
  std::int16_t capitalization = kCapitalsNone;
};
// Converts the span in place: `buffer` holds `byteLength` bytes of 16-bit characters and
// receives the internal word. LXM_ST_BAD_WORD when a small letter has internal code 0.
std::uint16_t ConvertWord(char16_t* buffer, std::size_t byteLength, const AlphabetView& alphabet,
                          ConvertedWord& word);
// True when a character of the span is an ASCII digit.
bool HasAsciiDigit(const char16_t* span, std::size_t byteLength);

// A result that did not fit the caller's buffer, waiting for the next request of its family.
struct PendingResult {
  LxmBytes bytes;
  std::size_t used = 0;
};

// How WriteResult capitalizes: by the case masks of a reading, or by the '!' marks of the word.
struct ResultCase {
  bool fromItem = false;
  CaseMasks masks;
  bool abbreviation = false;
};

struct ResultContext {
  const MorTables& tables;
  std::uint16_t language;
  PendingResult& pending;
};
// What WriteResult did: LXM_ST_OK (written), LXM_ST_BUFFER_TOO_SMALL (the result waits in
// the pending result and needs `needed` bytes with its terminator), or LXM_ST_NO_MEMORY.
struct WriteAnswer {
  std::uint16_t status = LXM_ST_OK;
  std::uint32_t needed = 0;
};
WriteAnswer WriteResult(const ResultContext& context, const std::uint8_t* word, char16_t* output,
                        std::size_t size, const ResultCase& resultCase);
// 0 when the pending result was copied and freed, else the bytes it needs.
std::uint32_t TakePendingResult(PendingResult& pending, char16_t* output, std::size_t size);
// Writes `source` with the capitals of `model`: LXM_ST_OK or LXM_ST_BUFFER_TOO_SMALL.
std::uint16_t ApplyCapitalization(const char16_t* model, const char16_t* source, char16_t* output,
                                  std::size_t size);
