#include <gtest/gtest.h>

#include "legacy_filters.h"
#include "legacy_fixture.h"

namespace {

// A chunked document with its text in the given records, listed as two single records and
// two counted lists of the rest.
class ChunksBuilder {
 public:
  ChunksBuilder& Version(std::uint16_t version) {
    version_ = version;
    return *this;
  }
  ChunksBuilder& TextFlag(std::uint32_t flag) {
    textFlag_ = flag;
    return *this;
  }
  Bytes Build(const std::vector<std::string>& texts) const {
    DocumentBuilder document;
    document.PutU32(16, textFlag_).PutU32(140, 256).PutU16(148, 2).PadTo(256);
    // The chunk table: chunk 0 at 264, and one more chunk after it.
    document.U32(264).U32(0);
    document.Text(std::string("WORD", 4)).U8(0).U16(version_).Fill(194);
    document.U16(1).Fill(66);                           // one entry of the first table
    document.U16(1).U16(2).Fill(std::size_t{2} * 164);  // max(1, 2) entries of the second
    document.U16(1).U16(0).Fill(248);                   // one entry of the third
    std::size_t next = 0;
    auto record = [&](const std::string& text) {
      document.Fill(6).U16(1).Fill(2).Fill(2).U16(1).Fill(4);
      document.U32(static_cast<std::uint32_t>(text.size())).Fill(6).Text(text);
    };
    for (int single = 0; single < 2; ++single) record(next < texts.size() ? texts[next++] : "");
    const std::size_t rest = texts.size() - next;
    const std::size_t firstList = rest / 2;
    document.U16(static_cast<std::uint16_t>(firstList));
    for (std::size_t i = 0; i < firstList; ++i) record(texts[next++]);
    document.U16(static_cast<std::uint16_t>(texts.size() - next));
    while (next < texts.size()) record(texts[next++]);
    return document.Get();
  }

 private:
  std::uint16_t version_ = 257;
  std::uint32_t textFlag_ = 1;
};

std::vector<Token> Read(const Bytes& bytes) {
  return ReadCallbackTokens(bytes, FMT_WORD_CHUNKS, kWordChunksFilter);
}

const std::vector<std::string> kRecords = {
    "First record. ", "", "Second, with split", "ting words ", "3,5 and a.b ", "\xE9t\xE9."};

TEST(WordChunksFilter, ReadsEveryRecordOfEveryListInOrder) {
  // A word goes on across the end of a record.
  EXPECT_EQ(Texts(Read(ChunksBuilder().Build(kRecords))),
            (std::vector<std::string>{"First", "record", "Second", "with", "splitting", "words",
                                      "3,5", "and", "a.b", "été"}));
}

TEST(WordChunksFilter, EachWordComesInACallOfItsOwn) {
  const std::vector<Token> tokens = Read(ChunksBuilder().Build({"one ", "two"}));
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(Utf8(tokens[0].text), "one");
  EXPECT_EQ(tokens[0].result, 0);
  EXPECT_EQ(Utf8(tokens[1].text), "two");
  EXPECT_NE(tokens[1].flags & TOKEN_END, 0u);
}

TEST(WordChunksFilter, AnotherVersionOrTextFlagGivesNoWords) {
  EXPECT_TRUE(Texts(Read(ChunksBuilder().Version(256).Build(kRecords))).empty());
  EXPECT_TRUE(Texts(Read(ChunksBuilder().TextFlag(0).Build(kRecords))).empty());
  EXPECT_TRUE(Texts(Read(Bytes{})).empty());
}

TEST(WordChunksFilter, SurvivesDamage) {
  ExpectSurvivesDamage(ChunksBuilder().Build({"a.b", "cd", "e", "f 1,2"}), FMT_WORD_CHUNKS,
                       kWordChunksFilter);
}

}  // namespace
