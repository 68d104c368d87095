// The data item over the real plain word stream and detection, with the linguistic word stream
// not registered: OpenWordStream falls back to the plain stream, and the words come through
// the item stream.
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

namespace {

constexpr const char* kWordStreamModule = "textpump.dll";

class RealWordStreamTest : public ::testing::Test {
 protected:
  // Runs once, before the first test's SetUp, which needs the data item's module registered to
  // create the item.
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

  // Reads what the stream leaves in the fixture's record, so the stream must have been opened on
  // that same record. The limit of 100 calls keeps a stream that never reports its end from
  // hanging the test; the words gathered so far are then returned.
  std::vector<std::u16string> Words(IWordStream& words) {
    std::vector<std::u16string> got;
    for (int calls = 0; calls < 100; ++calls) {
      const HRESULT hr = words.Next();
      if (FAILED(hr)) {
        ADD_FAILURE() << "Next failed: " << std::hex << hr;
        break;
      }
      // Looked at before the end check, so a word that arrives together with WORDSTREAM_S_END is
      // kept. Records of length 0 add nothing.
      if (record->length > 0) got.emplace_back(record->text, record->length);
      if (hr == WORDSTREAM_S_END) break;
    }
    return got;
  }

  FakeSource source;
  PlainCharacterInfo characters;
  // Declared after the source and character information, so it is destroyed before them.
  ComPtr<IDataItem> item;
  WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  std::unique_ptr<TokenBuffer> record = std::make_unique<TokenBuffer>();
};

TEST_F(RealWordStreamTest, DetectedTextReadsAsWords) {
  auto content = MemoryStream::Make("Hello brave new world");
  source.stream = content.get();
  source.format = FMT_REDETECT;
  const std::vector<std::u16string> expected{u"Hello", u"brave", u"new", u"world"};
  {
    ComPtr<IWordStream> words;
    ASSERT_EQ(item->OpenWordStream(&params, record.get(), nullptr, nullptr, words.Out()), S_OK);
    ASSERT_TRUE(words) << "the plain stream, without a linguistic one";
    FormatType format = 0;
    ASSERT_EQ(item->GetFormatType(&format), S_OK);
    EXPECT_EQ(format, FMT_TEXT);
    EXPECT_EQ(Words(*words), expected);
  }
  {
    // The same item is opened a second time, and the full word list is expected again although the
    // first stream has already read the content to its end.
    ComPtr<IWordStream> words;
    ASSERT_EQ(item->OpenPlainWordStream(&params, record.get(), nullptr, nullptr, words.Out()),
              S_OK);
    ASSERT_TRUE(words);
    EXPECT_EQ(Words(*words), expected);
  }
  // Both word streams were released at the end of their blocks, so this drops the test's last hold
  // on the item. Counts back at 1 show that every reference taken along the way was given back.
  item.Reset();
  EXPECT_EQ(content->references, 1);
  EXPECT_EQ(source.references, 1);
  EXPECT_EQ(characters.references, 1);
}

}  // namespace
