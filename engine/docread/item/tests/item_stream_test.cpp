// The item stream over counting memory streams and storage items: its buffer window, what
// reaches the underlying stream and when, and its own codes.
#include "item_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_host.h"
#include "memory_stream.h"

namespace {

// The window size most tests use. The positions they expect, such as 8192, 16384 and 24576, are
// multiples of it.
constexpr ULONG kBuffer = 8192;

// Attach takes over the reference the new object starts with, so dropping the returned pointer
// ends the stream.
ComPtr<ItemStream> NewItemStream() {
  return ComPtr<ItemStream>::Attach(new ItemStream());
}

struct OpenedStream {
  explicit OpenedStream(std::vector<BYTE> bytes, ULONG buffer = kBuffer)
      : content(MemoryStream::Make(std::move(bytes))), stream(NewItemStream()) {
    EXPECT_EQ(stream->Open(content.get(), buffer), S_OK);
  }
  // Underlying calls since the stream was opened.
  int Calls() const { return content->reads + content->seeks + content->writes; }

  // Declared before the item stream so that it is destroyed after it: the item stream releases its
  // reference to the content while the content still exists.
  std::unique_ptr<MemoryStream> content;
  ComPtr<ItemStream> stream;
};

// A move by 0 from the current place reports the position without changing it.
std::uint64_t Tell(ItemStream& stream) {
  std::uint64_t position = 0;
  EXPECT_EQ(stream.Seek(0, STREAM_SEEK_CUR, &position), S_OK);
  return position;
}

TEST(ItemStreamReading, DeliversAcrossRefillsInOneCall) {
  OpenedStream opened(CountingBytes(30000));
  std::vector<BYTE> got(20000);
  ULONG read = 0;
  ASSERT_EQ(opened.stream->Read(got.data(), 20000, &read), S_OK);
  EXPECT_EQ(read, 20000u);
  EXPECT_EQ(got, std::vector<BYTE>(CountingBytes(20000)));
  // 20000 bytes take three windows of 8192, ending at 8192, 16384 and 24576.
  EXPECT_EQ(opened.content->reads, 3);
  // The third window holds 16384..24575 and the cursor stands at 3616 in it: the rest of the
  // window comes without touching the stream, the byte after it does not.
  EXPECT_EQ(Tell(*opened.stream), 20000u);
  std::vector<BYTE> rest(24576 - 20000);
  ASSERT_EQ(opened.stream->Read(rest.data(), static_cast<ULONG>(rest.size()), &read), S_OK);
  EXPECT_EQ(opened.content->reads, 3);
  BYTE next = 0;
  ASSERT_EQ(opened.stream->Read(&next, 1, &read), S_OK);
  EXPECT_EQ(opened.content->reads, 4);
  EXPECT_EQ(next, 24576 % 256);
}

TEST(ItemStreamReading, AtTheEnd) {
  OpenedStream opened(CountingBytes(100));
  std::vector<BYTE> got(100);
  ULONG read = 0;
  // Four bytes, 96 to 99, are left of the ten asked for. A short read is still S_OK; the end is
  // reported by the next read, which gets nothing.
  ASSERT_EQ(opened.stream->Seek(96, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(opened.stream->Read(got.data(), 10, &read), S_OK);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(got[3], 99);
  // Preset to a wrong count to show that the failing read sets it to 0.
  read = 7;
  EXPECT_EQ(opened.stream->Read(got.data(), 10, &read), ITEMSTREAM_E_END_OF_DATA);
  EXPECT_EQ(read, 0u);
}

TEST(ItemStreamReading, EmptyStreamAnswersEndOfData) {
  OpenedStream opened({});
  BYTE byte = 0;
  ULONG read = 1;
  EXPECT_EQ(opened.stream->Read(&byte, 1, &read), ITEMSTREAM_E_END_OF_DATA);
  EXPECT_EQ(read, 0u);
}

TEST(ItemStreamReading, UnderlyingFailureIsReturnedAndLeavesThePosition) {
  OpenedStream opened(CountingBytes(20000));
  std::vector<BYTE> got(kBuffer + 10);
  ULONG read = 0;
  // Reads exactly one window, so the next read has nothing buffered and must go to the failing
  // stream.
  ASSERT_EQ(opened.stream->Read(got.data(), kBuffer, &read), S_OK);
  opened.content->failNextRead = STG_E_READFAULT;
  EXPECT_EQ(opened.stream->Read(got.data(), 10, &read), STG_E_READFAULT);
  EXPECT_EQ(read, 0u);
  // The failed refill must not move the position, since the caller may try again; the retry below
  // then delivers byte 8192, whose value is 0.
  EXPECT_EQ(Tell(*opened.stream), kBuffer);
  ASSERT_EQ(opened.stream->Read(got.data(), 1, &read), S_OK);
  EXPECT_EQ(got[0], kBuffer % 256);
}

TEST(ItemStreamSeeking, InsideTheWindowLeavesTheStreamAlone) {
  OpenedStream opened(CountingBytes(30000));
  BYTE byte = 0;
  ULONG read = 0;
  ASSERT_EQ(opened.stream->Read(&byte, 1, &read), S_OK);
  const int calls = opened.Calls();
  std::uint64_t position = 0;
  // The place just behind the last buffered byte still counts as inside the window, so that
  // stepping back from it costs no refill.
  ASSERT_EQ(opened.stream->Seek(kBuffer, STREAM_SEEK_SET, &position), S_OK);  // the window's end
  EXPECT_EQ(position, kBuffer);
  ASSERT_EQ(opened.stream->Seek(-100, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position, kBuffer - 100);
  EXPECT_EQ(opened.Calls(), calls);
  ASSERT_EQ(opened.stream->Read(&byte, 1, &read), S_OK);
  // Position 8092 holds 8092 % 256, which is 156.
  EXPECT_EQ(byte, (kBuffer - 100) % 256);

  // One byte beyond the window's end is the first place that needs the underlying stream. The
  // count of 1 also shows that opening and the first read did no seek.
  ASSERT_EQ(opened.stream->Seek(kBuffer + 1, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(opened.content->seeks, 1);
  EXPECT_EQ(position, kBuffer + 1);
  ASSERT_EQ(opened.stream->Read(&byte, 1, &read), S_OK);
  EXPECT_EQ(byte, (kBuffer + 1) % 256);
}

TEST(ItemStreamSeeking, FromTheEnd) {
  OpenedStream opened(CountingBytes(30000));
  std::uint64_t position = 0;
  ASSERT_EQ(opened.stream->Seek(0, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, 30000u);
  ASSERT_EQ(opened.stream->Seek(-2, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, 29998u);
  BYTE bytes[4] = {};
  ULONG read = 0;
  // Two of the four bytes exist, at 29998 and 29999; the second has the value 47.
  EXPECT_EQ(opened.stream->Read(bytes, 4, &read), S_OK);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(bytes[1], 29999 % 256);
}

TEST(ItemStreamSeeking, BeforeTheStartFailsAndReportsNothing) {
  OpenedStream opened(CountingBytes(100));
  // A preset value shows that a failed seek leaves the caller's variable alone.
  std::uint64_t position = 77;
  EXPECT_EQ(opened.stream->Seek(-1, STREAM_SEEK_SET, &position), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(position, 77u);
}

TEST(ItemStreamWriting, ReleaseDiscardsAndCloseWritesBack) {
  const std::vector<BYTE> original = CountingBytes(10);
  const BYTE change[3] = {0xAA, 0xBB, 0xCC};
  ULONG written = 0;
  {
    OpenedStream opened(original);
    ASSERT_EQ(opened.stream->Write(change, 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    // Drops the last reference without Close. The three written bytes were still in the buffer and
    // are lost, so whoever wants them kept must call Close or Flush first.
    opened.stream.Reset();
    EXPECT_EQ(opened.content->bytes, original);
    EXPECT_EQ(opened.content->references, 1);  // only the test's own
  }
  OpenedStream opened(original);
  ASSERT_EQ(opened.stream->Seek(2, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(opened.stream->Write(change, 3, &written), S_OK);
  // The write has reached the buffer alone so far; Close is what carries it to bytes 2 to 4 of the
  // content.
  EXPECT_EQ(opened.content->writes, 0);
  ASSERT_EQ(opened.stream->Close(0), S_OK);
  std::vector<BYTE> expected = original;
  std::copy(change, change + 3, expected.begin() + 2);
  EXPECT_EQ(opened.content->bytes, expected);
  EXPECT_EQ(opened.content->references, 1);  // only the test's own
  // A closed stream has no buffer left.
  BYTE byte = 0;
  EXPECT_EQ(opened.stream->Read(&byte, 1, &written), ITEMSTREAM_E_NO_BUFFER);
  EXPECT_EQ(opened.stream->Write(&byte, 1, &written), ITEMSTREAM_E_NO_BUFFER);
}

TEST(ItemStreamWriting, OverReadBytesKeepsTheRestOfTheStream) {
  OpenedStream opened(CountingBytes(20000), 16);
  BYTE bytes[16] = {};
  ULONG count = 0;
  ASSERT_EQ(opened.stream->Read(bytes, 16, &count), S_OK);
  // The 16-byte window is full of read bytes 0 to 15, so the write at position 16 needs a new
  // window that starts there.
  ASSERT_EQ(opened.stream->WriteByte(0xEE), S_OK);  // a full window of read bytes moves on
  ASSERT_EQ(opened.stream->Flush(), S_OK);
  // Flushing a window that holds one written byte must neither cut the stream off behind it nor
  // change the bytes before it.
  EXPECT_EQ(opened.content->bytes.size(), 20000u);
  EXPECT_EQ(opened.content->bytes[16], 0xEE);
  EXPECT_EQ(opened.content->bytes[15], 15);
  // The position stands behind the written byte, so reading goes on at 17 after the flush.
  ASSERT_EQ(opened.stream->Read(bytes, 1, &count), S_OK);
  EXPECT_EQ(bytes[0], 17);
}

TEST(ItemStreamOpening, RefusesWhatItCannotUse) {
  auto stream = NewItemStream();
  EXPECT_EQ(stream->Open(nullptr, kBuffer), ITEMSTREAM_E_NO_STREAM);
  EXPECT_EQ(stream->OpenOnItem(nullptr, 0, kBuffer), ITEMSTREAM_E_NO_STREAM);
  EXPECT_EQ(stream->ReopenBuffer(), ITEMSTREAM_E_NO_STREAM);
  BYTE byte = 0;
  ULONG count = 0;
  EXPECT_EQ(stream->Read(&byte, 1, &count), ITEMSTREAM_E_NO_BUFFER);
  EXPECT_EQ(stream->Copy(nullptr, nullptr, 1, &count), ITEMSTREAM_E_NO_STREAM);
  // Preset to something other than null to show that the refusal clears it, as COM asks of
  // QueryInterface.
  void* out = &byte;
  EXPECT_EQ(stream->QueryInterface(IID_IStream, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST(ItemStreamItems, OpensTheItemAtTheFirstAccess) {
  FakeStorageItem item;
  item.content = MemoryStream::Make(CountingBytes(300));
  auto stream = NewItemStream();
  ASSERT_EQ(stream->OpenOnItem(&item, STGM_READ, 64), S_OK);
  EXPECT_EQ(item.opens, 0);
  // The item is referenced from the start although its stream is not opened yet, because it must
  // still be there at the first access.
  EXPECT_EQ(item.references, 2);
  std::uint64_t size = 0;
  // The end cannot be known without the underlying stream, so this seek is what opens the item.
  ASSERT_EQ(stream->Seek(0, STREAM_SEEK_END, &size), S_OK);
  EXPECT_EQ(size, 300u);
  EXPECT_EQ(item.opens, 1);
  ASSERT_EQ(stream->Seek(100, STREAM_SEEK_SET, nullptr), S_OK);
  BYTE byte = 0;
  ULONG count = 0;
  ASSERT_EQ(stream->Read(&byte, 1, &count), S_OK);
  EXPECT_EQ(byte, 100);

  // A detached stream keeps its item and place, and goes on after a new buffer.
  ASSERT_EQ(stream->Detach(), S_OK);
  EXPECT_EQ(item.content->references, 1);
  EXPECT_EQ(stream->Read(&byte, 1, &count), ITEMSTREAM_E_NO_BUFFER);
  // Detach dropped the underlying stream along with the buffer. The item hands out a stream at 0
  // when it is opened again, so the item stream has to move it to its own position, 101, before
  // reading.
  ASSERT_EQ(stream->ReopenBuffer(), S_OK);
  ASSERT_EQ(stream->Read(&byte, 1, &count), S_OK);
  EXPECT_EQ(byte, 101);
  EXPECT_EQ(item.opens, 2);
  stream.Reset();
  EXPECT_EQ(item.references, 1);
  EXPECT_FALSE(item.deleted);
}

TEST(ItemStreamItems, CreatedItemOnlyWhenBytesMustReachIt) {
  const BYTE bytes[3] = {1, 2, 3};
  ULONG count = 0;
  {
    FakeProvider provider;
    auto stream = NewItemStream();
    ASSERT_EQ(stream->Create("run", "tmp", 0, STGM_READWRITE, 0, &provider), S_OK);
    BYTE byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1, &count), ITEMSTREAM_E_END_OF_DATA);  // known to be empty
    ASSERT_EQ(stream->Write(bytes, 3, &count), S_OK);
    ASSERT_EQ(stream->Seek(1, STREAM_SEEK_SET, nullptr), S_OK);
    // Written bytes can be read back from the buffer, so this also works without an item.
    EXPECT_EQ(stream->Read(&byte, 1, &count), S_OK);
    EXPECT_EQ(byte, 2);
    EXPECT_EQ(stream->Read(&byte, 1, &count), S_OK);
    EXPECT_EQ(stream->Read(&byte, 1, &count), ITEMSTREAM_E_END_OF_DATA);
    // Close writes nothing here, unlike for a stream over existing content: as long as the bytes
    // fit the buffer, no item is created just to hold them.
    ASSERT_EQ(stream->Close(0), S_OK);
    EXPECT_EQ(provider.creations, 0);  // the bytes never left the buffer
  }
  {
    FakeProvider provider;
    auto stream = NewItemStream();
    ASSERT_EQ(stream->Create("run", "tmp", 0, STGM_READWRITE, 0, &provider), S_OK);
    ASSERT_EQ(stream->Write(bytes, 3, &count), S_OK);
    // Detach gives up the buffer but keeps the stream usable, so the bytes need a place to go and
    // the item is created now.
    ASSERT_EQ(stream->Detach(), S_OK);  // letting the stream go writes the item
    EXPECT_EQ(provider.creations, 1);
    EXPECT_EQ(provider.flagsAsked, 0u);
    EXPECT_EQ(provider.extensionAsked, "tmp");
    EXPECT_EQ(provider.item.content->bytes, std::vector<BYTE>(bytes, bytes + 3));
    EXPECT_EQ(provider.item.content->references, 1);
  }
  FakeProvider provider;
  auto stream = NewItemStream();
  ASSERT_EQ(stream->Create("run", nullptr, kItemStreamCreateNew, 0x102, 0, &provider), S_OK);
  ASSERT_EQ(stream->Write(bytes, 3, &count), S_OK);
  // With this flag the bytes are written and the item is created even though it is deleted right
  // afterwards.
  ASSERT_EQ(stream->Close(ITEMSTREAM_CLOSE_DELETE_ITEM), S_OK);
  EXPECT_EQ(provider.creations, 1);
  EXPECT_EQ(provider.nameAsked, "run");
  // The fake records a null extension as an empty string.
  EXPECT_EQ(provider.extensionAsked, "");
  // The creation flags combine the caller's create-new flag with bit 8 of the mode, which is set
  // in 0x102. The mode itself arrives whole when the item is opened.
  EXPECT_EQ(provider.flagsAsked, ITEM_CREATE_NEW | ITEM_MODE_BIT_8);
  EXPECT_EQ(provider.item.modeAsked, 0x102);
  EXPECT_EQ(provider.item.content->bytes, std::vector<BYTE>(bytes, bytes + 3));
  EXPECT_TRUE(provider.item.deleted);
  EXPECT_EQ(provider.item.references, 1);
}

TEST(ItemStreamItems, ResetStartsAnEmptyStreamOnTheSameItem) {
  FakeStorageItem item;
  item.content = MemoryStream::Make(CountingBytes(300));
  auto stream = NewItemStream();
  ASSERT_EQ(stream->OpenOnItem(&item, STGM_READWRITE, 64), S_OK);
  const BYTE bytes[2] = {0xA1, 0xA2};
  ULONG count = 0;
  ASSERT_EQ(stream->Seek(10, STREAM_SEEK_SET, nullptr), S_OK);
  // Stays in the 64-byte buffer, which is why Reset can still drop it.
  ASSERT_EQ(stream->Write(bytes, 2, &count), S_OK);

  // The unwritten bytes go, the stream is let go, and what follows is an empty stream at 0.
  ASSERT_EQ(stream->Reset(), S_OK);
  EXPECT_EQ(item.content->references, 1);
  BYTE byte = 0;
  EXPECT_EQ(stream->Read(&byte, 1, &count), ITEMSTREAM_E_END_OF_DATA);
  EXPECT_EQ(Tell(*stream), 0u);
  ASSERT_EQ(stream->Write(bytes, 2, &count), S_OK);
  ASSERT_EQ(stream->Flush(), S_OK);
  EXPECT_EQ(item.content->bytes[0], 0xA1);
  EXPECT_EQ(item.content->bytes[1], 0xA2);
  // Still the original byte, so the write at 10 before Reset did not get through, while the two
  // bytes written afterwards landed at the start.
  EXPECT_EQ(item.content->bytes[10], 10);
  EXPECT_EQ(item.opens, 2);
}

TEST(ItemStreamItems, SuspendedStreamsShareOneUnderlyingStream) {
  OpenedStream opened(CountingBytes(1000), 16);
  BYTE byte = 0;
  ULONG count = 0;
  ASSERT_EQ(opened.stream->Seek(10, STREAM_SEEK_SET, nullptr), S_OK);
  // After Suspend the item stream may no longer assume where the underlying stream stands, and
  // must seek to its own position before the next read.
  ASSERT_EQ(opened.stream->Suspend(), S_OK);
  opened.content->position = 500;  // someone else moved the shared stream
  ASSERT_EQ(opened.stream->Read(&byte, 1, &count), S_OK);
  EXPECT_EQ(byte, 10);

  IStream* cloned = nullptr;
  ASSERT_EQ(opened.stream->Clone(&cloned), S_OK);
  // Clone hands out a reference that belongs to the caller, so it is attached and not counted
  // again.
  auto clone = ComPtr<IStream>::Attach(cloned);
  ASSERT_EQ(clone->Seek(700, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(clone->Read(&byte, 1, &count), S_OK);
  EXPECT_EQ(byte, 700 % 256);
  std::vector<BYTE> run(40);
  // The clone has left the shared stream near 700, and 40 bytes need several 16-byte windows, so
  // the first stream has to find its own place again. It goes on at 11, right behind the byte it
  // read before.
  ASSERT_EQ(opened.stream->Read(run.data(), 40, &count), S_OK);
  EXPECT_EQ(run[0], 11);
  EXPECT_EQ(run[39], 50);
  clone.Reset();
  opened.stream.Reset();
  EXPECT_EQ(opened.content->references, 1);  // only the test's own
}

// Answers each Notify with the next of its answers.
class CountingSink final : public IStatusSink {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The sink lives on the test's stack, so its lifetime does not depend on a count.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Notify(DWORD event, std::uintptr_t, std::uintptr_t) override {
    EXPECT_EQ(event, 1u);
    // The notice is counted before the comparison: with stopAt at 2 the first call passes and the
    // second one aborts.
    return ++notices >= stopAt ? E_ABORT : S_OK;
  }
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return S_OK; }

  int notices = 0;
  int stopAt = 1000;
};

TEST(ItemStreamCopying, CopiesUntilTheSourceEndsOrTheSinkStops) {
  auto source = MemoryStream::Make(CountingBytes(100));
  OpenedStream target({}, 16);
  CountingSink sink;
  ULONG copied = 0;
  // Asks for far more than the source holds, so the copy ends with the source, and that counts as
  // success.
  ASSERT_EQ(target.stream->Copy(source.get(), &sink, 0xFFFFFFFF, &copied), S_OK);
  EXPECT_EQ(copied, 100u);
  // 100 bytes make six chunks of 16 and one of 4; finding the end brings no further notice.
  EXPECT_EQ(sink.notices, 7);  // chunks of at most the 16-byte buffer
  ASSERT_EQ(target.stream->Close(0), S_OK);
  EXPECT_EQ(target.content->bytes, CountingBytes(100));

  // The first copy left the source at its end, so it must be rewound.
  source->position = 0;
  OpenedStream stopped({}, 16);
  // Starts the count of notices at 0 again, since the seven from the first copy would already
  // exceed the new limit.
  sink = CountingSink{};
  sink.stopAt = 2;
  EXPECT_EQ(stopped.stream->Copy(source.get(), &sink, 0xFFFFFFFF, &copied), E_ABORT);
  // A chunk is copied before the sink is asked, so the one it stops at is included: 2 * 16 is 32.
  // The count is reported although the call fails.
  EXPECT_EQ(copied, 32u);
}

}  // namespace
