// Opening a document's word streams: what the data item asks of the host, what it detects, and
// which word stream it starts with what. The word streams are stand-ins that report their start
// into the token buffer (fake_word_stream.h); detection is the real typesniff.
#include <memory>
#include <string>

#include "api/word_stream.h"
#include "data_item_fixture.h"
#include "fake_word_stream.h"

namespace {

const std::string kHtml = "<html><head><title>T</title></head><body>Some words</body></html>";

// A sink that takes every notice and does nothing. Its reference calls answer a fixed 1 and never
// delete, because it is a member of the fixture and not a heap object.
class SilentSink final : public IStatusSink {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Notify(DWORD, std::uintptr_t, std::uintptr_t) override { return S_OK; }
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return S_OK; }
};

class WordStreamTest : public DataItemTest {
 protected:
  // Replaces the previous stream and destroys it, so tests that call this in a loop let the old
  // word stream go first.
  void Content(const std::string& text, FormatType format) {
    content = MemoryStream::Make(text);
    source.stream = content.get();
    source.format = format;
  }
  HRESULT Open(ComPtr<IWordStream>& out) {
    return item->OpenWordStream(&params, record.get(), &sink, nullptr, out.Out());
  }
  HRESULT OpenPlain(ComPtr<IWordStream>& out) {
    return item->OpenPlainWordStream(&params, record.get(), &sink, nullptr, out.Out());
  }
  std::u16string Kind() const { return std::u16string(record->text, record->length); }
  FormatType ItemFormat() {
    FormatType format = 0;
    EXPECT_EQ(item->GetFormatType(&format), S_OK);
    return format;
  }
  // The base resets the item first; after that the fixture's own reference should be the only one
  // on the content. A test that never called Content has nothing to count.
  void TearDown() override {
    DataItemTest::TearDown();
    if (content) {
      EXPECT_EQ(content->references, 1) << "the host's stream was let go once";
    }
  }

  WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  std::unique_ptr<TokenBuffer> record = std::make_unique<TokenBuffer>();
  SilentSink sink;
  std::unique_ptr<MemoryStream> content;
};

TEST_F(WordStreamTest, NeedASourceAndTheirArguments) {
  ComPtr<IWordStream> words;
  // Without a source both calls fail before any content is asked for. The argument checks follow
  // once a source is given, so that the missing source can't be what they report.
  EXPECT_EQ(Open(words), DATAITEM_E_NO_SOURCE);
  EXPECT_EQ(OpenPlain(words), DATAITEM_E_NO_SOURCE);
  GiveSource();
  IWordStream* raw = nullptr;
  EXPECT_EQ(item->OpenWordStream(nullptr, record.get(), nullptr, nullptr, &raw), E_INVALIDARG);
  EXPECT_EQ(item->OpenWordStream(&params, nullptr, nullptr, nullptr, &raw), E_INVALIDARG);
  EXPECT_EQ(item->OpenWordStream(&params, record.get(), nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(item->OpenPlainWordStream(nullptr, record.get(), nullptr, nullptr, &raw), E_INVALIDARG);
  EXPECT_EQ(item->OpenPlainWordStream(&params, record.get(), nullptr, nullptr, nullptr),
            E_INVALIDARG);
}

// The two ways of opening differ here: OpenWordStream hides the host's failure behind S_OK and a
// null stream, while OpenPlainWordStream passes the host's status on.
TEST_F(WordStreamTest, ContentThatCannotBeHadOpensNoStream) {
  GiveSource();
  struct Case {
    const char* name;
    HRESULT answer;
    bool stream;
    HRESULT full;   // OpenWordStream's answer
    HRESULT plain;  // OpenPlainWordStream's answer
  };
  const Case cases[] = {
      {"nothing handed out", S_OK, false, S_OK, S_OK},
      {"no content", SOURCE_S_NO_CONTENT, false, S_OK, SOURCE_S_NO_CONTENT},
      {"no content, stream all the same", SOURCE_S_NO_CONTENT, true, S_OK, SOURCE_S_NO_CONTENT},
      {"host failure", STG_E_FILENOTFOUND, true, S_OK, STG_E_FILENOTFOUND},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Content("text", FMT_TEXT);
    // Only the source's pointer is cleared. `content` stays alive, so its reference count can
    // still be checked at the end of the row.
    if (!row.stream) source.stream = nullptr;
    source.answer = row.answer;
    ComPtr<IWordStream> words;
    // A null engine where the content cannot be had leaves the stream null either way.
    if (row.answer == SOURCE_S_NO_CONTENT) {
      EXPECT_EQ(OpenPlain(words), row.plain);
      EXPECT_FALSE(words);
      continue;
    }
    EXPECT_EQ(Open(words), row.full);
    EXPECT_FALSE(words);
    EXPECT_EQ(OpenPlain(words), row.plain);
    EXPECT_FALSE(words);
    // The failure row hands out a stream together with its error, so this also shows that such a
    // stream is given back.
    EXPECT_EQ(content->references, 1);
  }
}

TEST_F(WordStreamTest, DetectedFormatReachesTheItemAndTheLinguisticStream) {
  GiveSource();
  Content(kHtml, FMT_REDETECT);
  ComPtr<IWordStream> words;
  ASSERT_EQ(Open(words), S_OK);
  ASSERT_TRUE(words);
  // The host is asked with format 0, as nothing has set the item's format yet.
  EXPECT_EQ(source.formatAsked, 0u);
  EXPECT_EQ(Kind(), u"linguistic");
  EXPECT_EQ(record->position, FMT_HTML);
  EXPECT_EQ(ItemFormat(), FMT_HTML);
  // Detection has read from the content by now. Seeing the first '<' shows that the word stream
  // nevertheless gets it from the beginning.
  EXPECT_EQ(record->digitCount, static_cast<std::uint32_t>('<')) << "handed over at 0";
  EXPECT_EQ(record->wordNumber, kDefaultCharacterSet);
  // Compared whole and not bit by bit, so an extra flag would fail as well as a missing one.
  EXPECT_EQ(record->topicWeight, kGivenDataItem | kGivenDetect | kGivenSource | kGivenStatusSink);
  EXPECT_EQ(record->charClass, kEngineMissing);
  EXPECT_EQ(words->Next(), WORDSTREAM_S_END);
}

TEST_F(WordStreamTest, PlainStreamDetectsWithoutTouchingTheItem) {
  GiveSource();
  // A character set other than the default shows below that the item's setting reaches the plain
  // stream.
  ASSERT_EQ(item->SetCharacterSet(29), S_OK);
  Content(kHtml, FMT_REDETECT);
  ComPtr<IWordStream> words;
  ASSERT_EQ(OpenPlain(words), S_OK);
  ASSERT_TRUE(words);
  EXPECT_EQ(Kind(), u"plain");
  EXPECT_EQ(record->position, FMT_HTML);
  EXPECT_EQ(record->wordNumber, 29u);
  EXPECT_EQ(record->digitCount, static_cast<std::uint32_t>('<'));
  // The detected HTML format went to the word stream only; the item's own format is still 0.
  // OpenWordStream, by contrast, stores what it detects.
  EXPECT_EQ(ItemFormat(), 0u);
}

// Content of length 0 is not an error: a word stream starts, with the empty format and no first
// byte to report. Both ways of opening agree on this.
TEST_F(WordStreamTest, EmptyContentIsDetectedAsEmpty) {
  GiveSource();
  Content("", FMT_REDETECT);
  ComPtr<IWordStream> words;
  ASSERT_EQ(Open(words), S_OK);
  EXPECT_EQ(ItemFormat(), FMT_EMPTY);
  EXPECT_EQ(record->position, FMT_EMPTY);
  EXPECT_EQ(record->digitCount, kNoByte);
  words.Reset();
  ASSERT_EQ(OpenPlain(words), S_OK);
  EXPECT_EQ(record->position, FMT_EMPTY);
}

// Tries the fallback for both causes: a linguistic stream that refuses to start, and one whose
// class isn't registered at all.
TEST_F(WordStreamTest, FallsBackToThePlainStream) {
  GiveSource();
  struct Case {
    const char* name;
    std::uint32_t filterFlags;
    const char16_t* kind;  // null: no stream
  };
  const Case cases[] = {
      {"both start", 0, u"linguistic"},
      {"linguistic refuses", kFailLinguisticInit, u"plain"},
      {"both refuse", kFailLinguisticInit | kFailPlainInit, nullptr},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Content("some text", FMT_TEXT);
    params.filterFlags = row.filterFlags;
    ComPtr<IWordStream> words;
    EXPECT_EQ(Open(words), S_OK);
    // The status is S_OK in all three rows, so only the pointer tells whether a stream was opened.
    EXPECT_EQ(static_cast<bool>(words), row.kind != nullptr);
    if (row.kind != nullptr) {
      EXPECT_EQ(Kind(), row.kind);
    }
    words.Reset();
    EXPECT_EQ(content->references, 1) << "the buffered stream went with the word stream";
  }

  // With its module gone the linguistic stream can't even be created, which is a different failure
  // from a refused start. The filter flags go back to 0 so that only this cause is at work.
  UnregisterModule(kLinguisticStandIn);
  params.filterFlags = 0;
  Content("some text", FMT_TEXT);
  ComPtr<IWordStream> words;
  EXPECT_EQ(Open(words), S_OK);
  ASSERT_TRUE(words);
  EXPECT_EQ(Kind(), u"plain");
  // Modules are registered once for the whole suite, so the tests that run after this one need it
  // back.
  RegisterModule(kLinguisticStandIn);
}

TEST_F(WordStreamTest, PlainStreamAnswersWithItsStart) {
  GiveSource();
  Content("secret", FMT_FLAGS_PROTECTED | FMT_TEXT);
  ComPtr<IWordStream> words;
  EXPECT_EQ(OpenPlain(words), WORDSTREAM_S_ENCRYPTED);
  EXPECT_TRUE(words);
  words.Reset();
  params.filterFlags = kFailPlainInit;
  EXPECT_EQ(OpenPlain(words), kPlainInitFailure);
  EXPECT_FALSE(words);
}

TEST_F(WordStreamTest, CompoundDocumentKeepsOnlyTheCompoundFlag) {
  GiveSource();
  // The host claims both the compound flag and a format. OpenWordStream believes the flag, stores
  // it alone in the item and then fails to open a storage on these bytes, which leaves the stream
  // null under S_OK.
  Content("not really a compound file", FMT_FLAG_COMPOUND | FMT_WINWORD_97);
  ComPtr<IWordStream> words;
  EXPECT_EQ(Open(words), S_OK);
  EXPECT_FALSE(words) << "the content is no compound file";
  EXPECT_EQ(ItemFormat(), FMT_FLAG_COMPOUND);
  EXPECT_EQ(content->references, 1);

  // Read as a plain stream, its bytes reach the plain word stream under the host's format.
  ASSERT_EQ(item->SetFormatType(0), S_OK);
  ASSERT_EQ(OpenPlain(words), S_OK);
  ASSERT_TRUE(words);
  EXPECT_EQ(record->position, FMT_FLAG_COMPOUND | FMT_WINWORD_97);
  EXPECT_EQ(ItemFormat(), 0u);
}

// The counted object is no working storage, so nothing can be opened on it. The text beside it
// would open by itself, so the null stream shows that the storage was preferred. Both objects have
// to come back to one reference.
TEST_F(WordStreamTest, HostStorageIsLetGoOnce) {
  GiveSource();
  CountedObject storage;
  source.storage = &storage;
  Content("stream beside the storage", FMT_TEXT);
  ComPtr<IWordStream> words;
  EXPECT_EQ(Open(words), S_OK);
  EXPECT_FALSE(words);
  EXPECT_EQ(storage.references, 1);
  EXPECT_EQ(content->references, 1);
}

TEST_F(WordStreamTest, BufferedStreamLivesAsLongAsItsWordStream) {
  GiveSource();
  Content("some text", FMT_TEXT);
  ComPtr<IWordStream> words;
  ASSERT_EQ(Open(words), S_OK);
  ASSERT_TRUE(words);
  // One reference is the fixture's and the other belongs to the buffered stream. A third would
  // mean that the item or the word stream held the host's stream directly.
  EXPECT_EQ(content->references, 2) << "held by the buffered stream alone";
  EXPECT_EQ(source.references, 2) << "the item's own; the stand-in keeps none";
  // The item is dropped while its word stream is still in use. Next must go on working, and the
  // content is let go only when the word stream itself is released.
  item.Reset();
  EXPECT_EQ(words->Next(), WORDSTREAM_S_END);
  words.Reset();
  EXPECT_EQ(content->references, 1);
}

}  // namespace
