/*
 * Checks how an adapter gathers a stream of classed characters into words with trailing
 * separators, break flags, positions and numbers. Some tests feed it hand-made records through
 * ScriptedSource, which allows classes, fields and failures that text can't easily produce; others
 * run real text through the text filter and OpenCharSourceFilter. In both cases a TokenReader
 * pulls the tokens from the resulting filter. The fixture owns the parameters, the fake host and
 * the stream, which the filters receive as plain pointers, so these must outlive any filter built
 * on them.
 */
#include "char_source_adapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_factory.h"
#include "filter_results.h"
#include "test_streams.h"
#include "token_reader.h"

namespace {

// A source that delivers given characters, classed by the fake host, then answers `end`.
class ScriptedSource final : public CharSource {
 public:
  explicit ScriptedSource(std::vector<CharRecord> characters, int end = 1)
      : characters_(std::move(characters)), end_(end) {}

  void Delete(std::uint32_t flags) override { DestroyFilterObject(this, flags); }
  HRESULT Open() override { return S_OK; }
  int NextChar(CharRecord* record) override {
    // Once the characters run out, every further call gives the same end value and leaves the
    // record untouched, until Reset goes back to the first character. A test can pass an error
    // code as the end to imitate a failed read.
    if (next_ >= characters_.size()) return end_;
    *record = characters_[next_++];
    return 0;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

 private:
  std::vector<CharRecord> characters_;
  int end_;
  std::size_t next_ = 0;
};

// Each character at its index as position, in field `field` with attributes `attributes`.
std::vector<CharRecord> Characters(const std::u16string& text, std::uint32_t field = 0,
                                   std::uint32_t attributes = 0) {
  std::vector<CharRecord> records;
  for (char16_t c : text) {
    // The size is read before the record is added, so the first character gets position 0, the
    // second 1, and so on.
    records.push_back(CharRecord{c, FakeCharacterInfo::ClassOf(c), attributes, field,
                                 static_cast<std::uint32_t>(records.size())});
  }
  return records;
}

class CharSourceAdapterTest : public testing::Test {
 protected:
  WordFilterPtr Adapt(std::vector<CharRecord> characters, int end = 1) {
    // The source is handed over in an owning pointer, while the parameters and the host are lent
    // by address.
    return WordFilterPtr(new CharSourceAdapter(
        &params_, CharSourcePtr(new ScriptedSource(std::move(characters), end)), &info_, nullptr));
  }
  std::vector<Token> Words(const std::u16string& text) {
    WordFilterPtr filter = Adapt(Characters(text));
    return reader_.All(*filter);
  }
  // Plain text through the text filter in the adapter, as the word stream builds it.
  std::vector<Token> TextWords(const std::string& text) {
    // Kept in the fixture because the filter gets a bare pointer to it. The filter is local and is
    // gone when this method returns, so the next call can replace the stream.
    stream_ = std::make_unique<TestStream>(text);
    WordFilterPtr filter;
    EXPECT_EQ(
        OpenCharSourceFilter(MakeTextFilter(kTestLatin1, &params_, stream_.get(), &info_, nullptr),
                             &params_, &info_, nullptr, &filter),
        S_OK);
    return reader_.All(*filter);
  }

  WordStreamParams params_{0x1, 0xE, 4, 0};
  FakeCharacterInfo info_;
  std::unique_ptr<TestStream> stream_;
  TokenReader reader_;
};

TEST_F(CharSourceAdapterTest, WordsTrailingCharactersAndPositions) {
  const std::vector<Token> tokens = TextWords("Hello, world!  It's 3,5 or 3, 5");
  ASSERT_EQ(TextsOf(tokens),
            (std::vector<std::u16string>{u"Hello", u"world", u"It's", u"3,5", u"or", u"3", u"5"}));
  // The comma and the blank both belong to the word before them, which is why "world" starts at
  // position 7: five letters and two separators come first.
  EXPECT_EQ(tokens[0].trailing, u", ");
  EXPECT_EQ(tokens[0].position, 0u);
  EXPECT_EQ(tokens[1].trailing, u"!  ");
  EXPECT_EQ(tokens[1].position, 7u);
  EXPECT_EQ(tokens[1].flags, TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK);
  EXPECT_EQ(tokens[2].wordFlags, WORD_KEPT_PUNCTUATION);
  // A comma between two digits stays in the word, so "3,5" is one token with two digits. In "3, 5"
  // a blank follows the comma, which makes it a separator and gives two tokens.
  EXPECT_EQ(tokens[3].wordFlags, WORD_KEPT_PUNCTUATION);
  EXPECT_EQ(tokens[3].digitCount, 2u);
  EXPECT_EQ(tokens[3].charClass, 0x02u);
  EXPECT_EQ(tokens[5].text, u"3");
  EXPECT_EQ(tokens[5].trailing, u", ");
  EXPECT_EQ(tokens[5].wordFlags, 0u);
  for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].wordNumber, i + 1);
  // The last word ends with the text: it comes with the end in the same call.
  EXPECT_EQ(tokens.back().flags, TOKEN_WORD_COMPLETE | TOKEN_END);
  // No extra empty token follows: the end flag and the nonzero result arrive with the seventh
  // word.
  EXPECT_NE(tokens.back().result, 0);
  EXPECT_EQ(tokens.size(), 7u);
}

TEST_F(CharSourceAdapterTest, BreakLevelsFollowTheUnitLevel) {
  struct Case {
    std::uint32_t unitLevel;
    std::uint32_t breaks;  // reported after "end" in "end.\r\n\r\nnext"
  };
  // The low bits select the breaks: 0x2 line, 0x4 sentence, 0x8 paragraph. So 0xE reports all
  // three, and 0x10C, which is 0x100 + 0x8 + 0x4, reports sentence and paragraph. The value 256
  // has none of these bits and reports nothing, yet the trailing text is the same in all cases.
  const Case cases[] = {
      {256, 0},
      {0x2, TOKEN_LINE_BREAK},
      {0x4, TOKEN_SENTENCE_BREAK},
      {0x8, TOKEN_PARAGRAPH_BREAK},
      {0xE, TOKEN_LINE_BREAK | TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK},
      {0x10C, TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK},
  };
  for (const Case& c : cases) {
    // Set before TextWords builds its filter, so the level is in place from the first character
    // on.
    params_.unitLevel = c.unitLevel;
    const std::vector<Token> tokens = TextWords("end.\r\n\r\nnext");
    ASSERT_EQ(tokens.size(), 2u) << c.unitLevel;
    EXPECT_EQ(tokens[0].flags, TOKEN_WORD_COMPLETE | c.breaks) << c.unitLevel;
    EXPECT_EQ(tokens[0].trailing, u".\r\n\r\n") << c.unitLevel;
    EXPECT_EQ(tokens[1].flags, TOKEN_WORD_COMPLETE | TOKEN_END) << c.unitLevel;
  }
}

TEST_F(CharSourceAdapterTest, ALongWordIsCutAt511) {
  const std::vector<Token> tokens = TextWords(std::string(600, 'a') + " b");
  // The 89 letters beyond the limit are dropped and don't form a second word, so the next token is
  // "b".
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].text, std::u16string(511, u'a'));
  EXPECT_EQ(tokens[1].text, u"b");
}

TEST_F(CharSourceAdapterTest, AChangeOfWordClassEndsTheWordWithoutABreak) {
  const std::vector<Token> tokens = Words(u"abc\u4E9C\u4E9D\r\n \u4E00. x");
  // The CR, LF and blank inside the ideographs neither split the word nor add a line break. The
  // blank after the full stop is missing from the trailing text too.
  ASSERT_EQ(TextsOf(tokens), (std::vector<std::u16string>{u"abc", u"\u4E9C\u4E9D\u4E00", u"x"}));
  EXPECT_EQ(tokens[0].flags, TOKEN_WORD_COMPLETE);
  EXPECT_TRUE(tokens[0].trailing.empty());
  // Inside a word of class 0x10, CR, LF and blanks are skipped entirely; a full stop is not.
  EXPECT_EQ(tokens[1].charClass, 0x10u);
  EXPECT_EQ(tokens[1].flags, TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK);
  EXPECT_EQ(tokens[1].trailing, u".");
}

TEST_F(CharSourceAdapterTest, SeparatorsOtherThanTrailingOnesGiveOneBlank) {
  // "#" is a separator without the trailing bits.
  std::vector<CharRecord> characters = Characters(u"a");
  for (int i = 0; i < 3; ++i) characters.push_back(CharRecord{u'#', CHARCLASS_SEPARATOR, 0, 0, 0});
  for (int i = 0; i < 60; ++i) characters.push_back(CharRecord{u'-', 0x140, 0, 0, 0});
  WordFilterPtr filter = Adapt(characters);
  const Token token = reader_.Next(*filter);
  // Three "#" in a row shrink to a single blank. The 60 hyphens are kept one by one until the
  // trailing text holds 50 characters, 1 + 49, and the rest are dropped.
  EXPECT_EQ(token.trailing, u" " + std::u16string(49, u'-'));
}

TEST_F(CharSourceAdapterTest, FieldsAndAttributesComeFromTheFirstCharacter) {
  std::vector<CharRecord> characters = Characters(u"ab ", 46, 0x4);
  for (CharRecord& record : Characters(u"cd", 5, 0x400)) characters.push_back(record);
  // The second letter gets another field than the first. The word must not split there, and must
  // still report field 46.
  characters[1].fieldId = 7;
  WordFilterPtr filter = Adapt(characters);
  const std::vector<Token> tokens = reader_.All(*filter);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].fieldId, 46u);
  EXPECT_EQ(tokens[0].attributes, 0x4u);
  EXPECT_EQ(tokens[1].fieldId, 5u);
  EXPECT_EQ(tokens[1].attributes, 0x400u);
}

TEST_F(CharSourceAdapterTest, EmptyDocumentsAndTrailingPunctuation) {
  const std::vector<Token> empty = TextWords("");
  // An empty text still gives one token, without the word flag, so a caller learns of the end in
  // the usual way.
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].flags, TOKEN_END);
  EXPECT_TRUE(empty[0].text.empty());
  EXPECT_NE(empty[0].result, 0);
  // Punctuation at the very end is a separator of the word before it.
  const std::vector<Token> ending = TextWords("stop.");
  ASSERT_EQ(ending.size(), 1u);
  EXPECT_EQ(ending[0].text, u"stop");
  EXPECT_EQ(ending[0].flags, TOKEN_WORD_COMPLETE | TOKEN_END | TOKEN_SENTENCE_BREAK);
  EXPECT_EQ(ending[0].trailing, u".");
}

TEST_F(CharSourceAdapterTest, ASourceFailureIsTheFillResult) {
  // The error takes the place of the normal end value. The word in progress must still come out
  // complete, with the error as the result of that same call.
  WordFilterPtr filter = Adapt(Characters(u"one two"), FILTER_E_SHORT_READ);
  const std::vector<Token> tokens = reader_.All(*filter);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[1].text, u"two");
  EXPECT_EQ(tokens[1].flags, TOKEN_WORD_COMPLETE | TOKEN_END);
  EXPECT_EQ(tokens[1].result, FILTER_E_SHORT_READ);
}

TEST_F(CharSourceAdapterTest, ResetStartsTheWordsAgain) {
  WordFilterPtr filter = Adapt(Characters(u"one two"));
  reader_.Next(*filter);
  EXPECT_EQ(filter->Reset(), S_OK);
  const Token again = reader_.Next(*filter);
  EXPECT_EQ(again.text, u"one");
  // Reset must restart the word count along with the source; otherwise "one" would come back as
  // number 2.
  EXPECT_EQ(again.wordNumber, 1u);
}

TEST_F(CharSourceAdapterTest, TheWordStreamsWayOfOpeningASource) {
  // A null source is answered before the output pointer is used, as that is null here too. The
  // code is the one for memory, so a failed allocation of the source can be passed straight in.
  EXPECT_EQ(OpenCharSourceFilter(nullptr, &params_, &info_, nullptr, nullptr), E_OUTOFMEMORY);
  WordFilterPtr filter;
  // A text filter without a stream cannot open.
  EXPECT_EQ(OpenCharSourceFilter(MakeTextFilter(kTestLatin1, &params_, nullptr, &info_, nullptr),
                                 &params_, &info_, nullptr, &filter),
            E_UNEXPECTED);
  EXPECT_EQ(filter, nullptr);
  // A count of one after both failures shows that an open that fails must not leave a reference to
  // the host behind.
  EXPECT_EQ(info_.references, 1u);
}

}  // namespace
