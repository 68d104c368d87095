// The clause marks and tests that stand on their own: stamping a clause, the that-clause test,
// subject-verb agreement and the clause-verb test.
#include "parser/clause_rules.h"

#include "parser/noun_phrase_roles.h"
#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using ClauseRules = ClauseParser;

Word Pronoun(const std::string& text, WordClass2 kinds) {
  return Word{text, WC_PRONOUN, kinds};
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
  // A verb the scanner made up has an empty text and does not agree with "i"; a token with no
  // text fails the text test and agrees as a plain third-person form.
  Sentence({i, Verb("", WC_AUX | WC_VERB_3SG, WC3_BE)});
  EXPECT_FALSE(AgreesWithSubject(parser, T(1), T(2)));
  T(2).Modify([](TokenRecord& r) { r.text = nullptr; });
  EXPECT_TRUE(AgreesWithSubject(parser, T(1), T(2)));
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

// ---- The clause stack ------------------------------------------------------------------------

constexpr PhraseBits kPhraseStart = PB_NP_START | PB_NP;
constexpr PhraseBits kPhraseHead = PB_NP | PB_NP_HEAD;

TEST_F(ClauseRules, PushSavesTheClauseAndPopRestoresIt) {
  Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
            {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
            Verb("accepted", WC_VERB_PAST),
            {"plan", WC_NOUN_SINGULAR}});
  parser.subjectHead = 2;
  parser.clauseVerb = 3;
  parser.verbSeen = 3;
  parser.object1 = 4;
  parser.objectCount = 1;
  parser.clauseItem = 2;
  parser.clauseStart = 1;
  parser.clauseNumber = 1;
  parser.relativeClause = 0;
  parser.thatClause = 1;
  PushClause(parser, T(3));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.clauseCounter, 2);
  EXPECT_EQ(parser.clauseNumber, 2);
  // The new clause starts empty at the sentence's first token, with item 0.
  EXPECT_EQ(parser.subjectHead, 0);
  EXPECT_EQ(parser.clauseVerb, 0);
  EXPECT_EQ(parser.objectCount, 0);
  EXPECT_EQ(parser.clauseItem, 0);
  EXPECT_EQ(parser.thatClause, 0);
  EXPECT_EQ(EnclosingClause(parser).subjectHead, 2);
  EXPECT_EQ(EnclosingClause(parser).pushToken, 3);
  EXPECT_FALSE(EnclosingClauseIncomplete(parser));

  parser.subjectHead = 4;
  PopClause(parser);
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.clauseNumber, 1);
  EXPECT_EQ(parser.subjectHead, 2);
  EXPECT_EQ(parser.object1, 4);
  EXPECT_EQ(parser.clauseItem, 2);
  EXPECT_EQ(parser.thatClause, 1);
  // The token at which the clause was pushed is the last unit of the restored clause.
  EXPECT_EQ(parser.lastUnit, 3);
  EXPECT_EQ(EnclosingClause(parser).subjectHead, 0);

  // A pop with nothing saved pushes at the first token instead.
  PopClause(parser);
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(EnclosingClause(parser).pushToken, 1);
}

TEST_F(ClauseRules, TenNestedPushesResetTheStackButATrialIsRefused) {
  Sentence({{"board", WC_NOUN_SINGULAR}, Verb("met", WC_VERB_PAST)});
  for (int k = 0; k < 10; ++k) PushClause(parser, T(1));
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.clauseCounter, 1);

  // Inside a trial the full stack refuses the push and keeps the clause as it was.
  ResetClauseStack(parser);
  for (int k = 0; k < kClauseStackDepth; ++k) PushClause(parser, T(1));
  parser.subjectHead = 1;
  const int number = parser.clauseNumber;
  parser.trialActive = 1;
  PushClause(parser, T(2));
  parser.trialActive = 0;
  EXPECT_EQ(parser.trialOverflow, 1);
  EXPECT_EQ(parser.clauseDepth, kClauseStackDepth);
  EXPECT_EQ(parser.clauseNumber, number);
  EXPECT_EQ(parser.subjectHead, 1);
}

TEST_F(ClauseRules, PushClosesACompleteClauseFirst) {
  // "the board said [it met] when ...": the complement clause has its verb, so the new clause
  // opens beside it, in the clause that encloses both.
  Sentence({{"board", WC_NOUN_SINGULAR},
            Verb("said", WC_VERB_PAST),
            {"it", WC_PRONOUN},
            Verb("met", WC_VERB_PAST),
            {"when", WC_CONJUNCTION}});
  parser.subjectHead = 1;
  parser.clauseVerb = 2;
  parser.verbSeen = 2;
  PushClause(parser, T(2));
  parser.complementClause = 1;
  parser.subjectHead = 3;
  parser.clauseVerb = 4;
  parser.verbSeen = 4;
  PushClause(parser, T(5));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(EnclosingClause(parser).subjectHead, 1);
  EXPECT_EQ(EnclosingClause(parser).complementClause, 0);
}

// ---- Closing clauses ---------------------------------------------------------------------------

TEST_F(ClauseRules, ARelativePronounSubjectStandsForThePhraseBefore) {
  // "the board [which] met": closing the relative clause gives "met" the board as its subject
  // and marks the close.
  Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
            {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
            {"which", WC_PRONOUN, WC2_PRONOUN_RELATIVE, kPhraseStart | PB_NP_HEAD},
            Verb("met", WC_VERB_PAST),
            Mark(",", PK_COMMA)});
  analyzer.clauseCount = 1;
  parser.Item(0).verb = 4;
  PushClause(parser, T(2));
  parser.relativeClause = 1;
  parser.clauseItem = 0;
  SetSubject(parser, 0, T(3));
  parser.closingItem = 0;
  CloseClauses(parser, T(5));
  EXPECT_EQ(parser.Item(0).subject, 1);
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.relativeClause, 0);
  EXPECT_EQ(parser.closingItem, -1);
  EXPECT_TRUE(T(4).Has(PB_CLAUSE_CLOSED));

  // "the board, [which] met,": the clause opened at the comma, where no phrase stands; the
  // pronoun stays the subject.
  Sentence({{"board", WC_NOUN_SINGULAR, {}, PB_SINGLE_NP | PB_NP_HEAD},
            Mark(",", PK_COMMA),
            {"which", WC_PRONOUN, WC2_PRONOUN_RELATIVE, PB_SINGLE_NP | PB_NP_HEAD},
            Verb("met", WC_VERB_PAST),
            Mark(",", PK_COMMA)});
  ResetClauseStack(parser);
  analyzer.clauseCount = 1;
  parser.Item(0) = ClauseItem{};
  parser.Item(0).verb = 4;
  PushClause(parser, T(2));
  parser.relativeClause = 1;
  parser.relativeNoLink = 0;
  parser.clauseItem = 0;
  SetSubject(parser, 0, T(3));
  parser.closingItem = 0;
  CloseClauses(parser, T(5));
  EXPECT_EQ(parser.Item(0).subject, 3);
  EXPECT_TRUE(T(3).Has(PB_SUBJECT));
  EXPECT_EQ(parser.clauseDepth, 0);

  // With no item to link the close only ends the relative reading.
  Sentence({{"board", WC_NOUN_SINGULAR}, Verb("met", WC_VERB_PAST), Mark(",", PK_COMMA)});
  ResetClauseStack(parser);
  parser.relativeClause = 1;
  parser.relativeNoLink = 1;
  parser.closingItem = -1;
  CloseClauses(parser, T(3));
  EXPECT_EQ(parser.relativeClause, 0);
  EXPECT_EQ(parser.relativeNoLink, 0);
  EXPECT_TRUE(T(2).Has(PB_CLAUSE_CLOSED));
}

TEST_F(ClauseRules, ClosingAComplementClauseReturnsToTheVerbItFollows) {
  Sentence({{"board", WC_NOUN_SINGULAR},
            Verb("said", WC_VERB_PAST),
            {"it", WC_PRONOUN},
            Verb("met", WC_VERB_PAST),
            Mark(".", PK_PERIOD)});
  parser.clauseVerb = 2;
  PushClause(parser, T(2));
  parser.complementClause = 1;
  parser.clauseVerb = 4;
  CloseClauses(parser, T(5));
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.clauseVerb, 2);
  EXPECT_EQ(parser.complementClause, 0);
  EXPECT_EQ(parser.subClause, 0);
}

// ---- Units and punctuation ---------------------------------------------------------------------

TEST_F(ClauseRules, AConjunctionOpensTheNextClause) {
  // "the board said [that] it met": "that" is the object of "said" and opens a subordinate
  // clause; "and" opens a clause once the clause before has something in it.
  const struct {
    const char* what;
    const char* word;
    bool subjectBefore;
    int depth;
    bool subordinate;
  } cases[] = {
      {"that after the verb", "that", true, 1, true},
      {"and after a subject", "and", true, 1, false},
      {"and at the start", "and", false, 0, false},
  };
  for (const auto& c : cases) {
    Sentence({{"board", WC_NOUN_SINGULAR},
              Verb("said", WC_VERB_PAST),
              {c.word, WC_CONJUNCTION},
              {"it", WC_PRONOUN},
              Verb("met", WC_VERB_PAST)});
    ResetClauseStack(parser);
    parser.subClause = 0;
    parser.objectCount = 0;
    parser.object1 = 0;
    parser.clauseNumber = 1;
    parser.clauseStart = c.subjectBefore ? 1 : 3;
    parser.subjectHead = c.subjectBefore ? 1 : 0;
    parser.clauseVerb = c.subjectBefore ? 2 : 0;
    FinishUnit(parser, T(3), T(3));
    EXPECT_EQ(parser.clauseDepth, c.depth) << c.what;
    EXPECT_EQ(parser.clauseStart, 4) << c.what;
    EXPECT_EQ(parser.subClause != 0, c.subordinate) << c.what;
    EXPECT_EQ(T(3).Has(PB_SUB_CLAUSE), c.subordinate) << c.what;
    EXPECT_EQ(T(3)->clauseId, parser.clauseNumber) << c.what;
    if (c.subordinate) {
      EXPECT_EQ(EnclosingClause(parser).object1, 3) << c.what;
      EXPECT_EQ(EnclosingClause(parser).objectCount, 1) << c.what;
    }
  }
}

TEST_F(ClauseRules, AThatBeforeAPhraseWithAVerbOpensASubordinateClause) {
  // "the board said [that] [the plan] met": the "that" left pending after the verb opens the
  // clause at the next unit, which is the object of "said"; with no verb after it, nothing.
  for (const bool verbFollows : {true, false}) {
    Sentence({{"board", WC_NOUN_SINGULAR},
              Verb("said", WC_VERB_PAST, WC3_THAT_COMPLEMENT),
              {"that", WC_CONJUNCTION | WC_PRONOUN},
              {"the", WC_DETERMINER, {}, kPhraseStart},
              {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead},
              verbFollows ? Verb("met", WC_VERB_PAST) : Word{"here", WC_ADVERB}});
    ResetClauseStack(parser);
    parser.clauseNumber = 1;
    parser.clauseStart = 1;
    parser.subjectHead = 1;
    parser.clauseVerb = 2;
    parser.verbSeen = 2;
    parser.object1 = 0;
    parser.objectCount = 0;
    parser.subClause = 0;
    parser.thatFollows = 1;
    parser.lastUnit = 3;
    FinishUnit(parser, T(4), T(5));
    EXPECT_EQ(parser.thatFollows, 0) << verbFollows;
    EXPECT_EQ(parser.lastUnit, 4) << verbFollows;
    EXPECT_EQ(parser.clauseDepth, verbFollows ? 1 : 0) << verbFollows;
    EXPECT_EQ(parser.subClause, verbFollows ? 1 : 0) << verbFollows;
    if (verbFollows) {
      EXPECT_EQ(EnclosingClause(parser).object1, 5);
      EXPECT_EQ(EnclosingClause(parser).pushToken, 2);
      EXPECT_EQ(parser.clauseStart, 3);
      EXPECT_TRUE(T(4).Has(PB_SUB_CLAUSE));
      EXPECT_EQ(T(5)->clauseId, parser.clauseNumber);
    }
  }
}

TEST_F(ClauseRules, ACommaOpensAClauseOrReturnsToTheOneItInterrupted) {
  const std::vector<Word> words = {{"board", WC_NOUN_SINGULAR},
                                   Verb("met", WC_VERB_PAST),
                                   Mark(",", PK_COMMA),
                                   {"it", WC_PRONOUN},
                                   Verb("left", WC_VERB_PAST)};
  // After a whole clause the comma opens the next one.
  Sentence(words);
  parser.subjectHead = 1;
  parser.clauseVerb = 2;
  parser.verbSeen = 2;
  PunctuationUnit(parser, T(2), T(3), T(3));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.clauseStart, 4);
  EXPECT_EQ(T(3)->clauseId, 1);

  // Before anything of the clause is read it opens nothing.
  Sentence(words);
  ResetClauseStack(parser);
  parser.clauseNumber = 1;
  parser.subjectHead = 0;
  parser.clauseVerb = 0;
  PunctuationUnit(parser, T(2), T(3), T(3));
  EXPECT_EQ(parser.clauseDepth, 0);

  // "the plan, which the board accepted, works": the enclosing clause still waits for its verb.
  Sentence(words);
  ResetClauseStack(parser);
  parser.subjectHead = 7;
  PushClause(parser, T(1));
  parser.subjectHead = 1;
  parser.clauseVerb = 2;
  parser.verbSeen = 2;
  PunctuationUnit(parser, T(2), T(3), T(3));
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.subjectHead, 7);
}

TEST_F(ClauseRules, BracketsAndDashesHoldAClauseOfTheirOwn) {
  Sentence({{"plan", WC_NOUN_SINGULAR},
            Mark("(", PK_OPEN_BRACKET),
            {"board", WC_NOUN_SINGULAR},
            Mark(",", PK_COMMA),
            {"it", WC_PRONOUN},
            Mark(")", PK_CLOSE_BRACKET),
            Verb("works", WC_VERB_3SG)});
  parser.clauseNumber = 1;
  PunctuationUnit(parser, T(1), T(2), T(2));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.bracketStart, 2);
  EXPECT_EQ(parser.clauseStart, 2);
  // A clause opened inside the brackets closes with them.
  PushClause(parser, T(4));
  PunctuationUnit(parser, T(5), T(6), T(6));
  EXPECT_EQ(parser.clauseDepth, 0);
  EXPECT_EQ(parser.clauseNumber, 1);
  EXPECT_EQ(parser.bracketStart, 0);

  // A closing bracket with no opening one and nothing saved pops no more than there is: a pop
  // of the empty stack would push, and the next pop would undo that, for ever.
  ResetClauseStack(parser);
  parser.bracketClause = 1;
  parser.clauseCounter = 5;
  parser.clauseNumber = 5;
  PunctuationUnit(parser, T(5), T(6), T(6));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.clauseNumber, 6);

  // The first dash opens a clause, the second returns to the one it interrupted, and a dash
  // right after a dash is one mark.
  Sentence({{"plan", WC_NOUN_SINGULAR},
            Mark("-", PK_DASH),
            Mark("-", PK_DASH),
            {"board", WC_NOUN_SINGULAR},
            Mark("-", PK_DASH),
            Verb("works", WC_VERB_3SG)});
  ResetClauseStack(parser);
  parser.clauseNumber = 1;
  parser.dashOpen = 0;
  PunctuationUnit(parser, T(1), T(2), T(2));
  EXPECT_EQ(parser.dashOpen, 1);
  EXPECT_EQ(parser.clauseDepth, 1);
  PunctuationUnit(parser, T(2), T(3), T(3));
  EXPECT_EQ(parser.dashOpen, 1);
  EXPECT_EQ(parser.clauseDepth, 1);
  PushClause(parser, T(4));
  PunctuationUnit(parser, T(4), T(5), T(5));
  EXPECT_EQ(parser.dashOpen, 0);
  EXPECT_EQ(parser.clauseNumber, 1);
  EXPECT_EQ(parser.clauseDepth, 0);
}

TEST_F(ClauseRules, ASemicolonStartsANewMainClause) {
  Sentence({{"board", WC_NOUN_SINGULAR},
            Verb("met", WC_VERB_PAST),
            Mark(";", PK_SEMICOLON),
            {"it", WC_PRONOUN}});
  parser.mainVerbFound = 1;
  parser.verbCandidate = 2;
  PunctuationUnit(parser, T(2), T(3), T(3));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.clauseStart, 4);
  EXPECT_EQ(parser.mainVerbFound, 0);
  EXPECT_EQ(parser.verbCandidate, 0);
}

}  // namespace
}  // namespace parser_test
