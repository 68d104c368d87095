// The linguistic word stream over a scripted inner stream: the document's language, the
// properties stored at the end, and the topic phrases of English documents.
#include "linguistic_word_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fakes.h"
#include "framework/class_factory.h"
#include "platform/stream.h"

namespace {

// The tests play a scripted inner stream into the linguistic word stream, while fakes for the data
// item, the detection and the topic engine keep what reaches them. The stream makes its inner
// stream through a plain function without a context argument, so this global pointer carries the
// fixture's script to it. A test fills the script and the fakes' answers first, because Init
// already reads ahead for the language. It then starts the stream, hands over the engine if
// phrases are wanted, reads to the end and compares the records and the stored properties.
ScriptedWordStream* currentInner = nullptr;

HRESULT MakeScriptedStream(IWordStream** out) {
  if (currentInner == nullptr) return E_OUTOFMEMORY;
  // The caller gets a reference of its own to release; without this one the count of inner_, a
  // fixture member, would fall too low.
  currentInner->AddRef();
  *out = currentInner;
  return S_OK;
}

struct Record {
  std::u16string text;
  std::uint32_t flags;
  std::uint16_t language;
  std::uint32_t topicWeight;
  HRESULT result;
};

// The last value is the word's trailing text; its blank is why the titles and authors stored below
// end in one.
ScriptedWord Body(std::u16string text, std::uint32_t attributes = 0) {
  return {std::move(text), DocumentFieldId::FIELD_BODY, TOKEN_WORD_COMPLETE, attributes, u" "};
}
ScriptedWord Field(DocumentFieldId field, std::u16string text) {
  return {std::move(text), field, TOKEN_WORD_COMPLETE, 0, u" "};
}

class LinguisticWordStreamTest : public ::testing::Test {
 protected:
  LinguisticWordStreamTest() {
    currentInner = &inner_;
    QueryCreatedObject(NewComObject<LinguisticWordStream>(nullptr, &MakeScriptedStream),
                       IID_ILinguisticWordStream, stream_.OutVoid());
    CreateStreamOnHGlobal(nullptr, TRUE, content_.Out());
  }
  ~LinguisticWordStreamTest() override {
    // The stream goes while the fakes it refers to still exist, and the global pointer is cleared
    // so that no later test reaches a destroyed inner_.
    stream_.Reset();
    currentInner = nullptr;
  }

  // The block points straight at the fixture's members, so a change that Init makes to the
  // parameters shows in params_. The content is given as a stream, and the storage slot stays
  // null.
  WordStreamInit Block(FormatType format = FMT_TEXT) {
    return {format,   kDefaultCharacterSet,
            &params_, token_.get(),
            &source_, content_.Get(),
            nullptr,  &info_,
            &item_,   &detect_,
            nullptr};
  }
  HRESULT Start(FormatType format = FMT_TEXT) {
    WordStreamInit init = Block(format);
    return stream_->Init(&init);
  }
  // Starts an English document with the topic engine handed over, as the data item does.
  void StartEnglish() {
    detect_.detectAnswer = S_OK;
    detect_.detected = LANGUAGE_ENGLISH;
    ASSERT_EQ(Start(), S_OK);
    ASSERT_EQ(stream_->SetAnalyzer(&engine_), S_OK);
  }
  // Reads up to and including the first answer other than S_OK, so the last record holds the end
  // or the failure. The text is copied at each step because the next call fills the same token
  // buffer again; the guard ends the loop if no end comes.
  std::vector<Record> ReadAll() {
    std::vector<Record> records;
    for (int guard = 0; guard < 1000; ++guard) {
      const HRESULT result = stream_->Next();
      records.push_back({std::u16string(token_->text, token_->length), token_->flags,
                         token_->language, token_->topicWeight, result});
      if (result != S_OK) break;
    }
    return records;
  }
  static std::vector<std::u16string> Texts(const std::vector<Record>& records) {
    std::vector<std::u16string> texts;
    for (const Record& record : records) {
      if (!record.text.empty()) texts.push_back(record.text);
    }
    return texts;
  }

  ScriptedWordStream inner_;
  FakeDataItem item_;
  FakeDetect detect_;
  FakeTopicEngine engine_;
  FakeCharacterInfo info_;
  FakeDocumentSource source_;
  WordStreamParams params_{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  std::unique_ptr<TokenBuffer> token_ = std::make_unique<TokenBuffer>();
  ComPtr<IStream> content_;
  ComPtr<ILinguisticWordStream> stream_;
};

// The field is found in the read-ahead, so detection is not asked. The restart plays the script
// from its beginning, and Bonjour, which came before the field, is delivered with the language as
// well.
TEST_F(LinguisticWordStreamTest, TakesTheLanguageFromATwoLetterLanguageField) {
  inner_.script = {Body(u"Bonjour"), Field(DocumentFieldId::LANGUAGE, u"fr"), Body(u"monde")};
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(detect_.detections, 0);
  EXPECT_EQ(item_.language, LANGUAGE_FRENCH);
  // The inner stream was restarted after the read-ahead, with breaks asked for.
  EXPECT_EQ(inner_.inits, 2);
  EXPECT_EQ(params_.unitLevel, kUnitLevelNoBreaks | 0xC);
  const std::vector<Record> records = ReadAll();
  EXPECT_EQ(Texts(records), (std::vector<std::u16string>{u"Bonjour", u"fr", u"monde"}));
  for (const Record& record : records) EXPECT_EQ(record.language, LANGUAGE_FRENCH);
}

// The author field at index 3 adds nothing to the text for detection. Eighty words of two letters
// and a blank make 240 characters, below the limit of 512, so here the word count stops the
// collecting.
TEST_F(LinguisticWordStreamTest, IdentifiesTheLanguageFromTheFirstEightyBodyWords) {
  for (int i = 0; i < 100; ++i)
    inner_.script.push_back(Body(u"w" + std::u16string(1, u'a' + i % 26)));
  inner_.script.insert(inner_.script.begin() + 3, Field(DocumentFieldId::AUTHOR, u"Someone"));
  detect_.detectAnswer = S_OK;
  detect_.detected = LANGUAGE_GERMAN;
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(detect_.detections, 1);
  std::u16string expected;
  for (int i = 0; i < 80; ++i) expected += u"w" + std::u16string(1, u'a' + i % 26) + u" ";
  EXPECT_EQ(detect_.textSeen, expected);
  EXPECT_EQ(item_.language, LANGUAGE_GERMAN);
  EXPECT_EQ(ReadAll().front().language, LANGUAGE_GERMAN);
}

// Sixty words stay under the limit of eighty, so the length decides: 24 * 21 is 504, and one more
// word would make 525.
TEST_F(LinguisticWordStreamTest, GivesDetectionAtMost512Characters) {
  for (int i = 0; i < 60; ++i) inner_.script.push_back(Body(std::u16string(20, u'a' + i % 26)));
  detect_.detectAnswer = S_OK;
  ASSERT_EQ(Start(), S_OK);
  // 24 words and their blanks fit; the 25th would reach 512.
  EXPECT_EQ(detect_.textSeen.size(), 24u * 21u);
}

TEST_F(LinguisticWordStreamTest, LeavesTheLanguageOpenWhenDetectionIsNotAvailable) {
  inner_.script = {Body(u"words")};
  ASSERT_EQ(Start(), S_OK);  // the detect object answers E_NOTIMPL
  EXPECT_EQ(item_.language, LANGUAGE_NONE);
  EXPECT_EQ(ReadAll().back().language, LANGUAGE_NONE);
}

TEST_F(LinguisticWordStreamTest, StoresTitleSummaryAndAuthorOfAFrenchDocument) {
  inner_.script = {
      Field(DocumentFieldId::LANGUAGE, u"fr"),  Body(u"Le", ATTR_TITLE), Body(u"Titre", ATTR_TITLE),
      Field(DocumentFieldId::AUTHOR, u"Marie"), Body(u"texte"),          Body(u"courant")};
  ASSERT_EQ(Start(FMT_HTML | FMT_FLAG_BINARY), S_OK);
  ASSERT_EQ(stream_->SetAnalyzer(&engine_), S_OK);
  const std::vector<Record> records = ReadAll();
  EXPECT_EQ(records.back().result, WORDSTREAM_S_END);
  EXPECT_TRUE(engine_.textSeen.empty());  // only English text is analysed
  EXPECT_EQ(item_.title, u"Le Titre ");
  EXPECT_EQ(item_.author, u"Marie ");
  EXPECT_EQ(item_.summary, u"Le Titre texte courant ");
  // Empty texts are not stored; the format loses its flags.
  EXPECT_EQ(item_.calls, (std::vector<std::string>{"summary", "author", "title", "format"}));
  EXPECT_EQ(item_.format, FMT_HTML);
}

// Subject words displace the body text on both sides of them: body and text, already gathered, are
// dropped, and more is not added.
TEST_F(LinguisticWordStreamTest, PrefersTheSubjectToBodyTextThatCameFirst) {
  inner_.script = {Body(u"body"), Body(u"text"), Field(DocumentFieldId::SUBJECT, u"The"),
                   Field(DocumentFieldId::SUBJECT, u"subject"), Body(u"more")};
  ASSERT_EQ(Start(), S_OK);
  ReadAll();
  EXPECT_EQ(item_.summary, u"The subject ");
}

TEST_F(LinguisticWordStreamTest, EndsALongSummaryWithThreeDots) {
  for (int i = 0; i < 40; ++i) inner_.script.push_back(Body(u"abcdefghi"));
  ASSERT_EQ(Start(), S_OK);
  ReadAll();
  ASSERT_GE(item_.summary.size(), 3u);
  EXPECT_EQ(item_.summary.substr(item_.summary.size() - 3), u"...");
  EXPECT_LT(item_.summary.size(), 252u);
  EXPECT_EQ(item_.summary.find(u"..."), item_.summary.size() - 3);
}

TEST_F(LinguisticWordStreamTest, KeepsTheBetterSourceOfPropertiesInACompoundDocument) {
  inner_.script = {Body(u"Main", ATTR_TITLE), Body(u"text")};
  // The summary information (format 22) stored its properties first; the main text (60) is
  // a worse source and stores nothing.
  item_.format = FMT_FLAG_COMPOUND | FMT_PROPERTY_SET;
  ASSERT_EQ(Start(FMT_WINWORD_97), S_OK);
  ReadAll();
  EXPECT_TRUE(item_.calls.empty());

  // The other way round, all four texts are stored, the empty ones clearing the item's.
  item_.format = FMT_FLAG_COMPOUND | FMT_WINWORD_97;
  item_.topics = u"old";
  ASSERT_EQ(Start(FMT_PROPERTY_SET | FMT_FLAG_BINARY), S_OK);
  ReadAll();
  EXPECT_EQ(item_.calls,
            (std::vector<std::string>{"summary", "author", "title", "topics", "format"}));
  EXPECT_EQ(item_.title, u"Main ");
  EXPECT_EQ(item_.topics, u"");
  EXPECT_EQ(item_.format, FMT_FLAG_COMPOUND | FMT_PROPERTY_SET);
}

TEST_F(LinguisticWordStreamTest, AppendsTheWordsOfEachTopicPhraseToAnEnglishDocument) {
  inner_.script = {Body(u"Tessary", ATTR_BOLD),
                   Body(u"indexes"),
                   {u"documents", DocumentFieldId::FIELD_BODY,
                    TOKEN_WORD_COMPLETE | TOKEN_SENTENCE_BREAK, 0, u"."}};
  engine_.topics = {{0, 30, "word streams"}, {1, 5, "subtopic"}, {0, 20, "topic-engine"}};
  StartEnglish();
  const std::vector<Record> records = ReadAll();
  // A group of three bytes stands before the bold word and another before the first word that is
  // not bold. The words keep their trailing text, and a ! closes the whole.
  EXPECT_EQ(engine_.textSeen, "\x01\x0C\x01Tessary \x02\x0C\x02indexes documents.!");
  EXPECT_EQ(Texts(records), (std::vector<std::u16string>{u"Tessary", u"indexes", u"documents",
                                                         u"word", u"streams", u"topic-engine"}));
  ASSERT_EQ(records.size(), 6u);
  // The document's last word comes without the end; the phrases follow.
  EXPECT_EQ(records[2].flags & TOKEN_END, 0u);
  EXPECT_EQ(records[2].result, S_OK);
  // Under this mask the first word of a phrase shows just the complete-word bit. The last word has
  // the whole set, and the last word of the last phrase has TOKEN_END besides.
  const std::uint32_t kPhraseEnd = 0x8D;
  EXPECT_EQ(records[3].flags & kPhraseEnd, TOKEN_WORD_COMPLETE);
  EXPECT_EQ(records[3].topicWeight, 30u);
  EXPECT_EQ(records[4].flags, kPhraseEnd);
  EXPECT_EQ(records[5].flags, kPhraseEnd | TOKEN_END);
  EXPECT_EQ(records[5].topicWeight, 20u);
  EXPECT_EQ(records[5].result, WORDSTREAM_S_END);
  EXPECT_EQ(token_->fieldId, 0u);
  EXPECT_EQ(token_->charClass, 0x02u);
  for (const Record& record : records) EXPECT_EQ(record.language, LANGUAGE_ENGLISH);
  // Each phrase starts with a character whose code is its weight, 30 being 0x1E and 20 being 0x14,
  // and ends with a !; a blank separates the phrases.
  EXPECT_EQ(item_.topics, u"\x1Eword streams! \x14topic-engine!");
}

TEST_F(LinguisticWordStreamTest, KeepsBreakCharactersOnlyBetweenWordCharactersOfAPhrase) {
  inner_.script = {Body(u"text")};
  // '-' and '.' are break characters of the host, blanks are neither word nor break characters.
  engine_.topics = {{0, 1, "-lead"}, {0, 1, "tail-"}, {0, 1, "a--b"}, {0, 1, "x.y z"}};
  StartEnglish();
  // In a--b neither dash has a word character on both sides, so the phrase is cut there, while the
  // dot of x.y has one on each side and stays.
  EXPECT_EQ(Texts(ReadAll()),
            (std::vector<std::u16string>{u"text", u"lead", u"tail", u"a", u"b", u"x.y", u"z"}));
}

TEST_F(LinguisticWordStreamTest, KeepsAtMostFiveTopicsInTheTopicsText) {
  inner_.script = {Body(u"text")};
  for (int i = 0; i < 7; ++i) engine_.topics.push_back({0, 40, std::string(1, 'a' + i)});
  StartEnglish();
  // The one word of text and all seven phrases are delivered; only the text stored with the item
  // stops at five.
  EXPECT_EQ(Texts(ReadAll()).size(), 8u);
  EXPECT_EQ(item_.topics, u"(a! (b! (c! (d! (e!");
}

TEST_F(LinguisticWordStreamTest, EndsNormallyWhenTheTextGivesNoTopics) {
  inner_.script = {Body(u"Short", ATTR_TITLE), Body(u"note")};
  engine_.resultsAnswer = GQ_EMPTY_OUTPUT;
  StartEnglish();
  const std::vector<Record> records = ReadAll();
  EXPECT_EQ(Texts(records), (std::vector<std::u16string>{u"Short", u"note"}));
  EXPECT_EQ(records.back().result, WORDSTREAM_S_END);
  // The flags are TOKEN_END alone, without the complete-word bit of a scripted word, so the end
  // comes as a record of its own after note.
  EXPECT_EQ(records.back().flags, TOKEN_END);
  EXPECT_EQ(item_.title, u"Short ");
  EXPECT_EQ(item_.format, FMT_TEXT);
}

TEST_F(LinguisticWordStreamTest, ReportsOtherEngineFailuresAndStillStoresTheProperties) {
  inner_.script = {Body(u"Short", ATTR_TITLE), Body(u"note")};
  engine_.processAnswer = 6;
  StartEnglish();
  const std::vector<Record> records = ReadAll();
  EXPECT_EQ(records.back().result, MakeResult(0x80880006));
  EXPECT_EQ(records.back().flags & TOKEN_END, TOKEN_END);
  EXPECT_EQ(item_.title, u"Short ");
}

TEST_F(LinguisticWordStreamTest, CutsAnOverlongPhraseWordAt511Characters) {
  inner_.script = {Body(u"text")};
  engine_.topics = {{0, 9, std::string(512, 'x')}};
  StartEnglish();
  const std::vector<Record> records = ReadAll();
  ASSERT_EQ(records.size(), 2u);
  // The last of the 512 characters is lost rather than passed on as a second word, which leaves
  // index 511 for the closing zero.
  EXPECT_EQ(records[1].text.size(), 511u);
  EXPECT_EQ(token_->text[511], 0);
}

TEST_F(LinguisticWordStreamTest, NeverPassesMarkerOrNulBytesFromWideCharacters) {
  // Cut to their low bytes, the two wide characters would become 0x01, the byte that opens the
  // group before a bold word, and 0x00, which ends a C string. Each reaches the engine as a blank
  // instead.
  inner_.script = {Body(u"a\u0101b\u4E00c")};
  engine_.resultsAnswer = GQ_EMPTY_OUTPUT;
  StartEnglish();
  ReadAll();
  EXPECT_EQ(engine_.textSeen, "a b c !");
}

TEST_F(LinguisticWordStreamTest, RefusesIncompleteBlocksAndReportsInnerFailures) {
  WordStreamInit init = Block();
  init.dataItem = nullptr;
  EXPECT_EQ(stream_->Init(&init), E_INVALIDARG);
  EXPECT_EQ(stream_->Init(nullptr), E_INVALIDARG);
  EXPECT_EQ(stream_->Next(), E_UNEXPECTED);

  // An encrypted document: the inner stream starts without a filter.
  inner_.initAnswer = WORDSTREAM_S_ENCRYPTED;
  EXPECT_EQ(Start(FMT_FLAG_ENCRYPTED | FMT_SHEET_1001), E_UNEXPECTED);

  currentInner = nullptr;
  EXPECT_EQ(Start(), E_OUTOFMEMORY);
}

TEST_F(LinguisticWordStreamTest, HoldsTheEngineItIsHandedAgain) {
  EXPECT_EQ(stream_->SetAnalyzer(nullptr), E_INVALIDARG);
  ASSERT_EQ(stream_->SetAnalyzer(&engine_), S_OK);
  engine_.Release();  // the stream's reference is the only one left
  // The stream now holds the only reference. It must take the new one before dropping the old, or
  // the count would touch zero in between.
  ASSERT_EQ(stream_->SetAnalyzer(&engine_), S_OK);
  EXPECT_FALSE(engine_.revived);
  EXPECT_EQ(engine_.references, 1u);
  stream_.Reset();
  EXPECT_EQ(engine_.references, 0u);
  EXPECT_GT(engine_.releases, 0);
}

}  // namespace
