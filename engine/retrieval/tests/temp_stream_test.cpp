#include "temp_stream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "rank_streams.h"

namespace {

constexpr ULONG kSmallPage = 16;

std::vector<BYTE> Counting(std::size_t n) {
  std::vector<BYTE> bytes(n);
  std::iota(bytes.begin(), bytes.end(), BYTE{1});
  return bytes;
}

TEST(TempStream, WritesAcrossPagesAndReadsBackClippedToTheLength) {
  TempStream stream;
  ASSERT_EQ(stream.Open(kSmallPage), S_OK);
  const std::vector<BYTE> bytes = Counting(70);
  ULONG written = 0;
  ASSERT_EQ(stream.Write(bytes.data(), 40, &written), S_OK);
  EXPECT_EQ(written, 40u);
  for (std::size_t k = 40; k < bytes.size(); ++k) ASSERT_EQ(stream.WriteByte(bytes[k]), S_OK);
  EXPECT_EQ(stream.Rewind(), 70u);
  EXPECT_EQ(stream.Rewind(), 0u);  // already reading: only the position returns

  BYTE first = 0;
  ASSERT_EQ(stream.ReadByte(&first), S_OK);
  EXPECT_EQ(first, 1);
  std::vector<BYTE> rest(100, 0);
  ULONG read = 0;
  EXPECT_EQ(stream.Read(rest.data(), 30, &read), S_OK);
  EXPECT_EQ(read, 30u);
  EXPECT_EQ(stream.Read(rest.data() + 30, 70, &read), TEMP_S_END_OF_DATA);
  EXPECT_EQ(read, 39u);
  EXPECT_TRUE(std::equal(bytes.begin() + 1, bytes.end(), rest.begin()));
  EXPECT_EQ(stream.ReadByte(&first), TEMP_S_END_OF_DATA);
  EXPECT_EQ(stream.Read(rest.data(), 1, &read), TEMP_S_END_OF_DATA);
  EXPECT_EQ(read, 0u);
  EXPECT_GT(TEMP_S_END_OF_DATA, 0);  // the end of the data is no failure
}

// Records of four bytes fill each small page exactly, so that writes and reads meet every page
// end; a record of three bytes straddles them.
TEST(TempStream, SmallRecordsMeetAndStraddlePageEnds) {
  for (const ULONG record : {4u, 3u}) {
    TempStream stream;
    ASSERT_EQ(stream.Open(kSmallPage), S_OK);
    const std::vector<BYTE> bytes = Counting(std::size_t{record} * 20);
    ULONG count = 0;
    for (ULONG at = 0; at < bytes.size(); at += record) {
      ASSERT_EQ(stream.Write(bytes.data() + at, record, &count), S_OK);
      ASSERT_EQ(count, record);
    }
    EXPECT_EQ(stream.Rewind(), bytes.size());
    std::vector<BYTE> back(bytes.size(), 0);
    for (ULONG at = 0; at < bytes.size(); at += record) {
      ASSERT_EQ(stream.Read(back.data() + at, record, &count), S_OK);
      ASSERT_EQ(count, record);
    }
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(stream.Read(back.data(), record, &count), TEMP_S_END_OF_DATA);
    EXPECT_EQ(count, 0u);
  }
}

TEST(TempStream, RefusesTheWrongModeNullBuffersAndBadPageSizes) {
  TempStream stream;
  BYTE byte = 0;
  ULONG count = 0;
  EXPECT_EQ(stream.WriteByte(1), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(stream.Open(24), SPARSE_E_BAD_PAGE_SIZE);
  ASSERT_EQ(stream.Open(kTempStreamPageSize), S_OK);
  EXPECT_EQ(stream.Open(kTempStreamPageSize), SPARSE_E_PAGE_SIZE_SET);
  EXPECT_EQ(stream.ReadByte(&byte), TEMP_E_WRONG_MODE);
  EXPECT_EQ(stream.Read(&byte, 1, &count), TEMP_E_WRONG_MODE);
  EXPECT_EQ(stream.Write(nullptr, 3, &count), TEMP_E_NULL_BUFFER);
  ASSERT_EQ(stream.WriteByte(7), S_OK);
  stream.Rewind();
  EXPECT_EQ(stream.WriteByte(8), TEMP_E_WRONG_MODE);
  EXPECT_EQ(stream.Write(&byte, 1, &count), TEMP_E_WRONG_MODE);
  EXPECT_EQ(stream.Read(nullptr, 1, &count), TEMP_E_NULL_BUFFER);

  stream.Clear();  // writing again, empty, the pages kept
  EXPECT_FALSE(stream.Reading());
  ASSERT_EQ(stream.WriteByte(9), S_OK);
  EXPECT_EQ(stream.Rewind(), 1u);
  ASSERT_EQ(stream.ReadByte(&byte), S_OK);
  EXPECT_EQ(byte, 9);
}

TEST(RankStreams, ConstantModeNeverEndsAndAWriteLeavesIt) {
  RankRecordStream records;
  ASSERT_EQ(records.Open(205), S_OK);
  RankRecord record;
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(records.Read(&record), S_OK);
    EXPECT_EQ(record.rank, 205u);
    EXPECT_EQ(record.itemLocator, kNoItemLocator);
    EXPECT_EQ(record.firstPosition, 0u);
    EXPECT_EQ(record.lastPosition, 0u);
  }
  ASSERT_EQ(records.Write(RankRecord{1, 2, 3, 4}), S_OK);
  ASSERT_EQ(records.Write(RankRecord{0x01020304, 5, 6, 7}), S_OK);
  records.Rewind();
  ASSERT_EQ(records.Read(&record), S_OK);
  EXPECT_EQ(record.rank, 1u);
  EXPECT_EQ(record.lastPosition, 4u);
  ASSERT_EQ(records.Read(&record), S_OK);
  EXPECT_EQ(record.rank, 0x01020304u);
  EXPECT_EQ(records.Read(&record), RETR_S_END);
  records.Reset(9);
  ASSERT_EQ(records.Read(&record), S_OK);
  EXPECT_EQ(record.rank, 9u);

  RankValueStream values;
  ASSERT_EQ(values.Open(0), S_OK);
  ULONG rank = 1;
  ASSERT_EQ(values.Read(&rank), S_OK);
  EXPECT_EQ(rank, 0u);
  ASSERT_EQ(values.Write(4095), S_OK);
  values.Rewind();
  ASSERT_EQ(values.Read(&rank), S_OK);
  EXPECT_EQ(rank, 4095u);
  EXPECT_EQ(values.Read(&rank), RETR_S_END);
}

}  // namespace
