// Compound documents read through the data item with the real plain word stream: the words of
// every stream in order, the end flags only at the document's end, and damaged files that end
// with a status.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/class_ids.h"
#include "api/data_item.h"
#include "api/word_stream.h"
#include "fake_host.h"
#include "plain_character_info.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "test_registry.h"
#include "testing/compound_writer.h"

namespace {

constexpr const char* kWordStreamModule = "textpump.dll";
constexpr std::uint32_t kEndFlags = TOKEN_END | TOKEN_DOCUMENT_END;
// Far more calls than any fixture has words: a stream still going after these hangs.
constexpr int kCallLimit = 20000;

CompoundElement Text(std::u16string name, const std::string& text) {
  return CompoundElement::Stream(std::move(name), BytesOf(text));
}

class CompoundWordsTest : public ::testing::Test {
 protected:
  // Registration is done once for the suite and has to come before SetUp, whose CoCreateInstance
  // looks the data item up in that registry.
  static void SetUpTestSuite() {
    RegisterModule(kDetectModule);
    RegisterModule(kDataItemModule);
    RegisterModule(kWordStreamModule);
  }
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_DataItem, nullptr, CLSCTX_INPROC_SERVER, IID_IDataItem,
                               item.OutVoid()),
              S_OK);
    ASSERT_EQ(item->SetSource(&source, &characters, nullptr), S_OK);
  }

  // Replacing `content` destroys the stream of the previous call, so the word stream opened on it
  // must be gone by then. ReadToTheEnd sees to this by keeping its word stream in a local.
  ComPtr<IWordStream> Open(std::vector<std::uint8_t> bytes) {
    content = MemoryStream::Make(std::move(bytes));
    source.stream = content.get();
    // The format is left to detection, so damaged bytes may be taken for something other than a
    // compound file.
    source.format = FMT_REDETECT;
    ComPtr<IWordStream> words;
    EXPECT_EQ(item->OpenWordStream(&params, record.get(), nullptr, nullptr, words.Out()), S_OK);
    return words;
  }

  bool IsCompound() {
    FormatType format = 0;
    return SUCCEEDED(item->GetFormatType(&format)) && (format & FMT_FLAG_COMPOUND) != 0;
  }

  // The words up to the end, checking that only the end carries the end flags.
  std::vector<std::u16string> Words(IWordStream& words) {
    std::vector<std::u16string> got;
    for (int calls = 0; calls < kCallLimit; ++calls) {
      const HRESULT answer = words.Next();
      if (answer != S_OK) {
        // The closing status is kept for the test to judge, since damaged files may end with
        // something other than the regular end.
        last = answer;
        EXPECT_EQ(record->length, 0);
        EXPECT_EQ(record->flags & kEndFlags, kEndFlags);
        return got;
      }
      EXPECT_EQ(record->flags & kEndFlags, 0u) << "after " << got.size() << " words";
      // The text is copied out because the next call writes into the same record. Records without
      // text are checked for their flags but add no word.
      if (record->length > 0) got.emplace_back(record->text, record->length);
    }
    ADD_FAILURE() << "the stream did not end";
    return got;
  }

  void ReadToTheEnd(std::vector<std::uint8_t> bytes);

  FakeSource source;
  PlainCharacterInfo characters;
  ComPtr<IDataItem> item;
  WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  std::unique_ptr<TokenBuffer> record = std::make_unique<TokenBuffer>();
  std::unique_ptr<MemoryStream> content;
  HRESULT last = S_OK;
};

// Puts a plain stream, a storage with an empty storage in it, a nested compound file and a closing
// stream side by side. The walk has to come back up from both kinds of nesting to reach "final
// words".
std::vector<std::uint8_t> SampleDocument() {
  const std::vector<std::uint8_t> nested =
      WriteCompoundFile({Text(u"P", "nested words"), Text(u"Q", "inside")});
  return WriteCompoundFile({
      Text(u"A", "first stream"),
      CompoundElement::Storage(u"B",
                               {Text(u"C", "stored deeper"), CompoundElement::Storage(u"D", {})}),
      CompoundElement::Stream(u"E", nested),
      Text(u"F", "final words"),
  });
}

TEST_F(CompoundWordsTest, EveryStreamsWordsWithTheEndOnlyAtTheEnd) {
  ComPtr<IWordStream> words = Open(SampleDocument());
  ASSERT_TRUE(words);
  EXPECT_EQ(Words(*words),
            (std::vector<std::u16string>{u"first", u"stream", u"stored", u"deeper", u"nested",
                                         u"words", u"inside", u"final", u"words"}));
  EXPECT_EQ(last, WORDSTREAM_S_END);
  // Calling again past the end must be harmless: it gives the same status and sets the end flags
  // anew.
  EXPECT_EQ(words->Next(), WORDSTREAM_S_END) << "the end is answered again";
  EXPECT_EQ(record->flags & kEndFlags, kEndFlags);
}

// Bytes that are no longer a compound file are read as text, by the plain word stream.
void CompoundWordsTest::ReadToTheEnd(std::vector<std::uint8_t> bytes) {
  ComPtr<IWordStream> words = Open(std::move(bytes));
  if (!words) return;
  // Only a compound document is held to the flag and length checks in Words. For other bytes it's
  // enough that some call answers other than S_OK within the limit.
  if (IsCompound()) {
    Words(*words);
    return;
  }
  for (int calls = 0; calls < kCallLimit; ++calls) {
    if (words->Next() != S_OK) return;
  }
  ADD_FAILURE() << "the stream did not end";
}

TEST_F(CompoundWordsTest, CutAndMutatedFilesEndWithAStatus) {
  const std::vector<std::uint8_t> file = SampleDocument();
  // Cuts the file at 0, 37, 74 bytes and so on, so the empty file is tried as well as cuts within
  // its structures.
  for (std::size_t length = 0; length < file.size(); length += 37)
    ReadToTheEnd(std::vector<std::uint8_t>(file.begin(), file.begin() + length));
  // The seed is fixed, so every run makes the same mutations and a failing round can be repeated.
  std::uint32_t seed = 2024;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> mutated = file;
    // Each round changes up to three bytes of a fresh copy, so damage doesn't build up. The
    // position comes from the upper 24 bits of the seed and the value from its top 8; unsigned
    // arithmetic wraps, which the generator relies on.
    for (int i = 0; i < 3; ++i) {
      seed = seed * 1664525u + 1013904223u;
      mutated[(seed >> 8) % mutated.size()] = static_cast<std::uint8_t>(seed >> 24);
    }
    ReadToTheEnd(mutated);
  }
}

}  // namespace
