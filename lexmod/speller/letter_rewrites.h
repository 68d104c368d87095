// Spelling rewrites on internal words, for the German and Spanish suggestion rules. Each
// works in place on a zero-terminated word and answers the number of replacements; a rewrite
// that would make the word longer than `capacity` letters leaves it unchanged and answers 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mor_tables.h"

// The letters the rules name, by their place in LanguageLetters.
struct RuleLetters {
  explicit RuleLetters(const LanguageLetters& letters) : l(letters) {}
  std::uint8_t Vowel(std::size_t v) const { return l.vowels[v]; }
  std::uint8_t Accent(std::size_t series, std::size_t v) const { return l.accents[series][v]; }
  std::uint8_t C() const { return l.consonants[1]; }
  std::uint8_t G() const { return l.consonants[2]; }
  std::uint8_t N() const { return l.consonants[6]; }
  std::uint8_t S() const { return l.consonants[10]; }
  std::uint8_t CPartner() const { return l.consonants[12]; }
  std::uint8_t NPartner() const { return l.consonants[13]; }
  std::uint8_t SharpS() const { return l.consonants[14]; }
  // The index of a plain vowel (a e i o u), or -1.
  int VowelIndex(std::uint8_t letter) const;
  // The umlaut that a vowel + e pair stands for (a, o, u), or kNoLetter.
  std::uint8_t UmlautOf(std::uint8_t vowel, std::uint8_t next) const;
  const LanguageLetters& l;
};

inline constexpr std::size_t kVowelA = 0;
inline constexpr std::size_t kVowelE = 1;
inline constexpr std::size_t kVowelI = 2;
inline constexpr std::size_t kVowelO = 3;
inline constexpr std::size_t kVowelU = 4;
inline constexpr std::size_t kSeriesA1 = 0;
inline constexpr std::size_t kSeriesA2 = 1;
inline constexpr std::size_t kSeriesA3 = 2;
inline constexpr std::size_t kSeriesA4 = 3;

// s+s, a+e, o+e, u+e, left to right, become the sharp s and the umlauts of series A4.
std::size_t ReplaceDigraphs(const RuleLetters& letters, std::uint8_t* word);
// s+s becomes the sharp s.
std::size_t JoinDoubleS(const RuleLetters& letters, std::uint8_t* word);
// The sharp s becomes s+s.
std::size_t SplitSharpS(const RuleLetters& letters, std::uint8_t* word, std::size_t capacity);
// Every letter of accent series A1 becomes its plain vowel.
std::size_t PlainVowels(const RuleLetters& letters, std::uint8_t* word);
