// The plain word stream over the text filters: starting, the filter choice by format, the
// record's clearing, break levels, sub-word spans and the failures.
#include "word_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_host.h"
#include "framework/class_factory.h"

namespace {

// A copy of what one call of Next left behind, needed because the next call overwrites the record.
// The result is kept too, since the last word can arrive together with the end.
struct Word {
  std::u16string text;
  std::uint32_t flags;
  HRESULT result;
};

class WordStreamTest : public ::testing::Test {
 protected:
  WordStreamTest() {
    QueryCreatedObject(NewComObject<WordStream>(nullptr), IID_IWordStream, stream_.OutVoid());
  }

  // The block points at the fixture's own members, so a test changes a setting by writing to
  // params_ before Start. The values are positional and must keep the field order of
  // WordStreamInit.
  WordStreamInit Block(FormatType format, IStream* content) {
    return {format,   kDefaultCharacterSet,
            &params_, token_.get(),
            &source_, content,
            nullptr,  &info_,
            nullptr,  &detect_,
            nullptr};
  }
  // Hands back the result of Init unchecked, so that tests can expect refusals as well. Calling it
  // again restarts the same stream on new content; the block itself lives only for the length of
  // the call.
  HRESULT Start(FormatType format, const std::string& bytes) {
    content_ = StreamOf(bytes);
    WordStreamInit init = Block(format, content_.Get());
    return stream_->Init(&init);
  }
  // Every record up to the end, the last one included.
  std::vector<Word> ReadAll() {
    std::vector<Word> words;
    // The bound makes a stream that never ends fail its test instead of hanging it. The record is
    // stored before the result is checked; otherwise a word that comes with the end would be lost.
    for (int guard = 0; guard < 1000; ++guard) {
      const HRESULT result = stream_->Next();
      words.push_back({std::u16string(token_->text, token_->length), token_->flags, result});
      if (result != S_OK) break;
    }
    return words;
  }
  // Leaves out empty records, because the end may come without a word.
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> texts;
    for (const Word& word : ReadAll()) {
      if (!word.text.empty()) texts.push_back(word.text);
    }
    return texts;
  }

  FakeCharacterInfo info_;
  FakeDocumentSource source_;
  FakeDetect detect_;
  WordStreamParams params_{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  std::unique_ptr<TokenBuffer> token_ = std::make_unique<TokenBuffer>();
  ComPtr<IStream> content_;
  // Declared last and so destroyed first: the stream lets go of the fakes, the record and the
  // content while they still exist.
  ComPtr<IWordStream> stream_;
};

TEST_F(WordStreamTest, ReadsPlainTextWordByWordAndEndsWithTheLastWord) {
  ASSERT_EQ(Start(FMT_TEXT, "Hello big world"), S_OK);
  const std::vector<Word> words = ReadAll();
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, u"Hello");
  EXPECT_EQ(words[0].result, S_OK);
  EXPECT_EQ(words[1].text, u"big");
  // The word that ends at the end of the content comes with the end.
  EXPECT_EQ(words[2].text, u"world");
  EXPECT_EQ(words[2].flags, TOKEN_WORD_COMPLETE | TOKEN_END);
  EXPECT_EQ(words[2].result, WORDSTREAM_S_END);
  // After the end, an empty record with the end again.
  EXPECT_EQ(stream_->Next(), WORDSTREAM_S_END);
  EXPECT_EQ(token_->length, 0);
  EXPECT_EQ(token_->flags, TOKEN_END);
}

// The values are planted before Init and checked before any call of Next, so only Init can have
// cleared them.
TEST_F(WordStreamTest, ClearsTheCallersRecordAtInit) {
  token_->length = 7;
  token_->position = 99;
  token_->topicWeight = 5;
  ASSERT_EQ(Start(FMT_TEXT, "x"), S_OK);
  EXPECT_EQ(token_->length, 0);
  EXPECT_EQ(token_->position, 0u);
  EXPECT_EQ(token_->topicWeight, 0u);
}

TEST_F(WordStreamTest, ReportsOnlyTheBreakLevelsTheUnitLevelAsksFor) {
  struct Case {
    std::uint32_t unitLevel;
    std::uint32_t flagsOfSecondWord;
  };
  const Case cases[] = {
      {kUnitLevelNoBreaks, TOKEN_WORD_COMPLETE},
      {TOKEN_LINE_BREAK, TOKEN_WORD_COMPLETE | TOKEN_LINE_BREAK},
      {TOKEN_SENTENCE_BREAK, TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK},
      {TOKEN_PARAGRAPH_BREAK, TOKEN_WORD_COMPLETE | TOKEN_PARAGRAPH_BREAK},
      {0xE, TOKEN_WORD_COMPLETE | TOKEN_LINE_BREAK | TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK},
      // Bits outside 0x1CE do not reach the filter.
      {0x1 | TOKEN_SENTENCE_BREAK, TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitLevel);
    params_.unitLevel = c.unitLevel;
    // "two." is followed by a blank line, so a line, a sentence and a paragraph all end after the
    // second word. What its flags show then depends on the unit level alone. Each pass also
    // restarts the same stream.
    ASSERT_EQ(Start(FMT_TEXT, "One two.\r\n\r\nThree"), S_OK);
    const std::vector<Word> words = ReadAll();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].text, u"two");
    EXPECT_EQ(words[1].flags, c.flagsOfSecondWord);
  }
}

TEST_F(WordStreamTest, ReadsUtf16ThroughTheUnicodeFilter) {
  ASSERT_EQ(Start(FMT_UNICODE_TEXT, BigEndianUtf16(u"caf\u00E9 \u4E2D\u6587")), S_OK);
  const std::vector<Word> words = ReadAll();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, u"caf\u00E9");
  EXPECT_EQ(words[1].text, u"\u4E2D\u6587");
  // The record still holds the last word read, so this is the class of the two ideographs, which
  // come as one word.
  EXPECT_EQ(token_->charClass, CHARCLASS_NGRAM);
}

TEST_F(WordStreamTest, ReadsFormatsWithoutAFilterOfTheirOwnAsPlainText) {
  // Unknown and flagged unsupported; a format number above 63; a number below 64 that has no
  // filter; a compound document's raw bytes (number 0 with the compound flag). The markup is
  // read as characters, as only the plain-text filter reads it.
  const std::string markup = "{\\b1 bold}<i>tag</i>";
  ASSERT_EQ(Start(FMT_TEXT, markup), S_OK);
  const std::vector<std::u16string> asText = Texts();
  ASSERT_FALSE(asText.empty());
  // Pins down the reference reading before anything is compared with it: the brace and backslash
  // are dropped and the control word is read as text.
  ASSERT_EQ(asText.front(), u"b1");
  for (FormatType format :
       {FormatType{0x400000FB}, FormatType{64}, FMT_WINHELP, FMT_FLAG_COMPOUND}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Start(format, markup), S_OK);
    EXPECT_EQ(Texts(), asText);
  }
  // The counter-check: a format with a filter of its own reads the same markup differently, so the
  // equal lists above do mean the plain-text filter.
  ASSERT_EQ(Start(FMT_HTML, markup), S_OK);
  EXPECT_NE(Texts(), asText);
}

TEST_F(WordStreamTest, GivesSubWordSpansToWordsWithKeptPunctuation) {
  ASSERT_EQ(Start(FMT_TEXT, "a@b.c x.y.z"), S_OK);
  ASSERT_EQ(stream_->Next(), S_OK);
  ASSERT_EQ(std::u16string(token_->text, token_->length), u"a@b.c");
  EXPECT_EQ(token_->wordFlags & WORD_KEPT_PUNCTUATION, WORD_KEPT_PUNCTUATION);
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 3}, {0, 5}, {2, 1},
                                                     {1, 2}, {2, 3}, {1, 4}, {4, 1}};
  ASSERT_EQ(token_->spanCount, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(token_->spans[i].start, expected[i].first) << i;
    EXPECT_EQ(token_->spans[i].length, expected[i].second) << i;
  }
  EXPECT_EQ(token_->spans[expected.size()].start, 0);
  EXPECT_EQ(token_->spans[expected.size()].length, 0);

  // The next word's spans replace these.
  stream_->Next();
  ASSERT_EQ(std::u16string(token_->text, token_->length), u"x.y.z");
  // Three parts give 3 + 2 + 1 spans, fewer than the eight before, so a count left over from the
  // first word would show.
  EXPECT_EQ(token_->spanCount, 6);
}

TEST_F(WordStreamTest, GivesNoSpansToNgramText) {
  ASSERT_EQ(Start(FMT_UNICODE_TEXT, BigEndianUtf16(u"\u4E2D.\u6587")), S_OK);
  stream_->Next();
  EXPECT_EQ(std::u16string(token_->text, token_->length), u"\u4E2D.\u6587");
  // The flag is set, so the missing spans are due to the character class and not to a lack of
  // punctuation.
  EXPECT_EQ(token_->wordFlags & WORD_KEPT_PUNCTUATION, WORD_KEPT_PUNCTUATION);
  EXPECT_EQ(token_->spanCount, 0);
}

TEST_F(WordStreamTest, RefusesEncryptedDocuments) {
  EXPECT_EQ(Start(0x80000007, "secret words"), WORDSTREAM_S_ENCRYPTED);
  EXPECT_EQ(stream_->Next(), E_UNEXPECTED);
  // The record marks the end although Next failed, so a caller that watches only the flags stops
  // too.
  EXPECT_EQ(token_->flags, TOKEN_END);
  EXPECT_EQ(token_->length, 0);
  // Nothing is held for a stream without a filter.
  EXPECT_EQ(source_.references, 1u);
  EXPECT_EQ(info_.references, 1u);
  EXPECT_EQ(detect_.references, 1u);
}

// Unlike the formats that fall back to plain text, this one makes Init fail and leaves the stream
// without a filter.
TEST_F(WordStreamTest, FormatNineHasNoFilter) {
  EXPECT_EQ(Start(FMT_SIG_325E, "words"), E_OUTOFMEMORY);
  EXPECT_EQ(stream_->Next(), E_UNEXPECTED);
}

TEST_F(WordStreamTest, RefusesAnIncompleteBlockAndDropsWhatItHeld) {
  ASSERT_EQ(Start(FMT_TEXT, "first content"), S_OK);
  // More than the fixture's own reference means the stream holds some, which gives the later
  // return to 1 its meaning.
  EXPECT_GT(source_.references, 1u);
  WordStreamInit init = Block(FMT_TEXT, content_.Get());
  // Each call breaks one field in a fresh copy of a good block, so every refusal has a single
  // cause.
  const auto refuse = [&](auto change) {
    WordStreamInit broken = init;
    change(broken);
    return stream_->Init(&broken);
  };
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.formatType = 0; }), E_INVALIDARG);
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.params = nullptr; }), E_INVALIDARG);
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.tokenBuffer = nullptr; }), E_INVALIDARG);
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.source = nullptr; }), E_INVALIDARG);
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.stream = nullptr; }), E_INVALIDARG);
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.characterInfo = nullptr; }), E_INVALIDARG);
  EXPECT_EQ(refuse([](WordStreamInit& b) { b.detect = nullptr; }), E_INVALIDARG);
  EXPECT_EQ(stream_->Init(nullptr), E_INVALIDARG);
  // The old filter is gone with its references, and Next says so.
  EXPECT_EQ(source_.references, 1u);
  EXPECT_EQ(info_.references, 1u);
  EXPECT_EQ(detect_.references, 1u);
  EXPECT_EQ(stream_->Next(), E_UNEXPECTED);
}

TEST_F(WordStreamTest, AnswersNextBeforeInitWithoutARecord) {
  // No record has been handed over yet, so the result is the only way to report this.
  EXPECT_EQ(stream_->Next(), E_UNEXPECTED);
}

TEST_F(WordStreamTest, RestartsOnTheSameInterfacesWithoutLosingThem) {
  ASSERT_EQ(Start(FMT_TEXT, "one two"), S_OK);
  stream_->Next();
  // The caller lets go of its own references: the stream's are the only ones left.
  source_.Release();
  info_.Release();
  detect_.Release();
  WordStreamInit init = Block(FMT_TEXT, content_.Get());
  ASSERT_EQ(stream_->Init(&init), S_OK);
  // Init gets the interfaces it already holds. Releasing the old references before taking the new
  // ones would drop the counts to zero in between, which these flags would show.
  EXPECT_FALSE(source_.revived);
  EXPECT_FALSE(info_.revived);
  EXPECT_FALSE(detect_.revived);
  // The content stream is the one already read from, yet both words come again: a restart reads
  // from the beginning.
  EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"one", u"two"}));
  stream_.Reset();
  // The fakes are fixture members, so their counts can still be read at zero.
  EXPECT_EQ(source_.references, 0u);
  EXPECT_EQ(info_.references, 0u);
  EXPECT_EQ(detect_.references, 0u);
}

TEST_F(WordStreamTest, AnswersTheReservedSlotWithNotImplemented) {
  EXPECT_EQ(stream_->Reserved(0, 0, 0), E_NOTIMPL);
}

}  // namespace
