// The word list (section 7) and its block index (section 8).
//
// A word entry stores only the characters that differ from the entry before it:
//
//   length | flags | posting count | posting offset | posting length | field value   varints
//   shared                                                                          1 byte
//   characters                                            16-bit, high byte first, to the end
//
// `length` counts the bytes after it. The word is the previous word's first `shared`
// characters followed by the stored ones. Entries are grouped into blocks of about 2048
// bytes; the first entry of a block has `shared` 0, so a reader can start at any block head.
// Each block has one block entry:
//
//   length | offset of the block's first entry in section 7 | its 1-based entry number
//   the block's first word in full, 16-bit, high byte first
//
// Posting lists follow one another in entry order: the first starts at 0 and each one where
// the previous ended.
#pragma once

#include <array>
#include <cstdint>

#include "common/buffered_stream.h"
#include "platform/types.h"

inline constexpr HRESULT WORDLIST_S_OK = MakeResult(0x00040000);
// An entry that does not fit, or a word of 512 or more characters, on writing.
inline constexpr HRESULT WORDLIST_E_TOO_LONG = MakeResult(0x8082F041);
// Reading past the last entry.
inline constexpr HRESULT WORDLIST_E_END = MakeResult(0x8004F04B);
// An entry length of 0, past the end of the section or beyond what a writer makes, or an
// entry shorter than its length says.
inline constexpr HRESULT WORDLIST_E_BAD_LENGTH = MakeResult(0x8004F060);
// A shared count beyond the previous word, a posting list outside section 6, or a posting
// offset that does not continue the previous list.
inline constexpr HRESULT WORDLIST_E_INCONSISTENT = MakeResult(0x8004F050);

inline constexpr ULONG kMaxWordLength = 511;
inline constexpr ULONG kWordBufferLength = 512;
inline constexpr ULONG kEntryBufferSize = 1536;
// The largest body the writer stores, and the bound of fixed part plus the whole word.
inline constexpr ULONG kMaxEntryBody = 1124;
inline constexpr ULONG kMaxEncodedEntry = 1535;
inline constexpr ULONG kMaxSharedCount = 255;
inline constexpr ULONG kWordBlockBudget = 2048;
// The reader's look-ahead: the longest length field.
inline constexpr ULONG kEntryLookAhead = 5;

// Entry flags: bits 2-3 hold the frequency class.
inline constexpr ULONG kFrequencyClassShift = 2;
inline constexpr ULONG kFrequencyClassBits = 0x0000000C;
// Field mask derivation on reading.
inline constexpr ULONG kFieldMaskBits = 0x04FF0003;
inline constexpr ULONG kFieldBits = 0x007F0000;
inline constexpr ULONG kNoFieldBit = 0x00000001;

// "No continuity test for the next entry".
inline constexpr std::int64_t kNoExpectedOffset = -1;

using WordText = std::array<WCHAR, kWordBufferLength + 1>;

// One word-list entry as a reader delivers it or a writer takes it.
struct WordEntry {
  ULONG length = 0;  // body bytes (reading)
  ULONG flags = 0;
  ULONG fieldMask = 0;  // derived on reading
  ULONG postingCount = 0;
  ULONG postingOffset = 0;
  ULONG postingLength = 0;
  ULONG shared = 0;
  ULONG fieldValue = 0;
  ULONG wordLength = 0;
  WordText word{};
};

// One block-index entry.
struct WordBlockEntry {
  ULONG blockOffset = 0;
  ULONG entryNumber = 0;
  ULONG wordLength = 0;
  WordText word{};
};

// Reading or writing one word list.
struct WordListState {
  BufferedStream* stream = nullptr;       // section 7: read from or written to
  ULONG position = 0;                     // reading: offset of the next entry in section 7
  ULONG bytesWritten = 0;                 // writing: bytes of section 7
  BufferedStream* blockStream = nullptr;  // writing: section 8
  ULONG blockBytesWritten = 0;
  ULONG blockEntriesWritten = 0;
  ULONG blockBudget = kWordBlockBudget;
  LONG blockBytesLeft = 0;
  ULONG wordListSize = 0;  // reading: size of section 7
  ULONG postingSectionOffset = 0;
  ULONG postingSectionSize = 0;  // reading: posting lists must end within it
  ULONG version = 4;
  bool scramble = false;
  bool reducedFlags = false;  // bit 15 of PARAM_INDEX_FLAGS
  ULONG entryNumber = 1;      // reading: number of the next entry
  ULONG entriesWritten = 0;
  ULONG postingTotal = 0;  // writing: sum of posting counts
  WordEntry entry;
  ULONG previousWordLength = 0;
  std::array<BYTE, kEntryBufferSize> buffer{};
  WordText previousWord{};  // writing: the last word written
  std::int64_t expectedPostingOffset = kNoExpectedOffset;
};

struct WordBlockReader {
  BufferedStream* stream = nullptr;
  ULONG position = 0;   // offset of the next block entry in section 8
  ULONG indexSize = 0;  // size of section 8
  std::array<BYTE, kEntryBufferSize> buffer{};
  ULONG version = 4;
  bool scramble = false;
  WordBlockEntry entry;  // the block entry read last
};

// Appends the state's current entry (word, word length, flags, posting count, offset, length
// and field value) to the word list, and a block entry when it begins a block.
HRESULT WordListAddWord(WordListState* state);

// Encodes one entry body into `buffer` (kEntryBufferSize bytes).
HRESULT WriteWordEntry(ULONG* length, BYTE* buffer, const WCHAR* characters, ULONG count,
                       ULONG shared, bool scramble, ULONG flags, ULONG postingCount,
                       ULONG postingOffset, ULONG postingLength, ULONG fieldValue);

// Reads the entry at the state's position into state->entry.
HRESULT ReadWordEntry(WordListState* state);

// Places a reading state at the head of a block: the stream at section 7 + `blockOffset`,
// the block's entry number, and no continuity test for its first entry.
HRESULT SeekWordBlock(WordListState* state, ULONG wordListOffset, ULONG blockOffset,
                      ULONG entryNumber);

// Reads the next block entry at the reader's position.
HRESULT ReadWordBlockEntry(WordBlockReader* reader);

// Copies flags, posting fields, field value and the word from a reading state's entry into a
// writing state's.
void CopyWordEntryFields(const WordListState& from, WordListState* to);

// The field mask that a reader derives from entry flags.
ULONG FieldMaskOf(ULONG flags);

struct FrequencyThresholds {
  ULONG t0 = 0;
  ULONG t1 = 0;
  ULONG t2 = 0;
};

// Thresholds from the total postings and documents of the input and its PARAM_UNIT_LEVEL.
FrequencyThresholds FrequencyThresholdsFor(ULONG totalPostings, ULONG documents, ULONG unitLevel);

// 3 below t2, 2 below t1, 1 below t0, else 0.
ULONG FrequencyClass(ULONG postingCount, const FrequencyThresholds& thresholds);

// `flags` with bits 2-3 replaced by the class of `postingCount`.
ULONG WithFrequencyClass(ULONG flags, ULONG postingCount, const FrequencyThresholds& thresholds);
