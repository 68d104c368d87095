// The rules for a verb-capable word and for a word that can be nominal and something else,
// each through the construction it decides, over hand-built sentences.
#include "parser/candidate_rules.h"

#include <string>
#include <vector>

#include "parser_fixture.h"

namespace parser_test {
namespace {

class CandidateRules : public Parser {
 protected:
  WordClass Classes(int i) { return T(i)->chosenClass & WC_MASK; }
  Token Verb(int i, int mode = 2) { return VerbCandidateRules(parser, T(i), mode); }
  Token Nominal(int i, int mode = 2) { return NominalRules(parser, T(i), mode); }
};

constexpr WordClass kPastAndParticiple = WC_VERB_PAST | WC_VERB_PARTICIPLE;

// ---- The verb reading --------------------------------------------------------------------------

// A sentence, the word the rules decide, and the classes it is left with.
struct VerbCase {
  const char* construction;
  std::vector<Word> words;
  int word;
  WordClass expected;
};

TEST_F(CandidateRules, TheContextSettlesTheVerbReading) {
  const std::vector<VerbCase> cases = {
      {"a word that is only a verb is left alone",
       {{"sent", kPastAndParticiple}, {"it", WC_PRONOUN}},
       1,
       kPastAndParticiple},
      {"how [fast]: after how, a modifier",
       {{"how", WC_ADVERB, WC2_WH_WORD}, {"fast", WC_VERB_BASE | WC_ADJECTIVE | WC_ADVERB}},
       2,
       WC_ADJECTIVE | WC_ADVERB},
      {"the [will] states: a modal before a verb, with no subject yet, is a noun",
       {{"will", WC_MODAL | WC_NOUN_SINGULAR | WC_NOUN_MASS},
        {"states", WC_VERB_3SG | WC_NOUN_PLURAL}},
       1,
       WC_NOUN_SINGULAR},
      {"it [can] wait: otherwise the modal is a verb",
       {{"can", WC_MODAL | WC_NOUN_SINGULAR}, {"wait", WC_VERB_BASE | WC_NOUN_SINGULAR}},
       1,
       WC_MODAL},
      {"is [closed]: after an auxiliary, the adjective",
       {{"is", WC_AUX | WC_VERB_3SG}, {"closed", kPastAndParticiple | WC_ADJECTIVE}},
       2,
       WC_ADJECTIVE},
      {"[Running] is fun: an -ing form before the verb is its subject",
       {{"running", WC_VERB_ING | WC_NOUN_SINGULAR}, {"is", WC_AUX | WC_VERB_3SG}},
       1,
       WC_NOUN_SINGULAR},
      {"was [running]: otherwise an -ing form is the -ing verb",
       {{"was", WC_AUX | WC_VERB_PAST}, {"running", WC_VERB_ING | WC_NOUN_SINGULAR | WC_ADJECTIVE}},
       2,
       WC_VERB_ING},
      {"these recently [emerging] markets: between adverb and noun, the adjective",
       {{"these", WC_DETERMINER | WC_PRONOUN, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
        {"recently", WC_ADVERB},
        {"emerging", WC_VERB_ING | WC_ADJECTIVE},
        {"markets", WC_NOUN_PLURAL}},
       3,
       WC_ADJECTIVE},
      {"the chairman, [members], and staff: listed after a noun phrase, a noun",
       {{"chairman", WC_NOUN_SINGULAR, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
        Mark(",", PK_COMMA),
        {"members", WC_NOUN_PLURAL | WC_VERB_3SG},
        Mark(",", PK_COMMA),
        {"staff", WC_NOUN_SINGULAR}},
       3,
       WC_NOUN_PLURAL},
      {"there [comes]: after there, the verb",
       {{"there", WC_ADVERB | WC_PRONOUN}, {"comes", WC_VERB_3SG | WC_NOUN_PLURAL}},
       2,
       WC_VERB_3SG},
  };
  for (const VerbCase& c : cases) {
    SCOPED_TRACE(c.construction);
    Sentence(c.words);
    EXPECT_EQ(Verb(c.word), T(c.word));
    EXPECT_EQ(Classes(c.word), c.expected);
  }
}

TEST_F(CandidateRules, TheFirstPassLeavesWhatOnlyTheLaterRulesDecide) {
  // "there [comes]": the rule for a verb after "there" waits for the second pass, and so it
  // does when a prepositional phrase runs the rules.
  Sentence({{"there", WC_ADVERB | WC_PRONOUN}, {"comes", WC_VERB_3SG | WC_NOUN_PLURAL}});
  EXPECT_EQ(Verb(2, 1), T(2));
  EXPECT_EQ(Classes(2), WC_VERB_3SG | WC_NOUN_PLURAL);
  EXPECT_EQ(Verb(2, 2), T(2));
  EXPECT_EQ(Classes(2), WC_VERB_3SG);
}

TEST_F(CandidateRules, ATrialParseDoesNotWeighNounAgainstVerbAgain) {
  // "[Report] they ...": a subject pronoun after it makes the word a noun; while a trial
  // parse runs, that rule is passed over and the word opens the sentence as an imperative.
  for (const bool trial : {false, true}) {
    SCOPED_TRACE(trial ? "in a trial" : "in the parse");
    Sentence({{"report", WC_VERB_BASE | WC_NOUN_SINGULAR},
              {"they", WC_PRONOUN, WC2_PRONOUN_SUBJECT},
              {"met", kPastAndParticiple}});
    parser.trialActive = trial ? 1 : 0;
    EXPECT_EQ(Verb(1), T(1));
    EXPECT_EQ(Classes(1), trial ? WC_VERB_BASE : WC_NOUN_SINGULAR);
  }
}

// "the board that [reports] ...": the relative clause waits for its verb, and whether the word
// takes the phrase after it as its object decides.
class ObjectTrial : public CandidateRules {
 protected:
  void RelativeClauseBefore(const Word& object) {
    Sentence({{"board", WC_NOUN_SINGULAR, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
              {"that", WC_PRONOUN, WC2_PRONOUN_RELATIVE},
              {"reports", WC_VERB_3SG | WC_NOUN_PLURAL, {}, {}, CASE_LOWER, WC3_TRANSITIVE},
              object,
              Mark(".", PK_PERIOD)});
    parser.relativeClause = 1;
  }
  // The trial left the phrase after the verb as the lexicon gives it, with no phrase marks.
  void ExpectTrialUndone(WordClass objectClasses) {
    EXPECT_EQ(parser.verbSeen, 0);
    EXPECT_EQ(Classes(4), objectClasses);
    EXPECT_TRUE(T(4)->phraseBits.Empty());
  }
};

TEST_F(ObjectTrial, AnObjectThatFitsKeepsTheVerb) {
  // "that [reports] figures": a plural needs no determiner.
  RelativeClauseBefore({"figures", WC_NOUN_PLURAL | WC_VERB_3SG});
  EXPECT_EQ(Verb(3), T(3));
  EXPECT_EQ(Classes(3), WC_VERB_3SG);
  EXPECT_EQ(parser.verbCandidate, 0);
  ExpectTrialUndone(WC_NOUN_PLURAL | WC_VERB_3SG);
}

TEST_F(ObjectTrial, AnObjectThatDoesNotFitDropsTheVerbAndLeavesItAsCandidate) {
  // "that [reports] figure": a singular count noun without a determiner is no object.
  RelativeClauseBefore({"figure", WC_NOUN_SINGULAR | WC_NOUN_COUNT | WC_VERB_BASE});
  EXPECT_EQ(Verb(3), T(3));
  EXPECT_EQ(Classes(3), WC_NOUN_PLURAL);
  EXPECT_EQ(parser.verbCandidate, 3);
  ExpectTrialUndone(WC_NOUN_SINGULAR | WC_VERB_BASE);
}

TEST_F(ObjectTrial, WhatFollowsDecidesWithoutATrial) {
  // "that [reports] them", "that [reports] the figure": no trial parse runs.
  for (const Word& object :
       {Word{"them", WC_PRONOUN, WC2_PRONOUN_OBJECT}, Word{"the", WC_DETERMINER}}) {
    SCOPED_TRACE(object.text);
    RelativeClauseBefore(object);
    EXPECT_EQ(Verb(3), T(3));
    EXPECT_EQ(Classes(3), WC_VERB_3SG);
    EXPECT_TRUE(T(4)->phraseBits.Empty());
  }
}

TEST_F(CandidateRules, AVerbAfterAndThatIsNoVerbKeepsItsOtherReadings) {
  // "sings and [dances] figure": the word takes the form of the verb before "and", and the
  // object trial rejects it; it is left a noun rather than a word of no class.
  Sentence({{"sings", WC_VERB_3SG},
            {"and", WC_CONJUNCTION, WC2_COORDINATING},
            {"dances", WC_VERB_3SG | WC_NOUN_PLURAL, {}, {}, CASE_LOWER, WC3_TRANSITIVE},
            {"figure", WC_NOUN_SINGULAR | WC_NOUN_COUNT},
            Mark(".", PK_PERIOD)});
  EXPECT_EQ(Verb(3), T(3));
  EXPECT_EQ(Classes(3), WC_NOUN_PLURAL);
  EXPECT_EQ(parser.verbCandidate, 3);

  // "sang and [dances] figure": a form unlike the verb before is no verb.
  Sentence({{"sang", WC_VERB_PAST},
            {"and", WC_CONJUNCTION, WC2_COORDINATING},
            {"dances", WC_VERB_3SG | WC_NOUN_PLURAL, {}, {}, CASE_LOWER, WC3_TRANSITIVE},
            {"figure", WC_NOUN_SINGULAR | WC_NOUN_COUNT},
            Mark(".", PK_PERIOD)});
  parser.verbCandidate = 0;
  EXPECT_EQ(Verb(3), T(3));
  EXPECT_EQ(Classes(3), WC_NOUN_PLURAL);
  EXPECT_EQ(parser.verbCandidate, 0);
}

TEST_F(CandidateRules, RulesAtTheEdgesOfTheSentenceReadNothingOutside) {
  // A first word with no word before it, and a last word with none after it.
  Sentence({{"report", WC_VERB_BASE | WC_NOUN_SINGULAR | WC_ADJECTIVE}});
  for (int mode : {1, 2, 3}) {
    EXPECT_EQ(Verb(1, mode), T(1));
    EXPECT_EQ(Nominal(1, mode), T(1));
  }
  EXPECT_EQ(parser.verbSeen, 0);
}

// ---- Nominal readings --------------------------------------------------------------------------

TEST_F(CandidateRules, SettledAndPossessiveWordsLeaveTheNominalRulesUnchanged) {
  const WordClass settled[] = {WC_NOUN_SINGULAR | WC_ADJECTIVE, WC_PRONOUN,
                               WC_NOUN_SINGULAR | WC_POSSESSIVE | WC_VERB_BASE};
  for (const WordClass classes : settled) {
    Sentence({{"word", classes}, {"runs", WC_VERB_3SG}});
    parser.attaching = 1;  // would settle any other word on its nominal readings
    EXPECT_EQ(Nominal(1), T(1));
    EXPECT_EQ(Classes(1), classes);
  }
}

struct NominalCase {
  const char* construction;
  std::vector<Word> words;
  int word;
  WordClass expected;
};

TEST_F(CandidateRules, TheContextSettlesTheNominalReading) {
  const std::vector<NominalCase> cases = {
      {"the board [which] met: after a noun phrase, a relative pronoun",
       {{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
        {"board", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD},
        {"which", WC_PRONOUN | WC_DETERMINER, WC2_PRONOUN_RELATIVE},
        {"met", kPastAndParticiple}},
       3,
       WC_PRONOUN},
      {"[very] good: a degree word before an adjective is no adjective",
       {{"very", WC_ADVERB | WC_ADJECTIVE, WC2_DEGREE}, {"good", WC_ADJECTIVE}},
       1,
       WC_ADVERB},
      {"[well] and happy: adjectives in a list",
       {{"well", WC_ADVERB | WC_ADJECTIVE | WC_NOUN_SINGULAR, WC2_NOUN_OR_ADJECTIVE_PREFERRED},
        {"and", WC_CONJUNCTION},
        {"happy", WC_ADJECTIVE}},
       1,
       WC_ADJECTIVE},
  };
  for (const NominalCase& c : cases) {
    SCOPED_TRACE(c.construction);
    Sentence(c.words);
    EXPECT_EQ(Nominal(c.word), T(c.word));
    EXPECT_EQ(Classes(c.word), c.expected);
  }
}

TEST_F(CandidateRules, ThatBeforeAClauseIsNoPronoun) {
  // "the report [that] the members accepted": "that" opens the clause the trial parse finds;
  // "the board [that] met" keeps it a relative pronoun.
  const Word the{"the", WC_DETERMINER};
  const Word accepted{"accepted", kPastAndParticiple, {}, {}, CASE_LOWER, WC3_TRANSITIVE};
  Sentence({{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            {"report", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD},
            {"that", WC_PRONOUN | WC_DETERMINER | WC_CONJUNCTION, WC2_PRONOUN_RELATIVE},
            the,
            {"members", WC_NOUN_PLURAL},
            accepted,
            Mark(".", PK_PERIOD)});
  Nominal(3);
  EXPECT_FALSE(T(3).CanBe(WC_PRONOUN));
  EXPECT_EQ(parser.trialActive, 0);
  EXPECT_TRUE(T(5)->phraseBits.Empty());

  Sentence({{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            {"board", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD},
            {"that", WC_PRONOUN | WC_DETERMINER | WC_CONJUNCTION, WC2_PRONOUN_RELATIVE},
            accepted,
            Mark(".", PK_PERIOD)});
  Nominal(3);
  EXPECT_EQ(Classes(3), WC_PRONOUN);
}

TEST_F(CandidateRules, TheObjectOfAVerbWithAnAdjectiveTakesTheAdjective) {
  // "made it [clear]"; "left it [still] warm": an adverb before the adjective.
  Sentence({{"made",
             WC_VERB_PAST,
             {},
             PB_VG_START | PB_VG | PB_VG_HEAD,
             CASE_LOWER,
             WC3_OBJECT_ADJECTIVE},
            {"it", WC_PRONOUN, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
            {"clear", WC_ADJECTIVE | WC_VERB_BASE | WC_ADVERB}});
  parser.clauseVerb = 1;
  parser.object1 = 2;
  Nominal(3);
  EXPECT_EQ(Classes(3), WC_ADJECTIVE);

  Sentence({{"left",
             WC_VERB_PAST,
             {},
             PB_VG_START | PB_VG | PB_VG_HEAD,
             CASE_LOWER,
             WC3_OBJECT_ADJECTIVE | WC3_INTRANSITIVE_USE},
            {"it", WC_PRONOUN, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
            {"still", WC_ADJECTIVE | WC_ADVERB | WC_NOUN_SINGULAR},
            {"warm", WC_ADJECTIVE}});
  Nominal(3);
  EXPECT_EQ(Classes(3), WC_ADVERB);
}

TEST_F(CandidateRules, InsideAPrepositionalPhraseAWordIsNominalAndAPronounNoAdjective) {
  // "of [one] ...": a word that can be a pronoun, a noun and an adjective keeps the first two.
  Sentence({{"of", WC_PREPOSITION},
            {"one", WC_PRONOUN | WC_NOUN_SINGULAR | WC_ADJECTIVE | WC_DETERMINER},
            {"kind", WC_NOUN_SINGULAR}});
  parser.attaching = 1;
  Nominal(2);
  EXPECT_EQ(Classes(2), WC_PRONOUN | WC_NOUN_SINGULAR);
}

TEST_F(CandidateRules, AWordThatWouldLoseEveryReadingKeepsItsOwn) {
  // "the board met [one]": after the clause's objects, outside a noun phrase, the word would
  // lose its pronoun reading too; it keeps the classes it had instead.
  Sentence({{"met", WC_VERB_PAST, {}, PB_VG_START | PB_VG | PB_VG_HEAD},
            {"one", WC_PRONOUN | WC_NOUN_SINGULAR},
            Mark(".", PK_PERIOD)});
  parser.clauseVerb = 1;
  parser.subjectHead = 1;
  Nominal(2);
  EXPECT_EQ(Classes(2), WC_PRONOUN);
}

TEST_F(CandidateRules, EitherBeforeTwoVerbsIsTheConjunction) {
  // "[either] sing or dance": a verb after the word that does not agree with it as its
  // subject, and another after "or", make it the conjunction and both words verbs. The
  // lexicon marks the word as one that opens such a coordination.
  constexpr WordClass kOpensCoordination = WC_VERB_PARTICIPLE;
  constexpr WordClass kEither = WC_CONJUNCTION | WC_DETERMINER | WC_PRONOUN | WC_NOUN_SINGULAR;
  constexpr WordClass kVerbOrNoun = WC_VERB_BASE | WC_NOUN_SINGULAR;
  for (const char* joining : {"or", "and"}) {
    SCOPED_TRACE(joining);
    Sentence({{"either", kEither | kOpensCoordination},
              {"sing", kVerbOrNoun, {}, PB_VG_START | PB_VG | PB_VG_HEAD},
              {joining, WC_CONJUNCTION, WC2_COORDINATING},
              {"dance", kVerbOrNoun},
              Mark(".", PK_PERIOD)});
    T(1).RemoveClass(kOpensCoordination);
    EXPECT_EQ(Nominal(1), T(1));
    if (std::string(joining) == "or") {
      EXPECT_EQ(Classes(1), WC_CONJUNCTION | WC_DETERMINER | WC_PRONOUN);
      EXPECT_EQ(Classes(2), WC_VERB_BASE);
      EXPECT_EQ(Classes(4), WC_VERB_BASE);
    } else {
      // "and" offers no alternative: neither word is narrowed to its verb reading.
      EXPECT_EQ(Classes(2), kVerbOrNoun);
      EXPECT_EQ(Classes(4), kVerbOrNoun);
    }
  }
}

}  // namespace
}  // namespace parser_test
