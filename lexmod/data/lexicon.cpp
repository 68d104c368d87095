#include "lexicon.h"

#include <algorithm>
#include <cstring>

namespace {

namespace nb = mor::nibble;
using mor::Load16;
using mor::Load32;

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

// The result data behind a word's end nibble.
struct ResultData {
  std::uint16_t recordIndex = 0;
  std::uint16_t inlineRecord[nb::kInlineRecordWords] = {};
  std::uint16_t value = 0;
};

bool ReadValue(NibbleCursor& cursor, std::uint16_t& value) {
  const int first = cursor.Next();
  if (first == NibbleCursor::kEnd) return false;
  int result = 0;
  if ((first & 0x8) == nb::kValue3Bits) {
    result = first & 0x7;
  } else if ((first & 0xC) == nb::kValue6Bits) {
    const int rest = cursor.Take(1);
    if (rest < 0) return false;
    result = ((first & 0x3) << 4) | rest;
  } else if ((first & 0xE) == nb::kValue9Bits) {
    const int rest = cursor.Take(2);
    if (rest < 0) return false;
    result = ((first & 0x1) << 8) | rest;
  } else {
    const int rest = cursor.Take(3);
    if (rest < 0) return false;
    result = ((first & 0x1) << 12) | rest;
    if (result == static_cast<int>(nb::kValueEscape)) {
      const int extra = cursor.Take(4);
      if (extra < 0 || nb::kValueEscape + extra > nb::kMaxValue) return false;
      result += extra;
    }
  }
  value = static_cast<std::uint16_t>(result);
  return true;
}

bool ReadResultData(NibbleCursor& cursor, std::uint16_t recordCount, ResultData& data) {
  const int flag = cursor.Next();
  if (flag == NibbleCursor::kEnd) return false;
  int index = 0;
  const int kind = flag & nb::kFlagIndexMask;
  if ((kind & 0x4) == nb::kFlagIndexInFlag) {
    index = kind & 0x3;
  } else if ((kind & 0x6) == nb::kFlagIndex5Bits) {
    const int rest = cursor.Take(1);
    if (rest < 0) return false;
    index = ((kind & 0x1) << 4) | rest;
  } else {
    index = cursor.Take(kind == static_cast<int>(nb::kFlagIndex8Bits) ? 2 : 3);
    if (index < 0) return false;
  }
  data.recordIndex = static_cast<std::uint16_t>(index);
  if (data.recordIndex == recordCount) {
    for (std::uint16_t& word : data.inlineRecord) {
      const int value = cursor.Take(4);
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
    const std::uint16_t from = Load16(tables.blockIndex.data() + 2 * mid);
    const std::uint16_t to = Load16(tables.blockIndex.data() + 2 * (mid + 1));
    if (CompareWithKey(word, tables.blockKeys.data() + from, to - from) < 0) {
      high = mid - 1;
    } else {
      low = mid + 1;
    }
  }
  return low - 1;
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

std::uint16_t LoadBlock(LexiconContext& lexicon, std::int32_t index) {
  return LoadCachedBlock(lexicon.file, lexicon.state.blocks, index, lexicon.state.block);
}

std::size_t WordLength(const std::uint8_t* word) {
  std::size_t length = 0;
  while (word[length] != 0 && length <= kMaxWordLetters) ++length;
  return length;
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
  state.items.reserve(10);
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
    const std::int64_t at = std::int64_t{t.recordTableOffset} + 8 * std::int64_t{recordIndex};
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
          if (state.items.size() * 10 >= kLxmMaxBlockBytes) return LXM_ST_NO_MEMORY;
          state.items.push_back(item);
          if (positioning) {
            const int next = cursor.Next();
            PositionReader(state, block, {cursor.position(), next < 0 ? 0u : std::size_t(next)},
                           word);
            if (next < 0) state.position = 2 * t.blockSize;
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

// The filter of a suggestion search over the lexicon.
bool PassedOver(const std::uint8_t* candidate, std::size_t length, const std::uint8_t* target) {
  if (target == nullptr) return false;
  const std::size_t targetLength = WordLength(target);
  if (targetLength <= 3 || length < 2) return false;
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

int ExceptionLookup(const MorTables& tables, const std::uint8_t* word, std::int16_t capitalization,
                    CaseMasks& candidateMasks) {
  if (tables.exceptionWords.empty()) return 0;
  const std::size_t n = WordLength(word);
  if (n < 1 || n >= tables.bucketCount) return 0;
  const std::uint8_t* words = tables.exceptionWords.data();
  const std::size_t start = Load16(tables.exceptionLengthIndex.data() + 2 * n);
  const std::size_t end = n + 1 < tables.bucketCount
                              ? Load16(tables.exceptionLengthIndex.data() + 2 * (n + 1))
                              : tables.exceptionWords.size();
  if (end < start) return 0;
  std::size_t low = 0;
  std::size_t high = (end - start) / n;
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    const int order = std::memcmp(word, words + start + mid * n, n);
    if (order == 0) {
      if (tables.exceptionCaseBits.empty()) return 1;
      const std::size_t byte = Load16(tables.exceptionCaseIndex.data() + 2 * n) + mid / 8;
      if (byte >= tables.exceptionCaseBits.size()) return 1;
      const bool capital = (tables.exceptionCaseBits.data()[byte] >> (mid % 8)) & 1;
      candidateMasks = capital ? CaseMasks{1, 0} : CaseMasks{0, 0};
      return (capital ? kCapitalFirst : kCapitalsNone) == capitalization ? 1 : 2;
    }
    if (order < 0)
      high = mid;
    else
      low = mid + 1;
  }
  return 0;
}

std::uint16_t CaseMasksOf(LexiconContext& lexicon, std::uint16_t caseWord) {
  const std::uint16_t code = caseWord & mor::record::kCaseCodeMask;
  CaseMasks& masks = lexicon.state.caseMasks;
  if (code == mor::case_mask::kNoCapitals) {
    masks = {0, 0};
  } else if (code == mor::case_mask::kFirstCapital) {
    masks = {1, 0};
  } else if (code == mor::case_mask::kAllCapitals) {
    masks = {0xFFFFFFFF, 0xFFFFFFFF};
  } else {
    std::uint8_t bytes[mor::case_mask::kRecordSize];
    std::size_t got = 0;
    const std::int64_t at =
        std::int64_t{lexicon.tables.caseMaskBase} +
        std::int64_t{mor::case_mask::kRecordSize} * (code - mor::case_mask::kFirstTableCode);
    if (lexicon.file == nullptr || LxmFileRead(*lexicon.file, at, sizeof bytes, bytes, got) != 0) {
      return LXM_ST_READ_ERROR;
    }
    masks = {Load32(bytes), Load32(bytes + 4)};
  }
  return LXM_ST_OK;
}

namespace {

std::uint16_t LoadLinkedBlock(LexiconContext& lexicon, std::int32_t index) {
  return LoadCachedBlock(lexicon.linkFile, lexicon.state.linkedBlocks, index,
                         lexicon.state.linkedBlock);
}

// The lexicon letter code of the separator between the words of a linked entry.
int SeparatorCode(const MorTables& t) {
  const std::size_t at = std::size_t{t.separatorLetter} * mor::alphabet::kEntrySize;
  if (at + mor::alphabet::kEntrySize > t.alphabet.size()) return kEndOfBlock;
  return t.alphabet.data()[at + mor::alphabet::kLexiconCodeOffset];
}

// Passes over one linked entry up to and with its end nibble; false at the block's end.
bool SkipLinkedEntry(NibbleCursor& cursor, int separator) {
  for (;;) {
    const int code = ReadLetterCode(cursor);
    if (code == kEndOfBlock) return false;
    if (code == kEndOfWord) return true;
    if (code == separator && cursor.Next() == NibbleCursor::kEnd) return false;
  }
}

// Reads letters into the linked word up to a separator (1) or the entry's end (0); -1 on an
// error.
int ReadLinkedWord(LexiconContext& lexicon, NibbleCursor& cursor, int separator) {
  LexiconState& state = lexicon.state;
  for (;;) {
    const int code = ReadLetterCode(cursor);
    if (code == kEndOfBlock) return -1;
    if (code == kEndOfWord) return 0;
    if (code == separator) return 1;
    const int letter = InternalCodeOf(lexicon.tables, code);
    if (letter == kEndOfBlock || state.linkedLength >= kMaxWordLetters) return -1;
    state.linkedWord[state.linkedLength++] = static_cast<std::uint8_t>(letter);
  }
}

// After a separator: the shared count of the next word; false on an error.
bool StartNextLinkedWord(LexiconState& state, NibbleCursor& cursor) {
  const int shared = cursor.Next();
  if (shared == NibbleCursor::kEnd) return false;
  state.linkedShared = static_cast<std::size_t>(shared);
  return true;
}

// The block holding link number `number` (from 1), or -1.
std::int32_t LinkedBlockOf(const MorTables& t, std::uint32_t number) {
  std::int32_t found = -1;
  std::int32_t low = 0;
  std::int32_t high = t.linkBlockCount;  // LinkIndex has m + 1 entries
  while (low <= high) {
    const std::int32_t mid = (low + high) / 2;
    if (Load16(t.linkIndex.data() + 2 * mid) <= number - 1) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  if (found >= static_cast<std::int32_t>(t.linkBlockCount)) found = t.linkBlockCount - 1;
  return found;
}

}  // namespace

int LinkedEntryNext(LexiconContext& lexicon, std::uint32_t link, bool next) {
  LexiconState& state = lexicon.state;
  const MorTables& t = lexicon.tables;
  const int separator = SeparatorCode(t);
  if (t.linkBlockCount == 0 || !t.linkIndex || separator == kEndOfBlock) return 0;
  if (!next) {
    state.linkedResume = -1;
    state.linkedShared = 0;
    state.linkedLength = 0;
    if (link == 0) return 0;
    const std::int32_t block = LinkedBlockOf(t, link);
    if (block < 0 || LoadLinkedBlock(lexicon, block) != LXM_ST_OK) return 0;
    NibbleCursor cursor(*state.linkedBlock.bytes, 0);
    const std::uint32_t first = Load16(t.linkIndex.data() + 2 * block);
    for (std::uint32_t skip = link - 1 - first; skip > 0; --skip) {
      if (cursor.Next() == NibbleCursor::kEnd || !SkipLinkedEntry(cursor, separator)) return 0;
    }
    if (cursor.Next() == NibbleCursor::kEnd) return 0;
    // The entry's first word is its head: it only supplies the letters the next one shares.
    if (ReadLinkedWord(lexicon, cursor, separator) != 1) return 0;
    if (!StartNextLinkedWord(state, cursor)) return 0;
    state.linkedResume = static_cast<std::int64_t>(cursor.position());
  } else if (state.linkedResume < 0 || state.linkedBlock.index < 0) {
    return 0;
  }
  NibbleCursor cursor(*state.linkedBlock.bytes, static_cast<std::size_t>(state.linkedResume));
  state.linkedLength = std::min(state.linkedShared, state.linkedLength);
  const int ended = ReadLinkedWord(lexicon, cursor, separator);
  if (ended < 0) {
    state.linkedResume = -1;
    return 0;
  }
  state.linkedWord[state.linkedLength] = 0;
  if (ended == 0) {
    state.linkedResume = -1;
    return 1;
  }
  // The word is handed out; the next one starts behind the separator's shared count.
  state.linkedResume =
      StartNextLinkedWord(state, cursor) ? static_cast<std::int64_t>(cursor.position()) : -1;
  return 1;
}
