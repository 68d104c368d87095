/*
 * Tests the reader and writer classes that each hold one buffered record and forward stream
 * operations to it. The reader test compares positions and bytes across an original and its clone,
 * then uses the reader after closing it. The writer test creates items through a memory provider,
 * which outlives the writers so that it can be inspected once they are destroyed.
 */
#include "common/index_file_handles.h"

#include <gtest/gtest.h>

#include "index_file_fixtures.h"
#include "memory_streams.h"

namespace {

constexpr WORD kScratchMode = 0x1142;

TEST(IndexFileReader, ForwardsToItsRecordAndClonesReadIndependently) {
  const Bytes bytes = Pattern(300);
  HGlobalStream stream(bytes);
  IndexFileReader reader;
  // A reader that was never opened answers with an error code instead of needing a record.
  EXPECT_EQ(reader.Read(nullptr, 0, nullptr), BSTREAM_E_NO_STREAM);
  ASSERT_EQ(reader.Open(stream.get(), 64), BSTREAM_S_OK);
  EXPECT_EQ(reader.GetStream(), stream.get());
  EXPECT_EQ(reader.Size(), 300u);

  ULONG position = 0;
  ASSERT_EQ(reader.Seek(100, STREAM_SEEK_SET, &position), BSTREAM_S_OK);
  EXPECT_EQ(position, 100u);
  EXPECT_EQ(reader.ReadByte(), bytes[100]);

  IndexFileReader clone;
  ASSERT_EQ(clone.CloneFrom(reader, 32), BSTREAM_S_OK);
  ASSERT_EQ(clone.Seek(250, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  Bytes tail(60);
  ULONG got = 0;
  EXPECT_EQ(clone.Read(tail.data(), 60, &got), BSTREAM_S_OK);
  // Reading 60 bytes from offset 250 of 300 yields 50 and still succeeds, so a caller has to look
  // at the count to notice the end.
  EXPECT_EQ(got, 50u);
  EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 50), Bytes(bytes.begin() + 250, bytes.end()));

  // The first reader goes on where it stood.
  Bytes next(3);
  // ReadByte left this reader at 101, and the clone's seek and read must not have moved it.
  ASSERT_EQ(reader.Read(next.data(), 3, &got), BSTREAM_S_OK);
  EXPECT_EQ(next, Bytes(bytes.begin() + 101, bytes.begin() + 104));
  EXPECT_EQ(reader.Tell(), 104u);

  EXPECT_EQ(reader.Close(0), BSTREAM_S_OK);
  EXPECT_EQ(reader.Record(), nullptr);
  // After Close there is no record, and a byte read reports the end marker rather than a byte
  // value.
  EXPECT_EQ(reader.ReadByte(), kBufferedEnd);
  IndexFileReader orphan;
  EXPECT_EQ(orphan.CloneFrom(reader, 0), BSTREAM_E_NO_STREAM);
}

TEST(IndexFileWriter, WritesItsOwnNamedRecordAndDropsWhatItDidNotCloseOut) {
  MemoryProvider provider;
  {
    IndexFileWriter writer;
    ASSERT_EQ(writer.Create("tempincf", "ndx", kCreateNewItem, kScratchMode, 0, &provider),
              BSTREAM_S_OK);
    ULONG written = 0;
    ASSERT_EQ(writer.Write("abcdef", 6, &written), BSTREAM_S_OK);
    EXPECT_EQ(written, 6u);
    // The ten operations act on the writer's record.
    ASSERT_EQ(writer.Seek(2, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
    // Byte 2 is read back before the writer is closed, so written data is readable at once.
    EXPECT_EQ(writer.ReadByte(), 'c');
    EXPECT_EQ(writer.Size(), 6u);
    // Close is what keeps the item; the writer in the next block is destroyed without it, and its
    // three bytes are discarded.
    ASSERT_EQ(writer.Close(0), BSTREAM_S_OK);
  }
  ASSERT_EQ(provider.items.size(), 1u);
  EXPECT_EQ(provider.requests[0].baseName, "tempincf");
  EXPECT_EQ(*provider.items[0]->bytes, (ByteVector{'a', 'b', 'c', 'd', 'e', 'f'}));

  {
    IndexFileWriter dropped;
    ASSERT_EQ(dropped.Create(nullptr, "xgr", kCreateNewItem, kScratchMode, 0, &provider),
              BSTREAM_S_OK);
    ULONG written = 0;
    ASSERT_EQ(dropped.Write("xyz", 3, &written), BSTREAM_S_OK);
  }
  // Bytes that never left the buffer leave nothing behind.
  EXPECT_EQ(provider.items.size(), 1u);
}

}  // namespace
