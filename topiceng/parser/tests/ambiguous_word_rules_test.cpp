// The rules for a word that can be a conjunction, a preposition or a determiner and something
// else, each through the construction that decides it.
#include "parser/ambiguous_word_rules.h"

#include "parser/clause_rules.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using AmbiguousWords = ClauseParser;

constexpr WordClass kConjOrPrep = WC_CONJUNCTION | WC_PREPOSITION;
// A comparative in the lexicon's class word.
constexpr WordClass kComparative{0x80};

Word W(const std::string& text, WordClass classes, WordClass2 classes2 = {}) {
  return Word{text, classes, classes2};
}

const Word kComma = Mark(",", PK_COMMA);
const Word kPeriod = Mark(".", PK_PERIOD);

// ---- Conjunctions ------------------------------------------------------------------------------

TEST_F(AmbiguousWords, ForIsAConjunctionOnlyAfterAComma) {
  // "waited, for they knew" against "waited for they knew".
  Sentence({W("waited", WC_VERB_PAST), kComma, W("for", kConjOrPrep),
            W("they", WC_PRONOUN, WC2_PRONOUN_SUBJECT), W("knew", WC_VERB_PAST), kPeriod});
  EXPECT_EQ(ConjunctionRules(parser, T(3), 1), T(3));
  EXPECT_TRUE(T(3).IsOnly(WC_CONJUNCTION));

  Sentence({W("waited", WC_VERB_PAST), W("for", kConjOrPrep),
            W("they", WC_PRONOUN, WC2_PRONOUN_SUBJECT), W("knew", WC_VERB_PAST), kPeriod});
  EXPECT_EQ(ConjunctionRules(parser, T(2), 1), T(2));
  EXPECT_FALSE(T(2).CanBe(WC_CONJUNCTION));
  EXPECT_TRUE(T(2).CanBe(WC_PREPOSITION));
}

TEST_F(AmbiguousWords, ThanAfterAPlainWordIsAConjunction) {
  // "more than they": "than" joins a clause; after a comparative it is left to the later
  // tests, which find no clause after it here.
  Sentence({W("more", WC_ADVERB), W("than", kConjOrPrep),
            W("they", WC_PRONOUN, WC2_PRONOUN_SUBJECT), kPeriod});
  ConjunctionRules(parser, T(2), 1);
  EXPECT_TRUE(T(2).IsOnly(WC_CONJUNCTION));

  Sentence({W("older", WC_ADJECTIVE | kComparative), W("than", kConjOrPrep),
            W("the", WC_DETERMINER), W("board", WC_NOUN_SINGULAR), kPeriod});
  ConjunctionRules(parser, T(2), 1);
  EXPECT_FALSE(T(2).CanBe(WC_CONJUNCTION));
}

TEST_F(AmbiguousWords, AConjunctionWithNothingToJoinLosesTheClass) {
  const struct {
    const char* what;
    std::vector<Word> words;
    int word;
  } cases[] = {
      {"last word", {W("left", WC_VERB_PAST), W("before", kConjOrPrep), kPeriod}, 2},
      {"before a coordinator",
       {W("before", kConjOrPrep), W("and", WC_CONJUNCTION, WC2_COORDINATING),
        W("after", WC_PREPOSITION)},
       1},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    const Token t = T(c.word);
    EXPECT_EQ(ConjunctionRules(parser, t, 1), t) << c.what;
    EXPECT_FALSE(t.CanBe(WC_CONJUNCTION)) << c.what;
    EXPECT_TRUE(t.CanBe(WC_PREPOSITION)) << c.what;
  }
}

TEST_F(AmbiguousWords, HowMakesManyAndMuchItsAdverbs) {
  constexpr WordClass kHow = WC_CONJUNCTION | WC_ADVERB;
  // "how much it costs": "much" is the adverb, "how" no conjunction.
  Sentence({W("how", kHow, WC2_WH_WORD), W("much", WC_DETERMINER | WC_ADJECTIVE),
            W("it", WC_PRONOUN, WC2_PRONOUN_SUBJECT), W("costs", WC_VERB_3SG), kPeriod});
  ConjunctionRules(parser, T(1), 1);
  EXPECT_TRUE(T(2).IsOnly(WC_ADVERB));
  EXPECT_FALSE(T(1).CanBe(WC_CONJUNCTION));

  // "knew how quickly they ...": "how" opens the clause, "quickly" is its adverb.
  Sentence({W("knew", WC_VERB_PAST), W("how", kHow, WC2_WH_WORD),
            W("quickly", WC_ADVERB | WC_ADJECTIVE), W("they", WC_PRONOUN, WC2_PRONOUN_SUBJECT),
            W("met", WC_VERB_PAST), kPeriod});
  ConjunctionRules(parser, T(2), 1);
  EXPECT_TRUE(T(2).IsOnly(WC_CONJUNCTION));
  EXPECT_TRUE(T(3).IsOnly(WC_ADVERB));

  // At the start of the sentence, before a modifier, "how" asks a question.
  Sentence({W("how", kHow, WC2_WH_WORD), W("quickly", WC_ADVERB | WC_ADJECTIVE),
            W("they", WC_PRONOUN, WC2_PRONOUN_SUBJECT), W("met", WC_VERB_PAST), kPeriod});
  ConjunctionRules(parser, T(1), 1);
  EXPECT_FALSE(T(1).CanBe(WC_CONJUNCTION));

  // "when can we": before a modal a wh-adverb is no conjunction.
  Sentence({W("when", kHow, WC2_WH_WORD), W("can", WC_MODAL), W("we", WC_PRONOUN),
            W("go", WC_VERB_BASE), kPeriod});
  ConjunctionRules(parser, T(1), 1);
  EXPECT_TRUE(T(1).IsOnly(WC_ADVERB));
}

TEST_F(AmbiguousWords, AWhRelativeAfterTheObjectOpensAClause) {
  // "asked the board which ...".
  constexpr WordClass kWhich = WC_CONJUNCTION | WC_PRONOUN | WC_DETERMINER;
  Sentence({W("asked", WC_VERB_PAST), W("the", WC_DETERMINER), W("board", WC_NOUN_SINGULAR),
            W("which", kWhich, WC2_PRONOUN_RELATIVE | WC2_WH_WORD), W("plan", WC_NOUN_SINGULAR),
            kPeriod});
  parser.clauseVerb = 1;
  parser.object1 = 2;
  ConjunctionRules(parser, T(4), 1);
  EXPECT_TRUE(T(4).IsOnly(WC_CONJUNCTION));
}

// ---- Prepositions ------------------------------------------------------------------------------

TEST_F(AmbiguousWords, APrepositionBeforeAnObjectPronounStaysOne) {
  // "like him".
  Sentence({W("looks", WC_VERB_3SG), W("like", WC_PREPOSITION | WC_CONJUNCTION | WC_VERB_ING),
            W("him", WC_PRONOUN, WC2_PRONOUN_OBJECT), kPeriod});
  EXPECT_EQ(PrepositionRules(parser, T(2), 1), T(2));
  EXPECT_TRUE(T(2).IsOnly(WC_PREPOSITION));
}

TEST_F(AmbiguousWords, AFirstPassLeavesPreferredNounsAndLessForLater) {
  constexpr WordClass kLess = WC_PREPOSITION | WC_ADVERB | WC_ADJECTIVE;
  // "less money": a first pass decides nothing; the noun reading of a preferred noun or
  // adjective stays.
  Sentence({W("less", kLess), W("money", WC_NOUN_SINGULAR), kPeriod});
  EXPECT_EQ(PrepositionRules(parser, T(1), 1), T(1));
  EXPECT_EQ(T(1)->chosenClass, kLess & ~WC_ADJECTIVE);

  Sentence({W("round", kLess | WC_VERB_ING, WC2_NOUN_OR_ADJECTIVE_PREFERRED),
            W("money", WC_NOUN_SINGULAR), kPeriod});
  EXPECT_EQ(PrepositionRules(parser, T(1), 1), T(1));
  EXPECT_EQ(T(1)->chosenClass, kLess);
}

TEST_F(AmbiguousWords, APrepositionWithNoPhraseAfterItKeepsItsOtherReading) {
  // "since and": no phrase can follow, so "since" is left a conjunction.
  Sentence(
      {W("since", kConjOrPrep), W("and", WC_CONJUNCTION, WC2_COORDINATING), W("then", WC_ADVERB)});
  EXPECT_EQ(PrepositionRules(parser, T(1), 2), T(1));
  EXPECT_TRUE(T(1).IsOnly(WC_CONJUNCTION));
}

// ---- Determiners -------------------------------------------------------------------------------

TEST_F(AmbiguousWords, DeterminerDecidedByTheWordAfterIt) {
  constexpr WordClass kThis = WC_DETERMINER | WC_PRONOUN;
  constexpr WordClass kThat = WC_DETERMINER | WC_PRONOUN | WC_CONJUNCTION;
  const struct {
    const char* what;
    std::vector<Word> words;
    int word;
    WordClass classes;
  } cases[] = {
      {"this report", {W("this", kThis), W("report", WC_NOUN_SINGULAR), kPeriod}, 1, WC_DETERMINER},
      {"that ran: no phrase",
       {W("that", kThat, WC2_PRONOUN_RELATIVE), W("ran", WC_VERB_PAST), kPeriod},
       1,
       WC_PRONOUN | WC_CONJUNCTION},
      {"that John: a first pass waits",
       {W("that", kThat, WC2_PRONOUN_RELATIVE), W("John", WC_NOUN_SINGULAR, WC2_NAME), kPeriod},
       1,
       kThat},
      {"last word", {W("saw", WC_VERB_PAST), W("this", kThis), kPeriod}, 2, WC_PRONOUN},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    const Token t = T(c.word);
    EXPECT_EQ(DeterminerRules(parser, t, 1), t) << c.what;
    EXPECT_EQ(t->chosenClass, c.classes) << c.what;
  }
}

TEST_F(AmbiguousWords, NoBeforeAMassNounTakesItAsANoun) {
  // "no doubt".
  Sentence({W("no", WC_DETERMINER | WC_ADVERB),
            W("doubt", WC_NOUN_SINGULAR | WC_NOUN_MASS | WC_VERB_BASE), kPeriod});
  EXPECT_EQ(DeterminerRules(parser, T(1), 1), T(1));
  EXPECT_TRUE(T(1).IsOnly(WC_DETERMINER));
  EXPECT_FALSE(T(2).CanBe(WC_VERB));
}

TEST_F(AmbiguousWords, LessBeforeANounOrAdjectiveIsItsAdverb) {
  // "less common.": "less" the adverb, "common" the adjective; the unit ends at "common".
  Sentence({W("less", WC_DETERMINER | WC_ADVERB),
            W("common", WC_NOUN_SINGULAR | WC_ADJECTIVE | WC_NOUN_COUNT), kPeriod});
  EXPECT_EQ(DeterminerRules(parser, T(1), 1), T(2));
  EXPECT_TRUE(T(1).IsOnly(WC_ADVERB));
  EXPECT_TRUE(T(2).IsOnly(WC_ADJECTIVE));
}

TEST_F(AmbiguousWords, ACorrelativeBeforeADeterminerIsNone) {
  // "either the board or ...".
  Sentence({Word{"either", WC_DETERMINER | WC_CONJUNCTION, WC2_QUANTIFIER}, W("the", WC_DETERMINER),
            W("board", WC_NOUN_SINGULAR), kPeriod});
  DeterminerRules(parser, T(1), 1);
  EXPECT_TRUE(T(1).IsOnly(WC_CONJUNCTION));
}

TEST_F(AmbiguousWords, ARejectedThatBeforeManyBecomesItsAdverb) {
  // "that many.": no noun follows "many", so "that" is no determiner of it but its adverb.
  Sentence({W("that", WC_DETERMINER | WC_PRONOUN | WC_ADVERB,
              WC2_PRONOUN_RELATIVE | WC2_CENTRAL_DETERMINER),
            W("many", WC_ADJECTIVE), kPeriod});
  EXPECT_EQ(DeterminerRules(parser, T(1), 1), T(1));
  EXPECT_TRUE(T(1).IsOnly(WC_ADVERB));
  EXPECT_TRUE(With(PB_NP).empty());
}

TEST_F(AmbiguousWords, TheTrialPhraseStandsWhenItsHeadAgrees) {
  // "that report met" keeps the phrase; "that reports met" undoes it.
  const Word that{"that", WC_DETERMINER | WC_PRONOUN | WC_CONJUNCTION,
                  WC2_PRONOUN_RELATIVE | WC2_CENTRAL_DETERMINER | WC2_DETERMINER_SINGULAR |
                      WC2_DETERMINER_COUNT};
  const struct {
    const char* what;
    WordClass head;
    int end;
  } cases[] = {
      {"singular head", WC_NOUN_SINGULAR | WC_NOUN_COUNT, 2},
      {"plural head", WC_NOUN_PLURAL | WC_NOUN_COUNT, 1},
  };
  for (const auto& c : cases) {
    Sentence({that, W("report", c.head), W("met", WC_VERB_PAST), kPeriod});
    EXPECT_EQ(DeterminerRules(parser, T(1), 1).Index(), c.end) << c.what;
    const bool kept = c.end > 1;
    EXPECT_EQ(T(1).IsOnly(WC_DETERMINER), kept) << c.what;
    EXPECT_EQ(T(1).CanBe(WC_PRONOUN | WC_CONJUNCTION), !kept) << c.what;
    EXPECT_EQ(With(PB_NP).empty(), !kept) << c.what;
  }
}

TEST_F(AmbiguousWords, APrepositionOverItsPhraseEndsTheUnitThere) {
  // "left before the meeting".
  Sentence({W("left", WC_VERB_PAST), W("before", kConjOrPrep), W("the", WC_DETERMINER),
            W("meeting", WC_NOUN_SINGULAR), kPeriod});
  EXPECT_EQ(PrepositionRules(parser, T(2), 1), T(4));
  EXPECT_TRUE(T(2).IsOnly(WC_PREPOSITION));

  // "to accept the offer": the infinitive group is the unit.
  Sentence({W("to", WC_PREPOSITION | WC_ADVERB), W("accept", WC_VERB_BASE), W("the", WC_DETERMINER),
            W("offer", WC_NOUN_SINGULAR), kPeriod});
  EXPECT_GT(PrepositionRules(parser, T(1), 1), T(1));

  // "up to accept": a "to" that ends a two-word entry is not handed the infinitive group; it
  // reads as the infinitive marker of the base form after it and is a unit of its own.
  Sentence({W("up", WC_ADVERB | WC_INFINITIVE_TO), W("to", WC_PREPOSITION | WC_ADVERB),
            W("accept", WC_VERB_BASE), W("the", WC_DETERMINER), W("offer", WC_NOUN_SINGULAR),
            kPeriod});
  T(1).Force(INSERTED);
  EXPECT_EQ(PrepositionRules(parser, T(2), 1), T(2));
  EXPECT_TRUE(T(2).IsOnly(WC_INFINITIVE_TO));
}

TEST_F(AmbiguousWords, ButAfterANegatedVerbJoinsTheNextVerbGroup) {
  // "they did not go but stayed": after the negated group "but" joins the verbs; with no
  // verb group after the negation it is left to the clause, here still waiting for its
  // object.
  const Word they{"they", WC_PRONOUN, WC2_PRONOUN_SUBJECT | WC2_PRONOUN_PLURAL};
  Word not_{"not", WC_ADVERB};
  not_.classes3 = WC3_NEGATED;
  const Word go{"go", WC_VERB_BASE, {}, PB_VG};
  const Word but = W("but", kConjOrPrep);
  const struct {
    const char* what;
    std::vector<Word> words;
    bool conjunction;
  } cases[] = {
      {"no negation", {they, W("did", WC_AUX), go, but, W("stayed", WC_VERB_PAST)}, true},
      {"negated group", {they, W("did", WC_AUX), not_, go, but, W("stayed", WC_VERB_PAST)}, true},
      {"negation only", {they, W("did", WC_AUX), not_, but, W("stayed", WC_VERB_PAST)}, false},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    parser.subjectHead = 1;
    parser.clauseVerb = 2;
    parser.objectLimit = 1;
    const Token t = T(static_cast<int>(c.words.size()) - 1);
    ConjunctionRules(parser, t, 1);
    EXPECT_EQ(t.IsOnly(WC_CONJUNCTION), c.conjunction) << c.what;
    EXPECT_EQ(t.CanBe(WC_CONJUNCTION), c.conjunction) << c.what;
  }
}

TEST_F(AmbiguousWords, ThatAfterAVerbOfSayingOpensAClauseBeforeADeterminer) {
  // "said that the board ...": the conjunction; "said that report.": a first pass leaves
  // "that" to the determiner rules.
  constexpr WordClass kThat = WC_DETERMINER | WC_PRONOUN | WC_CONJUNCTION;
  Word said{"said", WC_VERB_PAST};
  said.classes3 = WC3_THAT_COMPLEMENT;
  const Word that{"that", kThat | WC_ADVERB, WC2_PRONOUN_RELATIVE};
  Sentence({said, that, W("the", WC_DETERMINER), W("board", WC_NOUN_SINGULAR), kPeriod});
  parser.clauseVerb = 1;
  EXPECT_EQ(ConjunctionRules(parser, T(2), 1), T(2));
  EXPECT_TRUE(T(2).IsOnly(WC_CONJUNCTION));

  Sentence({said, that, W("report", WC_NOUN_SINGULAR), kPeriod});
  parser.clauseVerb = 1;
  EXPECT_EQ(ConjunctionRules(parser, T(2), 1), T(2));
  EXPECT_EQ(T(2)->chosenClass, kThat);

  // With both objects found, "that" before a determiner opens a clause only where the clause
  // may end after two phrases; a relative clause just opened (the count below 0) ends after
  // none, and a first pass leaves "that" as it is.
  const struct {
    std::int16_t clauseEndCount;
    bool conjunction;
  } counts[] = {{2, true}, {-50, false}};
  for (const auto& c : counts) {
    Sentence({said, that, W("the", WC_DETERMINER), W("board", WC_NOUN_SINGULAR), kPeriod});
    parser.clauseVerb = 1;
    parser.object1 = 4;
    parser.object2 = 4;
    parser.clauseEndCount = c.clauseEndCount;
    EXPECT_EQ(ConjunctionRules(parser, T(2), 1), T(2)) << c.clauseEndCount;
    EXPECT_EQ(T(2)->chosenClass, c.conjunction ? WC_CONJUNCTION : kThat) << c.clauseEndCount;
  }
}

}  // namespace
}  // namespace parser_test
