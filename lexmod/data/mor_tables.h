// The tables of an open data file, as the loader leaves them in the instance. Lexicon blocks,
// linked-entry blocks, records beyond the first M, case masks and the auxiliary blocks stay in
// the file and are read on demand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lexmod_api/request.h"
#include "mor_format.h"
#include "portable_memory.h"

// The letters of the participle prefixes and of the zu infix.
inline constexpr std::size_t kPrefixPG2Letters = 2;
inline constexpr std::size_t kPrefixPG3Letters = 3;
inline constexpr std::size_t kInfixIZLetters = 2;

// Internal codes of the fixed letters that the language rules compare with; 0xFF where the
// alphabet lacks the letter.
struct LanguageLetters {
  std::array<std::uint8_t, 15> consonants;  // b c g j l m n p r v s x, then 0x0127 0x0139 0x0117
  std::array<std::uint8_t, 5> vowels;       // a e i o u
  std::array<std::array<std::uint8_t, 5>, 4> accents;  // series A1 to A4
  std::array<std::uint8_t, 9> seriesG1;
  std::array<std::uint8_t, 9> seriesG2;
  std::uint8_t c1, c2;
  std::uint8_t f1, f2, f3;  // from the data file
  std::uint8_t plus, period, apostrophe;
  std::array<std::uint8_t, kPrefixPG2Letters + 1> prefixPG2;  // g e, zero-terminated
  std::array<std::uint8_t, kPrefixPG3Letters + 1> prefixPG3;  // g e g
  std::array<std::uint8_t, kInfixIZLetters + 1> infixIZ;      // z u
};

// A character code is a character-set number (the high byte) and a place in that set (the low
// byte); the character maps of MorTables are indexed by the place.
inline constexpr std::size_t kPlacesInSet = 256;
inline constexpr unsigned CharacterSetOf(char16_t character) {
  return character >> 8;
}
inline constexpr std::size_t PlaceInSet(char16_t character) {
  return character & 0xFF;
}

// Positions in the letter arrays of LanguageLetters.
namespace letter_at {
inline constexpr std::size_t kB = 0, kC = 1, kG = 2, kJ = 3, kL = 4, kM = 5, kN = 6, kP = 7;
inline constexpr std::size_t kR = 8, kV = 9, kS = 10, kX = 11;
inline constexpr std::size_t kCPartner = 12, kNPartner = 13, kSharpS = 14;  // 0x0127 0x0139 0x0117
inline constexpr std::size_t kA = 0, kE = 1, kI = 2, kO = 3, kU = 4;        // vowels, and accents
inline constexpr std::size_t kA1 = 0, kA2 = 1, kA3 = 2, kA4 = 3;            // accent series
}  // namespace letter_at

struct MorTables {
  std::array<std::uint8_t, mor::header::kSize> header{};
  std::array<std::uint8_t, mor::language::kSize> language{};
  std::array<std::uint8_t, mor::directory::kSize> directory{};

  // From the directory.
  std::uint8_t characterSet = 0;  // S
  std::uint8_t format = 0;
  bool longFormat = false;
  std::uint32_t recordTableOffset = 0;
  std::uint16_t recordCount = 0;      // R
  std::uint16_t recordsInMemory = 0;  // M
  std::uint32_t caseMaskBase = 0;
  std::uint16_t letterCount = 0;  // N
  std::uint32_t auxOffset[2] = {0, 0};
  std::uint16_t auxSize[2] = {0, 0};
  LxmBytes alphabet;     // N x 4
  LxmBytes records;      // M x 8
  LxmBytes letterTable;  // N

  // LetterClassLists.
  LxmBytes vowelList;                    // list 1
  LxmBytes consonantValues;              // list 2
  LxmBytes sequences;                    // list 3
  std::vector<LxmBytes> firstSpellings;  // run 1
  std::vector<LxmBytes> laterSpellings;  // run 2

  // MorLexiconBlock and its tables.
  std::array<std::uint8_t, mor::lexicon::kSize> lexiconBlock{};
  std::uint32_t firstLexiconBlock = 0;
  std::uint16_t blockCount = 0;  // n
  std::uint16_t blockSize = 0;
  LxmBytes blockIndex;  // (n + 1) x u16
  LxmBytes blockKeys;
  LxmBytes exceptionWords;
  std::uint16_t bucketCount = 0;  // k
  LxmBytes exceptionCaseBits;
  LxmBytes exceptionLengthIndex;  // k x u16
  LxmBytes exceptionCaseIndex;    // k x u16

  // MorLinkBlock.
  std::array<std::uint8_t, mor::link::kSize> linkBlock{};
  std::uint32_t firstLinkedBlock = 0;
  std::uint16_t linkBlockCount = 0;  // m
  std::uint16_t linkBlockSize = 0;
  LxmBytes linkIndex;                // (m + 1) x u16
  std::uint32_t linkThreshold = 0;   // T
  std::uint32_t linkUpperBound = 0;  // U
  std::uint32_t linkLowerBound = 1;  // L
  std::uint32_t derivationBound = 1;
  std::uint8_t separatorLetter = 0;  // alphabet index

  // MorEndingBlock and its tables, indexed by mor::ending::Table.
  std::array<std::uint8_t, mor::ending::kLongSize> endingBlock{};
  std::array<std::uint16_t, mor::ending::kLongCounts> endingCounts{};
  std::uint16_t featureCount = 0;  // F
  std::array<std::uint32_t, mor::ending::kLongTables> endingOffsets{};
  std::uint32_t featureTableOffset = 0;
  std::array<LxmBytes, mor::ending::kLongTables> endingTables;
  std::array<LxmTagSet, mor::tag_mask::kCount> tagMasks{};  // in mask order
  LxmBytes featureTable;
  std::array<std::uint8_t, mor::letter_block::kSize> letterBlock{};

  // GenerationTables.
  std::uint16_t groupCount = 0;        // g
  std::uint16_t ruleListCount = 0;     // h
  LxmBytes groups;                     // g x 40
  LxmBytes ruleCounts;                 // h x u16
  LxmBytes rules;                      // the rules of every list, 68 bytes each
  std::vector<LxmBytes> groupEntries;  // per group: its entries, 70 bytes each

  // CharacterMaps, indexed by the low byte of a code of set S.
  std::array<std::uint8_t, kPlacesInSet> internalCodeMap{};
  std::array<std::uint8_t, kPlacesInSet> vowelFlagMap{};
  std::array<std::uint8_t, kPlacesInSet> consonantValueMap{};
  LanguageLetters letters{};

  std::uint16_t dialectMask = mor::kDialectBoth;
  std::uint32_t capabilities = 0;
};
