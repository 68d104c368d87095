/*
 * Exercises BufferedStream over in-memory streams and providers that count calls and references
 * and can be told to fail. Wrap opens a record on a stream that the test owns and leaves the
 * closing to BufferedStreamPtr; CreateNamed opens one on a provider, and the test closes it by
 * hand. Buffers of 4 to 16 bytes make short data cross their boundaries. Expectations cover the
 * returned codes, the bytes that reached the stream and the references left.
 */
#include "common/buffered_stream.h"

#include <gtest/gtest.h>

#include "memory_streams.h"
#include "testing/allocation_faults.h"

namespace {

constexpr ULONG kSmallBuffer = 16;
// A temporary stream's mode as the index writer gives it: read-write, create, bit 8.
constexpr WORD kTemporaryMode = 0x1142;

// Collects pieces until a read returns something other than BSTREAM_S_OK. A failure therefore ends
// the loop just as the end of data does, and shows up in the caller's comparison of the bytes.
ByteVector ReadAll(BufferedStream* record, ULONG chunk) {
  ByteVector out;
  ByteVector piece(chunk);
  ULONG got = 0;
  while (BufferedStreamRead(record, piece.data(), chunk, &got) == BSTREAM_S_OK) {
    out.insert(out.end(), piece.begin(), piece.begin() + got);
  }
  return out;
}

// Declare the stream before the record, as the tests here do: locals are destroyed in reverse
// order, so the record lets go of a stream that still exists.
BufferedStreamPtr Wrap(MemoryStream& stream, ULONG bufferSize = kSmallBuffer) {
  BufferedStream* record = nullptr;
  EXPECT_EQ(BufferedStreamOpen(&stream, bufferSize, &record), BSTREAM_S_OK);
  return BufferedStreamPtr(record);
}

// The base name is null on purpose. The caller owns the raw record and has to close it.
BufferedStream* CreateNamed(MemoryProvider& provider, int createFlag = 0,
                            WORD mode = kTemporaryMode) {
  BufferedStream* record = nullptr;
  EXPECT_EQ(
      BufferedStreamCreate(nullptr, "xgr", createFlag, mode, kSmallBuffer, &provider, &record),
      BSTREAM_S_OK);
  return record;
}

TEST(BufferedStream, WritesAndReadsBackAcrossBufferBoundaries) {
  MemoryStream stream;
  BufferedStreamPtr record = Wrap(stream);
  const ByteVector data = Pattern(100);
  ULONG written = 0;
  ASSERT_EQ(BufferedStreamWrite(record.get(), data.data(), 37, &written), BSTREAM_S_OK);
  EXPECT_EQ(written, 37u);
  // Single bytes carry the position from 37 to 40, where the next block continues, so both ways of
  // writing share one buffer.
  for (std::size_t k = 37; k < 40; ++k) {
    ASSERT_EQ(BufferedStreamWriteByte(record.get(), data[k]), BSTREAM_S_OK);
  }
  ASSERT_EQ(BufferedStreamWrite(record.get(), data.data() + 40, 60, &written), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamTell(record.get()), 100u);
  ASSERT_EQ(BufferedStreamFlush(record.get()), BSTREAM_S_OK);
  EXPECT_EQ(stream.Bytes(), data);
  EXPECT_EQ(BufferedStreamSize(record.get()), 100u);

  // Starts at 99 so that the expected 0 can only come from the seek.
  ULONG position = 99;
  ASSERT_EQ(BufferedStreamSeek(record.get(), 0, STREAM_SEEK_SET, &position), BSTREAM_S_OK);
  EXPECT_EQ(position, 0u);
  // Pieces of 7 do not line up with the 16-byte buffer, and the last one is short: 14 pieces make
  // 98 bytes, then 2 remain.
  EXPECT_EQ(ReadAll(record.get(), 7), data);
  EXPECT_EQ(BufferedStreamReadByte(record.get()), kBufferedEnd);

  ASSERT_EQ(BufferedStreamSeek(record.get(), 50, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  for (int k = 50; k < 70; ++k) EXPECT_EQ(BufferedStreamReadByte(record.get()), data[k]);
  // Twenty reads from 50 left the position at 70, so 30 back is 40, farther than a 16-byte buffer
  // reaches.
  ASSERT_EQ(BufferedStreamSeek(record.get(), -30, STREAM_SEEK_CUR, &position), BSTREAM_S_OK);
  EXPECT_EQ(position, 40u);
  EXPECT_EQ(BufferedStreamReadByte(record.get()), data[40]);
  ASSERT_EQ(BufferedStreamSeek(record.get(), 0, STREAM_SEEK_END, &position), BSTREAM_S_OK);
  EXPECT_EQ(position, 100u);
  // Nonzero beforehand, to show that a read at the end clears the count.
  ULONG got = 5;
  EXPECT_EQ(BufferedStreamRead(record.get(), &got, 1, &got), BSTREAM_E_END_OF_DATA);
  EXPECT_EQ(got, 0u);
}

// Twenty bytes are asked for where ten exist. The partial read still succeeds and reports 10; only
// the next one, which finds nothing, returns the end code.
TEST(BufferedStream, ReadsAnExistingStreamAndStopsAtItsEnd) {
  MemoryStream stream(Pattern(10));
  BufferedStreamPtr record = Wrap(stream, 4);
  ByteVector out(20);
  ULONG got = 0;
  EXPECT_EQ(BufferedStreamRead(record.get(), out.data(), 20, &got), BSTREAM_S_OK);
  EXPECT_EQ(got, 10u);
  out.resize(got);
  EXPECT_EQ(out, Pattern(10));
  EXPECT_EQ(BufferedStreamRead(record.get(), out.data(), 1, &got), BSTREAM_E_END_OF_DATA);
  EXPECT_EQ(got, 0u);
}

TEST(BufferedStream, SizeIsAskedFromTheStreamWithoutMovingIt) {
  MemoryStream stream(Pattern(30));
  BufferedStreamPtr record = Wrap(stream);
  // Moved behind the record's back, so that a size query which shifted the stream and did not
  // restore it would be noticed.
  stream.position = 7;
  EXPECT_EQ(BufferedStreamSize(record.get()), 30u);
  EXPECT_EQ(stream.position, 7u);
}

TEST(BufferedStream, SeekInsideTheBufferCostsNoIo) {
  MemoryStream stream(Pattern(40));
  BufferedStreamPtr record = Wrap(stream);
  EXPECT_EQ(BufferedStreamReadByte(record.get()), 0);
  // The counters are taken once the first read has filled the buffer. Positions 12 and 2 both lie
  // within its 16 bytes, so a further seek or read of the stream would be one too many.
  const int seeks = stream.seeks;
  const int reads = stream.reads;
  ULONG position = 0;
  ASSERT_EQ(BufferedStreamSeek(record.get(), 12, STREAM_SEEK_SET, &position), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamSeek(record.get(), -10, STREAM_SEEK_CUR, &position), BSTREAM_S_OK);
  EXPECT_EQ(position, 2u);
  EXPECT_EQ(BufferedStreamReadByte(record.get()), 2);
  EXPECT_EQ(stream.seeks, seeks);
  EXPECT_EQ(stream.reads, reads);
}

// After the patch the cursor stands at 4 while the buffer holds 6 bytes. A flush that stopped at
// the cursor would lose "ef"; all six must go out in one write, and the position ends at 6.
TEST(BufferedStream, FlushWritesTheWholeBufferAfterASeekBack) {
  MemoryStream stream;
  BufferedStreamPtr record = Wrap(stream);
  const BYTE text[] = {'a', 'b', 'c', 'd', 'e', 'f'};
  const BYTE patch[] = {'X', 'Y'};
  ASSERT_EQ(BufferedStreamWrite(record.get(), text, 6, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamSeek(record.get(), 2, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamWrite(record.get(), patch, 2, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamFlush(record.get()), BSTREAM_S_OK);
  EXPECT_EQ(stream.Bytes(), (ByteVector{'a', 'b', 'X', 'Y', 'e', 'f'}));
  EXPECT_EQ(stream.writes, 1);
  EXPECT_EQ(BufferedStreamTell(record.get()), 6u);
}

TEST(BufferedStream, ShortWriteFailsAndKeepsTheBytes) {
  MemoryStream stream;
  stream.writeLimit = 3;
  BufferedStreamPtr record = Wrap(stream);
  const ByteVector data = Pattern(10);
  // Ten bytes fit the buffer, so the limit on the stream is not felt before the flush.
  ASSERT_EQ(BufferedStreamWrite(record.get(), data.data(), 10, nullptr), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamFlush(record.get()), BSTREAM_E_SHORT_WRITE);
  // A write that fills the buffer and must write it out reports the failure too.
  const ByteVector more = Pattern(kSmallBuffer);
  ULONG written = 0;
  EXPECT_EQ(BufferedStreamWrite(record.get(), more.data(), kSmallBuffer, &written),
            BSTREAM_E_SHORT_WRITE);
  // With 10 bytes pending in a buffer of 16, six of the new ones fit before it must be written
  // out. They count as written although the write-out fails.
  EXPECT_EQ(written, kSmallBuffer - 10);

  stream.writeLimit = kNoWriteLimit;
  // The retry has to deliver all 16 held bytes in their places, whatever the short writes had
  // already let through.
  ASSERT_EQ(BufferedStreamFlush(record.get()), BSTREAM_S_OK);
  ByteVector expected = data;
  expected.insert(expected.end(), more.begin(), more.begin() + written);
  EXPECT_EQ(stream.Bytes(), expected);
}

// Closing gives up the record's reference even when the last write fails, which leaves only the
// test's own. The record is a raw pointer because the code returned by the close is what is
// tested.
TEST(BufferedStream, CloseReportsAShortWrite) {
  MemoryStream stream;
  stream.writeLimit = 0;
  BufferedStream* record = nullptr;
  ASSERT_EQ(BufferedStreamOpen(&stream, kSmallBuffer, &record), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamWriteByte(record, 1), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamClose(record, 0), BSTREAM_E_SHORT_WRITE);
  EXPECT_EQ(stream.references, 1u);
}

TEST(BufferedStream, StreamFailuresComeBackUnchanged) {
  MemoryStream stream(Pattern(50));
  BufferedStreamPtr record = Wrap(stream);
  BYTE byte = 0;
  ULONG got = 9;

  stream.readFailure = STG_E_READFAULT;
  EXPECT_EQ(BufferedStreamRead(record.get(), &byte, 1, &got), STG_E_READFAULT);
  EXPECT_EQ(got, 0u);
  // ReadByte turns a read failure into kBufferedEnd, while a failed seek before a refill comes
  // back as its own code, as ClonesReadTheSameStreamIndependently shows.
  EXPECT_EQ(BufferedStreamReadByte(record.get()), kBufferedEnd);
  stream.readFailure = S_OK;

  stream.seekFailure = STG_E_SEEKERROR;
  // Position 40 is beyond the 16-byte buffer, so this seek cannot be settled without the stream.
  EXPECT_EQ(BufferedStreamSeek(record.get(), 40, STREAM_SEEK_SET, nullptr), STG_E_SEEKERROR);
  stream.seekFailure = S_OK;

  stream.writeFailure = STG_E_WRITEFAULT;
  // The byte is only buffered here, so the failure appears at the flush. It stays pending, and the
  // second flush puts it at position 0, which the failed read and seek have not changed.
  ASSERT_EQ(BufferedStreamWriteByte(record.get(), 7), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamFlush(record.get()), STG_E_WRITEFAULT);
  stream.writeFailure = S_OK;
  EXPECT_EQ(BufferedStreamFlush(record.get()), BSTREAM_S_OK);
  EXPECT_EQ(stream.Bytes()[0], 7);
}

TEST(BufferedStream, SuspendKeepsTheCursorOfACleanBuffer) {
  MemoryStream stream(Pattern(40));
  BufferedStreamPtr record = Wrap(stream, 8);
  ByteVector out(5);
  ULONG got = 0;
  ASSERT_EQ(BufferedStreamRead(record.get(), out.data(), 5, &got), BSTREAM_S_OK);
  // Five bytes have been consumed, and the suspended record must still know that. Its next read
  // has to continue at 5 and not at 33, where the stream is put below.
  ASSERT_EQ(BufferedStreamSuspend(record.get()), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamTell(record.get()), 5u);
  stream.position = 33;  // another record moved the shared stream
  EXPECT_EQ(BufferedStreamReadByte(record.get()), 5);
  EXPECT_EQ(BufferedStreamReadByte(record.get()), 6);
}

TEST(BufferedStream, SuspendWritesOutAndContinuesWhereItWas) {
  MemoryStream stream;
  BufferedStreamPtr record = Wrap(stream);
  const ByteVector data = Pattern(12);
  ASSERT_EQ(BufferedStreamWrite(record.get(), data.data(), 6, nullptr), BSTREAM_S_OK);
  // Six bytes are held with the cursor at 4. Suspending must write all six, yet resume at 4.
  ASSERT_EQ(BufferedStreamSeek(record.get(), 4, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamSuspend(record.get()), BSTREAM_S_OK);
  EXPECT_EQ(stream.Bytes(), ByteVector(data.begin(), data.begin() + 6));
  stream.position = 0;
  // The stream now stands at 0, so the record has to return to its own place. The write repeats
  // bytes 4 and 5 and extends the data to 12.
  ASSERT_EQ(BufferedStreamWrite(record.get(), data.data() + 4, 8, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamFlush(record.get()), BSTREAM_S_OK);
  EXPECT_EQ(stream.Bytes(), data);
}

TEST(BufferedStream, TemporaryStreamThatStaysInItsBufferCreatesNothing) {
  MemoryProvider provider;
  BufferedStream* record = CreateNamed(provider);
  const ByteVector data = Pattern(10);
  ASSERT_EQ(BufferedStreamWrite(record, data.data(), 10, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamSeek(record, 0, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  EXPECT_EQ(ReadAll(record, 4), data);  // read at the known end: no I/O, so no item
  EXPECT_EQ(BufferedStreamGetStream(record), nullptr);
  EXPECT_EQ(BufferedStreamClose(record, 0), BSTREAM_S_OK);
  // Even the plain close asks for no item, and the buffered bytes are dropped.
  // CreateFlagAsksForANewItemAndKeepsUnwrittenBytes shows the other case, where the close stores
  // them.
  EXPECT_TRUE(provider.requests.empty());
}

TEST(BufferedStream, DetachCreatesTheItemAndReopenReadsItBack) {
  MemoryProvider provider;
  BufferedStream* record = CreateNamed(provider);
  const ByteVector data = Pattern(40);
  ASSERT_EQ(BufferedStreamWrite(record, data.data(), 40, nullptr), BSTREAM_S_OK);
  ASSERT_EQ(BufferedStreamDetach(record), BSTREAM_S_OK);
  ASSERT_EQ(provider.items.size(), 1u);
  MemoryItem& item = *provider.items[0];
  // The null base name reaches the provider as the text "(null)".
  EXPECT_EQ(provider.requests[0].baseName, "(null)");
  EXPECT_EQ(provider.requests[0].extension, "xgr");
  EXPECT_EQ(provider.requests[0].flags, ITEM_MODE_BIT_8);
  EXPECT_EQ(*item.bytes, data);
  EXPECT_EQ(item.openModes, std::vector<WORD>{kTemporaryMode});
  EXPECT_EQ(item.streams[0]->references, 0u);  // the stream is given back
  // A detached record has no buffer, so reads and writes are refused, but it can still tell its
  // size.
  BYTE byte = 0;
  EXPECT_EQ(BufferedStreamRead(record, &byte, 1, nullptr), BSTREAM_E_NO_BUFFER);
  EXPECT_EQ(BufferedStreamWrite(record, &byte, 1, nullptr), BSTREAM_E_NO_BUFFER);
  EXPECT_EQ(BufferedStreamSize(record), 40u);

  ASSERT_EQ(BufferedStreamReopenRead(record), BSTREAM_S_OK);
  // 0x1142 without 0x1000 and 0x0002 is 0x0140.
  EXPECT_EQ(item.openModes.back(), 0x0140);  // write and create bits dropped
  EXPECT_EQ(ReadAll(record, 9), data);

  EXPECT_EQ(BufferedStreamClose(record, BSTREAM_CLOSE_DELETE), BSTREAM_S_OK);
  EXPECT_EQ(item.deletes, 1);
  EXPECT_EQ(item.references, 0u);
  // Reopening took a second stream from the same item; the first was given back by the detach.
  EXPECT_EQ(item.streams[1]->references, 0u);
}

TEST(BufferedStream, CreateFlagAsksForANewItemAndKeepsUnwrittenBytes) {
  MemoryProvider provider;
  BufferedStream* record = CreateNamed(provider, kCreateNewItem, 0x0002);
  const BYTE text[] = {'k', 'e', 'e', 'p'};
  ASSERT_EQ(BufferedStreamWrite(record, text, 4, nullptr), BSTREAM_S_OK);
  // Four bytes have not left the buffer, so the close itself has to create the item and write them
  // before releasing it.
  EXPECT_EQ(BufferedStreamClose(record, 0), BSTREAM_S_OK);
  ASSERT_EQ(provider.items.size(), 1u);
  // The flag comes from kCreateNewItem alone, as the mode 0x0002 lacks bit 8.
  EXPECT_EQ(provider.requests[0].flags, ITEM_CREATE_NEW);
  EXPECT_EQ(*provider.items[0]->bytes, (ByteVector{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(provider.items[0]->deletes, 0);
  EXPECT_EQ(provider.items[0]->references, 0u);
}

TEST(BufferedStream, DiscardDropsUnwrittenBytes) {
  MemoryStream stream;
  BufferedStream* record = nullptr;
  // A buffer size of 0 is accepted, and the byte written below is still held back, since
  // discarding leaves the stream empty.
  ASSERT_EQ(BufferedStreamOpen(&stream, 0, &record), BSTREAM_S_OK);
  // One reference is the test's and one was taken by the open.
  EXPECT_EQ(stream.references, 2u);
  ASSERT_EQ(BufferedStreamWriteByte(record, 1), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamClose(record, BSTREAM_CLOSE_DISCARD), BSTREAM_S_OK);
  EXPECT_TRUE(stream.Bytes().empty());
  EXPECT_EQ(stream.references, 1u);
}

TEST(BufferedStream, FailedCreationIsTriedAgainOnTheNextAccess) {
  MemoryProvider provider;
  provider.failure = STG_E_ACCESSDENIED;
  BufferedStream* record = CreateNamed(provider);
  // Buffering a byte needs no item, so the refusal is first seen at the flush. The byte must
  // survive it and reach the item created later.
  ASSERT_EQ(BufferedStreamWriteByte(record, 9), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamFlush(record), STG_E_ACCESSDENIED);
  EXPECT_EQ(BufferedStreamGetItem(record), nullptr);
  provider.failure = S_OK;
  EXPECT_EQ(BufferedStreamOpenItem(record), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamFlush(record), BSTREAM_S_OK);
  // The refused request left no item behind; the single one comes from the retry.
  ASSERT_EQ(provider.items.size(), 1u);
  EXPECT_EQ(*provider.items[0]->bytes, ByteVector{9});
  EXPECT_EQ(BufferedStreamClose(record, BSTREAM_CLOSE_DELETE), BSTREAM_S_OK);
}

TEST(BufferedStream, ClonesReadTheSameStreamIndependently) {
  MemoryStream stream(Pattern(60));
  BufferedStreamPtr first = Wrap(stream, 8);
  EXPECT_EQ(BufferedStreamReadByte(first.get()), 0);
  BufferedStream* second = nullptr;
  ASSERT_EQ(BufferedStreamClone(first.get(), 8, &second), BSTREAM_S_OK);
  BufferedStreamPtr clone(second);
  // The test, the first record and the clone hold one each.
  EXPECT_EQ(stream.references, 3u);
  ASSERT_EQ(BufferedStreamSeek(clone.get(), 30, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  // Taking turns makes each record refill its 8 bytes after the other has moved the stream. The
  // clone starts at 30, so its byte number k is 29 + k.
  for (int k = 1; k < 20; ++k) {
    EXPECT_EQ(BufferedStreamReadByte(first.get()), k);
    EXPECT_EQ(BufferedStreamReadByte(clone.get()), 29 + k);
  }
  // A refill of a shared record first seeks back to its own place, and says when it cannot.
  ASSERT_EQ(BufferedStreamSeek(clone.get(), 0, STREAM_SEEK_END, nullptr), BSTREAM_S_OK);
  stream.seekFailure = STG_E_SEEKERROR;
  // The last fill of this record covers bytes 16 to 23, so these four come from memory and byte 24
  // is the first to need the stream.
  for (int k = 20; k < 24; ++k) EXPECT_EQ(BufferedStreamReadByte(first.get()), k);
  EXPECT_EQ(BufferedStreamReadByte(first.get()), STG_E_SEEKERROR);
  stream.seekFailure = S_OK;
  clone.reset();
  EXPECT_EQ(stream.references, 2u);
}

TEST(BufferedStream, WriteAfterAFullReadBufferLandsAtThePosition) {
  MemoryStream stream(Pattern(16));
  BufferedStreamPtr record = Wrap(stream, 8);
  ByteVector out(8);
  ULONG got = 0;
  // Uses up the 8-byte buffer exactly, leaving the cursor at its end. The patch must go to 8 and 9
  // and not over the bytes just read.
  ASSERT_EQ(BufferedStreamRead(record.get(), out.data(), 8, &got), BSTREAM_S_OK);
  const BYTE patch[] = {200, 201};
  ASSERT_EQ(BufferedStreamWrite(record.get(), patch, 2, nullptr), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamTell(record.get()), 10u);
  ASSERT_EQ(BufferedStreamFlush(record.get()), BSTREAM_S_OK);
  ByteVector expected = Pattern(16);
  expected[8] = 200;
  expected[9] = 201;
  EXPECT_EQ(stream.Bytes(), expected);
}

TEST(BufferedStream, CopyMovesBytesToTheSourcesEnd) {
  MemoryStream source(Pattern(50));
  BufferedStreamPtr from = Wrap(source, 8);
  MemoryProvider provider;
  BufferedStream* to = CreateNamed(provider);
  CountingSink sink;
  ULONG copied = 0;
  ASSERT_EQ(BufferedStreamCopy(from.get(), to, &sink, kCopyToEnd, &copied), BSTREAM_S_OK);
  EXPECT_EQ(copied, 50u);
  EXPECT_GE(sink.notifications, 4);  // one a chunk
  // Asked before the detach, so bytes still waiting in the target's buffer have to be counted.
  EXPECT_EQ(BufferedStreamSize(to), 50u);
  ASSERT_EQ(BufferedStreamDetach(to), BSTREAM_S_OK);
  EXPECT_EQ(*provider.items[0]->bytes, Pattern(50));
  EXPECT_EQ(BufferedStreamClose(to, BSTREAM_CLOSE_DELETE), BSTREAM_S_OK);
}

TEST(BufferedStream, CopyStopsAtTheCountOrWhenTheSinkSaysSo) {
  MemoryStream source(Pattern(50));
  BufferedStreamPtr from = Wrap(source, 8);
  MemoryStream target;
  BufferedStreamPtr to = Wrap(target, 8);
  ULONG copied = 0;
  ASSERT_EQ(BufferedStreamCopy(from.get(), to.get(), nullptr, 20, &copied), BSTREAM_S_OK);
  EXPECT_EQ(copied, 20u);
  // 20 is no multiple of the 8-byte buffer, so bytes fetched ahead must not count as consumed.
  EXPECT_EQ(BufferedStreamTell(from.get()), 20u);

  CountingSink sink;
  // The first notification is let through and the second refused, which ends the copy with
  // E_ABORT.
  sink.allowed = 1;
  EXPECT_EQ(BufferedStreamCopy(from.get(), to.get(), &sink, kCopyToEnd, &copied), E_ABORT);
  EXPECT_EQ(sink.notifications, 2);
  EXPECT_EQ(BufferedStreamFlush(to.get()), BSTREAM_S_OK);
  const ByteVector all = Pattern(50);
  // `copied` starts afresh in the second call and is set even on the abort, so the target holds
  // the 20 bytes of the first copy and that many more.
  EXPECT_EQ(target.Bytes(), ByteVector(all.begin(), all.begin() + 20 + copied));
}

TEST(BufferedStream, MisuseIsRefused) {
  // A non-null value that is never dereferenced, to show that a refused open resets the result to
  // null.
  BufferedStream* record = reinterpret_cast<BufferedStream*>(1);
  EXPECT_EQ(BufferedStreamOpen(nullptr, 0, &record), BSTREAM_E_NO_STREAM);
  EXPECT_EQ(record, nullptr);

  MemoryProvider provider;
  BufferedStream* named = CreateNamed(provider);
  // Nothing has been written or opened yet, so there is no stream to reopen or clone.
  EXPECT_EQ(BufferedStreamReopenRead(named), BSTREAM_E_NO_STREAM);
  BufferedStream* clone = nullptr;
  EXPECT_EQ(BufferedStreamClone(named, 0, &clone), BSTREAM_E_NO_STREAM);
  EXPECT_EQ(BufferedStreamClose(named, 0), BSTREAM_S_OK);

  MemoryStream stream;
  BufferedStreamPtr wrapped = Wrap(stream);
  // Detaching takes the buffer away, after which the record can neither receive a copy nor deliver
  // a byte.
  ASSERT_EQ(BufferedStreamDetach(wrapped.get()), BSTREAM_S_OK);
  MemoryStream other(Pattern(4));
  BufferedStreamPtr source = Wrap(other);
  EXPECT_EQ(BufferedStreamCopy(source.get(), wrapped.get(), nullptr, 4, nullptr),
            BSTREAM_E_NO_BUFFER);
  EXPECT_EQ(BufferedStreamReadByte(wrapped.get()), kBufferedEnd);
}

TEST(BufferedStream, OutOfMemoryGivesNoRecord) {
  MemoryStream stream;
  MemoryProvider provider;
  BufferedStream* record = nullptr;
  {
    // Confined to this block, because Wrap needs working allocation again further down.
    AllocationFailure failure;
    EXPECT_EQ(BufferedStreamOpen(&stream, 0, &record), BSTREAM_E_OUT_OF_MEMORY);
    EXPECT_EQ(BufferedStreamCreate("run", "tmp", 0, 0, 0, &provider, &record),
              BSTREAM_E_OUT_OF_MEMORY);
  }
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(stream.references, 1u);

  BufferedStreamPtr wrapped = Wrap(stream);
  BufferedStream* clone = nullptr;
  // Comes after Wrap for the same reason and stays in force to the end of the test.
  AllocationFailure failure;
  EXPECT_EQ(BufferedStreamClone(wrapped.get(), 0, &clone), BSTREAM_E_OUT_OF_MEMORY);
  // The test and the wrapped record hold these two; the failed clone must not leave a third.
  EXPECT_EQ(stream.references, 2u);
}

TEST(BufferedStream, NamesReachTheProvider) {
  MemoryProvider provider;
  BufferedStream* record = nullptr;
  ASSERT_EQ(BufferedStreamCreate("index", "", 0, 0x0002, 0, &provider, &record), BSTREAM_S_OK);
  // Nothing is written in this test, so the item has to be asked for explicitly.
  ASSERT_EQ(BufferedStreamOpenItem(record), BSTREAM_S_OK);
  ASSERT_EQ(provider.requests.size(), 1u);
  EXPECT_EQ(provider.requests[0].baseName, "index");
  // An empty extension arrives as "(null)", just as a null base name does.
  EXPECT_EQ(provider.requests[0].extension, "(null)");
  EXPECT_EQ(provider.requests[0].flags, 0u);
  EXPECT_EQ(provider.items[0]->openModes, std::vector<WORD>{0x0002});
  EXPECT_EQ(BufferedStreamGetItem(record), provider.items[0].get());
  EXPECT_EQ(BufferedStreamClose(record, 0), BSTREAM_S_OK);
  // A plain close releases the item without deleting it.
  EXPECT_EQ(provider.items[0]->deletes, 0);
  EXPECT_EQ(provider.items[0]->references, 0u);
}

}  // namespace
