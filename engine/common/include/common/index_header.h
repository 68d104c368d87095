// The frame of an index file: a fixed header, a directory of sections and the parameter block.
//
//   offset 0    IndexHeader, 26 bytes
//   offset 26   directory: 15 IndexDirectoryEntry records of 10 bytes
//   offset 176  section 1: IndexParameterBlock, 544 bytes
//   offset 720  sections 2, 3, 4, 5, 6, 7, 8, 20, 21, 31, 32, 33, 34, 40, back to back
//
// IndexHeader (little-endian):
//
//   0  FF 'K' 'V' 'Z'   signature (readers check 0xFF and 'K')
//   4  u32 7FFFFFFF
//   8  1D               product
//   9  0B               file type
//   10 04               format version (readers take 1, 2 and 4)
//   11 00  12 00 00 00 00
//   16 u16 FFFD
//   18 u16 entry count (15; readers use the low byte)
//   20 u32 directory size (150; 100 in versions 1 and 2; readers use the low byte)
//   24 00 00
//
// IndexDirectoryEntry: u16 section id | u32 size | u32 offset from the start of the file.
// Each section's offset is the previous one's plus its size, so an empty section sits where
// the next begins. A reader looks an id up from the slot where it is expected, wrapping round
// the directory; an id that is absent reads as size 0 at offset 0.
//
// IndexParameterBlock (versions 2 and 4): 51 u32 values, then the index text (value 50 bytes,
// at most 200, no terminator), then zeros to 544 bytes. Values 35 to 49 (block offset 140,
// file offset 316) are the section checksums. Version 1 stores values 0 to 28, then the text
// length, as 4-byte-form varints, then the text.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

inline constexpr ULONG kIndexHeaderSize = 26;
inline constexpr ULONG kDirectoryEntrySize = 10;
inline constexpr ULONG kDirectoryEntries = 15;
inline constexpr ULONG kDirectorySize = kDirectoryEntries * kDirectoryEntrySize;
inline constexpr ULONG kLegacyDirectorySize = 100;
inline constexpr ULONG kDirectoryOffset = kIndexHeaderSize;
inline constexpr ULONG kParameterBlockOffset = kDirectoryOffset + kDirectorySize;
inline constexpr ULONG kParameterBlockSize = 544;
inline constexpr ULONG kFirstSectionOffset = kParameterBlockOffset + kParameterBlockSize;

// A reader that refuses a stream as an index answers this.
inline constexpr HRESULT INDEX_E_NOT_AN_INDEX = -709;

inline constexpr BYTE kIndexSignature = 0xFF;
inline constexpr char kIndexSignatureLetters[3] = {'K', 'V', 'Z'};
inline constexpr ULONG kIndexHeaderFixed = 0x7FFFFFFF;
inline constexpr BYTE kIndexProductCode = 0x1D;
inline constexpr BYTE kIndexFileType = 0x0B;
inline constexpr WORD kIndexHeaderMark = 0xFFFD;

// Format versions. The indexer writes only the current one.
inline constexpr BYTE kIndexVersionOne = 1;
inline constexpr BYTE kIndexVersionTwo = 2;
inline constexpr BYTE kIndexVersionCurrent = 4;

// Header offsets.
inline constexpr ULONG kHeaderSignatureAt = 0;
inline constexpr ULONG kHeaderLettersAt = 1;
inline constexpr ULONG kHeaderFixedAt = 4;
inline constexpr ULONG kHeaderProductAt = 8;
inline constexpr ULONG kHeaderFileTypeAt = 9;
inline constexpr ULONG kHeaderVersionAt = 10;
inline constexpr ULONG kHeaderMarkAt = 16;
inline constexpr ULONG kHeaderEntryCountAt = 18;
inline constexpr ULONG kHeaderDirectorySizeAt = 20;

enum IndexSectionId : WORD {
  SECTION_PARAMETERS = 1,
  SECTION_LEGACY = 2,
  SECTION_GROUPS = 3,
  SECTION_ITEMS = 4,
  SECTION_DOCUMENTS = 5,
  SECTION_POSTINGS = 6,
  SECTION_WORDS = 7,
  SECTION_WORD_BLOCKS = 8,
  SECTION_DELETED = 20,
  SECTION_DELETED_EXTRA = 21,
  SECTION_RESERVED = 31,
  SECTION_EXTRA_A = 32,
  SECTION_EXTRA_B = 33,
  SECTION_EXTRA_C = 34,
  SECTION_STORED_STREAM = 40,
};

// The sections of a current-version file in directory and file order; slot n (1-based) holds
// kSectionOrder[n - 1].
inline constexpr std::array<IndexSectionId, kDirectoryEntries> kSectionOrder = {
    SECTION_PARAMETERS, SECTION_LEGACY,        SECTION_GROUPS,       SECTION_ITEMS,
    SECTION_DOCUMENTS,  SECTION_POSTINGS,      SECTION_WORDS,        SECTION_WORD_BLOCKS,
    SECTION_DELETED,    SECTION_DELETED_EXTRA, SECTION_RESERVED,     SECTION_EXTRA_A,
    SECTION_EXTRA_B,    SECTION_EXTRA_C,       SECTION_STORED_STREAM};

// The 1-based directory slot where a current-version file keeps `id`; 0 for an unknown id.
ULONG ExpectedSectionSlot(WORD id);

struct IndexHeader {
  BYTE version = kIndexVersionCurrent;
  WORD entryCount = kDirectoryEntries;
  ULONG directorySize = kDirectorySize;
};

// The 26 header bytes that the indexer writes.
void EncodeIndexHeader(const IndexHeader& header, BYTE* bytes);

// Checks the 26 bytes as a reader does: signature, product, file type, a version of 1, 2 or 4
// with its directory size, and an entry count that the directory can hold. False when the
// bytes are no index that this reader takes.
bool DecodeIndexHeader(const BYTE* bytes, IndexHeader* header);

struct IndexDirectoryEntry {
  WORD id = 0;
  ULONG size = 0;
  ULONG offset = 0;
};

void EncodeDirectoryEntry(const IndexDirectoryEntry& entry, BYTE* bytes);
IndexDirectoryEntry DecodeDirectoryEntry(const BYTE* bytes);

// Slots are 1-based; slot 0 stays empty so that an absent id reads as size 0 at offset 0.
struct IndexDirectory {
  ULONG slots = 0;
  std::array<IndexDirectoryEntry, kDirectoryEntries + 1> entries{};
};

// Reads `header.entryCount` entries from the directory bytes (`header.directorySize` of them).
IndexDirectory DecodeDirectory(const IndexHeader& header, const BYTE* bytes);

// The entry of `id`, searched from `expectedSlot` round to the slot before it; an empty entry
// when the id is absent.
IndexDirectoryEntry FindSection(const IndexDirectory& directory, WORD id, ULONG expectedSlot);

// The sizes by slot, as a writer knows them; LayOutSections fills in the offsets.
using SectionSizes = std::array<ULONG, kDirectoryEntries>;

// The 15 directory entries of a current-version file whose sections have `sizes` (the
// parameter block's size is always kParameterBlockSize). False when a section would end past
// 32 bits.
bool LayOutSections(const SectionSizes& sizes,
                    std::array<IndexDirectoryEntry, kDirectoryEntries>* entries);

// The 150 directory bytes of `entries`.
void EncodeDirectory(const std::array<IndexDirectoryEntry, kDirectoryEntries>& entries,
                     BYTE* bytes);
