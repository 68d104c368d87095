/*
 * Checks how the header of one index, or of a main and an incremental one together, becomes an
 * OpenIndexInfo, and how FilterBitmap uses that to drop documents. Expected offsets are read
 * straight from the written directory, not through the function under test. The bitmap tests set
 * bits in the section that must be ignored, so that reading the wrong one changes the answer.
 */
#include <gtest/gtest.h>

#include "common/index_file_header_reader.h"
#include "index_reader_filter_bitmap.h"
#include "index_reader_fixtures.h"

namespace {

// The offset and size that the written directory gives section `slot`.
SectionExtent DirectoryExtent(const Bytes& file, ULONG slot) {
  // An entry's offset lies 2 bytes in and its size 6 bytes in, both 32-bit little-endian.
  const ULONG at = DirectoryEntryAt(slot);
  return {LoadLe32At(file, at + 2), LoadLe32At(file, at + 6)};
}

// Ten documents of one record each at document level; documents stays 0, so WritePlan takes the
// ten records as the count.
IndexPlan PlanWithBitmaps(Bytes deleted, Bytes deletedExtra) {
  IndexPlan plan;
  plan.records = BlockRecords({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  plan.deleted = std::move(deleted);
  plan.deletedExtra = std::move(deletedExtra);
  return plan;
}

// A version-2 file made from a current one: its ten first directory slots and a 100-byte
// directory; the header reader takes it.
Bytes AsVersionTwo(Bytes file) {
  file[10] = 2;
  file[18] = 10;
  file[20] = 100;
  return file;
}

}  // namespace

TEST(OpenIndexInfo, TakesTheFiguresAndSectionsOfTheMainIndex) {
  IndexPlan plan;
  plan.kind = kUnitLevelBit;
  plan.documents = 2;
  // Three block records for two documents, so a mix-up of documentRecords and documents would
  // show.
  plan.records = BlockRecords({2, 1});
  plan.deleted = {0x40, 0x00, 0x01};
  plan.deletedExtra = {0x80, 0x7F};
  const Bytes file = WritePlan(plan);
  OpenedIndex main(file);
  const OpenIndexInfo info = InfoOf(main);

  EXPECT_EQ(info.main, &main.reader());
  EXPECT_EQ(info.second, nullptr);
  EXPECT_EQ(info.version, 4u);
  EXPECT_EQ(info.kind, kUnitLevelBit);
  EXPECT_EQ(info.documentRecords, 3u);
  EXPECT_EQ(info.documentRecordSize, 12u);
  EXPECT_EQ(info.documents, 2u);
  EXPECT_EQ(info.blockShift, 8u);
  EXPECT_EQ(info.proximityThreshold, 32u);
  EXPECT_EQ(info.wordEntries, 3u);
  EXPECT_EQ(info.wordBlocks, 1u);
  EXPECT_EQ(info.ngramLength, 4u);
  struct Placed {
    ULONG slot;
    ULONG offset;
    ULONG length;  // 0 where the record keeps no length
  };
  const Placed placed[] = {
      {3, info.groupsOffset, 0},
      {4, info.itemsOffset, 0},
      {5, info.documentTableOffset, 0},
      {6, info.postingsOffset, info.postingsLength},
      {7, info.wordListOffset, info.wordListLength},
      {8, info.wordBlocksOffset, 0},
      {9, info.exclusionOffset, info.exclusionLength},
      {10, info.ownBitmapOffset, info.ownBitmapLength},
  };
  for (const Placed& section : placed) {
    const SectionExtent extent = DirectoryExtent(file, section.slot);
    EXPECT_EQ(section.offset, extent.offset) << "slot " << section.slot;
    // A length of 0 skips the comparison, so the two bitmap lengths are also checked outright
    // after the loop.
    if (section.length != 0) {
      EXPECT_EQ(section.length, extent.size) << "slot " << section.slot;
    }
  }
  EXPECT_EQ(info.exclusionLength, 3u);
  EXPECT_EQ(info.ownBitmapLength, 2u);

  const PostingSection postings = PostingSectionOf(info);
  EXPECT_EQ(postings.kind, INDEX_KIND_POSITION);
  EXPECT_EQ(postings.postingsOffset, info.postingsOffset);
  EXPECT_EQ(postings.documentRecords, 3u);
  EXPECT_EQ(postings.documents, 2u);
  EXPECT_EQ(postings.proximityThreshold, 32u);
}

TEST(OpenIndexInfo, AnIncrementalIndexGivesTheExclusionBitmap) {
  // The bitmaps are 1 and 2 bytes long here and 4 and 1 in the second file, so the expected
  // lengths 4 and 2 point to one bitmap apiece: slot 9 of the second file and slot 10 of the main
  // one.
  const Bytes mainFile = WritePlan(PlanWithBitmaps({0x01}, {0x02, 0x03}));
  const Bytes secondFile = WritePlan(PlanWithBitmaps({0x10, 0x20, 0x30, 0x40}, {0x50}));
  OpenedIndex main(mainFile);
  OpenedIndex second(secondFile);
  const OpenIndexInfo info = InfoOf(main, &second);
  EXPECT_EQ(info.second, &second.reader());
  EXPECT_EQ(info.exclusionOffset, DirectoryExtent(secondFile, 9).offset);
  EXPECT_EQ(info.exclusionLength, 4u);
  EXPECT_EQ(info.ownBitmapOffset, DirectoryExtent(mainFile, 10).offset);
  EXPECT_EQ(info.ownBitmapLength, 2u);
  EXPECT_EQ(PostingSectionOf(info).kind, INDEX_KIND_DOCUMENT);
}

TEST(OpenIndexInfo, RefusesWhatIsNoCurrentIndex) {
  const Bytes current = WritePlan(PlanWithBitmaps({}, {}));
  const Bytes versionTwo = AsVersionTwo(current);
  {
    // The header reader takes the older file; the retriever does not.
    OpenedIndex older(versionTwo);
    IndexDescriptor descriptor;
    ASSERT_EQ(ReadIndexHeader(older.reader().Record(), &descriptor), S_OK);
    ASSERT_EQ(descriptor.version, 2u);
  }
  Bytes truncated(current.begin(), current.begin() + 300);
  Bytes badSignature = current;
  badSignature[0] = 0;
  // Each bad file is tried as the main index and then as the second beside a good one. The info is
  // checked between the two calls, to show that the refused main index left no record count in it.
  for (const Bytes& file : {versionTwo, truncated, badSignature}) {
    OpenedIndex good(current);
    OpenedIndex bad(file);
    OpenIndexInfo info;
    EXPECT_EQ(ReadOpenIndexInfo(&bad.reader(), nullptr, nullptr, &info), INDEX_E_NOT_CURRENT);
    EXPECT_EQ(info.documentRecords, 0u);
    EXPECT_EQ(ReadOpenIndexInfo(&good.reader(), &bad.reader(), nullptr, &info),
              INDEX_E_NOT_CURRENT);
  }
  OpenIndexInfo info;
  IndexFileReader closed;
  EXPECT_EQ(ReadOpenIndexInfo(&closed, nullptr, nullptr, &info), INDEX_E_NOT_CURRENT);
}

TEST(FilterBitmap, ExcludesTheDocumentsMarkedInTheBitmapOfTheSearch) {
  // Section 21 of the main index alone; section 20 of the incremental one with a pair.
  const Bytes mainFile = WritePlan(PlanWithBitmaps({0xFF, 0xFF}, {0x80, 0x01}));
  const Bytes secondFile = WritePlan(PlanWithBitmaps({0x40}, {0xFF, 0xFF}));
  OpenedIndex main(mainFile);
  OpenedIndex second(secondFile);
  struct Case {
    OpenedIndex* second;
    ULONG document;
    HRESULT expected;
  };
  // Document n is bit 0x80 >> ((n - 1) % 8) of byte (n - 1) / 8: 0x80 marks document 1, and 0x01
  // in the second byte marks 16. The result is 1 for kept and 0 for excluded. A document past the
  // end of the bitmap is kept, as 17 is with two bytes and 9 with one.
  const Case cases[] = {
      {nullptr, 1, 0},  {nullptr, 2, 1}, {nullptr, 8, 1}, {nullptr, 16, 0},
      {nullptr, 17, 1}, {&second, 1, 1}, {&second, 2, 0}, {&second, 9, 1},
  };
  for (const Case& test : cases) {
    OpenIndexInfo info = InfoOf(main, test.second);
    FilterBitmap bitmap;
    ASSERT_EQ(bitmap.Load(info), S_OK);
    EXPECT_EQ(bitmap.Test({0, test.document, 50}), test.expected)
        << "document " << test.document << (test.second != nullptr ? " with a pair" : "");
  }
}

TEST(FilterBitmap, WithoutABitmapEveryDocumentIsKept) {
  // The 0xFF goes to section 20, which is not consulted for a main index alone. With section 21
  // empty, even a number far past the ten documents is kept.
  OpenedIndex main(WritePlan(PlanWithBitmaps({0xFF}, {})));
  FilterBitmap bitmap;
  ASSERT_EQ(bitmap.Load(InfoOf(main)), S_OK);
  for (ULONG document : {1u, 2u, 1000u}) EXPECT_EQ(bitmap.Test({0, document, 0}), 1);
}

TEST(FilterBitmap, ReadFailuresAndDocumentZeroAreReported) {
  OpenedIndex main(WritePlan(PlanWithBitmaps({}, {0x80})));
  OpenIndexInfo info = InfoOf(main);
  FilterBitmap bitmap;
  ASSERT_EQ(bitmap.Load(info), S_OK);
  // Document 0 has no bit in the bitmap, so the answer is an error and neither kept nor excluded.
  EXPECT_EQ(bitmap.Test({0, 0, 0}), MakeResult(0x8081F0CE));

  OpenedIndex failing(WritePlan(PlanWithBitmaps({}, {0x80})), OpenedIndex::kSmallBuffer);
  // The info must be read before the fault is set, since the header comes from the same stream.
  info = InfoOf(failing);
  failing.stream().readFailure = STG_E_READFAULT;
  FilterBitmap unread;
  EXPECT_EQ(unread.Load(info), STG_E_READFAULT);
}
