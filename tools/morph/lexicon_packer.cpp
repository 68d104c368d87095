/*
 * Packs the lexicon and the linked entries into blocks of fixed size, written as a stream of
 * nibbles. AssignLetterCodes runs first over the whole source, because both packers write letters
 * through its table. Words are stored as the number of letters shared with the word before plus
 * the remaining letters, and this chain is cut at each block, so a block can be decoded without
 * its neighbours. Beside the blocks the packers return what finds the right one: the first word of
 * each lexicon block, or the number of its first link.
 */
#include "lexicon_packer.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "data/mor_format.h"

namespace morphc {
namespace nib = mor::nibble;

// Writes `count` nibbles, the highest first. Put receives the value with its higher bits still on,
// and the layout needs only the low four of them.
void NibbleWriter::PutBits(unsigned value, int count) {
  for (int i = count - 1; i >= 0; --i) Put(value >> (4 * i));
}

// Low codes take one nibble, those from kBase13 up to kBase45 an escape and one nibble, the rest
// an escape and two. Code kBase29 + 5 is written as kEscape29, 5.
void NibbleWriter::PutLetter(unsigned code) {
  if (code <= nib::kLastDirectLetter) {
    Put(code);
  } else if (code < nib::kBase29) {
    Put(nib::kEscape13);
    Put(code - nib::kBase13);
  } else if (code < nib::kBase45) {
    Put(nib::kEscape29);
    Put(code - nib::kBase29);
  } else {
    Put(nib::kEscape45);
    PutBits(code - nib::kBase45, 2);
  }
}

void NibbleWriter::PutIndexAndFlag(unsigned index, bool has_value) {
  unsigned no_value = has_value ? 0 : nib::kFlagNoValue;
  if (index <= nib::kMaxIndexInFlag) {
    Put(no_value | nib::kFlagIndexInFlag | index);
  } else if (index <= nib::kMaxIndex5Bits) {
    // The fifth bit travels in the flag nibble and the low four follow: index 20 in this form puts
    // 1 in the flag and 4 in the next nibble.
    Put(no_value | nib::kFlagIndex5Bits | (index >> 4));
    Put(index);
  } else if (index <= nib::kMaxIndex8Bits) {
    Put(no_value | nib::kFlagIndex8Bits);
    PutBits(index, 2);
  } else {
    Put(no_value | nib::kFlagIndex12Bits);
    PutBits(index, 3);
  }
}

// Picks the shortest form that holds the value, with the top bits in the first nibble. 300 is
// 0x12C, so the nine-bit form puts 1 beside the flag and then writes 2 and C.
void NibbleWriter::PutValue(unsigned value) {
  if (value <= nib::kMaxValue3Bits) {
    Put(nib::kValue3Bits | value);
  } else if (value <= nib::kMaxValue6Bits) {
    Put(nib::kValue6Bits | (value >> 4));
    Put(value);
  } else if (value <= nib::kMaxValue9Bits) {
    Put(nib::kValue9Bits | (value >> 8));
    PutBits(value, 2);
  } else if (value < nib::kValueEscape) {
    Put(nib::kValue13Bits | (value >> 12));
    PutBits(value, 3);
  } else {
    // kValueEscape itself is never written as a plain 13-bit value, so finding it there means that
    // four more nibbles hold the excess. A value equal to it is written with an excess of 0.
    Put(nib::kValue13Bits | (nib::kValueEscape >> 12));
    PutBits(nib::kValueEscape, 3);
    PutBits(value - nib::kValueEscape, 4);
  }
}

void NibbleWriter::Append(const NibbleWriter& other) {
  nibbles_.insert(nibbles_.end(), other.nibbles_.begin(), other.nibbles_.end());
}

Bytes NibbleWriter::Packed(std::size_t bytes) const {
  // Unused nibbles stay 0xF, and the even positions fill the high halves: 1, 2, 3 packed into two
  // bytes give 12 3F. The caller must make `bytes` large enough for all nibbles; the packers do so
  // by limiting a block to 2 * block_size.
  Bytes packed(bytes, 0xFF);
  for (std::size_t i = 0; i < nibbles_.size(); ++i) {
    std::uint8_t& byte = packed[i / 2];
    byte = i % 2 == 0 ? static_cast<std::uint8_t>((nibbles_[i] << 4) | (byte & 0x0F))
                      : static_cast<std::uint8_t>((byte & 0xF0) | nibbles_[i]);
  }
  return packed;
}

std::vector<std::uint8_t> AssignLetterCodes(const Source& source) {
  std::size_t letters = source.alphabet.size();
  std::vector<std::size_t> uses(letters, 0);
  for (const LexiconEntry& entry : source.lexicon) {
    for (std::uint8_t code : entry.word) ++uses[code];
  }
  for (const LinkedEntry& link : source.links) {
    for (const Word& word : link.words) {
      for (std::uint8_t code : word) ++uses[code];
    }
    // One separator stands between two words, so a link of three words uses it twice. Each link
    // must have at least one word for this sum.
    uses[source.separator] += link.words.size() - 1;
  }
  // Letter 0 is left out of the ranking and keeps code 0. The others get 1, 2, 3 and so on by
  // falling use, and equal counts keep the alphabet's order, so the same source gives the same
  // codes.
  std::vector<std::uint8_t> order(letters - 1);
  std::iota(order.begin(), order.end(), std::uint8_t{1});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint8_t a, std::uint8_t b) { return uses[a] > uses[b]; });
  std::vector<std::uint8_t> codes(letters, 0);
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    codes[order[rank]] = static_cast<std::uint8_t>(rank + 1);
  }
  return codes;
}

namespace {

std::size_t SharedLetters(const Word& a, const Word& b) {
  std::size_t shared = 0;
  while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
  return shared;
}

// Table records by use, the most used first, so that they take the shortest indices.
std::vector<Record> RecordTable(const std::vector<LexiconEntry>& entries,
                                std::map<Record, unsigned>& index_of) {
  std::map<Record, std::pair<std::size_t, std::size_t>> uses;  // count, first use
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Inline entries carry their record with them, so a record used only by such entries takes no
    // index.
    if (entries[i].force_inline) continue;
    // The first entry with a record stores its position and later ones only raise the count. That
    // position settles ties in the sort below.
    auto [use, added] = uses.try_emplace(entries[i].record, 0, i);
    ++use->second.first;
  }
  std::vector<Record> table;
  table.reserve(uses.size());
  for (const auto& [record, use] : uses) table.push_back(record);
  std::stable_sort(table.begin(), table.end(), [&](const Record& a, const Record& b) {
    auto& ua = uses[a];
    auto& ub = uses[b];
    return ua.first != ub.first ? ua.first > ub.first : ua.second < ub.second;
  });
  for (std::size_t i = 0; i < table.size(); ++i) index_of[table[i]] = static_cast<unsigned>(i);
  return table;
}

NibbleWriter EncodeEntry(const LexiconEntry& entry, const Word* previous,
                         const std::vector<std::uint8_t>& letter_codes,
                         const std::map<Record, unsigned>& index_of, unsigned record_count) {
  NibbleWriter entry_nibbles;
  std::size_t from = 0;
  if (previous != nullptr) {
    // The shared count has to fit its nibble. Letters beyond kMaxShared are written out again even
    // if they match.
    from = std::min<std::size_t>(SharedLetters(*previous, entry.word), nib::kMaxShared);
    entry_nibbles.Put(static_cast<unsigned>(from));
  }
  for (std::size_t i = from; i < entry.word.size(); ++i) {
    entry_nibbles.PutLetter(letter_codes[entry.word[i]]);
  }
  entry_nibbles.Put(nib::kEndOfWord);
  // The index one past the table marks an inline record, whose four 16-bit words follow in full.
  unsigned index = entry.force_inline ? record_count : index_of.at(entry.record);
  entry_nibbles.PutIndexAndFlag(index, entry.value != 0);
  if (entry.force_inline) {
    for (std::uint16_t word : {entry.record.case_word, entry.record.class_word,
                               entry.record.feature_index, entry.record.prefix_word}) {
      entry_nibbles.PutBits(word, 4);
    }
  }
  if (entry.value != 0) entry_nibbles.PutValue(entry.value);
  return entry_nibbles;
}

}  // namespace

PackedLexicon PackLexicon(const std::vector<LexiconEntry>& entries,
                          const std::vector<std::uint8_t>& letter_codes, std::size_t block_size,
                          const std::string& file_name) {
  PackedLexicon packed;
  std::map<Record, unsigned> index_of;
  packed.records = RecordTable(entries, index_of);
  auto record_count = static_cast<unsigned>(packed.records.size());
  // A full table of kMaxIndex12Bits records is still allowed: its indices end one lower, and the
  // inline mark takes the last 12-bit number.
  if (record_count > nib::kMaxIndex12Bits) {
    throw std::runtime_error("the lexicon has more than 4095 distinct records");
  }
  std::size_t capacity = 2 * block_size;
  NibbleWriter block;
  const Word* previous = nullptr;
  auto close_block = [&] {
    packed.blocks.push_back(block.Packed(block_size));
    block = NibbleWriter();
    previous = nullptr;
  };
  // Homographs are placed together: a block never starts inside a run of equal words.
  for (std::size_t run = 0; run < entries.size();) {
    std::size_t end = run + 1;
    while (end < entries.size() && entries[end].word == entries[run].word) ++end;
    // The run is tried in the current block first and then in a new one. It is encoded again for
    // the second try, because its first word can no longer share letters with the word before the
    // block.
    for (bool fresh : {false, true}) {
      if (fresh) {
        if (block.size() == 0) break;
        close_block();
      }
      NibbleWriter run_nibbles;
      const Word* before = previous;
      if (before == nullptr) run_nibbles.Put(0);  // the first nibble of a block is free
      for (std::size_t i = run; i < end; ++i) {
        run_nibbles.Append(EncodeEntry(entries[i], before, letter_codes, index_of, record_count));
        before = &entries[i].word;
      }
      if (block.size() + run_nibbles.size() <= capacity) {
        // The key is added only when the first run of a block is accepted, so keys and blocks stay
        // parallel.
        if (block.size() == 0) packed.keys.push_back(entries[run].word);
        block.Append(run_nibbles);
        previous = before;
        break;
      }
      // An empty block offers the full capacity, so a run that fails there fits nowhere. All
      // entries of one word count together towards this limit.
      if (fresh || block.size() == 0) {
        throw SourceError(file_name, entries[run].line,
                          "the entry does not fit in one lexicon block");
      }
    }
    run = end;
  }
  if (block.size() != 0) close_block();
  return packed;
}

PackedLinks PackLinks(const std::vector<LinkedEntry>& links,
                      const std::vector<std::uint8_t>& letter_codes, std::uint8_t separator,
                      std::size_t block_size, const std::string& file_name) {
  PackedLinks packed;
  std::size_t capacity = 2 * block_size;
  NibbleWriter block;
  std::uint16_t number = 0;
  for (const LinkedEntry& link : links) {
    NibbleWriter entry;
    // Unlike lexicon entries, a link shares nothing with the link before it; only words inside the
    // same link are compared. Each link can therefore be decoded from its own start.
    entry.Put(0);  // the leading nibble of an entry is free
    const Word* previous = nullptr;
    for (const Word& word : link.words) {
      std::size_t from = 0;
      if (previous != nullptr) {
        entry.PutLetter(letter_codes[separator]);
        from = std::min<std::size_t>(SharedLetters(*previous, word), nib::kMaxShared);
        entry.Put(static_cast<unsigned>(from));
      }
      for (std::size_t i = from; i < word.size(); ++i) entry.PutLetter(letter_codes[word[i]]);
      previous = &word;
    }
    entry.Put(nib::kEndOfWord);
    if (entry.size() > capacity) {
      throw SourceError(file_name, link.line, "the linked entry does not fit in one block");
    }
    // A link is never split: if it does not fit in the rest of the block, it opens the next one.
    // The test above has already made sure that an empty block can hold it.
    if (block.size() + entry.size() > capacity) {
      packed.blocks.push_back(block.Packed(block_size));
      block = NibbleWriter();
    }
    if (block.size() == 0) packed.first_link.push_back(number);
    block.Append(entry);
    ++number;
  }
  if (block.size() != 0) packed.blocks.push_back(block.Packed(block_size));
  // The closing element is the total, so block b holds the links from first_link[b] up to but not
  // including first_link[b + 1]. Five links with three in the first block give 0, 3, 5. Without
  // links the list stays empty.
  if (!packed.blocks.empty()) packed.first_link.push_back(number);
  return packed;
}

}  // namespace morphc
