// The compound-document word stream as the data item starts it, over compound files the test
// writes, with the word-stream stand-ins: each stream it starts reports its format, its first
// byte and whether it was given the storage (fake_word_stream.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compound_word_stream.h"
#include "data_item_fixture.h"
#include "fake_word_stream.h"
#include "stream_lock_bytes.h"
#include "testing/compound_writer.h"

namespace {

// One started child as the tests compare it. Equality serves both the check of a whole list and
// the removal of repeated reports in Starts.
struct Start {
  FormatType format;
  std::uint32_t firstByte;
  bool storage;
  bool operator==(const Start&) const = default;
};

// Lets a failed comparison print readable values. They come out in hexadecimal, so a child that
// begins with 'a' shows 61.
std::ostream& operator<<(std::ostream& out, const Start& start) {
  return out << std::hex << "{" << start.format << ", " << start.firstByte << ", " << start.storage
             << "}";
}

constexpr std::uint32_t kNoStorage = false;

CompoundElement Text(std::u16string name, const std::string& text) {
  return CompoundElement::Stream(std::move(name), BytesOf(text));
}

// The first bytes that detection takes for the two formats read on the whole storage.
const std::string kWord97Stream = std::string("\xEC\xA5\x41\x00", 4) + std::string(60, 'w');
const std::string kStorageFormatStream = "SsmgV.01 and the rest";

class CompoundWalkTest : public DataItemTest {
 protected:
  // The base comes first because it creates the item that GiveSource then uses.
  void SetUp() override {
    DataItemTest::SetUp();
    GiveSource();
  }
  // The word stream goes before the base resets the item and checks that the source is back at one
  // reference; anything the stream still held would upset that count.
  void TearDown() override {
    words.Reset();
    DataItemTest::TearDown();
  }

  // The document as a stream of compound bytes, as the host hands a file over.
  void Document(const std::vector<CompoundElement>& root) {
    // The fixture owns the stream and the source is given its address. Assigning `content`
    // destroys the previous stream, so a word stream opened on it has to be reset before the next
    // Document.
    content = MemoryStream::Make(WriteCompoundFile(root));
    source.stream = content.get();
    source.format = FMT_REDETECT;
  }

  HRESULT Open() {
    return item->OpenWordStream(&params, record.get(), nullptr, nullptr, words.Out());
  }

  // Every child the stream started, in order, until the end of the document.
  std::vector<Start> Starts() {
    // Opening already starts the first child, so its report is in the record before Next is
    // called. That one is taken first, and the loop adds those that later calls leave there.
    std::vector<Start> starts;
    if (!words) return starts;
    starts.push_back(Reported());
    // The bound keeps a walk that never ends from hanging the test; the list is then compared as
    // far as it got.
    for (int calls = 0; calls < 1000; ++calls) {
      const HRESULT answer = words->Next();
      // Any answer but S_OK counts as the end, failures included, and is kept in `endAnswer` so
      // that a test can tell a regular end from an error.
      if (answer != S_OK) {
        endAnswer = answer;
        EXPECT_EQ(record->length, 0);
        EXPECT_EQ(record->flags & (TOKEN_END | TOKEN_DOCUMENT_END), TOKEN_END | TOKEN_DOCUMENT_END);
        break;
      }
      EXPECT_EQ(record->flags & (TOKEN_END | TOKEN_DOCUMENT_END), 0u) << "inside the document";
      // A record of length 0 inside the document carries no report and is passed over.
      if (record->length != 0) starts.push_back(Reported());
    }
    // A stand-in's report is its start record and its last record both.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
  }

  Start Reported() const {
    return {record->position, record->digitCount, (record->topicWeight & kGivenStorage) != 0};
  }

  FormatType ItemFormat() {
    FormatType format = 0;
    EXPECT_EQ(item->GetFormatType(&format), S_OK);
    return format;
  }

  WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  std::unique_ptr<TokenBuffer> record = std::make_unique<TokenBuffer>();
  std::unique_ptr<MemoryStream> content;
  ComPtr<IWordStream> words;
  HRESULT endAnswer = S_OK;
};

// B and C's E hold formats that are read from the whole storage, so the walk passes them by and
// starts them after the last ordinary stream. They report no first byte but do report the storage.
// The host is offered only A, D and F, and the item's format ends as the bare compound flag.
TEST_F(CompoundWalkTest, StreamsDepthFirstThenTheWholeStorageFormats) {
  Document({Text(u"A", "alpha"), Text(u"B", kWord97Stream),
            CompoundElement::Storage(u"C", {Text(u"D", "delta"), Text(u"E", kStorageFormatStream)}),
            Text(u"F", "foxtrot")});
  ASSERT_EQ(Open(), S_OK);
  ASSERT_TRUE(words);
  EXPECT_EQ(Starts(), (std::vector<Start>{{FMT_TEXT, 'a', kNoStorage},
                                          {FMT_TEXT, 'd', kNoStorage},
                                          {FMT_TEXT, 'f', kNoStorage},
                                          {FMT_WINWORD_97, kNoByte, true},
                                          {FMT_SSMG, kNoByte, true}}));
  EXPECT_EQ(endAnswer, WORDSTREAM_S_END);
  EXPECT_EQ(ItemFormat(), FMT_FLAG_COMPOUND);
  EXPECT_EQ(source.offered, (std::vector<std::u16string>{u"A", u"D", u"F"}));
}

TEST_F(CompoundWalkTest, HostSkipsStreamsAndEncryptedOnesAreSkippedToo) {
  Document({Text(u"A", "alpha"), Text(u"B", "bravo"), Text(u"C", "charlie"), Text(u"D", "delta")});
  // B is left out at the host's word and C because it counts as encrypted. Neither ends the walk,
  // which goes on to D and finishes with the regular end status.
  source.skipNamed = u"B";
  source.encryptNamed = u"C";
  ASSERT_EQ(Open(), S_OK);
  EXPECT_EQ(Starts(),
            (std::vector<Start>{{FMT_TEXT, 'a', kNoStorage}, {FMT_TEXT, 'd', kNoStorage}}));
  EXPECT_EQ(endAnswer, WORDSTREAM_S_END);
}

TEST_F(CompoundWalkTest, ReservedStreamsAndTheSummaryByUnits) {
  // The first name is written as two literals because a hex escape takes in every hex digit that
  // follows: joined, the C of CompObj would become part of the character code.
  const std::vector<CompoundElement> file = {
      Text(u"\x01"
           u"CompObj",
           "reserved"),
      Text(u"\x05SummaryInformation", "summary bytes"),
  };
  // Without the summary units there is nothing to read: the stream is handed out, and its first
  // call ends the document.
  params.unitFlags = UNIT_BODY | UNIT_SUBDOCUMENTS;
  Document(file);
  ASSERT_EQ(Open(), S_OK);
  ASSERT_TRUE(words);
  // Opening succeeded although no child could be started, so the first Next has nothing to read
  // from. It fails, yet still sets both end flags, which lets a caller that looks only at the
  // flags stop.
  EXPECT_EQ(words->Next(), E_FAIL);
  EXPECT_EQ(record->flags & (TOKEN_END | TOKEN_DOCUMENT_END), TOKEN_END | TOKEN_DOCUMENT_END);
  // The stream is let go before Document replaces `content` and so destroys the memory stream that
  // this one was opened on.
  words.Reset();

  params.unitFlags = UNIT_BODY | UNIT_SUBDOCUMENTS | UNIT_SUMMARY;
  Document(file);
  ASSERT_EQ(Open(), S_OK);
  // The same file now gives one start, from the summary stream; 's' is the first byte of its text.
  // The reserved stream still gives none.
  EXPECT_EQ(Starts(), (std::vector<Start>{{FMT_PROPERTY_SET, 's', kNoStorage}}));
  EXPECT_TRUE(source.offered.empty()) << "the summary is neither detected nor offered";
}

// Streams A and B hold compound files themselves. A's has no streams and adds nothing, while B's
// is entered at its place in the order, so its 'x' comes before the 'c' of the stream after it.
TEST_F(CompoundWalkTest, NestedCompoundFilesAreReadInPlace) {
  const std::vector<std::uint8_t> nested = WriteCompoundFile({Text(u"X", "xray")});
  const std::vector<std::uint8_t> empty = WriteCompoundFile({});
  // The host hands a storage over, with a format of its own that gains the compound flag.
  content = MemoryStream::Make(WriteCompoundFile({
      CompoundElement::Stream(u"A", empty),
      CompoundElement::Stream(u"B", nested),
      Text(u"C", "charlie"),
  }));
  ComPtr<IStorage> storage;
  // The storage is opened by the test and given to the source directly, so this path starts from a
  // storage and not from a stream.
  ASSERT_EQ(OpenCompoundStorage(content.get(), storage.Out()), S_OK);
  source.storage = storage.Get();
  source.format = FMT_TEXT;
  ASSERT_EQ(Open(), S_OK);
  EXPECT_EQ(Starts(),
            (std::vector<Start>{{FMT_TEXT, 'x', kNoStorage}, {FMT_TEXT, 'c', kNoStorage}}));
  EXPECT_EQ(endAnswer, WORDSTREAM_S_END);
  EXPECT_EQ(ItemFormat(), FMT_TEXT | FMT_FLAG_COMPOUND);
  // The local storage is released when the test body returns, which is before TearDown. The word
  // stream and the source therefore let go of it here, or the source would keep a dangling
  // pointer.
  words.Reset();
  source.storage = nullptr;
}

TEST_F(CompoundWalkTest, StoragesBelowFifteenLevelsAreSkipped) {
  std::vector<CompoundElement> level;
  // The tree is built from the inside out: depth 19 is made first, and each pass wraps the
  // previous level in a storage U beside a stream T. The letter names the depth, so the root's
  // text begins with 'A' and the innermost with 'T'.
  for (int depth = 19; depth >= 0; --depth) {
    std::vector<CompoundElement> elements = {
        Text(u"T", std::string(1, static_cast<char>('A' + depth)) + " level")};
    // The move leaves `level` in an unspecified state, which is harmless because the next
    // statement gives it a new value.
    if (!level.empty()) elements.push_back(CompoundElement::Storage(u"U", std::move(level)));
    level = std::move(elements);
  }
  Document(level);
  ASSERT_EQ(Open(), S_OK);
  std::vector<Start> expected;
  expected.reserve(15);
  // Of the twenty levels only depths 0 to 14 are expected, which gives the first bytes 'A' to 'O'.
  // The root counts as the first of the fifteen.
  for (int depth = 0; depth < 15; ++depth)
    expected.push_back({FMT_TEXT, static_cast<std::uint32_t>('A' + depth), kNoStorage});
  EXPECT_EQ(Starts(), expected);
}

TEST_F(CompoundWalkTest, FailingChildEndsTheDocument) {
  Document({Text(u"A", "alpha")});
  params.filterFlags = kFailLinguisticInit | kFailPlainInit;
  ASSERT_EQ(Open(), S_OK);
  EXPECT_FALSE(words) << "a stream that cannot start is not handed out";
}

// Drives the compound stream without the data item's OpenWordStream in between, to pin down which
// calls it takes before a start and which arguments a start needs.
TEST_F(CompoundWalkTest, StartsOnlyOnAStorageWithWhatItNeeds) {
  auto compound = ComPtr<CompoundWordStream>::Share(NewComObject<CompoundWordStream>());
  ASSERT_TRUE(compound);
  EXPECT_EQ(compound->Init(nullptr), E_NOTIMPL);
  EXPECT_EQ(compound->Reserved(0, 0, 0), S_OK);
  // Before a start there is no child to read from.
  EXPECT_EQ(compound->Next(), E_FAIL);

  content = MemoryStream::Make(WriteCompoundFile({Text(u"A", "alpha")}));
  ComPtr<IStorage> storage;
  ASSERT_EQ(OpenCompoundStorage(content.get(), storage.Out()), S_OK);
  ComPtr<IDetect> detect;
  ASSERT_EQ(CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect,
                             detect.OutVoid()),
            S_OK);
  // Fixes the source and passes null for the last argument, so that each call below differs from a
  // good one in a single missing argument.
  const auto start = [&](IStorage* on, WordStreamParams* with, TokenBuffer* into, IDataItem* of,
                         IDetect* by) {
    return compound->InitOnStorage(on, with, into, of, by, &source, nullptr);
  };
  TokenBuffer* into = record.get();
  EXPECT_EQ(start(nullptr, &params, into, item.Get(), detect.Get()), E_INVALIDARG);
  EXPECT_EQ(start(storage.Get(), nullptr, into, item.Get(), detect.Get()), E_INVALIDARG);
  EXPECT_EQ(start(storage.Get(), &params, nullptr, item.Get(), detect.Get()), E_INVALIDARG);
  EXPECT_EQ(start(storage.Get(), &params, into, nullptr, detect.Get()), E_INVALIDARG);
  EXPECT_EQ(start(storage.Get(), &params, into, item.Get(), nullptr), E_INVALIDARG);
  // The same object starts after five refused attempts, so a refusal must leave nothing behind
  // that blocks a later start. The first child's report is in the record at once, without a call
  // of Next.
  ASSERT_EQ(start(storage.Get(), &params, into, item.Get(), detect.Get()), S_OK);
  EXPECT_EQ(record->position, FMT_TEXT);
  EXPECT_EQ(record->digitCount, static_cast<std::uint32_t>('a'));
}

TEST(StreamLockBytes, ReadsThroughTheStreamAndRefusesWrites) {
  auto stream = MemoryStream::Make("0123456789");
  ComPtr<ILockBytes> bytes(new StreamLockBytes(stream.get()));
  char buffer[8] = {};
  ULONG read = 99;
  // Only four bytes remain after offset 6, though eight are asked for. The answer is S_OK and
  // `read` alone tells the shortfall, which is why the string is built from that count.
  ASSERT_EQ(bytes->ReadAt(6, buffer, sizeof buffer, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "6789");
  EXPECT_EQ(bytes->WriteAt(0, buffer, 1, &read), STG_E_UNIMPLEMENTEDFUNCTION);
  // `read` still held 4 from the call before, so the 0 shows that a refused write clears the
  // count.
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(bytes->SetSize(0), STG_E_ACCESSDENIED);
  EXPECT_EQ(bytes->Flush(), S_OK);
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(bytes->QueryInterface(IID_IUnknown, unknown.OutVoid()), S_OK);
  ComPtr<IStream> notAStream;
  EXPECT_EQ(bytes->QueryInterface(IID_IStream, notAStream.OutVoid()), E_NOINTERFACE);
  // The successful QueryInterface added a reference, so both pointers have to go before the
  // wrapper deletes itself and gives back its hold on the stream. The 1 that remains is the test's
  // own.
  unknown.Reset();
  bytes.Reset();
  EXPECT_EQ(stream->references, 1);

  // A wrapper over no stream can be made; it is the forwarded calls that refuse.
  ComPtr<ILockBytes> empty(new StreamLockBytes(nullptr));
  EXPECT_EQ(empty->ReadAt(0, buffer, 1, &read), STG_E_INVALIDPOINTER);
  EXPECT_EQ(empty->Stat(nullptr, 0), STG_E_INVALIDPOINTER);
  EXPECT_EQ(empty->LockRegion(0, 1, 0), STG_E_INVALIDPOINTER);
}

TEST(OpenCompoundStorage, OpensCompoundBytesOnly) {
  // A raw pointer lets the test see that a failed open leaves it null, and makes the final release
  // explicit.
  IStorage* storage = nullptr;
  EXPECT_EQ(OpenCompoundStorage(nullptr, &storage), E_INVALIDARG);
  auto text = MemoryStream::Make("no compound file here");
  EXPECT_EQ(OpenCompoundStorage(text.get(), nullptr), E_INVALIDARG);
  // The compound reader's own error for bytes of another kind comes through unchanged. The
  // reference check after it shows that the failed open kept no hold on the stream.
  EXPECT_EQ(OpenCompoundStorage(text.get(), &storage), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(storage, nullptr);
  EXPECT_EQ(text->references, 1);
  auto compound = MemoryStream::Make(WriteCompoundFile({Text(u"A", "alpha")}));
  ASSERT_EQ(OpenCompoundStorage(compound.get(), &storage), S_OK);
  // The storage was the last to hold the wrapper, so this release frees both and brings the stream
  // back to one reference.
  storage->Release();
  EXPECT_EQ(compound->references, 1);
}

}  // namespace
