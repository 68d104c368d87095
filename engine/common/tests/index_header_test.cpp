#include "common/index_header.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/crc32.h"
#include "common/index_byte_order.h"
#include "common/index_parameters.h"
#include "common/index_sections.h"
#include "common/section_records.h"
#include "common/varint.h"

namespace {

using Bytes = std::vector<BYTE>;

const Bytes kCurrentHeader = {0xFF, 'K',  'V',  'Z',  0xFF, 0xFF, 0xFF, 0x7F, 0x1D,
                              0x0B, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFD, 0xFF,
                              0x0F, 0x00, 0x96, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST(IndexHeader, WritesTheFixedBytes) {
  Bytes bytes(kIndexHeaderSize);
  EncodeIndexHeader(IndexHeader{}, bytes.data());
  EXPECT_EQ(bytes, kCurrentHeader);

  IndexHeader header;
  ASSERT_TRUE(DecodeIndexHeader(bytes.data(), &header));
  EXPECT_EQ(header.version, 4);
  EXPECT_EQ(header.entryCount, 15);
  EXPECT_EQ(header.directorySize, 150U);
}

TEST(IndexHeader, RefusesWhatIsNoIndex) {
  struct Damage {
    ULONG at;
    BYTE value;
  };
  const Damage kDamages[] = {
      {0, 0xFE},  // signature byte
      {1, 'k'},   // first signature letter
      {8, 0x1C},  // product
      {9, 0x0C},  // file type
      {10, 0},    // version 0
      {10, 3},    // a version no reader takes
      {10, 2},    // version 2 with a 150-byte directory
      {20, 100},  // version 4 with a 100-byte directory
      {18, 16},   // more entries than the directory holds
  };
  for (const Damage& damage : kDamages) {
    Bytes bytes = kCurrentHeader;
    bytes[damage.at] = damage.value;
    IndexHeader header;
    EXPECT_FALSE(DecodeIndexHeader(bytes.data(), &header)) << damage.at << " " << +damage.value;
  }
}

TEST(IndexHeader, AcceptsOlderVersionsWithTheirDirectoryAndChecksOnlyTheFirstLetter) {
  Bytes bytes = kCurrentHeader;
  bytes[2] = 'X';
  bytes[10] = 1;
  bytes[18] = 10;
  bytes[20] = 100;
  bytes[21] = 0x55;  // only the low byte of the size counts
  IndexHeader header;
  ASSERT_TRUE(DecodeIndexHeader(bytes.data(), &header));
  EXPECT_EQ(header.version, 1);
  EXPECT_EQ(header.directorySize, 100U);
}

TEST(IndexDirectory, AnEmptyIndexPutsEverySectionAt720) {
  std::array<IndexDirectoryEntry, kDirectoryEntries> entries{};
  ASSERT_TRUE(LayOutSections(SectionSizes{}, &entries));
  Bytes bytes(kDirectorySize);
  EncodeDirectory(entries, bytes.data());
  // Slot 1: id 1, 544 bytes at 176; every other slot: its id, 0 bytes at 720.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20),
            (Bytes{0x01, 0x00, 0x20, 0x02, 0x00, 0x00, 0xB0, 0x00, 0x00, 0x00,
                   0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x02, 0x00, 0x00}));
  for (ULONG slot = 1; slot < kDirectoryEntries; ++slot) {
    IndexDirectoryEntry entry =
        DecodeDirectoryEntry(bytes.data() + std::size_t{slot} * kDirectoryEntrySize);
    EXPECT_EQ(entry.id, kSectionOrder[slot]);
    EXPECT_EQ(entry.size, 0U);
    EXPECT_EQ(entry.offset, kFirstSectionOffset);
  }
}

TEST(IndexDirectory, SectionsFollowOneAnotherAndMayNotPass32Bits) {
  SectionSizes sizes{};
  sizes[1] = 10;   // section 2
  sizes[5] = 100;  // section 6
  sizes[14] = 7;   // section 40
  std::array<IndexDirectoryEntry, kDirectoryEntries> entries{};
  ASSERT_TRUE(LayOutSections(sizes, &entries));
  EXPECT_EQ(entries[2].offset, 730U);   // section 3 after section 2
  EXPECT_EQ(entries[5].offset, 730U);   // section 6
  EXPECT_EQ(entries[6].offset, 830U);   // section 7 after section 6
  EXPECT_EQ(entries[14].offset, 830U);  // section 40

  sizes[14] = 0xFFFFFFFF - 829;
  EXPECT_FALSE(LayOutSections(sizes, &entries));
}

TEST(IndexDirectory, FindsEachIdWhereverItStands) {
  IndexDirectory directory;
  directory.slots = 15;
  for (ULONG slot = 1; slot <= 15; ++slot) {
    directory.entries[slot] = {kSectionOrder[15 - slot], slot * 10, slot * 100};
  }
  for (WORD id : kSectionOrder) {
    IndexDirectoryEntry found = FindSection(directory, id, ExpectedSectionSlot(id));
    EXPECT_EQ(found.id, id);
    EXPECT_EQ(found.size * 10, found.offset);
  }
  IndexDirectoryEntry absent = FindSection(directory, 9, 3);
  EXPECT_EQ(absent.size, 0U);
  EXPECT_EQ(absent.offset, 0U);
}

TEST(IndexParameters, BlockHoldsValuesTextAndZeros) {
  IndexParameterBlock block;
  for (ULONG value = 0; value < PARAM_TEXT_LENGTH; ++value) block.values[value] = value * 3 + 1;
  block.values[PARAM_TEXT_LENGTH] = 250;
  block.text.fill('t');
  Bytes bytes(kParameterBlockSize);
  EncodeParameterBlock(block, bytes.data());
  EXPECT_EQ(LoadLe32(bytes.data() + std::size_t{4} * PARAM_UNIT_SHIFT), 52U);
  EXPECT_EQ(LoadLe32(bytes.data() + 200), 200U);  // the text is cut to 200 bytes
  EXPECT_EQ(bytes[204], 't');
  EXPECT_EQ(bytes[403], 't');
  EXPECT_EQ(Bytes(bytes.begin() + 404, bytes.end()), Bytes(140, 0));

  IndexParameterBlock read;
  ASSERT_TRUE(DecodeParameterBlock(bytes.data(), kParameterBlockSize, 4, &read));
  EXPECT_EQ(read.values[PARAM_TEXT_LENGTH], 200U);
  for (ULONG value = 0; value < PARAM_TEXT_LENGTH; ++value) {
    EXPECT_EQ(read.values[value], value * 3 + 1);
  }
}

TEST(IndexParameters, ChecksumIsTakenWithTheChecksumSlotsZero) {
  Bytes bytes(kParameterBlockSize);
  IndexParameterBlock block;
  block.values[PARAM_WORD_ENTRIES] = 9;
  EncodeParameterBlock(block, bytes.data());
  ULONG clean = Crc32Update(bytes.data(), bytes.size(), Crc32Seed);
  EXPECT_EQ(ParameterBlockChecksum(bytes.data()), clean);

  std::array<ULONG, kChecksumParameterCount> checksums{};
  checksums.fill(0xDEADBEEF);
  StoreChecksumSlots(checksums, bytes.data());
  EXPECT_EQ(LoadLe32(bytes.data() + kChecksumSlotsOffset), 0xDEADBEEFU);
  EXPECT_EQ(LoadLe32(bytes.data() + 196), 0xDEADBEEFU);
  EXPECT_EQ(kChecksumSlotsFileOffset, 316U);
  EXPECT_EQ(ParameterBlockChecksum(bytes.data()), clean);

  EXPECT_EQ(ChecksumParameterOf(SECTION_STORED_STREAM), ULONG{PARAM_CRC_STORED_STREAM});
  EXPECT_EQ(ChecksumParameterOf(SECTION_EXTRA_B), 0U);
}

TEST(IndexParameters, OlderBlocksReadInTheCurrentMeaning) {
  // Version 1: varints, the unit level as a bit number, records of 8 bytes.
  Bytes v1(kParameterBlockSize + 10);
  ULONG at = 0;
  for (ULONG value = 0; value < 29; ++value) {
    WriteVarint(v1.data(), &at, value == PARAM_UNIT_LEVEL ? 9 : value * 1000);
  }
  WriteVarint(v1.data(), &at, 3);
  v1[at] = 'a';
  v1[at + 1] = 'b';
  v1[at + 2] = 'c';
  IndexParameterBlock block;
  ASSERT_TRUE(DecodeParameterBlock(v1.data(), kParameterBlockSize, 1, &block));
  EXPECT_EQ(block.values[PARAM_UNIT_LEVEL], 256U);
  EXPECT_EQ(block.values[PARAM_DOCUMENT_RECORD_SIZE], 8U);
  EXPECT_EQ(block.values[28], 28000U);
  EXPECT_EQ(block.values[PARAM_CRC_PARAMETERS], 0U);
  EXPECT_EQ(block.values[PARAM_TEXT_LENGTH], 3U);
  EXPECT_EQ(block.text[2], 'c');

  // Version 2 with the scramble flag: the text is XOR-ed with its length.
  IndexParameterBlock scrambled;
  scrambled.values[PARAM_SCRAMBLE] = 1;
  scrambled.values[PARAM_TEXT_LENGTH] = 2;
  scrambled.text[0] = 'h' ^ 2;
  scrambled.text[1] = 'i' ^ 2;
  Bytes v2(kParameterBlockSize);
  EncodeParameterBlock(scrambled, v2.data());
  ASSERT_TRUE(DecodeParameterBlock(v2.data(), kParameterBlockSize, 2, &block));
  EXPECT_EQ(block.text[0], 'h');
  EXPECT_EQ(block.text[1], 'i');
  ASSERT_TRUE(DecodeParameterBlock(v2.data(), kParameterBlockSize, 4, &block));
  EXPECT_EQ(block.text[0], 'h' ^ 2);  // current texts are stored as they are
}

TEST(IndexParameters, DamagedBlocksFailCleanly) {
  IndexParameterBlock block;
  Bytes bytes(kParameterBlockSize);
  EncodeParameterBlock(block, bytes.data());
  // Values that end past the block.
  EXPECT_FALSE(DecodeParameterBlock(bytes.data(), 200, 4, &block));
  // A text longer than what is left reads as empty.
  StoreLe32(bytes.data() + 200, 400);
  ASSERT_TRUE(DecodeParameterBlock(bytes.data(), kParameterBlockSize, 4, &block));
  EXPECT_EQ(block.values[PARAM_TEXT_LENGTH], 0U);
  // A version-1 unit bit number that no 32-bit value holds.
  Bytes v1(60, 0);
  v1[PARAM_UNIT_LEVEL] = 33;
  EXPECT_FALSE(DecodeParameterBlock(v1.data(), 60, 1, &block));
}

IndexDirectory DirectoryOf(std::initializer_list<IndexDirectoryEntry> entries) {
  IndexDirectory directory;
  for (const IndexDirectoryEntry& entry : entries) directory.entries[++directory.slots] = entry;
  return directory;
}

TEST(IndexSections, VersionsKeepTheirSectionsInDifferentPlaces) {
  IndexParameterBlock block;
  SectionRoles roles;
  IndexDirectory v1 = DirectoryOf(
      {{1, 544, 176}, {2, 30, 720}, {6, 100, 750}, {7, 40, 850}, {5, 8, 890}, {20, 4, 898}});
  ASSERT_TRUE(ResolveSectionRoles(v1, 1, &block, &roles));
  EXPECT_EQ(roles[ROLE_WORDS].offset, 750U);
  EXPECT_EQ(roles[ROLE_POSTINGS].offset, 850U);
  EXPECT_EQ(roles[ROLE_WORD_BLOCKS].offset, 720U);
  EXPECT_EQ(roles[ROLE_LEGACY].size, 0U);
  EXPECT_EQ(block.values[PARAM_DELETED_SIZE], 4U);

  block = {};
  block.values[PARAM_WORD_BLOCKS_SIZE] = 30;
  IndexDirectory v2 = DirectoryOf({{1, 544, 176}, {6, 40, 720}, {7, 100, 760}, {20, 4, 860}});
  ASSERT_TRUE(ResolveSectionRoles(v2, 2, &block, &roles));
  EXPECT_EQ(roles[ROLE_WORDS].size, 70U);
  EXPECT_EQ(roles[ROLE_WORD_BLOCKS].offset, 830U);
  EXPECT_EQ(roles[ROLE_WORD_BLOCKS].size, 30U);
  EXPECT_EQ(roles[ROLE_DELETED].offset, 860U);

  block.values[PARAM_WORD_BLOCKS_SIZE] = 101;
  EXPECT_FALSE(ResolveSectionRoles(v2, 2, &block, &roles));
}

TEST(IndexSections, OnlyCurrentFilesHaveTheLaterSectionsAndNoneMayPass32Bits) {
  IndexParameterBlock block;
  SectionRoles roles;
  IndexDirectory directory = DirectoryOf({{40, 5, 900}, {21, 3, 897}, {31, 0, 897}});
  ASSERT_TRUE(ResolveSectionRoles(directory, 4, &block, &roles));
  EXPECT_EQ(roles[ROLE_STORED_STREAM].offset, 900U);
  EXPECT_EQ(roles[ROLE_DELETED_EXTRA].size, 3U);
  ASSERT_TRUE(ResolveSectionRoles(directory, 2, &block, &roles));
  EXPECT_EQ(roles[ROLE_STORED_STREAM].size, 0U);
  EXPECT_EQ(roles[ROLE_DELETED_EXTRA].size, 0U);

  directory = DirectoryOf({{6, 0x100, 0xFFFFFF00}});
  EXPECT_FALSE(ResolveSectionRoles(directory, 4, &block, &roles));
}

TEST(SectionRecords, DocumentRecordsAndUnitBlocks) {
  Bytes bytes(kDocumentRecordSize);
  EncodeDocumentRecord({3, 0x01020304, 0x40}, bytes.data());
  EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0, 4, 3, 2, 1, 0x40, 0, 0, 0}));
  DocumentRecord record = DecodeDocumentRecord(bytes.data());
  EXPECT_EQ(record.buildValue, 0x01020304U);
  EXPECT_EQ(record.itemOffset, 0x40U);

  EXPECT_TRUE(IsDocumentRecordSize(12, 4));
  EXPECT_TRUE(IsDocumentRecordSize(8, 1));
  EXPECT_FALSE(IsDocumentRecordSize(0, 4));
  EXPECT_FALSE(IsDocumentRecordSize(0x10000000, 4));
  ULONG size = 0;
  ASSERT_TRUE(DocumentSectionSize(5, 12, &size));
  EXPECT_EQ(size, 60U);
  EXPECT_FALSE(DocumentSectionSize(0x20000000, 12, &size));

  EXPECT_EQ(RecordOfUnit(256, 8), 1U);
  EXPECT_EQ(RecordOfUnit(257, 8), 2U);
  EXPECT_EQ(RecordOfUnit(0, 8), 0U);
  EXPECT_EQ(RecordOfUnit(5, 32), 0U);
  ULONG last = 0;
  ASSERT_TRUE(LastUnitOfRecords(3, 8, &last));
  EXPECT_EQ(last, 768U);
  EXPECT_FALSE(LastUnitOfRecords(0x01000000, 8, &last));
}

TEST(SectionRecords, DeletionBitmapsCountFromTheTopBit) {
  Bytes bitmap(2, 0);
  ASSERT_TRUE(MarkDocumentDeleted(bitmap.data(), 2, 1));
  ASSERT_TRUE(MarkDocumentDeleted(bitmap.data(), 2, 10));
  EXPECT_EQ(bitmap, (Bytes{0x80, 0x40}));
  EXPECT_TRUE(IsDocumentDeleted(bitmap.data(), 2, 10));
  EXPECT_FALSE(IsDocumentDeleted(bitmap.data(), 2, 9));
  EXPECT_FALSE(IsDocumentDeleted(bitmap.data(), 2, 17));
  EXPECT_FALSE(MarkDocumentDeleted(bitmap.data(), 2, 17));
  EXPECT_EQ(EmptyDeletionBitmapSize(16), 3U);
}

}  // namespace
