// The phrase marks and the walk over the determiners that open a noun phrase, over the
// parser's own class operations.
#include "parser/noun_phrase_rules.h"

#include "../noun_phrase_sets.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using Indexes = std::vector<int>;

TEST_F(Parser, MarkNounPhraseOnlySetsBitsAndCoversHiddenTokens) {
  Sentence({{"the", WC_DETERMINER, {}, PB_SUBJECT},
            {"\"", PUNCT | INSERTED},
            {"old", WC_ADJECTIVE},
            {"board", WC_NOUN_SINGULAR},
            {"met", WC_VERB_PAST, {}, PB_VG_START}});
  MarkNounPhrase(parser, T(1), T(4), T(4));
  EXPECT_EQ(With(PB_NP_START), (Indexes{1}));
  EXPECT_EQ(With(PB_NP), (Indexes{1, 2, 3, 4}));
  EXPECT_EQ(With(PB_NP_HEAD), (Indexes{4}));
  EXPECT_EQ(With(PB_SUBJECT), (Indexes{1}));
  EXPECT_EQ(With(PB_VG_START), (Indexes{5}));

  // A phrase of one token gets its start and head bits only.
  MarkNounPhrase(parser, T(5), T(5), T(5));
  EXPECT_TRUE(T(5)->phraseBits.HasAll(PB_NP_START | PB_NP | PB_NP_HEAD | PB_VG_START));
}

TEST_F(Parser, SkipDeterminersStopsAtTheFirstWordOfThePhrase) {
  const struct {
    const char* what;
    std::vector<Word> words;
    int stop;
  } cases[] = {
      {"all the report",
       {{"all", WC_DETERMINER}, {"the", WC_DETERMINER}, {"report", WC_NOUN_SINGULAR}},
       3},
      {"determiners to the end", {{"all", WC_DETERMINER}, {"the", WC_DETERMINER}}, 3},
      {"no determiner", {{"the", WC_DETERMINER}, {"old", WC_ADJECTIVE}}, 2},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    Token second = T(0);
    EXPECT_EQ(SkipDeterminers(parser, T(1), T(1), second).Index(), c.stop) << c.what;
    EXPECT_EQ(second.Index(), 0) << c.what;
  }
}

TEST_F(Parser, SkipDeterminersDropsTheDeterminerReadingWhereNoPhraseFollows) {
  // "those left": a determiner-or-plural before a verb is no determiner.
  Sentence(
      {{"the", WC_DETERMINER}, {"those", WC_DETERMINER | WC_NOUN_PLURAL}, {"left", WC_VERB_PAST}});
  Token second = T(0);
  EXPECT_EQ(SkipDeterminers(parser, T(1), T(1), second).Index(), 2);
  EXPECT_FALSE(T(2).CanBe(WC_DETERMINER));
  EXPECT_TRUE(T(2).CanBe(WC_NOUN_PLURAL));
}

TEST_F(Parser, SkipDeterminersReadsAQuantifierBeforeAPostdeterminerAsADeterminer) {
  // "the few other ...": "few" gains the determiner class and its features in the lexical
  // words; the chain stops at it because a determiner follows it.
  Sentence({{"the", WC_DETERMINER},
            {"few", WC_ADJECTIVE | noun_phrase::kQuantifierWord},
            {"other", WC_DETERMINER, WC2_POSTDETERMINER}});
  Token second = T(0);
  EXPECT_EQ(SkipDeterminers(parser, T(1), T(1), second).Index(), 2);
  EXPECT_TRUE(T(2).Lexical().Has(WC_DETERMINER));
  EXPECT_TRUE(T(2)->wordClass2.HasAll(WC2_QUANTIFIER | WC2_POSTDETERMINER));
  EXPECT_FALSE(T(2).CanBe(WC_DETERMINER));
  EXPECT_TRUE(T(2).CanBe(WC_ADJECTIVE));
}

TEST_F(Parser, APossessiveWhoseTailIsSettledStaysInThePhrase) {
  // "the board's ready": the possessive rules already took "board" as a possessive and left
  // its "'s" hidden and classless; the phrase goes on over it without deciding again.
  Sentence({{"the", WC_DETERMINER},
            {"board", WC_NOUN_SINGULAR | WC_POSSESSIVE},
            {"'s", WC_AUX | WC_VERB_3SG | INSERTED},
            {"ready", WC_ADJECTIVE},
            Mark(".", PK_PERIOD)});
  T(3).Force(INSERTED);
  NounPhraseRules(parser, T(1));
  EXPECT_TRUE(T(2).CanBe(WC_POSSESSIVE));
  EXPECT_TRUE(T(3).IsHidden());
  EXPECT_EQ(T(3)->chosenClass & WC_MASK, INSERTED);
  EXPECT_EQ(With(PB_NP_START), (Indexes{1}));
}

}  // namespace
}  // namespace parser_test
