// The readers of lexicon and linked-entry blocks share the nibble packing of their letters:
// a cursor over the nibbles of a block, and the escapes that give longer letter codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lexicon.h"

namespace lexicon_nibbles {

// A read position over the nibbles of a block: nibble p is the high half of byte p/2 when p is
// even. Reading past the block answers kEnd, so no file contents can move it outside.
class NibbleCursor {
 public:
  static constexpr int kEnd = -1;
  NibbleCursor(const LxmBytes& block, std::size_t position)
      : data_(block.data()), nibbles_(2 * block.size()), position_(position) {}

  int Next() {
    if (position_ >= nibbles_) return kEnd;
    const std::uint8_t byte = data_[position_ / 2];
    const int nibble = (position_ % 2 == 0) ? byte >> 4 : byte & 0x0F;
    ++position_;
    return nibble;
  }

  // `count` nibbles high first, or kEnd.
  int Take(int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const int nibble = Next();
      if (nibble == kEnd) return kEnd;
      value = (value << 4) | nibble;
    }
    return value;
  }

  std::size_t position() const { return position_; }

 private:
  const std::uint8_t* data_;
  std::size_t nibbles_;
  std::size_t position_;
};

// What a letter read answers besides a lexicon letter code.
constexpr int kEndOfWord = 0;
constexpr int kEndOfBlock = -1;

// The next letter's lexicon code, kEndOfWord, or kEndOfBlock (the padding, or the block's end).
int ReadLetterCode(NibbleCursor& cursor);

// The internal code of a lexicon letter code, or kEndOfBlock for a code the file's letter
// table does not have (a damaged block ends there).
int InternalCodeOf(const MorTables& tables, int code);

// Entry `index` of a table of u16 words.
std::uint16_t WordAt(const LxmBytes& table, std::size_t index);

// The letters of a zero-terminated word, stopping one past kMaxWordLetters.
std::size_t WordLength(const std::uint8_t* word);

// Block `index` of `store`, unless it is the one being read already.
std::uint16_t LoadCachedBlock(LxmFileRecord* file, BlockStore& store, std::int32_t index,
                              CachedBlock& cache);

}  // namespace lexicon_nibbles
