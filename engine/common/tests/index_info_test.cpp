/*
 * Checks that index settings written into an in-memory index come back as expected, how they fold
 * into parameter values, and what callers get when memory runs out or the index is unreadable. The
 * round trip goes from an IndexInfo through DescribeIndexInfo and WriteSample to bytes, then
 * through WrappedBytes and ReadIndexInfo into a second IndexInfo. The title read back lives in an
 * IndexInfoBuffer, so the InfoBuffer must outlive the uses of the result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/index_info_flags.h"
#include "common/index_info_reader.h"
#include "index_file_fixtures.h"
#include "testing/allocation_faults.h"

namespace {

struct InfoBuffer {
  // EXPECT rather than ASSERT, because the fatal forms return from the function and can't be used
  // in a constructor.
  InfoBuffer() { EXPECT_EQ(IndexInfoBufferCreate(&buffer), INDEX_S_OK); }
  ~InfoBuffer() { IndexInfoBufferFree(buffer); }
  IndexInfoBuffer* buffer = nullptr;
};

// An index whose settings come from `info`, with the given counts in values 2, 3, 7 and 8.
Bytes IndexWithInfo(const IndexInfo& info) {
  SampleSections sections = FilledSections(3);
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  DescribeIndexInfo(info, &descriptor);
  // The 40 here and the 3 given to FilledSections add up to the documentTotal of 43 that the
  // round-trip test expects.
  descriptor.values[PARAM_LOWEST_POSTING] = 40;
  descriptor.values[PARAM_DELETED_MAIN] = 6;
  descriptor.values[PARAM_DELETED_INCREMENTAL] = 2;
  WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}

// The wrapped index is gone when this returns, while a title in the result points into buffer. Use
// the title before the next read into the same buffer.
IndexInfo ReadInfoOf(const Bytes& file, IndexInfoBuffer* buffer, HRESULT expected = INDEX_S_OK) {
  WrappedBytes index(file);
  IndexInfo info{};
  EXPECT_EQ(ReadIndexInfo(buffer, index.record.get(), &info), expected);
  return info;
}

void ExpectDefaults(const IndexInfo& info) {
  EXPECT_EQ(info.titleLength, 0);
  EXPECT_EQ(info.title, nullptr);
  EXPECT_EQ(info.unitFlags, 15);
  EXPECT_EQ(info.unitLevel, 256);
  EXPECT_EQ(info.options, 3u);
  EXPECT_EQ(info.kind, 0);
  EXPECT_EQ(info.numberDigits, 5);
  EXPECT_EQ(info.ngramLength, 4);
  // The OR is 0 only when the three counts are all 0.
  EXPECT_EQ(info.documentTotal | info.deletedMain | info.deletedIncremental, 0u);
}

TEST(ReadIndexInfo, GivesTheDefaultsWithoutAnIndexAndRefusesNullArguments) {
  InfoBuffer holder;
  IndexInfo info{};
  ASSERT_EQ(ReadIndexInfo(holder.buffer, nullptr, &info), INDEX_S_OK);
  ExpectDefaults(info);
  EXPECT_EQ(ReadIndexInfo(nullptr, nullptr, &info), INDEX_E_NO_STREAM);
  EXPECT_EQ(ReadIndexInfo(holder.buffer, nullptr, nullptr), INDEX_E_NO_STREAM);
}

TEST(ReadIndexInfo, ReadsBackWhatWasWrittenAsTheIndexFlagsAllow) {
  struct Case {
    WORD unitFlags;
    WORD unitLevel;
    ULONG options;
    BYTE kind;
    // Read back:
    WORD unitFlagsRead;
    WORD unitLevelRead;
    ULONG optionsRead;
    BYTE digitsRead;
  };
  const ULONG kLinguistic = INDEX_OPT_ROOTS | INDEX_OPT_PHONETIC | INDEX_OPT_TOPIC_ANALYSIS;
  // Some settings change on the way. A unitFlags of 0x2 returns as 0x3 and 0x8 as 0xC, while 0x1
  // and 0x4 return alone. The 9 digits survive only in rows whose options contain 0x2 and read as
  // 0 elsewhere. The linguistic bits are dropped, so 0x7 with them returns as plain 0x7.
  const Case kCases[] = {
      {0x1, 1, 0x3, 0, 0x1, 1, 0x3, 9},
      {0x2, 2, 0x2, 1, 0x3, 2, 0x2, 9},
      {0x4, 4, 0x1, 2, 0x4, 4, 0x1, 0},
      {0x8, 8, 0x4, 1, 0xC, 8, 0x4, 0},
      {0xF, 256, 0x7 | kLinguistic, 0, 0xF, 256, 0x7, 9},
      // A document-level index: its unit level is the whole document.
      {0x0, 1, 0x0, 2, 0x0, 256, 0x0, 0},
      {0x1, 0, 0x0, 0, 0x1, 256, 0x0, 0},
  };
  InfoBuffer holder;
  for (const Case& c : kCases) {
    IndexInfo written = kIndexInfoDefaults;
    char title[] = "Project notes";
    written.title = title;
    written.titleLength = static_cast<std::uint16_t>(std::strlen(title));
    written.unitFlags = c.unitFlags;
    written.unitLevel = c.unitLevel;
    written.options = c.options;
    written.kind = c.kind;
    written.numberDigits = 9;
    written.ngramLength = 3;
    const IndexInfo read = ReadInfoOf(IndexWithInfo(written), holder.buffer);
    EXPECT_EQ(read.unitFlags, c.unitFlagsRead) << c.unitFlags;
    EXPECT_EQ(read.unitLevel, c.unitLevelRead) << c.unitFlags;
    EXPECT_EQ(read.options, c.optionsRead) << c.unitFlags;
    EXPECT_EQ(read.kind, c.kind) << c.unitFlags;
    EXPECT_EQ(read.numberDigits, c.digitsRead) << c.unitFlags;
    EXPECT_EQ(read.ngramLength, 3) << c.unitFlags;
    EXPECT_EQ(read.titleLength, written.titleLength);
    EXPECT_STREQ(read.title, "Project notes");
    EXPECT_EQ(read.title, holder.buffer->buffer);
    EXPECT_EQ(read.documentTotal, 43u);
    EXPECT_EQ(read.deletedMain, 6u);
    EXPECT_EQ(read.deletedIncremental, 2u);
  }
}

TEST(IndexInfoFlags, FoldTheRecordIntoParameterValues) {
  IndexInfo info = kIndexInfoDefaults;
  info.options = INDEX_OPT_SETTING_2 | INDEX_OPT_SETTING_4 | INDEX_OPT_ROOTS;
  info.kind = INDEX_KIND_1;
  // 0x2 is already part of 0x6, so the terms must be joined with OR, not added; the result is
  // 0x8020AF.
  EXPECT_EQ(IndexFlagsOf(info), 0x1u | 0x8 | 0x2 | 0x6 | 0x20 | 0x80 | 0x2000 | 0x00800000);
  info.unitFlags = 0;
  info.options = INDEX_OPT_SCRAMBLED_TEXT;
  info.kind = INDEX_KIND_0;
  EXPECT_EQ(IndexFlagsOf(info), 0x10000u | 0x40);

  IndexWriteDescriptor descriptor;
  info.numberDigits = 7;
  info.titleLength = 3;
  // A null title outweighs titleLength 3, so the stored text length is 0. The 7 digits are
  // likewise replaced by kNumberDigitsUnused under these options.
  info.title = nullptr;
  DescribeIndexInfo(info, &descriptor);
  EXPECT_EQ(descriptor.values[PARAM_FLAG5_SETTING], kNumberDigitsUnused);
  EXPECT_EQ(descriptor.values[PARAM_SCRAMBLE], 1u);
  EXPECT_EQ(descriptor.values[PARAM_TEXT_LENGTH], 0u);
}

TEST(IndexInfoFlags, DeriveUnitFlagsAndSettleStoredRecords) {
  // A bit is added only in some combinations: 0x1 gains 0x20 but 0x3 and 0x5 do not, and 0x4 and
  // 0xC gain 0x40 but 0x5 and 0x8 do not.
  const std::pair<WORD, WORD> kDerived[] = {{0x1, 0x21}, {0x3, 0x3}, {0x4, 0x44}, {0xC, 0x4C},
                                            {0x5, 0x5},  {0x8, 0x8}, {0x0, 0x0}};
  for (const auto& [given, derived] : kDerived) {
    EXPECT_EQ(WithDerivedUnitFlags(given), derived) << given;
  }
  IndexInfo info = kIndexInfoDefaults;
  info.ngramLength = 6;
  SettleStoredIndexInfo(&info);
  EXPECT_EQ(info.ngramLength, 6);
  info.unitLevel = 1;
  SettleStoredIndexInfo(&info);
  EXPECT_EQ(info.ngramLength, 1);
}

TEST(ReadIndexLinguisticOptions, RestoresWhatTheRecordDoesNotCarry) {
  IndexInfo info = kIndexInfoDefaults;
  info.options = INDEX_OPT_SETTING_2 | INDEX_OPT_ROOTS | INDEX_OPT_TOPIC_ANALYSIS;
  const Bytes file = IndexWithInfo(info);
  WrappedBytes index(file);
  ULONG options = 0;
  ASSERT_EQ(ReadIndexLinguisticOptions(index.record.get(), &options), INDEX_S_OK);
  EXPECT_EQ(options, ULONG{INDEX_OPT_ROOTS | INDEX_OPT_TOPIC_ANALYSIS});
  WrappedBytes notAnIndex(Bytes(10, 0));
  // options still holds the bits of the successful read, so the 0 checked next shows that a failed
  // read clears its output.
  EXPECT_EQ(ReadIndexLinguisticOptions(notAnIndex.record.get(), &options), INDEX_E_NO_HEADER);
  EXPECT_EQ(options, 0u);
}

TEST(ReadIndexInfo, LeavesTheDefaultsWhenTheIndexCannotBeRead) {
  InfoBuffer holder;
  Bytes old = SampleIndexBytes();
  old[10] = 2;
  old[18] = 10;
  old[20] = 100;
  // ReadInfoOf starts from a zeroed record, so the nonzero defaults found here must come from the
  // failing call itself.
  ExpectDefaults(ReadInfoOf(old, holder.buffer, INDEX_E_NOT_CURRENT));
  Bytes damaged = SampleIndexBytes();
  damaged[9] = 0;
  ExpectDefaults(ReadInfoOf(damaged, holder.buffer, INDEX_E_NO_HEADER));
}

TEST(IndexInfoBuffer, ReportsMissingMemory) {
  for (int successes : {0, 1}) {
    // The pointer starts non-null so that the null check proves the failed call wrote it. The loop
    // lets first no allocation succeed, then one.
    IndexInfoBuffer* buffer = reinterpret_cast<IndexInfoBuffer*>(1);
    AllocationFailure failing(successes);
    EXPECT_EQ(IndexInfoBufferCreate(&buffer), INDEX_E_OUT_OF_MEMORY);
    EXPECT_EQ(buffer, nullptr);
  }
  InfoBuffer holder;
  EXPECT_EQ(holder.buffer->capacity, kIndexInfoBufferCapacity);
  AllocationFailure failing;
  // A request for 100 fits the existing capacity and needs no allocation. The one for 600 has to
  // grow, and its failure leaves the old capacity in place.
  EXPECT_EQ(IndexInfoBufferReserve(holder.buffer, 100), INDEX_S_OK);
  EXPECT_EQ(IndexInfoBufferReserve(holder.buffer, 600), INDEX_E_OUT_OF_MEMORY);
  EXPECT_EQ(holder.buffer->capacity, kIndexInfoBufferCapacity);
}

}  // namespace
