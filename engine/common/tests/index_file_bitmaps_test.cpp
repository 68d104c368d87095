/*
 * Checks how the two deletion bitmaps of an index are loaded into sparse arrays. Each test writes
 * a small index, reads its header, and passes the record and header on to LoadSectionBitmaps. The
 * byte counts come from header values, which the tests alter in memory to make them disagree with
 * what the file holds. Bytes that are counted but not present must read as zero.
 */
#include "common/index_file_bitmaps.h"

#include <gtest/gtest.h>

#include "common/index_file_header_reader.h"
#include "index_file_fixtures.h"

namespace {

TEST(LoadSectionBitmaps, ReadsBothBitmapsAndStandsInForAnEmptySection20) {
  const SampleSections sections = FilledSections();
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  const WrittenIndex written = WriteSample(sections, &descriptor);
  ASSERT_EQ(written.result, INDEX_S_OK);
  WrappedBytes index(written.bytes);
  IndexDescriptor header;
  ASSERT_EQ(ReadIndexHeader(index.record.get(), &header), S_OK);

  SectionBitmaps bitmaps;
  ASSERT_EQ(LoadSectionBitmaps(index.record.get(), &header, &bitmaps), S_OK);
  EXPECT_EQ(bitmaps.firstBytes, sections.deleted.size());
  EXPECT_EQ(bitmaps.secondBytes, sections.deletedExtra.size());
  for (ULONG k = 0; k < sections.deleted.size(); ++k) {
    // 0xEE does not occur in the sample bitmap, so a call that succeeds without storing a byte is
    // noticed.
    BYTE value = 0xEE;
    ASSERT_EQ(SparseArrayGetByte(bitmaps.first.get(), k, &value), S_OK);
    EXPECT_EQ(value, sections.deleted[k]) << k;
  }
  int deleted = 0;
  // Bits are numbered from the top of each byte: in 0x80 0x7F bit 0 is set and bit 8 is clear.
  // Numbering from the low end would reverse both answers.
  ASSERT_EQ(SparseArrayTestBit(bitmaps.second.get(), 0, &deleted), S_OK);
  EXPECT_TRUE(deleted);
  ASSERT_EQ(SparseArrayTestBit(bitmaps.second.get(), 8, &deleted), S_OK);
  EXPECT_FALSE(deleted);
  FreeSectionBitmaps(&bitmaps);
  EXPECT_EQ(bitmaps.first, nullptr);

  header.values[PARAM_DELETED_SIZE] = 0;
  header.values[PARAM_ITEMS] = 20;
  ASSERT_EQ(LoadSectionBitmaps(index.record.get(), &header, &bitmaps), S_OK);
  // With no stored size the bitmap is sized from the item count: 20 / 8 + 1 = 3 bytes. Bit 1 is
  // set in the stored first byte, 0x40, so finding it clear below shows that the file's bytes were
  // not used.
  EXPECT_EQ(bitmaps.firstBytes, 20u / 8 + 1);
  ASSERT_EQ(SparseArrayTestBit(bitmaps.first.get(), 1, &deleted), S_OK);
  EXPECT_FALSE(deleted);

  EXPECT_EQ(LoadSectionBitmaps(nullptr, &header, &bitmaps), INDEX_E_NO_STREAM);
  EXPECT_EQ(LoadSectionBitmaps(index.record.get(), nullptr, &bitmaps), INDEX_E_NO_STREAM);
}

TEST(LoadSectionBitmaps, ReadsNoFurtherThanTheSections) {
  // Written without its catalogue, an index keeps the counts of bitmaps it does not hold.
  const SampleSections sections = FilledSections();
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  const WrittenIndex written = WriteSample(sections, &descriptor, INDEX_WRITE_WORD_LIST);
  ASSERT_EQ(written.result, INDEX_S_OK);
  WrappedBytes index(written.bytes);
  IndexDescriptor header;
  ASSERT_EQ(ReadIndexHeader(index.record.get(), &header), S_OK);
  ASSERT_EQ(header.Value(PARAM_DELETED_SIZE), sections.deleted.size());
  SectionBitmaps bitmaps;
  ASSERT_EQ(LoadSectionBitmaps(index.record.get(), &header, &bitmaps), S_OK);
  EXPECT_EQ(bitmaps.firstBytes, sections.deleted.size());
  // Had the sample bitmaps been read, the counts would be 2 and 8; both arrays must instead be all
  // clear.
  EXPECT_EQ(SparseArrayCountBits(*bitmaps.first, 0, 64), 0u);
  EXPECT_EQ(SparseArrayCountBits(*bitmaps.second, 0, 64), 0u);

  // A count past section 21 takes its bytes and leaves the stored stream after it alone.
  WrappedBytes full(SampleIndexBytes());
  ASSERT_EQ(ReadIndexHeader(full.record.get(), &header), S_OK);
  // Section 21 holds two bytes, so byte 1 still comes from the file while byte 2 must be zero;
  // reading on would pick up the stored stream, which begins with 0xA0.
  header.values[PARAM_DELETED_EXTRA_SIZE] = 4096;
  ASSERT_EQ(LoadSectionBitmaps(full.record.get(), &header, &bitmaps), S_OK);
  EXPECT_EQ(bitmaps.secondBytes, 4096u);
  BYTE value = 0;
  ASSERT_EQ(SparseArrayGetByte(bitmaps.second.get(), 1, &value), S_OK);
  EXPECT_EQ(value, sections.deletedExtra[1]);
  ASSERT_EQ(SparseArrayGetByte(bitmaps.second.get(), 2, &value), S_OK);
  EXPECT_EQ(value, 0);
}

}  // namespace
