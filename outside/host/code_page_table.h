// One character set's conversion, as flat tables that are built from ICU the first time the set
// is asked for, so that no character costs an ICU call:
//
//   single[256]       the character of each byte read alone (U+FFFD for a lead byte)
//   trail counts[256] how many bytes follow each byte as a lead byte
//   rows[256]         for each lead byte, the characters of its 256 trail bytes (or none)
//
// The filters' codes and UTF-8 need no rows: the first come from the generated table, the
// second are decoded in place.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "character_sets.h"

// What a byte sequence without a character gives.
inline constexpr char16_t kNoCharacter = u'\uFFFD';

class CodePageTable {
 public:
  using Row = std::array<char16_t, 256>;

  // The table of a set, built on first use; null for a set the host does not serve or that ICU
  // cannot convert. May throw std::bad_alloc while building.
  static const CodePageTable* For(CharacterSetCode code);

  explicit CodePageTable(const CharacterSet& set);

  bool IsSingleByte() const {
    return set_.encoding == SetEncoding::kSingleByte ||
           set_.encoding == SetEncoding::kHalfWidthKatakana;
  }
  char16_t Single(std::uint8_t byte) const { return single_[byte]; }
  int TrailCount(std::uint8_t lead) const { return trailCounts_[lead]; }
  // A lead byte and its trail bytes (count in all), as one UTF-16 unit or kNoCharacter.
  char16_t Decode(const std::uint8_t* bytes, int count) const;

 private:
  void BuildSingleBytes();
  void BuildMultiBytes();
  void BuildJisRows();
  void BuildKatakana();
  void BuildUtf8();
  void BuildFilterCodes();

  const CharacterSet& set_;
  bool usable_ = false;  // false when ICU has no converter for the set
  Row single_{};
  std::array<std::uint8_t, 256> trailCounts_{};
  std::vector<Row> rowStore_;
  std::array<const Row*, 256> rows_{};
};
