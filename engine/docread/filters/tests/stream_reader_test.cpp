/*
 * Checks a buffered byte reader over an in-memory stream, using the stream's own read counter and
 * reference count to see what the reader does underneath. Data bytes follow from their offsets, so
 * a byte read shows whether the cursor stands where it should. The tests cover buffer changes,
 * seeks in and out of the buffer, short and failed reads, and shared ownership.
 */
#include "stream_reader.h"

#include <gtest/gtest.h>

#include "test_streams.h"

namespace {

// 251 does not divide the 4096-byte buffer size, so equal places in neighbouring buffers differ:
// offset 4096 holds 80, not 0.
Bytes Counting(std::size_t length) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
  return bytes;
}

TEST(StreamReaderTest, ReadsAcrossBuffersWithPositionsAndEnds) {
  TestStream stream(Counting(5000));
  StreamReaderPtr reader(StreamReader::Create(&stream));
  EXPECT_EQ(stream.references, 2u);
  EXPECT_EQ(reader->StreamSize(), 5000u);
  for (std::uint32_t i = 0; i < 5000; ++i) {
    std::uint32_t position = 0;
    ASSERT_EQ(reader->ReadByteAt(&position), i % 251) << i;
    ASSERT_EQ(position, i);
  }
  // The 5000 bytes came in two reads, 4096 and then 904.
  EXPECT_EQ(stream.reads, 2);
  EXPECT_EQ(reader->ReadByte(), kReaderEnd);
  EXPECT_EQ(reader->ReadByte(), kReaderEnd);
  EXPECT_EQ(reader->Tell(), 5000u);
  reader.reset();
  EXPECT_EQ(stream.references, 1u);
}

TEST(StreamReaderTest, ShortSeeksStayInsideTheBuffer) {
  TestStream stream(Counting(6000));
  StreamReaderPtr reader(StreamReader::Create(&stream));
  std::uint8_t bytes[8];
  ASSERT_EQ(reader->Read(bytes, 5), 5);
  std::uint32_t position = 99;
  // Back to the start, forward and back from the cursor: none of them reads again.
  EXPECT_EQ(reader->Seek(0, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(reader->Seek(100, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 100u);
  EXPECT_EQ(reader->Seek(-30, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 70u);
  EXPECT_EQ(reader->ReadByte(), 70);
  EXPECT_EQ(stream.reads, 1);
  // Outside the buffer: the stream moves and the buffer is refilled there.
  EXPECT_EQ(reader->Seek(5000, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position, 5000u);
  EXPECT_EQ(reader->ReadByte(), 5000 % 251);
  // The cursor is at 5001 after the last byte, so this lands on 5001 - 4990 = 11.
  EXPECT_EQ(reader->Seek(-4990, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(reader->ReadByte(), 11);
  EXPECT_EQ(stream.reads, 3);
}

TEST(StreamReaderTest, IgnoredSeeksAndShortReads) {
  TestStream stream(Counting(10));
  StreamReaderPtr reader(StreamReader::Create(&stream));
  ASSERT_EQ(reader->ReadByte(), 0);
  std::uint32_t position = 0;
  // This seek before the start and the next one from the end answer S_OK but do not move: the
  // cursor stays at 1.
  EXPECT_EQ(reader->Seek(-1, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(reader->Seek(3, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(reader->Seek(0, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 1u);
  std::uint8_t bytes[20];
  EXPECT_EQ(reader->Read(bytes, 20), 9);
  EXPECT_EQ(bytes[8], 9);
  // After the end, a seek back from the cursor still lands on the right byte.
  EXPECT_EQ(reader->Seek(-2, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, 8u);
  EXPECT_EQ(reader->ReadByte(), 8);
}

TEST(StreamReaderTest, StreamFailuresEndTheDataAndSeeksReportThem) {
  TestStream stream(Counting(9000));
  stream.failFrom = 5000;
  StreamReaderPtr reader(StreamReader::Create(&stream));
  std::uint8_t bytes[255];
  std::uint32_t total = 0;
  while (std::uint16_t got = reader->Read(bytes, 255)) total += got;
  EXPECT_EQ(total, 4096u);
  // Offset 4500 lies below the failing one, but refilling a whole buffer from there would reach
  // past 5000.
  EXPECT_EQ(reader->Seek(4500, STREAM_SEEK_SET, nullptr), STG_E_READFAULT);
  EXPECT_EQ(reader->ReadByte(), kReaderEnd);
}

TEST(StreamReaderTest, SharedReaderLivesUntilTheLastRelease) {
  TestStream stream(Counting(4));
  // A bare pointer, since the test gives up both references itself; the second Release also drops
  // the reader's hold on the stream.
  StreamReader* reader = StreamReader::Create(&stream);
  reader->AddRef();
  EXPECT_EQ(reader->Release(), 1u);
  EXPECT_EQ(reader->ReadByte(), 0);
  EXPECT_EQ(stream.references, 2u);
  EXPECT_EQ(reader->Release(), 0u);
  EXPECT_EQ(stream.references, 1u);
}

}  // namespace
