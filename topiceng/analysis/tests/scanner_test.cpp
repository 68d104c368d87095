// The character scanner over whole texts: where tokens and sentences end, the classes the
// scanner itself gives (punctuation, numbers, case, shapes) and the markup it keeps.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "frame_fixture.h"

namespace frame_test {
namespace {

class ScannerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(engine.Load(), LOAD_OK); }
  Engine engine;
};

TEST_F(ScannerTest, TokensAndSentenceEnds) {
  struct Case {
    int language;
    int mode;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "The cat sat. A dog ran!",
       "the|cat|sat|. / a|dog|ran|!"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "Why? Because; then", "why|? / because|; / then"},
      // A closer after the end joins the sentence it closes.
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "He said \"go.\" Then", "he|said|\"|go|.|\" / then"},
      // A number ends before a period that ends the sentence, but a German ordinal keeps it.
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "in 1998. The end", "in|1998|. / the|end"},
      {TOPIC_LANGUAGE_GERMAN, MODE_TOPICS, "am 3. Mai", "am|3.|mai"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "1,000 and 3.5 and 10:30", "1,000|and|3.5|and|10:30"},
      // Only spaced periods are an ellipsis in English; an ellipsis does not end a sentence.
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "wait... now", "wait|... / now"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "wait . . . now", "wait|. . .|now"},
      {TOPIC_LANGUAGE_FRENCH, MODE_TOPICS, "attends... maintenant", "attends|...|maintenant"},
      // Apostrophes: English keeps them inside words; French elision splits after them.
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "don't stop", "don't|stop"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "the boys' toys", "the|boys'|toys"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "'the boys' toys", "'|the|boys|'|toys"},
      {TOPIC_LANGUAGE_FRENCH, MODE_TOPICS, "l'homme aujourd'hui", "l'|homme|aujourd'hui"},
      {TOPIC_LANGUAGE_GERMAN, MODE_TOPICS, "geht's", "geht'|s"},
      {TOPIC_LANGUAGE_ITALIAN, MODE_TOPICS, "l'a", "l'|a"},
      {TOPIC_LANGUAGE_DUTCH, MODE_TOPICS, "van 't huis", "van|'t|huis"},
      // An at-sign starts a word only in the word-check and key-term modes.
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "@home", "@|home"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_WORD_CHECK, "@home", "@home"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "mail me@host.org now", "mail|me@host.org|now"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "e.g. U.S.A. rules", "e.g.|u.s.a.|rules"},
      // A quote marker ends a sentence in the indexer's mode.
      {TOPIC_LANGUAGE_ENGLISH, MODE_INDEX_TOPICS, "he wrote >>> quoted", "he|wrote|>>> / quoted"},
      {TOPIC_LANGUAGE_ENGLISH, MODE_TOPICS, "   \t ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine.mode.language = c.language;
    engine.mode.mode = c.mode;
    EXPECT_EQ(engine.Texts(c.text), c.expected);
  }
}

TEST_F(ScannerTest, PunctuationKindsAndNumberClasses) {
  struct Case {
    const char* text;
    std::size_t token;
    std::uint32_t wordClass;
    std::uint32_t wordClass2;
  };
  const Case cases[] = {
      {"stop!!", 1, PUNCT.Bits(), (PK_EXCLAMATION | PK_DOUBLED | SENTENCE_END).Bits()},
      {"a, b", 1, PUNCT.Bits(), PK_COMMA.Bits()},
      {"(a)", 0, PUNCT.Bits(), PK_OPEN_BRACKET.Bits()},
      {"a - b", 1, PUNCT.Bits(), PK_DASH.Bits()},
      {"a # b", 1, SYMBOL.Bits(), 0},
      {"1 cat", 0, 0x0040E400, 0x1A400700},
      {"1/2 cup", 0, 0x0040E400, 0x1A400700},
      {"12 cats", 0, 0x0040AE00, 0x10800700},
      {"at 10:30 now", 1, 0x0000C500, 0x00000004},
      {"the 3rd and", 1, 0x0040AE00, 0x10400300},
      {"the 21st and", 1, 0x0040AE00, 0x10400300},
      {"a 3-d view", 1, 0x00000C00, 0},
      {"the 1990s and", 1, 0x00000E00, 0},
      {"the 1990's and", 1, 0x00000E00, 0},  // the apostrophe stays in the number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto sentences = engine.Read(c.text);
    ASSERT_FALSE(sentences.empty());
    ASSERT_LT(c.token, sentences[0].size());
    const TokenRecord& r = sentences[0][c.token].record;
    EXPECT_EQ(r.wordClass.Bits(), c.wordClass);
    EXPECT_EQ(r.wordClass2.Bits(), c.wordClass2);
  }
}

TEST_F(ScannerTest, CaseClassesAndShapes) {
  const auto sentences = engine.Read("word Word WORD McDonald I xiv a.b-c");
  ASSERT_EQ(sentences.size(), 1u);
  const Sentence& s = sentences[0];
  ASSERT_EQ(s.size(), 7u);
  const std::uint8_t expected[] = {CASE_LOWER, CASE_CAPITALISED, CASE_ALL_CAPITALS,
                                   CASE_MIXED, CASE_CAPITALISED, CASE_LOWER,
                                   CASE_LOWER};
  for (std::size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(s[i].text);
    EXPECT_EQ(s[i].record.caseClass, expected[i]);
    EXPECT_TRUE(s[i].record.charFlags.Has(CF_WORD));
  }
  EXPECT_EQ(s[3].text, "mcdonald");  // letters are folded
  EXPECT_TRUE(s[5].record.scanFlags.Has(SF_ROMAN));
  EXPECT_TRUE(s[6].record.charFlags.HasAll(CF_PERIOD | CF_HYPHEN));
  // The marks of "a.b-c" are the positions of its period and hyphen.
  engine.Start("xy a.b-c");
  ASSERT_EQ(engine.ReadNext(), 1);
  const auto& marks = engine.analyzer.marks;
  const std::uint16_t first = engine.analyzer.Record(2).firstMark;
  ASSERT_NE(first, 0);
  EXPECT_EQ(marks[first], 1);
  EXPECT_EQ(marks[first + 1u], 3);
  EXPECT_EQ(marks[first + 2u], SentenceAnalyzer::kMarkEmpty);
}

TEST_F(ScannerTest, OffsetsAndLineEnds) {
  // The source turns CR LF into two line feeds: blanks, with no paragraph between the lines.
  const std::string text = "one\r\ntwo three.";
  const auto sentences = engine.Read(text);
  ASSERT_EQ(sentences.size(), 1u);
  const Sentence& s = sentences[0];
  ASSERT_EQ(s.size(), 4u);
  EXPECT_TRUE(s[0].record.markup.Has(MK_LINE_FEED));
  EXPECT_FALSE(s[1].record.markup.Has(MK_LINE_FEED));
  EXPECT_EQ(s[1].record.offset, 5u);
  EXPECT_EQ(s[2].record.offset, 9u);
  EXPECT_EQ(s[3].record.wordClass2.Bits(), (PK_PERIOD | SENTENCE_END).Bits());
  engine.Start(text);
  ASSERT_EQ(engine.ReadNext(), 1);
  EXPECT_EQ(engine.analyzer.tokens.last, 3);  // the last word, not the period
  // Offsets count from the start of each text, absolute offsets from the first text.
  const auto next = engine.Read("again.");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0][0].record.offset, 0u);
  EXPECT_EQ(next[0][0].record.absOffset, text.size());
}

TEST_F(ScannerTest, ParagraphMarkEndsASentence) {
  const auto sentences = engine.Read("first line\n\nsecond");
  ASSERT_EQ(sentences.size(), 2u);
  ASSERT_EQ(sentences[0].size(), 3u);
  EXPECT_EQ(sentences[0][2].text, "\r");
  EXPECT_TRUE(sentences[0][2].record.wordClass2.Has(PK_PARAGRAPH));
  // Only the first token after the mark keeps the paragraph bit.
  EXPECT_TRUE(sentences[1][0].record.markup.Has(MK_PARAGRAPH));
}

TEST_F(ScannerTest, MarkersSetMarkupThatPersistsAcrossTexts) {
  const std::string open = std::string("\x01\x08\x01", 3);
  const std::string close = std::string("\x02\x08\x02", 3);
  auto first = engine.Read("plain " + open + "slanted");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(first[0].size(), 2u);  // the marker makes no token
  EXPECT_FALSE(first[0][0].record.markup.Has(MK_ITALIC));
  EXPECT_TRUE(first[0][1].record.markup.Has(MK_ITALIC));
  auto second = engine.Read("still " + close + "plain");
  ASSERT_EQ(second[0].size(), 2u);
  EXPECT_TRUE(second[0][0].record.markup.Has(MK_ITALIC));
  EXPECT_FALSE(second[0][1].record.markup.Has(MK_ITALIC));

  // Tokens of a hidden region are dropped.
  const std::string hide = std::string("\x01\x25\x01", 3);
  const std::string show = std::string("\x02\x25\x02", 3);
  EXPECT_EQ(engine.Texts("seen " + hide + "hidden words " + show + "seen"), "seen|seen");
  std::string longHidden;
  for (int i = 0; i < 300; ++i) longHidden += "hidden ";
  EXPECT_EQ(engine.Texts("seen " + hide + longHidden + show + "seen"), "seen|seen");
}

TEST_F(ScannerTest, DocumentNumberAndSentenceTagOfMode1) {
  engine.mode.mode = MODE_TOPIC_MERGE;
  EXPECT_EQ(engine.Texts("\x1D"
                         "17 xHello world."),
            "hello|world|.");
  EXPECT_EQ(engine.mode.documentNumber, 17);
  EXPECT_EQ(engine.mode.sentenceTag, 'x');
}

TEST_F(ScannerTest, LongWordIsCutAndTheTextGoesOn) {
  // Even a run longer than a 16-bit count stays too long.
  for (std::size_t length : {std::size_t{100}, std::size_t{65536 + 10}}) {
    SCOPED_TRACE(length);
    const auto sentences = engine.Read(std::string(length, 'a') + " next.");
    ASSERT_EQ(sentences.size(), 1u);
    ASSERT_EQ(sentences[0].size(), 3u);
    EXPECT_EQ(sentences[0][0].text, std::string(80, 'a'));
    EXPECT_EQ(sentences[0][0].record.length, 80);
    EXPECT_EQ(sentences[0][0].record.wordClass.Bits(), SYMBOL.Bits());
    EXPECT_EQ(sentences[0][1].text, "next");
  }
}

TEST_F(ScannerTest, FullSentencesEndAtTheTokenLimit) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "w ";
  const auto sentences = engine.Read(text);
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0].size(), 149u);
  EXPECT_EQ(sentences[1].size(), 51u);
}

// Texts that outgrow the text ring end the sentence; the next sentence has the whole ring
// again, so every word of the text arrives whole.
TEST_F(ScannerTest, ALongSentenceLeavesTheRingToTheNext) {
  std::string text;
  for (int i = 0; i < 140; ++i) text += "abcdefghij" + std::to_string(i % 10) + " ";
  const auto sentences = engine.Read(text);
  ASSERT_GE(sentences.size(), 2u);
  std::size_t words = 0;
  for (const Sentence& s : sentences) {
    for (const Scanned& t : s) {
      EXPECT_EQ(t.text.size(), 11u) << t.text;
      ++words;
    }
  }
  EXPECT_EQ(words, 140u);
  EXPECT_GT(sentences[1].size(), 40u);
}

// Every token of every sentence lies inside the text, and the reading ends.
void ExpectSpansInside(Engine& engine, const std::string& text) {
  const auto sentences = engine.Read(text);
  EXPECT_LE(sentences.size(), text.size() + 1);
  for (const Sentence& s : sentences) {
    ASSERT_LE(s.size(), static_cast<std::size_t>(kMaxSentenceTokens));
    for (const Scanned& t : s) {
      EXPECT_LE(t.record.offset + (t.record.length > 0 ? 1u : 0u), text.size());
      EXPECT_LE(t.text.size(), SentenceAnalyzer::kTokenTextLimit);
      EXPECT_EQ(t.text.size(), t.record.length);
    }
  }
}

TEST_F(ScannerTest, LongProseAndRandomBytesEnd) {
  std::mt19937 random(20261229);
  const char* words[] = {"the",  "Dr.",  "stopped", "mice", "U.S.", "l'eau",    "1998.",  "--",
                         "(see", "it's", "boys'",   "...",  "...",  "\"Yes,\"", "x@y.com"};
  std::string prose;
  for (int i = 0; i < 20000; ++i) {
    prose += words[random() % std::size(words)];
    prose += (random() % 11 == 0) ? ".\n" : " ";
    if (random() % 500 == 0) prose += std::string(90 + random() % 40, 'q') + " ";
  }
  for (int language : {TOPIC_LANGUAGE_ENGLISH, TOPIC_LANGUAGE_FRENCH, TOPIC_LANGUAGE_DUTCH}) {
    engine.mode.language = language;
    ExpectSpansInside(engine, prose);
  }
  engine.mode.language = TOPIC_LANGUAGE_ENGLISH;
  for (int mode = 0; mode <= 7; ++mode) {
    engine.mode.mode = mode;
    std::string bytes(20000, '\0');
    for (char& c : bytes) c = static_cast<char>(1 + random() % 255);  // NUL ends a text
    ExpectSpansInside(engine, bytes);
  }
}

// After an abbreviation a capitalised word that is too long to be taken back by the stream
// stays in the sentence, and the reading goes on to the end of the text.
TEST_F(ScannerTest, LongWordAfterAnAbbreviationDoesNotStopTheText) {
  const std::string name = "Z" + std::string(60, 'z');
  const auto sentences = engine.Read("see Dr. " + name + " and Dr. Zed there.");
  ASSERT_FALSE(sentences.empty());
  std::size_t tokens = 0;
  for (const Sentence& s : sentences) tokens += s.size();
  EXPECT_GE(tokens, 7u);
  EXPECT_EQ(sentences.back().back().text, ".");
}

// After an abbreviation, a capitalised word that is no name or noun starts the next sentence:
// it goes back to the stream as it was written, so that its case (and the sentence text the
// topics quote) stays as in the document. A word longer than the stream can take back stays.
TEST_F(ScannerTest, ACapitalisedWordAfterAnAbbreviationStartsTheNextSentence) {
  struct Case {
    std::string text;
    std::size_t tokensInSentence;
    const char* rest;
    std::uint8_t caseClass;
  };
  const std::string longName = "Wen" + std::string(40, 't');
  const Case cases[] = {
      {"Went home.", 1, "went|home|.", CASE_CAPITALISED},
      {"wENT home.", 1, "went|home|.", CASE_MIXED},
      {longName + " went.", 4, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine.Start(c.text);
    engine.analyzer.PrepareSentence();
    engine.analyzer.BeginSentence();
    TokenRecord& abbreviation = engine.analyzer.Record(1);
    abbreviation.text = "dr.";
    abbreviation.length = 3;
    abbreviation.wordClass = HAS_PERIOD;
    engine.analyzer.tokens.count = 2;
    ASSERT_EQ(engine.analyzer.ReadSentence(), 1);
    EXPECT_EQ(engine.analyzer.tokens.count - 1u, c.tokensInSentence);
    if (c.rest[0] == '\0') continue;
    ASSERT_EQ(engine.ReadNext(), 1);
    std::string rest;
    for (std::uint16_t i = 1; i < engine.analyzer.tokens.count; ++i) {
      rest += std::string(i > 1 ? "|" : "") + engine.analyzer.Record(i).text;
    }
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(engine.analyzer.Record(1).caseClass, c.caseClass);
    char written[8] = {};
    ASSERT_EQ(engine.stream.CopyText(written, 0, 4), 0);
    EXPECT_EQ(std::string(written), c.text.substr(0, 4));
  }
}

}  // namespace
}  // namespace frame_test
