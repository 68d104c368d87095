// The verb-group rule over hand-built sentences: where a group ends, which token is its head,
// what the walk leaves on the words it passed, and the modal of an inverted clause.
#include "parser/verb_group_rule.h"

#include "parser/clause_rules.h"
#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using Indexes = std::vector<int>;

class VerbGroup : public ClauseParser {
 protected:
  void Begin(const std::vector<Word>& words) { OneClause(words); }
};

const Word kMay = Verb("may", WC_MODAL);
const Word kNot{"not", WC_ADVERB};
const Word kHave = Verb("have", WC_AUX | WC_VERB_BASE, WC3_HAVE);
const Word kHas = Verb("has", WC_AUX | WC_VERB_3SG, WC3_HAVE);
const Word kBeen = Verb("been", WC_AUX | WC_VERB_PARTICIPLE, WC3_BE);
const Word kIs = Verb("is", WC_AUX | WC_VERB_3SG, WC3_BE);
const Word kAccepted = Verb("accepted", WC_VERB_PAST | WC_VERB_PARTICIPLE, WC3_TRANSITIVE);
const Word kPeriod = Mark(".", PK_PERIOD);
constexpr WordClass kPastOrParticiple = WC_VERB_PAST | WC_VERB_PARTICIPLE;

TEST_F(VerbGroup, ModalsAuxiliariesAndAdverbsFormOneGroup) {
  // "may not have been accepted."
  Begin({kMay, kNot, kHave, kBeen, kAccepted, kPeriod});
  const Token head = VerbGroupRule(parser, T(1));
  EXPECT_EQ(head.Index(), 5);
  EXPECT_EQ(With(PB_VG), (Indexes{1, 2, 3, 4, 5}));
  EXPECT_EQ(With(PB_VG_START), (Indexes{1}));
  EXPECT_EQ(With(PB_VG_HEAD), (Indexes{5}));
  EXPECT_EQ(T(2)->chosenClass, WC_ADVERB);
  // Reached through the other verbs, the head is the participle.
  EXPECT_EQ(T(5)->chosenClass & WC_MASK, WC_VERB_PARTICIPLE);
}

TEST_F(VerbGroup, AVerbAtTheSentenceEndIsAGroupOfItsOwn) {
  // "the board met."
  Begin({{"the", WC_DETERMINER},
         {"board", WC_NOUN_SINGULAR},
         Verb("met", WC_VERB_PAST | WC_VERB_PARTICIPLE),
         kPeriod});
  EXPECT_EQ(VerbGroupRule(parser, T(3)).Index(), 3);
  EXPECT_EQ(With(PB_VG), (Indexes{3}));
  EXPECT_TRUE(T(3).Has(PB_VG_START | PB_VG_HEAD));
  // No cycle ran, so neither reading was dropped.
  EXPECT_EQ(T(3)->chosenClass, WC_VERB_PAST | WC_VERB_PARTICIPLE);
}

TEST_F(VerbGroup, AWordPassedAfterTheHeadIsRestored) {
  // "is still need": "still" passes as an adverb, but "need" does not join, so "still" gets
  // back its classes and stays out of the group.
  Begin({kIs,
         {"still", WC_ADVERB | WC_ADJECTIVE},
         Verb("need", WC_VERB_BASE | WC_NOUN_SINGULAR),
         {"it", WC_PRONOUN},
         kPeriod});
  EXPECT_EQ(VerbGroupRule(parser, T(1)).Index(), 1);
  EXPECT_EQ(With(PB_VG), (Indexes{1}));
  EXPECT_EQ(T(2)->chosenClass, WC_ADVERB | WC_ADJECTIVE);
}

TEST_F(VerbGroup, APerfectAuxiliaryTakesTheParticiple) {
  // "has accepted the report."
  Begin({kHas, kAccepted, {"the", WC_DETERMINER}, {"report", WC_NOUN_SINGULAR}, kPeriod});
  EXPECT_EQ(VerbGroupRule(parser, T(1)).Index(), 2);
  EXPECT_EQ(With(PB_VG), (Indexes{1, 2}));
  EXPECT_EQ(T(2)->chosenClass & WC_MASK, WC_VERB_PARTICIPLE);
}

TEST_F(VerbGroup, AnInvertedModalWaitsForItsVerb) {
  // "can the board accept?": "can" is pending until "accept" completes the split group.
  Begin({Verb("can", WC_MODAL),
         {"the", WC_DETERMINER},
         {"board", WC_NOUN_SINGULAR},
         Verb("accept", WC_VERB_BASE),
         Mark("?", PK_QUESTION)});
  EXPECT_EQ(VerbGroupRule(parser, T(1)).Index(), 1);
  EXPECT_EQ(parser.pendingWord, 1);
  EXPECT_TRUE(T(1).Has(PB_VG_HEAD));

  EXPECT_EQ(VerbGroupRule(parser, T(4)).Index(), 4);
  EXPECT_EQ(parser.pendingWord, 1);
  EXPECT_FALSE(T(1).Has(PB_VG_HEAD));
  EXPECT_TRUE(T(1).Has(PB_VG_START));
  EXPECT_FALSE(T(4).Has(PB_VG_START));
  EXPECT_TRUE(T(4).Has(PB_VG_HEAD));
}

TEST_F(VerbGroup, ADeclarativeModalIsNotPending) {
  // "the board can accept it."
  Begin({{"the", WC_DETERMINER},
         {"board", WC_NOUN_SINGULAR},
         Verb("can", WC_MODAL),
         Verb("accept", WC_VERB_BASE),
         {"it", WC_PRONOUN},
         kPeriod});
  parser.subjectHead = 2;
  EXPECT_EQ(VerbGroupRule(parser, T(3)).Index(), 4);
  EXPECT_EQ(parser.pendingWord, 0);
  EXPECT_EQ(With(PB_VG), (Indexes{3, 4}));
}

TEST_F(VerbGroup, AnIngWordThatCanBeANounIsPassedOverAfterHave) {
  // "the board has living relatives": "living" is no participle of "has", so the head stays
  // and the group is "has" alone.
  Begin({{"the", WC_DETERMINER},
         {"board", WC_NOUN_SINGULAR},
         kHas,
         Verb("living", WC_VERB_ING | WC_ADJECTIVE | WC_NOUN_SINGULAR),
         {"relatives", WC_NOUN_PLURAL},
         kPeriod});
  parser.subjectHead = 2;
  EXPECT_EQ(VerbGroupRule(parser, T(3)).Index(), 3);
  EXPECT_EQ(With(PB_VG), (Indexes{3}));
  EXPECT_EQ(T(4)->chosenClass & WC_MASK, WC_VERB_ING | WC_ADJECTIVE | WC_NOUN_SINGULAR);
}

TEST_F(VerbGroup, AfterBeAnIngWordIsAVerbBeforeANounAndAnAdjectiveAtTheEnd) {
  struct Case {
    const char* phrase;
    Word after;
    int head;
  };
  // A predicative -ing word whose verb takes an object: a verb when a noun follows it.
  Word ing{"accepting", WC_VERB_ING | WC_ADJECTIVE, WC2_PREDICATIVE};
  ing.classes3 = WC3_TRANSITIVE;
  const Case cases[] = {
      {"the board is accepting offers.", {"offers", WC_NOUN_PLURAL | WC_VERB_3SG}, 4},
      {"the board is accepting.", kPeriod, 3},
  };
  for (const Case& c : cases) {
    Begin({{"the", WC_DETERMINER}, {"board", WC_NOUN_SINGULAR}, kIs, ing, c.after, kPeriod});
    parser.subjectHead = 2;
    EXPECT_EQ(VerbGroupRule(parser, T(3)).Index(), c.head) << c.phrase;
    EXPECT_EQ(With(PB_VG_HEAD), (Indexes{c.head})) << c.phrase;
  }
}

TEST_F(VerbGroup, AOneWordPastBeforeAPrepositionIsAParticipleWhenAFiniteVerbFollows) {
  struct Case {
    const char* phrase;
    std::vector<Word> rest;
    WordClass reading;
  };
  const Word kLate{"late", WC_ADJECTIVE};
  const Case cases[] = {
      {"the plan accepted in june was late.",
       {Verb("was", WC_AUX | WC_VERB_PAST, WC3_BE), kLate, kPeriod},
       WC_VERB_PARTICIPLE},
      {"the plan accepted in june.", {kPeriod}, WC_VERB_PAST},
  };
  for (const Case& c : cases) {
    std::vector<Word> words = {{"the", WC_DETERMINER},
                               {"plan", WC_NOUN_SINGULAR},
                               Verb("accepted", kPastOrParticiple, WC3_INTRANSITIVE),
                               {"in", WC_PREPOSITION},
                               {"june", WC_NOUN_SINGULAR}};
    words.insert(words.end(), c.rest.begin(), c.rest.end());
    Begin(words);
    parser.subjectHead = 2;
    EXPECT_EQ(VerbGroupRule(parser, T(3)).Index(), 3) << c.phrase;
    EXPECT_EQ(T(3)->chosenClass & WC_MASK, c.reading) << c.phrase;
  }
}

TEST_F(VerbGroup, CoordinatedParticiplesShareTheReadingOfTheHead) {
  // "was signed and sealed."
  const Word signedWord = Verb("signed", WC_VERB_PAST | WC_VERB_PARTICIPLE, WC3_TRANSITIVE);
  const Word sealed = Verb("sealed", WC_VERB_PAST | WC_VERB_PARTICIPLE | WC_ADJECTIVE);
  Begin({Verb("was", WC_AUX | WC_VERB_PAST, WC3_BE),
         signedWord,
         {"and", WC_CONJUNCTION, WC2_COORDINATING},
         sealed,
         kPeriod});
  EXPECT_EQ(VerbGroupRule(parser, T(1)).Index(), 2);
  EXPECT_FALSE(T(4).CanBe(WC_ADJECTIVE));
  EXPECT_TRUE(T(4).CanBe(WC_VERB_PARTICIPLE));
}

}  // namespace
}  // namespace parser_test
