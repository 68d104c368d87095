// Packs the lexicon and the linked entries into nibble-coded blocks.
//
// A lexicon block is a run of nibbles, high nibble of each byte first:
//
//   0 | word | 0 | result || L | letters from L | 0 | result || ... | F F F ...
//
// where the first entry of a block stores its whole word and every later one the number L of
// leading letters it shares with the entry before (15 = 15 or more) and its letters from L on.
// A letter is one nibble for codes 1-12, D x for 13-28, E x for 29-44 and F y y for 45 on, so
// the F padding reads as a code above 254 and ends the block. The result is a flag nibble
// (8 = no value; low bits: 0xx index xx, 10x one more nibble, 110 two, 111 three), the record
// index, four 16-bit words when the index is the record count (the record stored inline), and
// the value in a prefix code (0xxx; 10xx +1 nibble; 110x +2; 111x +3, and 0x1FFF +4 more).
//
// A linked-entry block holds entries of: 0 | head word | separator L' letters | ... | 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mor_source.h"

namespace morphc {

class NibbleWriter {
 public:
  void Put(unsigned nibble) { nibbles_.push_back(static_cast<std::uint8_t>(nibble & 0xF)); }
  // The low `count` nibbles of value, the highest first.
  void PutBits(unsigned value, int count);
  void PutLetter(unsigned code);
  void PutIndexAndFlag(unsigned index, bool has_value);
  void PutValue(unsigned value);
  void Append(const NibbleWriter& other);
  std::size_t size() const { return nibbles_.size(); }
  // Packs the nibbles into `bytes` bytes, the rest padded with F nibbles.
  Bytes Packed(std::size_t bytes) const;

 private:
  std::vector<std::uint8_t> nibbles_;
};

// The lexicon letter code of each internal code, frequent letters first.
std::vector<std::uint8_t> AssignLetterCodes(const Source& source);

struct PackedLexicon {
  std::vector<Bytes> blocks;
  std::vector<Word> keys;
  std::vector<Record> records;  // the record table, most used first
};

// `entries` sorted by word, homographs in source order; `file_name` names the source in errors.
PackedLexicon PackLexicon(const std::vector<LexiconEntry>& entries,
                          const std::vector<std::uint8_t>& letter_codes, std::size_t block_size,
                          const std::string& file_name);

struct PackedLinks {
  std::vector<Bytes> blocks;
  std::vector<std::uint16_t> first_link;  // per block, and the total behind the last
};

PackedLinks PackLinks(const std::vector<LinkedEntry>& links,
                      const std::vector<std::uint8_t>& letter_codes, std::uint8_t separator,
                      std::size_t block_size, const std::string& file_name);

}  // namespace morphc
