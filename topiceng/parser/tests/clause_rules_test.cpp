// The clause marks and tests that stand on their own: stamping a clause, the that-clause test,
// subject-verb agreement and the clause-verb test.
#include "parser/clause_rules.h"

#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

class ClauseRules : public Parser {
 protected:
  ClauseRules() {
    parser.clauseStack = parser.clauseStackBlock.get();
    ResetClauseStack(parser);
  }
};

Word Pronoun(const std::string& text, WordClass2 kinds) {
  return Word{text, WC_PRONOUN, kinds};
}

Word Verb(const std::string& text, WordClass classes, WordClass3 frames = {}) {
  Word w{text, classes};
  w.classes3 = frames;
  return w;
}

TEST_F(ClauseRules, StampMarksEveryArrayElementWithTheClauseAndItsKinds) {
  Sentence({{"said", WC_VERB_PAST},
            {"and", WC_CONJUNCTION},
            {"or", WC_CONJUNCTION},
            {"left", WC_VERB_PAST},
            {"early", WC_ADVERB}});
  T(3).Modify([](TokenRecord& r) { r.chosenClass.Add(INSERTED); });
  parser.clauseNumber = 4;
  parser.subClause = 1;
  parser.thatClause = 1;
  StampClause(parser, T(2), T(4));
  for (int i : {2, 3, 4}) {
    EXPECT_EQ(T(i)->clauseId, 4) << i;
    EXPECT_TRUE(T(i)->phraseBits.HasAll(PB_SUB_CLAUSE | PB_THAT_CLAUSE)) << i;
    EXPECT_FALSE(T(i).Has(PB_REL_CLAUSE | PB_COMPLEMENT_CLAUSE)) << i;
  }
  EXPECT_EQ(T(1)->clauseId, 0);
  EXPECT_EQ(T(5)->clauseId, 0);
}

TEST_F(ClauseRules, ResetLeavesNoSavedClauseAndTheFirstNumber) {
  Sentence({{"met", WC_VERB_PAST}});
  parser.clauseDepth = 4;
  parser.clauseCounter = 7;
  (*parser.clauseStack)[0].subjectHead = 3;
  ResetClauseStack(parser);
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.clauseCounter, 1);
  EXPECT_EQ(EnclosingClause(parser).subjectHead, 0);
  EXPECT_FALSE(EnclosingClauseIncomplete(parser));
}

TEST_F(ClauseRules, ThatClauseOpensAtAModalOrASubordinatingWord) {
  const Word that{"that", WC_CONJUNCTION | WC_PRONOUN | WC_DETERMINER};
  const Word it = Pronoun("it", WC2_PRONOUN_SUBJECT);
  const Word may = Verb("may", WC_MODAL);
  const Word rain = Verb("rain", WC_VERB_BASE | WC_NOUN_SINGULAR);
  const Word because{"because", WC_CONJUNCTION, WC2_SUBORDINATING};
  const Word andWord{"and", WC_CONJUNCTION, WC2_SUBORDINATING | WC2_COORDINATING};
  const struct {
    const char* what;
    std::vector<Word> words;
    int first;
    int last;
    bool thatClause;
  } cases[] = {
      // The modal after "that" decides alone, even outside the range scanned.
      {"that + modal", {that, may, rain}, 1, 1, true},
      {"that + pronoun", {that, it, rain}, 1, 3, false},
      {"subordinating word in the range", {it, because, it}, 1, 3, true},
      {"subordinating word beyond the range", {it, rain, because}, 1, 2, false},
      {"coordinating conjunction", {it, andWord, it}, 1, 3, false},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    parser.thatClause = 0;
    ThatClauseTest(parser, T(c.first), T(c.last));
    EXPECT_EQ(parser.thatClause != 0, c.thatClause) << c.what;
  }
}

TEST_F(ClauseRules, SubjectAndVerbAgree) {
  // The first person is no third-person singular.
  const Word i = Pronoun("i", WC2_PRONOUN_SUBJECT);
  const Word they = Pronoun("they", WC2_PRONOUN_SUBJECT | WC2_PRONOUN_PLURAL);
  const Word board{"board", WC_NOUN_SINGULAR};
  const Word boards{"boards", WC_NOUN_PLURAL};
  const Word am = Verb("am", WC_AUX | WC_VERB_BASE, WC3_BE);
  const Word were = Verb("were", WC_AUX | WC_VERB_PAST, WC3_BE);
  const Word is = Verb("is", WC_AUX | WC_VERB_3SG, WC3_BE);
  const Word meets = Verb("meets", WC_VERB_3SG);
  const Word meet = Verb("meet", WC_VERB_BASE);
  const Word met = Verb("met", WC_VERB_PAST);
  Word coordinated = board;
  coordinated.phrase = PB_COORDINATED;
  const struct {
    const char* what;
    Word subject;
    Word verb;
    bool agrees;
  } cases[] = {
      {"i am", i, am, true},
      {"i were", i, were, true},
      {"i is", i, is, false},
      {"they meet", they, meet, true},
      {"they meets", they, meets, false},
      {"board meets", board, meets, true},
      {"boards meets", boards, meets, false},
      {"boards meet", boards, meet, true},
      {"past tense", boards, met, true},
      {"coordinated subject, base form", coordinated, meet, true},
      {"coordinated subject, third person", coordinated, meets, false},
  };
  for (const auto& c : cases) {
    Sentence({c.subject, c.verb});
    EXPECT_EQ(AgreesWithSubject(parser, T(1), T(2)), c.agrees) << c.what;
  }
  // No subject at all reads as singular.
  Sentence({meets});
  EXPECT_TRUE(AgreesWithSubject(parser, T(0), T(1)));
}

TEST_F(ClauseRules, AnEnclosingSubjunctiveVerbTakesTheBaseForm) {
  Sentence({Verb("insisted", WC_VERB_PAST, WC3_SUBJUNCTIVE),
            {"board", WC_NOUN_SINGULAR},
            Verb("meet", WC_VERB_BASE)});
  EXPECT_FALSE(AgreesWithSubject(parser, T(2), T(3)));
  (*parser.clauseStack)[0].verbSeen = 1;
  EXPECT_TRUE(AgreesWithSubject(parser, T(2), T(3)));
}

TEST_F(ClauseRules, ClauseVerbOfASubject) {
  const Word board{"board", WC_NOUN_SINGULAR};
  const Word reports = Verb("reports", WC_VERB_3SG | WC_NOUN_PLURAL);
  const Word states = Verb("states", WC_VERB_3SG | WC_NOUN_PLURAL, WC3_THAT_COMPLEMENT);
  const Word accepted = Verb("accepted", WC_VERB_PAST);
  const Word meet = Verb("meet", WC_VERB_BASE);

  // "the board reports accepted": the later past tense is the verb of the board.
  Sentence({board, reports, accepted});
  EXPECT_FALSE(CanBeClauseVerb(parser, T(1), T(2)));
  // A verb that takes a clause is the verb whatever follows.
  Sentence({board, states, accepted});
  EXPECT_TRUE(CanBeClauseVerb(parser, T(1), T(2)));
  // No later verb.
  Sentence({board, reports, {"it", WC_PRONOUN}});
  EXPECT_TRUE(CanBeClauseVerb(parser, T(1), T(2)));
  // No subject, or no verb.
  EXPECT_FALSE(CanBeClauseVerb(parser, T(0), T(2)));
  EXPECT_FALSE(CanBeClauseVerb(parser, T(1), T(0)));

  // A pending modal takes the base form even without agreement: "can [the boards] meet".
  Sentence({Verb("can", WC_MODAL), {"boards", WC_NOUN_PLURAL}, meet});
  EXPECT_TRUE(CanBeClauseVerb(parser, T(2), T(3)));
  Sentence({Verb("can", WC_MODAL), board, meet});
  EXPECT_FALSE(CanBeClauseVerb(parser, T(2), T(3)));
  parser.pendingWord = 1;
  EXPECT_TRUE(CanBeClauseVerb(parser, T(2), T(3)));
  parser.pendingWord = 0;
}

TEST_F(ClauseRules, ANounHeadBeforeThatIsNoClauseVerb) {
  // "the fact that": the head can be a verb, but not one that takes a that-clause.
  Word facts = Verb("facts", WC_VERB_3SG | WC_NOUN_PLURAL);
  facts.phrase = PB_VG | PB_VG_START | PB_VG_HEAD;
  Sentence({{"board", WC_NOUN_SINGULAR}, facts, {"that", WC_CONJUNCTION}, {"it", WC_PRONOUN}});
  EXPECT_FALSE(CanBeClauseVerb(parser, T(1), T(2)));
  T(2).Modify([](TokenRecord& r) { r.wordClass3 = WC3_THAT_COMPLEMENT; });
  EXPECT_TRUE(CanBeClauseVerb(parser, T(1), T(2)));
}

}  // namespace
}  // namespace parser_test
