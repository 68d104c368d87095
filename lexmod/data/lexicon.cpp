#include "lexicon.h"

#include <algorithm>
#include <cstring>

#include "lexicon_nibbles.h"

namespace lexicon_nibbles {

namespace nb = mor::nibble;

// The next letter's lexicon code, kEndOfWord, or kEndOfBlock (the padding, or the block's end).
int ReadLetterCode(NibbleCursor& cursor) {
  const int first = cursor.Next();
  if (first == NibbleCursor::kEnd) return kEndOfBlock;
  int code = first;
  if (first == nb::kEscape13 || first == nb::kEscape29) {
    const int x = cursor.Next();
    if (x == NibbleCursor::kEnd) return kEndOfBlock;
    code = (first == nb::kEscape13 ? nb::kBase13 : nb::kBase29) + x;
  } else if (first == nb::kEscape45) {
    const int y = cursor.Take(2);
    if (y == NibbleCursor::kEnd) return kEndOfBlock;
    code = nb::kBase45 + y;
  }
  if (code >= static_cast<int>(nb::kEndOfBlockCode)) return kEndOfBlock;
  return code;
}

// The internal code of a lexicon letter code, or kEndOfBlock for a code the file's letter
// table does not have (a damaged block ends there).
int InternalCodeOf(const MorTables& tables, int code) {
  if (code <= 0 || static_cast<std::size_t>(code) >= tables.letterTable.size()) return kEndOfBlock;
  return tables.letterTable.data()[code];
}

// Entry `index` of a table of u16 words.
std::uint16_t WordAt(const LxmBytes& table, std::size_t index) {
  return mor::Load16(table.data() + 2 * index);
}

std::size_t WordLength(const std::uint8_t* word) {
  std::size_t length = 0;
  while (word[length] != 0 && length <= kMaxWordLetters) ++length;
  return length;
}

// Block `index` of `store`, unless it is the one being read already.
std::uint16_t LoadCachedBlock(LxmFileRecord* file, BlockStore& store, std::int32_t index,
                              CachedBlock& cache) {
  if (cache.index == index) return LXM_ST_OK;
  cache.index = -1;
  if (const std::uint16_t status = store.Load(file, index, cache.bytes)) return status;
  cache.index = index;
  return LXM_ST_OK;
}

}  // namespace lexicon_nibbles

namespace {

using namespace lexicon_nibbles;
namespace nb = mor::nibble;
using mor::Load16;

// The result data behind a word's end nibble.
struct ResultData {
  std::uint16_t recordIndex = 0;
  std::uint16_t inlineRecord[nb::kInlineRecordWords] = {};
  std::uint16_t value = 0;
};

// The record index and the value are prefix codes on nibbles. A form is chosen by the bits
// of the first nibble under `mask`; the first nibble's remaining bits of the field, then
// `more` nibbles high first, give the number:
//
//   record index (the flag's low three bits)   value (a whole nibble)
//   0xx              xx                        0xxx              xxx
//   10x + 1 nibble   x, nibble                 10xx + 1 nibble   xx, nibble
//   110 + 2 nibbles  nibbles                   110x + 2 nibbles  x, nibbles
//   111 + 3 nibbles  nibbles                   111x + 3 nibbles  x, nibbles
struct PrefixForm {
  unsigned mask;
  unsigned prefix;
  int more;
};
constexpr unsigned kValueField = 0xF;
constexpr PrefixForm kRecordIndexForms[] = {{0x4, nb::kFlagIndexInFlag, 0},
                                            {0x6, nb::kFlagIndex5Bits, 1},
                                            {0x7, nb::kFlagIndex8Bits, 2},
                                            {0x7, nb::kFlagIndex12Bits, 3}};
constexpr PrefixForm kValueForms[] = {{0x8, nb::kValue3Bits, 0},
                                      {0xC, nb::kValue6Bits, 1},
                                      {0xE, nb::kValue9Bits, 2},
                                      {0xE, nb::kValue13Bits, 3}};
constexpr int kNibbleBits = 4;
constexpr int kValueEscapeNibbles = 4;
constexpr int kNibblesPerWord = 4;  // an inline record word

// The number that starts with `first`, or NibbleCursor::kEnd.
template <std::size_t kForms>
int ReadPrefixCode(NibbleCursor& cursor, unsigned first, unsigned field,
                   const PrefixForm (&forms)[kForms]) {
  for (const PrefixForm& form : forms) {
    if ((first & form.mask) != form.prefix) continue;
    const int rest = cursor.Take(form.more);
    if (rest == NibbleCursor::kEnd) return NibbleCursor::kEnd;
    const unsigned high = first & field & ~form.mask;
    return static_cast<int>(high << (kNibbleBits * form.more)) | rest;
  }
  return NibbleCursor::kEnd;
}

bool ReadValue(NibbleCursor& cursor, std::uint16_t& value) {
  const int first = cursor.Next();
  if (first == NibbleCursor::kEnd) return false;
  int result = ReadPrefixCode(cursor, static_cast<unsigned>(first), kValueField, kValueForms);
  if (result == NibbleCursor::kEnd) return false;
  if (result == static_cast<int>(nb::kValueEscape)) {
    const int extra = cursor.Take(kValueEscapeNibbles);
    if (extra < 0 || nb::kValueEscape + extra > nb::kMaxValue) return false;
    result += extra;
  }
  value = static_cast<std::uint16_t>(result);
  return true;
}

bool ReadResultData(NibbleCursor& cursor, std::uint16_t recordCount, ResultData& data) {
  const int flag = cursor.Next();
  if (flag == NibbleCursor::kEnd) return false;
  const int index =
      ReadPrefixCode(cursor, static_cast<unsigned>(flag), nb::kFlagIndexMask, kRecordIndexForms);
  if (index == NibbleCursor::kEnd) return false;
  data.recordIndex = static_cast<std::uint16_t>(index);
  if (data.recordIndex == recordCount) {
    for (std::uint16_t& word : data.inlineRecord) {
      const int value = cursor.Take(kNibblesPerWord);
      if (value < 0) return false;
      word = static_cast<std::uint16_t>(value);
    }
  }
  data.value = 0;
  if ((flag & nb::kFlagNoValue) == 0) return ReadValue(cursor, data.value);
  return true;
}

// Passes over the rest of an entry's letters and its result data; false at the block's end.
bool SkipEntryRest(NibbleCursor& cursor, std::uint16_t recordCount) {
  for (;;) {
    const int code = ReadLetterCode(cursor);
    if (code == kEndOfBlock) return false;
    if (code == kEndOfWord) break;
  }
  ResultData ignored;
  return ReadResultData(cursor, recordCount, ignored);
}

// Signed order of the word against a block key, over the key's length.
int CompareWithKey(const std::uint8_t* word, const std::uint8_t* key, std::size_t keyLength) {
  for (std::size_t i = 0; i < keyLength; ++i) {
    if (word[i] != key[i]) return word[i] < key[i] ? -1 : 1;
    if (word[i] == 0) return 0;
  }
  return 0;
}

// The block whose key is the last one not above the word, or -1 when the word sorts before
// the first key.
std::int32_t BlockOfWord(const MorTables& tables, const std::uint8_t* word) {
  std::int32_t low = 0;
  std::int32_t high = static_cast<std::int32_t>(tables.blockCount) - 1;
  while (low <= high) {
    const std::int32_t mid = (low + high) / 2;
    const auto at = static_cast<std::size_t>(mid);
    const std::uint16_t from = WordAt(tables.blockIndex, at);
    const std::uint16_t to = WordAt(tables.blockIndex, at + 1);
    if (CompareWithKey(word, tables.blockKeys.data() + from, to - from) < 0) {
      high = mid - 1;
    } else {
      low = mid + 1;
    }
  }
  return low - 1;
}

std::uint16_t LoadBlock(LexiconContext& lexicon, std::int32_t index) {
  return LoadCachedBlock(lexicon.file, lexicon.state.blocks, index, lexicon.state.block);
}

// The item list holds 10 items from the open on; a full list grows by one item at a time, to
// 12 bytes for each item it then holds, which the portable layer refuses from 65536 bytes on.
constexpr std::size_t kItemsAtOpen = 10;
constexpr std::size_t kGrownBytesPerItem = 12;

bool ItemListCanGrow(std::size_t count) {
  return count < kItemsAtOpen || kGrownBytesPerItem * (count + 1) <= kLxmMaxBlockBytes;
}

// Where the reader stands: before an entry's letters, with its shared count.
struct EntryStart {
  std::size_t position;
  std::size_t shared;
};

void PositionReader(LexiconState& state, std::int32_t block, EntryStart entry,
                    const std::uint8_t* word) {
  state.readerBlock = block;
  state.position = entry.position;
  state.shared = entry.shared;
  state.wordLength = std::min(WordLength(word), kMaxWordLetters);
  std::memcpy(state.word, word, state.wordLength);
  state.word[state.wordLength] = 0;
}

}  // namespace

std::uint16_t LexiconPrepare(const MorTables& tables, LexiconState& state) {
  state = LexiconState{};
  state.items.reserve(kItemsAtOpen);
  state.blocks.Reset(tables.firstLexiconBlock, tables.blockSize, tables.blockCount);
  state.linkedBlocks.Reset(tables.firstLinkedBlock, tables.linkBlockSize, tables.linkBlockCount);
  return LXM_ST_OK;
}

std::uint16_t LexiconRecordOf(LexiconContext& lexicon, std::uint16_t recordIndex,
                              const std::uint16_t* inlineRecord, LexiconItem& item) {
  const MorTables& t = lexicon.tables;
  std::uint8_t bytes[mor::record::kSize];
  if (recordIndex < t.recordsInMemory) {
    std::memcpy(bytes, t.records.data() + std::size_t{recordIndex} * mor::record::kSize,
                sizeof bytes);
  } else if (recordIndex < t.recordCount) {
    std::size_t got = 0;
    const std::int64_t at = std::int64_t{t.recordTableOffset} +
                            std::int64_t{mor::record::kSize} * std::int64_t{recordIndex};
    if (lexicon.file == nullptr || LxmFileRead(*lexicon.file, at, sizeof bytes, bytes, got) != 0) {
      return LXM_ST_READ_ERROR;
    }
  } else if (recordIndex == t.recordCount && inlineRecord != nullptr) {
    item.caseWord = inlineRecord[0];
    item.classWord = inlineRecord[1];
    item.featureIndex = inlineRecord[2];
    item.prefixWord = inlineRecord[3];
    item.entryValue = lexicon.state.lastValue;
    return 1;
  } else {
    return LXM_ST_READ_ERROR;
  }
  item.caseWord = Load16(bytes + mor::record::kCaseWordOffset);
  item.classWord = Load16(bytes + mor::record::kClassWordOffset);
  item.featureIndex = Load16(bytes + mor::record::kFeatureIndexOffset);
  item.prefixWord = Load16(bytes + mor::record::kPrefixWordOffset);
  item.entryValue = lexicon.state.lastValue;
  return 1;
}

std::uint16_t LexiconFind(LexiconContext& lexicon, const std::uint8_t* word, LexiconFindMode mode) {
  LexiconState& state = lexicon.state;
  const MorTables& t = lexicon.tables;
  state.items.clear();
  const bool positioning = mode == LexiconFindMode::kPosition;
  // A lookup between the steps of an enumeration leaves the enumeration as it stands.
  if (positioning) state.matchPending = false;
  if (!t.blockKeys || !t.blockIndex) return LXM_ST_NO_MEMORY;
  std::int32_t block = BlockOfWord(t, word);
  if (block < 0) {
    // Before the first key: not in the lexicon, and an enumeration starts at its first entry.
    if (positioning) PositionReader(state, 0, {nb::kFirstEntryNibble, 0}, word);
    return LXM_ST_BAD_WORD;
  }
  if (const std::uint16_t status = LoadBlock(lexicon, block)) return status;

  NibbleCursor cursor(*state.block.bytes, nb::kFirstEntryNibble);
  std::size_t matched = 0;
  std::size_t shared = 0;
  for (;;) {
    const EntryStart entry{cursor.position(), shared};
    if (shared > matched) {
      if (!SkipEntryRest(cursor, t.recordCount)) break;
    } else {
      if (shared < matched) {
        if (shared != nb::kMaxShared) {
          if (positioning) PositionReader(state, block, entry, word);
          return state.items.empty() ? LXM_ST_BAD_WORD : LXM_ST_OK;
        }
        matched = nb::kMaxShared;
      }
      // Compare the entry's own letters with the word from `matched` on.
      int code = 0;
      bool behind = false;
      bool skip = false;
      while ((code = ReadLetterCode(cursor)) > kEndOfWord) {
        const int letter = InternalCodeOf(t, code);
        if (letter == kEndOfBlock) {
          code = kEndOfBlock;
          break;
        }
        if (word[matched] == 0 || letter > word[matched]) {
          behind = true;
          break;
        }
        if (letter < word[matched]) {
          skip = true;
          break;
        }
        ++matched;
      }
      if (code == kEndOfBlock) break;
      if (behind) {
        if (positioning) PositionReader(state, block, entry, word);
        return state.items.empty() ? LXM_ST_BAD_WORD : LXM_ST_OK;
      }
      if (skip) {
        if (!SkipEntryRest(cursor, t.recordCount)) break;
      } else {
        ResultData data;
        if (!ReadResultData(cursor, t.recordCount, data)) break;
        if (word[matched] == 0) {
          state.lastValue = data.value;
          state.recordIndex = data.recordIndex;
          std::memcpy(state.inlineRecord, data.inlineRecord, sizeof state.inlineRecord);
          LexiconItem item;
          if (LexiconRecordOf(lexicon, data.recordIndex, data.inlineRecord, item) != 1) {
            return LXM_ST_READ_ERROR;
          }
          if (!ItemListCanGrow(state.items.size())) return LXM_ST_NO_MEMORY;
          state.items.push_back(item);
          if (positioning) {
            const int next = cursor.Next();
            PositionReader(state, block, {cursor.position(), next < 0 ? 0u : std::size_t(next)},
                           word);
            if (next < 0) state.position = 2 * std::size_t{t.blockSize};
            state.matchPending = true;
            return LXM_ST_OK;
          }
        }
      }
    }
    const int next = cursor.Next();
    if (next == NibbleCursor::kEnd) break;
    shared = static_cast<std::size_t>(next);
  }
  // The block ended: an enumeration goes on with the next block.
  if (positioning) PositionReader(state, block + 1, {nb::kFirstEntryNibble, 0}, word);
  return state.items.empty() ? LXM_ST_BAD_WORD : LXM_ST_OK;
}

namespace {

// The filter of a suggestion search over the lexicon. A one-letter word has no second letter
// (its terminator stands there), so it differs from the target's.
bool PassedOver(const std::uint8_t* candidate, std::size_t length, const std::uint8_t* target) {
  if (target == nullptr) return false;
  const std::size_t targetLength = WordLength(target);
  if (targetLength <= 3 || length == 0) return false;
  return candidate[1] != target[1] && candidate[length - 1] != target[targetLength - 1];
}

// Decodes the entry at the reader into state.word: 1, 0 at the lexicon's end, -1 on an error.
int DecodeNextEntry(LexiconContext& lexicon) {
  LexiconState& state = lexicon.state;
  const MorTables& t = lexicon.tables;
  for (;;) {
    if (state.readerBlock < 0 || state.readerBlock >= static_cast<std::int32_t>(t.blockCount)) {
      return 0;
    }
    if (LoadBlock(lexicon, state.readerBlock) != LXM_ST_OK) return -1;
    NibbleCursor cursor(*state.block.bytes, state.position);
    std::size_t length = std::min(state.shared, state.wordLength);
    int code = 0;
    while ((code = ReadLetterCode(cursor)) > kEndOfWord) {
      const int letter = InternalCodeOf(t, code);
      if (letter == kEndOfBlock || length >= kMaxWordLetters) {
        code = kEndOfBlock;
        break;
      }
      state.word[length++] = static_cast<std::uint8_t>(letter);
    }
    ResultData data;
    if (code == kEndOfBlock || !ReadResultData(cursor, t.recordCount, data)) {
      ++state.readerBlock;
      state.position = nb::kFirstEntryNibble;
      state.shared = 0;
      continue;
    }
    state.word[length] = 0;
    state.wordLength = length;
    state.recordIndex = data.recordIndex;
    state.lastValue = data.value;
    std::memcpy(state.inlineRecord, data.inlineRecord, sizeof state.inlineRecord);
    const int next = cursor.Next();
    state.position = cursor.position();
    state.shared = next < 0 ? 0 : static_cast<std::size_t>(next);
    if (next < 0) state.position = 2 * std::size_t{t.blockSize};
    return 1;
  }
}

}  // namespace

int LexiconNextWord(LexiconContext& lexicon, std::uint8_t* buffer) {
  LexiconState& state = lexicon.state;
  if (state.matchPending) {
    state.matchPending = false;
    std::memcpy(buffer, state.word, state.wordLength + 1);
    return 1;
  }
  for (;;) {
    const int decoded = DecodeNextEntry(lexicon);
    if (decoded != 1) return 0;
    if (PassedOver(state.word, state.wordLength, state.filterWord)) continue;
    std::memcpy(buffer, state.word, state.wordLength + 1);
    return 1;
  }
}
