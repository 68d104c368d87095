// Phonetic keys: how a word sounds, as a short string of byte codes. Consonants become their
// class, each vowel run one mark, and the end of the word a mark of its own:
//
//   0xB0 + v  consonant of class v in the first position      0xFD  a run of vowels
//   0xC6 + v  consonant of class v in any later position      0xFA  a last vowel run in a, ay
//   0xFB      the end of a word that ends in no vowel run     0xFC  any other final vowel run
//
// Every sound rule comes from the data file's letter class lists; nothing here is language
// specific.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mor_tables.h"

namespace phonetic {
inline constexpr std::uint8_t kFirstClass = 0xB0;
inline constexpr std::uint8_t kLaterClass = 0xC6;
inline constexpr std::uint8_t kLastClass = 0xF9;
inline constexpr std::uint8_t kVowelRunInA = 0xFA;
inline constexpr std::uint8_t kWordEnd = 0xFB;
inline constexpr std::uint8_t kFinalVowelRun = 0xFC;
inline constexpr std::uint8_t kVowelRun = 0xFD;
// A key is made from one span of at most 63 characters: one code each, a final-vowel mark
// inserted and the word-end mark appended.
inline constexpr std::size_t kMaxTextCharacters = 63;
inline constexpr std::size_t kMaxKeyCodes = kMaxTextCharacters + 2;
}  // namespace phonetic

// The vowels, consonant values and letter sequences of the data file, for 16-bit characters.
class SoundTables {
 public:
  explicit SoundTables(const MorTables& tables) : tables_(tables) {}

  bool IsVowel(char16_t character) const;
  // base + the character's consonant value; 0 for a character of another set that the
  // consonant list lacks.
  std::uint8_t ConsonantValue(char16_t character, std::uint8_t base) const;

  // The first sequence entry whose letters stand at `text` (lower-cased): its letter count
  // (0 when none), its first letter and its replacement.
  struct Sequence {
    std::size_t letters = 0;
    char16_t first = 0;
    char16_t replacement = 0;
  };
  Sequence SequenceAt(const char16_t* text) const;

 private:
  const MorTables& tables_;
};

struct PhoneticKey {
  std::array<std::uint8_t, phonetic::kMaxKeyCodes + 1> codes{};  // zero-terminated
  std::size_t length = 0;
};

// The key of a zero-terminated 16-bit text (only its first 63 characters count).
PhoneticKey PhoneticCode(const MorTables& tables, const char16_t* text);
