// The class and lemma rules of the word lookup, and the text conversions, on their own.
#include <cstring>
#include <string>

#include "analysis/reading.h"
#include "analysis/word_text.h"
#include "lookup_fixture.h"

namespace lookup_test {
namespace {

TEST(LookupRules, TrimPlural) {
  const std::pair<const char*, const char*> cases[] = {
      {"boys", "boy"},
      {"days", "days"},
      {"schemata", "schema"},
      {"formulae", "formula"},
      {"data", "data"},
      {"trees", "tree"},
      {"shoes", "shoe"},
      {"ropes", "ropes"},
      {"taxis", "taxis"},
      {"s", "s"},
      {"", ""},
  };
  for (const auto& [word, lemma] : cases) {
    char text[32];
    std::strcpy(text, word);
    TrimPlural(text);
    EXPECT_STREQ(text, lemma) << word;
  }
}

TEST(LookupRules, CaseAgrees) {
  struct Case {
    std::uint8_t d, r;
    bool agrees;
  };
  const Case cases[] = {{0, 0, true}, {0, 1, false}, {3, 3, true},  {3, 5, true}, {3, 0, false},
                        {1, 0, true}, {1, 1, true},  {1, 2, false}, {2, 7, true}};
  for (const Case& c : cases) EXPECT_EQ(CaseAgrees(c.d, c.r), c.agrees) << int(c.d) << int(c.r);
}

TEST(LookupRules, NormalizeKeepsTheBitsOfThePresentGroups) {
  Reading noun{WordClass{0x508}, WordClass3{0x3}, WordClass2{0x80000003}, LexiconAdvice{}};
  NormalizeClasses(noun);
  EXPECT_EQ(noun.w0, WordClass{0x500});
  EXPECT_EQ(noun.w1, WordClass3{});
  EXPECT_EQ(noun.w2, WordClass2{0x80000003});

  Reading verb{WordClass{0x02000003}, WordClass3{0x10003}, WordClass2{0x40000001}, {}};
  NormalizeClasses(verb);
  EXPECT_EQ(verb.w0, WordClass{0x02000003});
  EXPECT_EQ(verb.w1, WordClass3{0x10003});
  EXPECT_EQ(verb.w2, WordClass2{0x40000001});
}

TEST(LookupRules, DeriveClasses) {
  struct Case {
    std::uint32_t w0, w2, w0After, w2After;
  };
  const Case cases[] = {
      {0x100, 0, 0x6500, 0},                    // a noun of unknown number
      {0x300, 0, 0x2300, 0},                    // a plural noun counts
      {0x800, 0, 0x800, 0x300},                 // an adjective is attributive and predicative
      {0x21, 0x100, 0x821, 0x100},              // a participle used as an adjective
      {0x400, 0, 0, 0},                         // singular without a noun entry
      {0x500, 0x80000000, 0x4500, 0x80000000},  // a capitalised form
  };
  for (const Case& c : cases) {
    Reading r{WordClass{c.w0}, {}, WordClass2{c.w2}, {}};
    DeriveClasses(r);
    EXPECT_EQ(r.w0, WordClass{c.w0After}) << std::hex << c.w0;
    EXPECT_EQ(r.w2, WordClass2{c.w2After}) << std::hex << c.w0;
  }
}

TEST(LookupRules, TextConversionsKeepTheLigatures) {
  const char text[] = "c\x9C\x8C\xE9";
  auto wide = WidenWord(text, 4);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[1], 0x9C);  // a copy, byte for byte
  EXPECT_EQ(wide[4], 0);
  char16_t into[8];
  EXPECT_EQ(WidenInto(into, text), 4u);
  EXPECT_EQ(into[1], 0x0153);
  EXPECT_EQ(into[2], 0x0152);
  EXPECT_EQ(into[3], 0xE9);
  EXPECT_EQ(into[4], 0);
  // In place: the bytes overwrite the characters they came from.
  char* bytes = reinterpret_cast<char*>(into);
  EXPECT_EQ(NarrowWord(bytes, into), 4u);
  EXPECT_STREQ(bytes, text);
}

TEST(LookupRules, AdjustLemmaByReading) {
  struct Case {
    const char* word;
    const char* lemma;
    std::uint16_t prefixWord;
    const char* adjusted;
  };
  const Case cases[] = {
      {"mice", "mouse", 24, "mice"},  // a longer lemma counts as far from the word
      {"ran", "run", 99, "run"},           {"cats", "c", 41, "cat"},
      {"make", "mak", 26, "make"},         {"walkers", "wal", 14, "walker"},
      {"walkers", "walk", 14, "walk"},      // too close to change
      {"studies", "stu", 0x1019, "study"},  // the low 12 bits name the rule
  };
  LookupEngine engine;
  engine.First("word");
  for (const Case& c : cases) {
    engine.analyzer.Record(1).text = c.word;
    char lemma[160];
    std::strcpy(lemma, c.lemma);
    LxmTagRecord reading{};
    reading.prefixWord = c.prefixWord;
    engine.analyzer.AdjustLemma(lemma, sizeof lemma, 1, reading);
    EXPECT_STREQ(lemma, c.adjusted) << c.word << " " << c.prefixWord;
  }
}

TEST(LookupRules, FormsOfBe) {
  struct Case {
    const char* text;
    WordClass classes;
    const char* form;
  };
  const Case cases[] = {
      {"is", WC_VERB_PAST, "was"},
      {"is", WC_VERB_BASE, "are"},
      {"weren't", WC_VERB_PARTICIPLE, "been"},
      {"am", WC_VERB_ING, "being"},
      {"be", WC_VERB_3SG, "is"},
      {"being", WC_VERB_BASE, "be"},
      {"are", WC_VERB_PAST, "were"},
  };
  SentenceAnalyzer analyzer;
  for (const Case& c : cases) {
    char out[64] = {};
    EXPECT_EQ(analyzer.MakeWordForm(c.text, out, sizeof out, c.classes, false), 1) << c.text;
    EXPECT_STREQ(out, c.form) << c.text;
  }
  char out[64] = {};
  EXPECT_EQ(
      analyzer.MakeWordForm(std::string(65, 'a').c_str(), out, sizeof out, WC_VERB_PAST, false), 0);
}

}  // namespace
}  // namespace lookup_test

namespace lookup_test {
namespace {

TEST(LookupRules, HyphenAndSlashCompounds) {
  struct Case {
    const char* text;
    std::int16_t result;
  };
  const Case cases[] = {
      {"co-author", 4},       // a prefix that always joins
      {"micro-organism", 4},  // the same vowel at the join
      {"anti-war", -5},       // a prefix reading and a known tail
      {"green-dog", 4},       // no prefix: every part is known
      {"zzq-dog", -2},        // an unknown head
      {"dog/war", 4},        {"dog/zzq", -2}, {"anti-zzq", -2},
  };
  LookupEngine engine;
  engine.First("word");
  for (const Case& c : cases) {
    Reading out;
    EXPECT_EQ(engine.analyzer.LookupCompound(c.text, CASE_LOWER, 0, ENDING_NONE, out), c.result)
        << c.text;
    if (c.result == -5) {
      EXPECT_TRUE(out.w0.Has(WC_ADJECTIVE)) << c.text;
      EXPECT_TRUE(out.w2.HasAll(WC2_ATTRIBUTIVE | WC2_PREDICATIVE)) << c.text;
    }
  }
}

TEST(LookupRules, UnknownWordAnswersByMode) {
  struct Case {
    int mode;
    std::int16_t again;  // the answer for the word's next occurrence
  };
  for (const Case& c : {Case{0, 0}, Case{5, -1}, Case{3, 0}}) {
    LookupEngine engine(c.mode);
    engine.First("blorping");
    TokenRecord& r = engine.analyzer.Record(1);
    EXPECT_EQ(engine.analyzer.LookupToken(r.text, 1, r.length, ENDING_NONE), c.again) << c.mode;
    EXPECT_EQ(r.wordClass, WordClass{0x9}) << c.mode;
    EXPECT_TRUE(r.wordFlags.Has(WF_LOOKUP_FAILED)) << c.mode;
  }
}

}  // namespace
}  // namespace lookup_test
