// Sentences through the scanner, the tokenizer and the word lookup: the tokens they give, with
// their classes, flags and lemmas.
#include <cstring>

#include "analysis/builtin_words.h"
#include "lookup_fixture.h"

namespace lookup_test {
namespace {

// The text is compared whole but the classes as a subset, so a row such as {"and", 0, nullptr}
// checks just the token's text and place.
struct Expected {
  const char* text;
  std::uint32_t hasClasses;  // every bit must be set in wordClass
  const char* lemma;         // null: not compared
};

// Tokens after the listed ones go unchecked: the Inflections row lists four and says nothing of
// the period that ends its sentence.
struct SentenceCase {
  const char* name;
  int mode;
  const char* sentence;
  std::vector<Expected> tokens;  // the leading tokens of the sentence
};

class SentenceTable : public testing::TestWithParam<SentenceCase> {};

// Tokens are matched by position, so an inserted token with empty text needs an entry of its own.
// Without the empty entry after "dog's", the entry for "war" would be compared with the inserted
// token.
TEST_P(SentenceTable, GivesTokensClassesAndLemmas) {
  const SentenceCase& c = GetParam();
  LookupEngine engine(c.mode);
  const std::vector<Looked> got = engine.First(c.sentence);
  // This check is fatal because the loop indexes the result by the row's length; a shorter result
  // would be read past its end.
  ASSERT_GE(got.size(), c.tokens.size()) << c.sentence;
  for (std::size_t k = 0; k < c.tokens.size(); ++k) {
    const Expected& want = c.tokens[k];
    SCOPED_TRACE(std::string(c.sentence) + " token " + std::to_string(k));
    EXPECT_EQ(got[k].text, want.text);
    // Surplus classes pass here: "dogs" must have 0x100 and 0x200 and may have more. Tests further
    // down compare with == where an extra bit matters.
    EXPECT_TRUE(got[k].wordClass.HasAll(WordClass{want.hasClasses}))
        << std::hex << got[k].wordClass.Bits();
    if (want.lemma != nullptr) {
      EXPECT_EQ(got[k].lemma, want.lemma);
    }
  }
}

// Rows join these bits, so kNoun | kPlural asks for 0x300. A plain 0x500 in a row asks for the
// kNoun bit as well, since it contains 0x100.
const std::uint32_t kNoun = 0x100, kPlural = 0x200, kPronoun = 0x200000, kModal = 0x40;

// "They'll jump." stands here twice: mode 5 splits it into a pronoun and a modal with empty text,
// while mode 0 keeps a guessed class on the word and still puts an inserted token after it.
// "Let's" splits in mode 0 too. A row's name becomes part of the test name, so it must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, SentenceTable,
    testing::Values(
        SentenceCase{"Inflections",
                     0,
                     "The dogs walked up.",
                     {{"the", 0x400000, "the"},
                      {"dogs", kNoun | kPlural, "dog"},
                      {"walked", 0x31, "walk"},
                      {"up", 0x801000, nullptr}}},
        SentenceCase{
            "ContractionSplitsInModeFive",
            5,
            "They'll jump.",
            {{"they'll", kPronoun, "they"}, {"", kModal, nullptr}, {"jump", 0x3, nullptr}}},
        SentenceCase{"UnknownContractionKeepsGuess",
                     0,
                     "They'll jump.",
                     {{"they'll", 0x500, nullptr}, {"", INSERTED.Bits(), nullptr}}},
        SentenceCase{"LetUs",
                     0,
                     "Let's walk.",
                     {{"let's", 0x3, "let"}, {"", kPronoun, nullptr}, {"walk", 0x3, nullptr}}},
        SentenceCase{"PossessiveSingular",
                     0,
                     "A dog's war.",
                     {{"a", 0x400000, nullptr},
                      {"dog's", kNoun | WC_POSSESSIVE.Bits(), "dog"},
                      {"", INSERTED.Bits(), nullptr},
                      {"war", kNoun, "war"}}},
        SentenceCase{
            "PossessivePlural",
            0,
            "The dogs' war.",
            {{"the", 0x400000, nullptr}, {"dogs'", kNoun | kPlural | WC_POSSESSIVE.Bits(), "dog"}}},
        SentenceCase{"ListMarker", 0, "a. green dog", {{"a.", 0x4500, nullptr}}},
        SentenceCase{"AbbreviationTakesPeriodBeforeSmallWord",
                     0,
                     "I saw etc. and dogs.",
                     {{"i", 0, nullptr},
                      {"saw", 0, nullptr},
                      {"etc.", HAS_PERIOD.Bits(), nullptr},
                      {"and", 0, nullptr}}},
        SentenceCase{"UnknownWordsBySuffix",
                     0,
                     "blorping flumbed glorps zizzly frobnic.",
                     {{"blorping", 0x9, nullptr},
                      {"flumbed", 0x31, nullptr},
                      {"glorps", 0x2305, nullptr},
                      {"zizzly", 0x1000, nullptr},
                      {"frobnic", 0xD00, nullptr}}},
        SentenceCase{"ShortUnknownWordsBySuffix",
                     0,
                     "zs q ed ly.",
                     {{"zs", 0x2305, nullptr},
                      {"q", 0x500, nullptr},
                      {"ed", 0x31, nullptr},
                      {"ly", 0x1000, nullptr}}},
        SentenceCase{"HyphenCompoundsOfKnownWords",
                     0,
                     "co-author micro-organism green-dog.",
                     {{"co-author", 0xD00, nullptr},
                      {"micro-organism", 0xD00, nullptr},
                      {"green-dog", 0x800, nullptr}}},
        SentenceCase{"DigitsInWords",
                     0,
                     "walk b52 and tb5 today",
                     {{"walk", 0x3, nullptr},
                      {"b52", 0x500, nullptr},
                      {"and", 0, nullptr},
                      {"tb5", 0x700, nullptr}}}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

// Counting from 0, the two occurrences are tokens 2 and 4. The classes are compared exactly
// because 0x2305 is 0x2300 with the bits of 0x5 added; a subset check for 0x2300 would accept both
// and miss the difference.
TEST(Tokenizer, CapitalisedUnknownWordIsClassedAgainAtItsSecondOccurrence) {
  LookupEngine engine;
  const std::vector<Looked> got = engine.First("We met Zorboys and Zorboys.");
  ASSERT_GE(got.size(), 5u);
  // The first occurrence is a name inside the sentence; the second comes from the cache's own
  // record and is classed by its ending.
  EXPECT_EQ(got[2].wordClass, WordClass{0x2300});
  // The flag must be set on token 2 and clear on token 4, so a record reused from the cache may
  // not hand on what the first occurrence was given.
  EXPECT_TRUE(got[2].wordFlags.Has(WordFlags{0x1000000}));
  EXPECT_EQ(got[4].wordClass, WordClass{0x2305});
  EXPECT_FALSE(got[4].wordFlags.Has(WordFlags{0x1000000}));
  EXPECT_EQ(got[4].lemma, "zorboy");
}

// Each row of the ending table, and the letters before an ending that switch it off.
TEST(Tokenizer, UnknownWordsAreClassedByEveryEnding) {
  // Longer endings have to win over shorter ones: "zorbness", "zorbsis" and "zorbous" also end in
  // s, yet none may get the 0x2305 of "zorbs". One letter can decide as well, as with "zorbude" at
  // 0x3 and "zorbtude" at 0x500.
  const std::vector<std::pair<const char*, std::uint32_t>> words = {
      {"zorbize", 0x3},    {"zorbude", 0x3},    {"zorbtude", 0x500}, {"zorbieve", 0x3},
      {"zorbdge", 0x503},  {"zorbidge", 0x500}, {"zorblike", 0x820}, {"zorbike", 0x503},
      {"zorbire", 0x503},  {"zorbaire", 0x500}, {"zorbing", 0x9},    {"zorbick", 0x503},
      {"zorbalk", 0x503},  {"zorbical", 0xD00}, {"zorbmen", 0x300},  {"zorbness", 0x4500},
      {"zorbsis", 0x4500}, {"zorbous", 0xD00},  {"zorbs", 0x2305},   {"zorbest", 0x880},
      {"zorbly", 0x1000},  {"zorbify", 0x3},    {"zorbic", 0xD00},   {"zorbed", 0x31}};
  std::string sentence;
  // The words stay in lower case, since a capitalised unknown word inside a sentence can be
  // classed as a name instead of by its ending. The blank after the last word also keeps the
  // closing period apart from it.
  for (const auto& [text, classes] : words) sentence += std::string(text) + " ";
  LookupEngine engine;
  const std::vector<Looked> got = engine.First(sentence + ".");
  ASSERT_GE(got.size(), words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    EXPECT_EQ(got[k].text, words[k].first);
    EXPECT_EQ(got[k].wordClass, WordClass{words[k].second}) << words[k].first;
  }
}

// Each split takes two places: they'll 0, empty 1, walk 2, and 3, they'll 4, empty 5, jump 6. That
// gives the seven tokens required and the starting places 0 and 4. The second contraction is a
// repeated word, so this also covers a split of a word met before.
TEST(Tokenizer, EveryOccurrenceOfAContractionSplitsInModeFive) {
  LookupEngine engine(5);
  const std::vector<Looked> got = engine.First("They'll walk and they'll jump.");
  ASSERT_GE(got.size(), 7u);
  for (std::size_t k : {0u, 4u}) {
    EXPECT_EQ(got[k].text, "they'll");
    EXPECT_TRUE(got[k].wordClass.Has(WC_PRONOUN)) << k;
    EXPECT_EQ(got[k + 1].text, "");
    EXPECT_TRUE(got[k + 1].wordClass.Has(WC_MODAL)) << k;
  }
}

// The noun entry and the lemma "bill" are the same in the three cases; just the name bit depends
// on the capital. At the start of a sentence, where a capital is usual, the name reading is still
// the one expected.
TEST(Tokenizer, ReadingIsChosenByCapitalisation) {
  struct Case {
    const char* sentence;
    std::size_t token;
    bool name;
  };
  const Case cases[] = {
      {"We met Bill today.", 2, true}, {"We met bill today.", 2, false}, {"Bill walked.", 0, true}};
  for (const Case& c : cases) {
    LookupEngine engine;
    const std::vector<Looked> got = engine.First(c.sentence);
    ASSERT_GT(got.size(), c.token);
    EXPECT_EQ(got[c.token].wordClass2.Has(WC2_NAME), c.name) << c.sentence;
    EXPECT_TRUE(got[c.token].wordClass.Has(WC_NOUN_ENTRY)) << c.sentence;
    EXPECT_EQ(got[c.token].lemma, "bill") << c.sentence;
  }
}

TEST(Tokenizer, PeriodBeforeParagraphStaysTheSentenceEnd) {
  LookupEngine engine;
  const std::vector<Looked> got = engine.First("We walk etc.\r\n\r\nDogs walk.");
  ASSERT_GE(got.size(), 4u);
  // The abbreviation takes the period, and the period still ends the sentence.
  EXPECT_EQ(got[2].text, "etc.");
  EXPECT_EQ(got[3].text, ".");
  // The exact count shows that the sentence stops at its period: neither a token for the paragraph
  // mark nor the "Dogs" of the next paragraph is added to it.
  EXPECT_EQ(got.size(), 4u);
}

TEST(Tokenizer, PeriodAfterAnAbbreviationByWhatFollows) {
  struct Case {
    const char* text;
    // Tokens are joined by "|" and sentences by " / ", so the string also fixes where the sentence
    // ends.
    const char* tokens;
  };
  // What follows decides, not the word alone: "etc." gives up its period before a capital, but
  // takes a copy when a closing quote comes next. A doubled period stays one token and leaves the
  // abbreviation without its own.
  const Case cases[] = {
      // Before a capital a lower-case abbreviation leaves the period to end the sentence.
      {"We walk etc. Dogs walk.", "we|walk|etc|. / dogs|walk|."},
      // A capitalised one takes a copy of it, and the period still ends the sentence.
      {"We walk Etc. Dogs walk.", "we|walk|etc.|. / dogs|walk|."},
      // A capitalised determiner takes the period itself, so the sentence goes on.
      {"We walk Sth. Dogs walk.", "we|walk|sth.|dogs|walk|."},
      {"We walk etc.\" Dogs", "we|walk|etc.|.|\" / dogs"},
      {"We walk etc.. Dogs", "we|walk|etc|.. / dogs"},
  };
  for (const Case& c : cases) {
    LookupEngine engine;
    EXPECT_EQ(engine.Texts(c.text), c.tokens) << c.text;
  }
}

TEST(Tokenizer, ReadingsOfTheOtherDialect) {
  struct Case {
    const char* sentence;
    std::uint32_t wordClass;  // of the third token
  };
  // The mark on an only reading is one added bit: 0x40000500 is the 0x500 of "kerb" plus
  // 0x40000000. The comparison must be exact, or a marked "kerb" would pass.
  const Case cases[] = {
      {"We met tyre.", 0x3},  // the other dialect's noun is passed over for the verb after it
      {"We met lorry.", 0x40000500},  // an only reading is kept, and marked
      {"We met kerb.", 0x500},        // the own dialect's reading is plain
  };
  for (const Case& c : cases) {
    LookupEngine engine;
    const std::vector<Looked> got = engine.First(c.sentence);
    ASSERT_GE(got.size(), 3u) << c.sentence;
    EXPECT_EQ(got[2].wordClass, WordClass{c.wordClass}) << c.sentence;
  }
}

TEST(Tokenizer, SpecialShapes) {
  LookupEngine engine;
  const std::vector<Looked> got =
      engine.First("Mail joe@example.com or notes.txt at www.example.org & | xiv xxi viii ivi");
  // Looks a token up by its text and takes the first match, so the checks below do not depend on
  // token positions.
  auto flags = [&](const std::string& text) {
    for (const Looked& t : got) {
      if (t.text == text) return t.scanFlags;
    }
    // The empty flags returned here would satisfy the EXPECT_FALSE checks below, so a missing
    // token has to be reported as a failure of its own.
    ADD_FAILURE() << "no token " << text;
    return ScanFlags();
  };
  EXPECT_TRUE(flags("joe@example.com").Has(SF_EMAIL));
  EXPECT_TRUE(flags("notes.txt").Has(SF_FILENAME));
  EXPECT_TRUE(flags("www.example.org").Has(SF_INTERNET));
  EXPECT_TRUE(flags("&").Has(SF_AMPERSAND));
  EXPECT_TRUE(flags("|").Has(SF_BAR));
  EXPECT_TRUE(flags("xiv").Has(SF_ROMAN));
  EXPECT_TRUE(flags("viii").Has(SF_ROMAN));
  EXPECT_FALSE(flags("xxi").Has(SF_ROMAN));
  EXPECT_FALSE(flags("ivi").Has(SF_ROMAN));
}

// Numbers as the scanner hands them over: the text, the character flags and the positions of
// the inner marks.
struct NumberCase {
  const char* text;
  // The rows share the bit 0x2. The other bit goes with the mark in the text: 0x80 with hyphens,
  // 0x200 with colons, 0x400 with commas.
  std::uint32_t charFlags;
  // Positions count from 0 within the text: the hyphens of "555-123-4567" are at 3 and 7.
  std::vector<std::uint8_t> marks;
  ScanFlags expected;
};

TEST(Tokenizer, NumberShapes) {
  // Length separates the hyphen rows: "0800-12" has seven characters and is a code, "12-34" has
  // five and is not. It does not separate the times, since "9:30" and "10:3" both have four; there
  // the two digits after the colon count.
  const NumberCase cases[] = {
      {"555-123-4567", 0x82, {3, 7}, SF_CODE},
      {"0800-12", 0x82, {4}, SF_CODE},  // six characters or more
      {"12-34", 0x82, {2}, ScanFlags()},
      {"10:30", 0x202, {2}, SF_TIME},
      {"9:30", 0x202, {1}, SF_TIME},
      {"10:30:15", 0x202, {2, 5}, SF_TIME},
      {"10:3", 0x202, {2}, ScanFlags()},
      {"1,030", 0x402, {1}, ScanFlags()},
  };
  for (const NumberCase& c : cases) {
    LookupEngine engine;
    // Reads a real sentence first, whose token 1 is then overwritten with the hand-made number.
    engine.First("word");
    SentenceAnalyzer& a = engine.analyzer;
    TokenRecord& r = a.Record(1);
    // Clears what reading "word" left in the record. The scan flags are compared whole at the end,
    // so a leftover flag would be taken for a result of MarkNumberCodes.
    r = TokenRecord{};
    r.text = c.text;
    r.length = static_cast<std::uint8_t>(std::strlen(c.text));
    r.charFlags = CharFlags{c.charFlags};
    r.firstMark = 1;
    // The list of positions ends at the first empty mark, so the array is filled before the
    // positions go in. For {3, 7} slots 1 and 2 hold the positions and slot 3 ends the list.
    a.marks.fill(SentenceAnalyzer::kMarkEmpty);
    for (std::size_t k = 0; k < c.marks.size(); ++k) a.marks[1 + k] = c.marks[k];
    // The count is one past the last token because slot 0 holds no word; 2 therefore means a
    // sentence of one token.
    a.tokens.count = 2;
    a.tokens.first = 1;
    a.tokens.last = 1;
    a.MarkNumberCodes();
    EXPECT_EQ(r.scanFlags, c.expected) << c.text;
  }
}

// The same shapes as the scanner leaves them: a number's own digits are no inner marks.
TEST(Tokenizer, ScannedNumberShapes) {
  struct ScannedCase {
    const char* text;
    std::size_t number;  // the number's place among the sentence's tokens
    ScanFlags expected;
  };
  const ScannedCase cases[] = {
      {"Call 555-123-4567 now.", 1, SF_CODE},
      {"Meet at 10:30 today.", 2, SF_TIME},
      {"It weighs 1,030 grams.", 2, ScanFlags()},
  };
  for (const ScannedCase& c : cases) {
    LookupEngine engine;
    const std::vector<Looked> tokens = engine.First(c.text);
    ASSERT_GT(tokens.size(), c.number) << c.text;
    // The mask drops other flags a scanned token may carry, so the row for "1,030" asks just that
    // it is neither a code nor a time.
    EXPECT_EQ(tokens[c.number].scanFlags & (SF_CODE | SF_TIME), c.expected)
        << c.text << ": " << tokens[c.number].text;
  }
}

TEST(Tokenizer, RomanNumerals) {
  for (const char* yes : {"xiv", "xvi", "viii", "ii", "v", "x", "xx", "xxx", "iii", "ix"}) {
    EXPECT_TRUE(SentenceAnalyzer::IsRomanNumeral(yes)) << yes;
  }
  // The test is narrower than Roman numerals as such: "xx" and "xxx" pass but "xxi" does not, and
  // a lone "i" is refused although "v" and "x" are accepted. Empty text gives false.
  for (const char* no : {"xxi", "ivi", "i", "iiii", "xxxx", ""}) {
    EXPECT_FALSE(SentenceAnalyzer::IsRomanNumeral(no)) << no;
  }
}

TEST(Tokenizer, QuotedRunIsMarked) {
  LookupEngine engine;
  const std::vector<Looked> got = engine.First("We said \"walk the dog\" today.");
  std::string quoted;
  for (const Looked& t : got) {
    if (t.wordFlags.Has(WF_QUOTED)) quoted += t.text + " ";
  }
  // The quote marks themselves must stay unflagged, or they would appear in this string. The final
  // blank comes from the loop.
  EXPECT_EQ(quoted, "walk the dog ");
}

TEST(Tokenizer, ShortTitleLosesTheVerbReadingOfItsFirstWord) {
  struct Case {
    const char* sentence;
    std::uint32_t firstClass;
  };
  // The classes differ by the bit 0x8: the two-word title drops it from 0x9 and keeps 0x1, while
  // the longer text keeps both.
  const Case cases[] = {{"Jumping dogs", 0x1}, {"Jumping dogs walk up", 0x9}};
  for (const Case& c : cases) {
    LookupEngine engine;
    engine.Start(c.sentence);
    engine.ReadNext();
    SentenceAnalyzer& a = engine.analyzer;
    // The parser's preparation starts the chosen classes from the lexical ones.
    for (std::uint16_t i = 1; i < a.tokens.count; ++i)
      a.Record(i).chosenClass = a.Record(i).wordClass;
    a.AdjustSentenceStart();
    EXPECT_EQ(a.Record(1).wordClass, WordClass{c.firstClass}) << c.sentence;
  }
}

// The phrase is given as its head alone, token 3, which also carries the start bit. The call must
// move the start back to token 1, mark tokens 1 and 2 as inside the phrase and point both at head
// 3.
TEST(Tokenizer, PhraseSpanReachesBackToTheFirstToken) {
  LookupEngine engine(1);
  engine.Start("green green dog walks");
  engine.ReadNext();
  SentenceAnalyzer& a = engine.analyzer;
  // Four words fill records 1 to 4, so the count is 5.
  ASSERT_EQ(a.tokens.count, 5);
  a.Record(3).phraseBits = PB_NP_START | PB_NP_HEAD;
  a.Record(3).phraseHead = 3;
  a.MarkPhraseSpan();
  EXPECT_EQ(a.Record(1).phraseBits, PB_NP_START | PB_NP);
  EXPECT_EQ(a.Record(2).phraseBits, PB_NP);
  EXPECT_EQ(a.Record(1).phraseHead, 3);
  EXPECT_EQ(a.Record(2).phraseHead, 3);
  // Exact equality shows that the start bit has left the head; were it still set, the phrase would
  // have two starts.
  EXPECT_EQ(a.Record(3).phraseBits, PB_NP_HEAD);
}

TEST(Tokenizer, BuiltinWordsAreBoundToTheRuleFile) {
  LookupEngine engine;
  engine.First("The dog walked to the war.");
  EXPECT_TRUE(engine.analyzer.IsBuiltinWord(1, BW_THE));
  EXPECT_FALSE(engine.analyzer.IsBuiltinWord(2, BW_THE));
  EXPECT_TRUE(engine.analyzer.IsBuiltinWord(4, BW_TO));
  // The numbers 0 and 95 match nothing at this token; asking for them must give false.
  EXPECT_FALSE(engine.analyzer.IsBuiltinWord(4, 0));
  EXPECT_FALSE(engine.analyzer.IsBuiltinWord(4, 95));
}

}  // namespace
}  // namespace lookup_test

namespace lookup_test {
namespace {

TEST(Tokenizer, TopicMarkerIsClassedWithoutLookup) {
  struct Case {
    int mode;
    bool marker;
  };
  for (const Case& c : {Case{3, true}, Case{7, true}, Case{0, false}}) {
    LookupEngine engine(c.mode);
    // The literal is in two pieces because a hex escape takes in all the hex digits after it:
    // written together, \xED33 would be read as one escape.
    const std::vector<Looked> got = engine.First(
        "\xEDnlek_topic_32\xED"
        "33 dog");
    ASSERT_FALSE(got.empty());
    // Both directions are checked: modes 3 and 7 must give exactly 0x4500, and mode 0 must give
    // something else.
    EXPECT_EQ(got[0].wordClass == WordClass{0x4500}, c.marker) << c.mode;
  }
}

TEST(Tokenizer, OtherLanguageWordTakesEveryTagSetOfItsReading) {
  LookupEngine engine;
  engine.mode.language = TOPIC_LANGUAGE_FRENCH;
  engine.First("trio dog trio");
  // Once from the morphology module, once from the cache.
  for (std::uint16_t token : {1, 3}) {
    const TokenRecord& r = engine.analyzer.Record(token);
    // Three tag sets fill three lemma slots, and the end mark follows.
    EXPECT_EQ(r.lemmaRefs, (std::array<std::uint32_t, 5>{0, 0, 0, 0xFFFF, 0})) << token;
    // Only the third set maps to a class of function words.
    EXPECT_TRUE(r.adviceFlags.Has(AF_FUNCTION_WORD)) << token;
    // The function-word flag does not change the class: the token is still a plain noun in both
    // class fields.
    EXPECT_EQ(r.wordClass, WC_NOUN) << token;
    EXPECT_EQ(r.chosenClass, WC_NOUN) << token;
  }
}

TEST(Tokenizer, UnknownOtherLanguageWordIsClassedAlikeFromTheCache) {
  LookupEngine engine;
  engine.mode.language = TOPIC_LANGUAGE_FRENCH;
  engine.First("zorboys dog zorboys");
  const TokenRecord& first = engine.analyzer.Record(1);
  const TokenRecord& again = engine.analyzer.Record(3);
  // Shows that the second occurrence has a cache entry; without this the checks below could pass
  // on a word classed afresh.
  EXPECT_NE(again.cacheIndex, 0);
  EXPECT_EQ(again.wordClass, WC_NOUN);
  EXPECT_EQ(again.chosenClass, WC_NOUN);
  EXPECT_EQ(again.phraseBits, PB_SINGLE_NP);
  // The cache's own record has no tag sets to read a function word from.
  EXPECT_FALSE(again.adviceFlags.Has(AF_FUNCTION_WORD));
  EXPECT_EQ(again.lemmaRefs, first.lemmaRefs);
  EXPECT_EQ(engine.View(3).lemma, "zorboy");
}

TEST(Tokenizer, FrenchCliticIsCutInModeSix) {
  struct Case {
    int mode;
    const char* text;
  };
  for (const Case& c : {Case{6, "va"}, Case{0, "va-t-il"}}) {
    LookupEngine engine(c.mode);
    engine.mode.language = TOPIC_LANGUAGE_FRENCH;
    const std::vector<Looked> got = engine.First("va-t-il dog");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].text, c.text) << c.mode;
    // Outside English every word ends as a noun phrase of its own.
    EXPECT_EQ(got[0].wordClass, WC_NOUN) << c.mode;
    // The returned vector counts from 0 and the analyzer's records from 1, so Record(1) is the
    // token seen as got[0].
    EXPECT_EQ(engine.analyzer.Record(1).phraseBits, PB_SINGLE_NP) << c.mode;
  }
}

}  // namespace
}  // namespace lookup_test
