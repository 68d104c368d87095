// The letters of rule elements and the bits they stand for: phrase tests, word-flag tests and
// the class tests of the pattern matcher.
#pragma once

#include <cstddef>
#include <cstdint>

struct LetterBit {
  char letter;
  std::uint32_t bit;
};

template <std::size_t N>
constexpr bool FindLetter(const LetterBit (&table)[N], char letter, std::uint32_t& bit) {
  for (const LetterBit& entry : table) {
    if (entry.letter == letter) {
      bit = entry.bit;
      return true;
    }
  }
  return false;
}

// "$" + letter: bits of `phraseBits`.
inline constexpr LetterBit kPhraseLetters[] = {
    {'A', 0x1},      {'B', 0x2},     {'C', 0x4},     {'D', 0x8},      {'E', 0x10},
    {'F', 0x20},     {'G', 0x40},    {'H', 0x80},    {'I', 0x100},    {'L', 0x800},
    {'M', 0x1000},   {'N', 0x2000},  {'O', 0x4000},  {'P', 0x8000},   {'Q', 0x10000},
    {'R', 0x20000},  {'S', 0x40000}, {'T', 0x80000}, {'U', 0x100000}, {'V', 0x8000000},
    {'W', 0x1000000}};
inline constexpr char kPhraseQuote = '"';          // the text begins with a double quote
inline constexpr char kClauseChangesBefore = 'J';  // clause differs from the previous token's
inline constexpr char kClauseChangesAfter = 'K';   // the next token's clause differs

// "C" + letter: bits of `wordFlags`; the letters of properties that never hold.
inline constexpr LetterBit kWordFlagLetters[] = {
    {'S', 0x1},   {'O', 0x2},    {'I', 0x4},    {'N', 0x8},   {'M', 0x20},
    {'F', 0x40},  {'!', 0x80},   {'B', 0x100},  {'r', 0x200}, {'w', 0x400},
    {'d', 0x800}, {'[', 0x1000}, {']', 0x2000}, {'&', 0x4000}};
inline constexpr char kNeverHoldingFlagLetters[] = "DHLPRWXipy";

// Class tests: the main letters of the class mask, tested on the class value below.
inline constexpr LetterBit kClassLetters[] = {{'A', 0x800},    {'B', 0x1000},  {'C', 0x40000},
                                              {'D', 0x400000}, {'I', 0x80000}, {'N', 0x8000},
                                              {'P', 0x800000}, {'R', 0x200000}};
inline constexpr char kNounLetter = 'S';
inline constexpr std::uint32_t kAnyNoun = 0x600;
inline constexpr LetterBit kNounSubLetters[] = {{'c', 0x2000}, {'o', 0x100000}, {'p', 0x200},
                                                {'s', 0x400},  {'u', 0x4000},   {'v', 0x80}};
inline constexpr char kVerbLetter = 'V';
inline constexpr std::uint32_t kAnyVerb = 0x1007E;
inline constexpr LetterBit kVerbSubLetters[] = {{'I', 0x20000}, {'X', 0x10000}, {'b', 0x2},
                                                {'g', 0x8},     {'m', 0x40},    {'r', 0x20},
                                                {'s', 0x4},     {'t', 0x10}};
// The class value of a token: lexical classes that the parser does not choose among, with the
// chosen classes, without the flags.
inline constexpr std::uint32_t kLexicalClassesKept = 0x8E080;
inline constexpr std::uint32_t kClassValueMask = 0xFFFEFE;

// "Q" + small letters: bits of `wordClass2` (and a few of `wordClass3`).
inline constexpr char kSecondClassLetter = 'Q';
inline constexpr std::uint32_t kSecondClassTested = 0x63FFF704;
inline constexpr LetterBit kSecondClassLetters[] = {
    {'a', 0x100},      {'b', 0x10000},    {'c', 0x2000},   {'d', 0x400000}, {'e', 0x800000},
    {'f', 0x1000000},  {'g', 0x2000000},  {'i', 0x8000},   {'o', 0x20000},  {'p', 0x80000},
    {'q', 0x20000000}, {'r', 0x40000},    {'s', 0x100000}, {'t', 0x4},      {'u', 0x1000},
    {'v', 0x200000},   {'w', 0x40000000}, {'x', 0x200},    {'y', 0x400}};
inline constexpr LetterBit kSecondClassThirdLetters[] = {
    {'h', 0x4000}, {'k', 0x800}, {'m', 0x200}, {'n', 0x100}, {'z', 0x400}};
// "W" + small letters: bits of `wordClass3`.
inline constexpr char kThirdClassLetter = 'W';
inline constexpr std::uint32_t kThirdClassTested = 0xBFFFFFFF;
inline constexpr LetterBit kThirdClassLetters[] = {
    {'a', 0x20000000}, {'b', 0x1000},    {'c', 0x10},      {'d', 0x8},        {'e', 0x20},
    {'f', 0x40},       {'g', 0x80},      {'h', 0x400000},  {'i', 0x1},        {'j', 0x2000},
    {'k', 0x8000},     {'l', 0x4},       {'m', 0x10000},   {'n', 0x20000},    {'o', 0x100000},
    {'p', 0x40000},    {'q', 0x80000},   {'r', 0x200000},  {'s', 0x80000000}, {'t', 0x2},
    {'u', 0x800000},   {'v', 0x1000000}, {'w', 0x2000000}, {'x', 0x4000000},  {'y', 0x8000000},
    {'z', 0x10000000}};
inline constexpr char kLexicalNegation = '!';
inline constexpr char kLetterListEnd = '&';

// Comparisons of a class test.
inline constexpr char kClassEquals = '=';
inline constexpr char kClassWithin = '^';
inline constexpr char kClassHasAll = '_';
inline constexpr char kClassHasAny = '|';
inline constexpr char kClassNever = ',';
