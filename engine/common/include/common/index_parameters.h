// Section 1 of an index, the parameter block: 51 numbered values and the index text.
//
//   block offset 0     values 0 .. 34, u32 each (little-endian)
//   block offset 140   values 35 .. 49: the section checksums
//   block offset 200   value 50: the text length (0 .. 200)
//   block offset 204   the text, 8-bit, no terminator; zeros to byte 544
//
// A version-1 block holds values 0 to 28 and then the text length as 4-byte-form varints,
// followed by the text; its values 29 to 49 read as 0.
#pragma once

#include <array>

#include "common/index_header.h"
#include "platform/types.h"

enum IndexParameter : ULONG {
  PARAM_WORD_ENTRIES = 0,      // entries of the word list (section 7)
  PARAM_POSTING_TOTAL = 1,     // postings over all posting lists
  PARAM_LOWEST_POSTING = 2,    // a document count of the build; no posting is below it
  PARAM_DOCUMENT_RECORDS = 3,  // records of section 5
  PARAM_UNIT_LEVEL = 4,        // bit 0: postings are unit numbers (a position-level index)
  PARAM_INDEX_FLAGS = 5,       // unit flags, document-level flag, option bits
  PARAM_WORD_BLOCKS = 6,       // entries of the word-list block index (section 8)
  PARAM_DELETED_MAIN = 7,      // deleted documents of the main part
  PARAM_DELETED_INCREMENTAL = 8,
  PARAM_BUILD_COUNTER = 9,  // 0 after compaction and after a two-index merge
  PARAM_NGRAM_LENGTH = 10,
  PARAM_BUILD_VALUE_11 = 11,  // read by nothing; 0 after compaction and merging
  PARAM_FLAG5_SETTING = 12,   // reported when index flag bit 5 is set
  PARAM_MERGED_COUNT = 13,    // a two-index merge stores the sum of both inputs' values
  PARAM_BUILD_VALUE_14 = 14,
  PARAM_BUILD_VALUE_15 = 15,
  PARAM_BUILD_VALUE_16 = 16,
  PARAM_UNIT_SHIFT = 17,     // low bits of a unit number that address a unit inside a block
  PARAM_GROUPS = 18,         // records of section 3
  PARAM_POSITION_BITS = 19,  // 32 in a position-level index
  PARAM_BUILD_VALUE_20 = 20,
  PARAM_ITEMS = 21,  // records of section 4: the documents, and the bound of document numbers
  PARAM_ITEMS_SIZE = 22,
  PARAM_ITEMS_OFFSET = 23,  // 0
  PARAM_BUILD_VALUE_24 = 24,
  PARAM_RESERVED_25 = 25,
  PARAM_RESERVED_26 = 26,
  PARAM_RESERVED_27 = 27,
  PARAM_LANG_CODE = 28,             // two ASCII letters in the first two bytes
  PARAM_DOCUMENT_RECORD_SIZE = 29,  // 12 (8 in version 1)
  PARAM_WORD_BLOCKS_SIZE = 30,      // size of section 8
  PARAM_DELETED_SIZE = 31,          // size of section 20
  PARAM_DELETED_EXTRA_SIZE = 32,    // size of section 21
  PARAM_BUILD_VALUE_33 = 33,        // merging and compaction keep the first input's value
  PARAM_SCRAMBLE = 34,              // 1: the index's texts pass through ScrambleText
  PARAM_CRC_PARAMETERS = 35,
  PARAM_CRC_LEGACY = 36,
  PARAM_CRC_GROUPS = 37,
  PARAM_CRC_ITEMS = 38,
  PARAM_CRC_DOCUMENTS = 39,
  PARAM_CRC_POSTINGS = 40,
  PARAM_CRC_WORDS = 41,
  PARAM_CRC_WORD_BLOCKS = 42,
  PARAM_CRC_DELETED = 43,
  PARAM_CRC_DELETED_EXTRA = 44,
  PARAM_CRC_RESERVED = 45,
  PARAM_CRC_EXTRA_A = 46,  // sections 32 to 34 carry no checksum: always 0
  PARAM_CRC_EXTRA_B = 47,
  PARAM_CRC_EXTRA_C = 48,
  PARAM_CRC_STORED_STREAM = 49,
  PARAM_TEXT_LENGTH = 50,
};

inline constexpr ULONG kParameterCount = 51;
inline constexpr ULONG kFirstChecksumParameter = PARAM_CRC_PARAMETERS;
inline constexpr ULONG kChecksumParameterCount = 15;
inline constexpr ULONG kChecksumSlotsOffset = kFirstChecksumParameter * 4;  // 140
inline constexpr ULONG kChecksumSlotsFileOffset = kParameterBlockOffset + kChecksumSlotsOffset;
inline constexpr ULONG kMaxIndexTextLength = 200;
inline constexpr ULONG kTextOffset = kParameterCount * 4;  // 204
// Values of PARAM_UNIT_LEVEL and what a writer stores beside them.
inline constexpr ULONG kUnitLevelBit = 0x1;
inline constexpr ULONG kDocumentLevel = 256;
inline constexpr ULONG kPositionLevelUnitShift = 8;
inline constexpr ULONG kPositionLevelBits = 32;
inline constexpr ULONG kDocumentRecordSize = 12;
inline constexpr ULONG kVersionOneDocumentRecordSize = 8;
// Bit of PARAM_INDEX_FLAGS handed to the word-list readers.
inline constexpr ULONG kReducedFlagsBit = 0x8000;

struct IndexParameterBlock {
  std::array<ULONG, kParameterCount> values{};
  // values[PARAM_TEXT_LENGTH] bytes are meaningful.
  std::array<BYTE, kMaxIndexTextLength> text{};
};

// The parameter holding the checksum of section `id`; 0 for a section without one.
ULONG ChecksumParameterOf(WORD id);

// The 544 bytes of a current-version block: the values as given (the text length and the text
// cut to 200 bytes, and passed through ScrambleText when PARAM_SCRAMBLE is 1).
void EncodeParameterBlock(const IndexParameterBlock& block, BYTE* bytes);

// Reads a block of `size` bytes of a file of `version`. Version 1 values are turned into the
// current meaning (PARAM_UNIT_LEVEL from a bit number to a bit, an 8-byte record size); a
// scrambled version-2 text is unscrambled. False when the values end past the block or a
// version-1 unit bit number is above 32. A text that runs past the block reads as empty.
bool DecodeParameterBlock(const BYTE* bytes, ULONG size, BYTE version, IndexParameterBlock* block);

// The checksum of a 544-byte block taken with its fifteen checksum slots as zeros.
ULONG ParameterBlockChecksum(const BYTE* bytes);

// Writes checksum values 35 to 49 into the encoded block.
void StoreChecksumSlots(const std::array<ULONG, kChecksumParameterCount>& checksums, BYTE* bytes);

// The scramble step of the index's stored texts. Current-version texts are stored as they are,
// so it leaves the bytes unchanged.
void ScrambleText(BYTE* bytes, ULONG count, ULONG length);
