// Noun phrases bracketed from their first token, extended and closed, with the agreement,
// clause-verb and determiner tests of the whole parser answering.
#include <random>

#include "parser/noun_phrase_closing.h"
#include "parser/noun_phrase_rules.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using Indexes = std::vector<int>;

const Word kAnd{"and", WC_CONJUNCTION, WC2_COORDINATING};
// "the" as the lexicon gives it: a central determiner of either number and kind, which agrees
// with a count or mass head.
const Word kThe{"the", WC_DETERMINER,
                WC2_CENTRAL_DETERMINER | WC2_DETERMINER_SINGULAR | WC2_DETERMINER_PLURAL |
                    WC2_DETERMINER_COUNT | WC2_DETERMINER_MASS};

class NounPhrases : public Parser {
 protected:
  NounPhrases() { parser.clauseStart = 1; }

  Indexes Heads() { return With(PB_NP_HEAD); }
  Indexes Starts() { return With(PB_NP_START); }
  Indexes Inside() { return With(PB_NP); }
};

TEST_F(NounPhrases, PronounAloneLeavesAFloatingAllAsAdverb) {
  Sentence({{"they", WC_PRONOUN, WC2_PRONOUN_SUBJECT},
            {"all", WC_DETERMINER | WC_PRONOUN | WC_ADVERB},
            {"left", WC_VERB_PAST}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 1);
  EXPECT_EQ(Starts(), (Indexes{1}));
  EXPECT_EQ(Heads(), (Indexes{1}));
  EXPECT_TRUE(T(2).IsOnly(WC_ADVERB));
}

TEST_F(NounPhrases, DeterminersToTheEndOfTheSentenceEndThePhraseThere) {
  Sentence({{"all", WC_DETERMINER}, {"the", WC_DETERMINER}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 2);
  EXPECT_EQ(Inside(), (Indexes{1, 2}));
  EXPECT_EQ(Heads(), (Indexes{2}));
}

TEST_F(NounPhrases, AdverbRunBeforeANonModifierEndsThePhraseBeforeTheRun) {
  // "the very went": nothing after "very" can be in the phrase; "very" keeps its class.
  Sentence({{"the", WC_DETERMINER}, {"very", WC_ADVERB}, {"went", WC_VERB_PAST}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 1);
  EXPECT_EQ(Inside(), (Indexes{1}));
  EXPECT_EQ(Heads(), (Indexes{1}));
  EXPECT_TRUE(T(2).IsOnly(WC_ADVERB));
  EXPECT_EQ(T(2)->phraseBits, PhraseBits{});
}

TEST_F(NounPhrases, AdverbRunAtThePhraseStartMarksNothingBeforeIt) {
  // The phrase would end before its own first token: nothing is bracketed, and the parser
  // goes on from the start, not from the word before it.
  Sentence(
      {{"report", WC_NOUN_SINGULAR}, {"there", WC_ADVERB | WC_PRONOUN}, {"went", WC_VERB_PAST}});
  MarkNounPhrase(parser, T(1), T(1), T(1));
  EXPECT_EQ(NounPhraseRules(parser, T(2)).Index(), 2);
  EXPECT_EQ(Heads(), (Indexes{1}));
  EXPECT_EQ(T(2)->phraseBits, PhraseBits{});
}

TEST_F(NounPhrases, EveryTokenOfAnAdverbRunIsNarrowedToAdverb) {
  // "the very very old report": both adverb-or-adjective words before "old" become adverbs.
  const WordClass kAdverbOrAdjective = WC_ADVERB | WC_ADJECTIVE;
  Sentence({{"the", WC_DETERMINER},
            {"very", kAdverbOrAdjective},
            {"very", kAdverbOrAdjective},
            {"old", WC_ADJECTIVE, WC2_ATTRIBUTIVE},
            {"report", WC_NOUN_SINGULAR}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 5);
  EXPECT_TRUE(T(2).IsOnly(WC_ADVERB));
  EXPECT_TRUE(T(3).IsOnly(WC_ADVERB));
  EXPECT_EQ(Inside(), (Indexes{1, 2, 3, 4, 5}));
  EXPECT_EQ(Heads(), (Indexes{5}));
}

TEST_F(NounPhrases, AVerbAfterTheEarlierEndCutsThePhraseBack) {
  // "the new report states": "states" can be a plural noun, but as the verb of "report" it
  // leaves the phrase and gets its lexical classes back.
  const WordClass kVerbOrPlural = WC_VERB_3SG | WC_NOUN_PLURAL | WC_NOUN_COUNT;
  Sentence({kThe,
            {"new", WC_ADJECTIVE, WC2_ATTRIBUTIVE},
            {"report", WC_NOUN_SINGULAR | WC_NOUN_COUNT},
            {"states", kVerbOrPlural}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 3);
  EXPECT_EQ(Starts(), (Indexes{1}));
  EXPECT_EQ(Inside(), (Indexes{1, 2, 3}));
  EXPECT_EQ(Heads(), (Indexes{3}));
  EXPECT_EQ(T(4)->chosenClass, WC_VERB_3SG | WC_NOUN_PLURAL);
  EXPECT_TRUE(T(2).IsOnly(WC_ADJECTIVE));
}

TEST_F(NounPhrases, TheExtensionEndsThePhraseWhereSomethingElseBegins) {
  const Word kBoard{"board", WC_NOUN_SINGULAR | WC_NOUN_COUNT};
  const Word kPlan{"plan", WC_NOUN_SINGULAR | WC_NOUN_COUNT};
  const struct {
    const char* what;
    std::vector<Word> words;
    int result;
    Indexes inside;
    Indexes heads;
  } cases[] = {
      {"the board approves the plan: a transitive verb before a phrase",
       {kThe,
        kBoard,
        {"approves", WC_VERB_3SG | WC_NOUN_PLURAL, {}, {}, CASE_LOWER, WC3_TRANSITIVE},
        kThe,
        kPlan},
       2,
       {1, 2},
       {2}},
      {"the board of the bank: a preposition after the head",
       {kThe, kBoard, {"of", WC_PREPOSITION}, kThe, {"bank", WC_NOUN_SINGULAR | WC_NOUN_COUNT}},
       2,
       {1, 2},
       {2}},
      {"the new annual plan: attributive adjectives before the head",
       {kThe,
        {"new", WC_ADJECTIVE, WC2_ATTRIBUTIVE},
        {"annual", WC_ADJECTIVE, WC2_ATTRIBUTIVE},
        kPlan,
        {"failed", WC_VERB_PAST}},
       4,
       {1, 2, 3, 4},
       {4}},
      {"the board may: a modal after a subject",
       {kThe, kBoard, {"may", WC_MODAL}, {"act", WC_VERB_BASE | WC_NOUN_SINGULAR}},
       2,
       {1, 2},
       {2}},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), c.result) << c.what;
    EXPECT_EQ(Inside(), c.inside) << c.what;
    EXPECT_EQ(Heads(), c.heads) << c.what;
  }
}

TEST_F(NounPhrases, AnAdjectiveAfterTheClauseVerbReadsAsItsFramesAllow) {
  // The word after the clause verb can be an adjective by its lexical classes: after a verb
  // that has what it needs it is an adverb ("worked hard"), after a verb that is not linking
  // a participle ("had finished"), and after a linking verb the adjective phrase ("is ready").
  const struct {
    const char* what;
    Word verb;
    Word word;
    WordClass reading;
    bool phrase;
  } cases[] = {
      {"worked hard",
       {"worked", WC_VERB_PAST, {}, {}, CASE_LOWER, WC3_INTRANSITIVE},
       {"hard", WC_ADJECTIVE | WC_ADVERB},
       WC_ADVERB,
       false},
      {"had finished",
       {"had", WC_VERB_PAST, {}, {}, CASE_LOWER, WC3_TRANSITIVE},
       {"finished", WC_ADJECTIVE | WC_VERB_PAST | WC_VERB_PARTICIPLE},
       WC_VERB_PARTICIPLE,
       false},
      {"is ready",
       {"is", WC_VERB_3SG, {}, {}, CASE_LOWER, WC3_LINKING},
       {"ready", WC_ADJECTIVE, WC2_PREDICATIVE},
       WC_ADJECTIVE,
       true},
  };
  for (const auto& c : cases) {
    Sentence({c.verb, c.word});
    T(2).Modify([](TokenRecord& r) { r.chosenClass = WC_ADJECTIVE; });
    parser.clauseVerb = 1;
    parser.objectCount = 0;
    parser.clauseEndCount = 0;
    NounPhraseRules(parser, T(2));
    EXPECT_TRUE(T(2).IsOnly(c.reading)) << c.what;
    EXPECT_EQ(T(2).Has(PB_NP_HEAD), c.phrase) << c.what;
  }
}

TEST_F(NounPhrases, CoordinatedPhrasesJoinAndMarkTheirHeads) {
  // "the board and the staff": one phrase from 1 to 5, both heads marked as coordinated, and
  // the parser goes on after the second phrase.
  Sentence({{"the", WC_DETERMINER},
            {"board", WC_NOUN_SINGULAR},
            kAnd,
            {"the", WC_DETERMINER},
            {"staff", WC_NOUN_SINGULAR}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 5);
  EXPECT_EQ(Starts(), (Indexes{1}));
  EXPECT_EQ(Inside(), (Indexes{1, 2, 3, 4, 5}));
  EXPECT_EQ(With(PB_COORDINATED), (Indexes{2, 5}));
  EXPECT_EQ(parser.pendingAnd, 0);
  EXPECT_EQ(parser.coordEnd, 0);
}

TEST_F(NounPhrases, AdjectivesInACommaListJoinThePhraseAfterThem) {
  // "old, tired men left": one phrase whose head is "men"; "old" loses its head mark and no
  // coordination by "and" is marked.
  Sentence({{"old", WC_ADJECTIVE, WC2_ATTRIBUTIVE},
            Mark(",", PK_COMMA),
            {"tired", WC_ADJECTIVE, WC2_ATTRIBUTIVE},
            {"men", WC_NOUN_PLURAL},
            {"left", WC_VERB_PAST}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 4);
  EXPECT_EQ(Starts(), (Indexes{1}));
  EXPECT_EQ(Inside(), (Indexes{1, 2, 3, 4}));
  EXPECT_EQ(Heads(), (Indexes{4}));
  EXPECT_EQ(With(PB_COORDINATED), (Indexes{}));
}

TEST_F(NounPhrases, ASecondPhraseThatIsTheSubjectOfAVerbIsGivenBack) {
  // "the board and the staff met" in a trial: "the staff" is the subject of "met", so it is
  // reset and the first phrase ends at "board".
  parser.trialActive = 1;
  Sentence({{"the", WC_DETERMINER},
            {"board", WC_NOUN_SINGULAR},
            kAnd,
            {"the", WC_DETERMINER},
            {"staff", WC_NOUN_SINGULAR},
            {"met", WC_VERB_PAST}});
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 2);
  EXPECT_EQ(Inside(), (Indexes{1, 2}));
  EXPECT_EQ(T(4)->phraseBits, PhraseBits{});
  EXPECT_EQ(T(5)->phraseBits, PhraseBits{});
  EXPECT_EQ(parser.pendingAnd, 0);
  EXPECT_EQ(parser.coordEnd, 0);
}

TEST_F(NounPhrases, BothAfterAPhraseIsAnAdverbUnlessAVerbOrPhraseStartsWithIt) {
  const struct {
    const char* what;
    Word after;
    bool adverb;
  } cases[] = {
      {"before a verb it cannot take", {"left", WC_VERB_PAST}, false},
      {"before a word that no phrase of its own starts with", {"old", WC_ADJECTIVE}, true},
  };
  for (const auto& c : cases) {
    Sentence({{"the", WC_DETERMINER},
              {"members", WC_NOUN_PLURAL},
              {"both", WC_DETERMINER | WC_PRONOUN | WC_ADVERB},
              c.after});
    CloseNounPhrase(parser, T(2), T(1), T(2));
    EXPECT_EQ(T(3).IsOnly(WC_ADVERB), c.adverb) << c.what;
  }
}

TEST_F(NounPhrases, TwoDifferentPronounsJoinBeforeAVerbThatTakesTheSecondAsSubject) {
  // "he and she left" in a trial: a repetition of the same kind of pronoun joins, although
  // "she" could be the subject of "left"; "he and he" is no repetition, and a second pronoun
  // without text fails the text test instead of being read.
  const struct {
    const char* what;
    const char* second;
    int result;
  } cases[] = {
      {"two pronouns", "she", 3},
      {"the same pronoun twice", "he", 1},
      {"a pronoun without text", nullptr, 1},
  };
  for (const auto& c : cases) {
    parser.trialActive = 1;
    Sentence({{"he", WC_PRONOUN, WC2_PRONOUN_SUBJECT},
              kAnd,
              {"she", WC_PRONOUN, WC2_PRONOUN_SUBJECT},
              {"left", WC_VERB_PAST}});
    if (c.second == nullptr) {
      T(3).Modify([](TokenRecord& r) { r.text = nullptr; });
    } else {
      texts[3] = c.second;
      T(3).Modify([this](TokenRecord& r) { r.text = texts[3].c_str(); });
    }
    MarkNounPhrase(parser, T(1), T(1), T(1));
    EXPECT_EQ(CloseNounPhrase(parser, T(1), T(1), T(1)).Index(), c.result) << c.what;
    EXPECT_EQ(Inside(), c.result == 3 ? (Indexes{1, 2, 3}) : (Indexes{1})) << c.what;
  }
}

TEST_F(NounPhrases, GenitiveSendsTheScanOnToTheWordAfterIt) {
  // "the board's report": the extension hands the scan back at the token after the genitive.
  Sentence({{"the", WC_DETERMINER},
            {"board", WC_NOUN_SINGULAR | WC_POSSESSIVE},
            {"report", WC_NOUN_SINGULAR}});
  Token t = T(2);
  Token end = T(2);
  Token second = T(0);
  EXPECT_EQ(ExtendNounPhrase(parser, T(1), t, end, second), 0);
  EXPECT_EQ(t.Index(), 3);
  EXPECT_EQ(end.Index(), 3);
}

TEST_F(NounPhrases, ExtensionNeverEndsBeforeThePhraseStart) {
  // "report [like] ...": a start that can be a preposition after a noun does not end the
  // phrase at the noun before it.
  Sentence({{"report", WC_NOUN_SINGULAR, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
            {"like", WC_PREPOSITION | WC_ADJECTIVE},
            {"this", WC_DETERMINER}});
  Token t = T(2);
  Token end = T(2);
  Token second = T(0);
  EXPECT_EQ(ExtendNounPhrase(parser, T(2), t, end, second), 1);
  EXPECT_GE(t.Index(), 2);
  EXPECT_GE(end.Index(), 2);
}

TEST_F(NounPhrases, WordSaladEndsInsideTheSentence) {
  // Random classes, features and frames: every phrase walk ends, and its result lies between
  // its start and the token count.
  std::minstd_rand random(20261229);
  const WordClass kClasses[] = {WC_DETERMINER, WC_PRONOUN,     WC_NOUN_SINGULAR,   WC_NOUN_PLURAL,
                                WC_ADJECTIVE,  WC_ADVERB,      WC_VERB_BASE,       WC_VERB_3SG,
                                WC_VERB_ING,   WC_VERB_PAST,   WC_VERB_PARTICIPLE, WC_MODAL,
                                WC_AUX,        WC_CONJUNCTION, WC_PREPOSITION,     WC_POSSESSIVE,
                                WC_NUMERAL};
  for (int round = 0; round < 300; ++round) {
    std::vector<Word> words;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      if (random() % 9 == 0) {
        words.push_back(Mark(",", PK_COMMA));
        continue;
      }
      Word w{"w", WordClass{}};
      for (int k = 0; k < 3; ++k) w.classes.Add(kClasses[random() % std::size(kClasses)]);
      w.classes2 = WordClass2(static_cast<std::uint32_t>(random()));
      w.classes3 = WordClass3(static_cast<std::uint32_t>(random()));
      w.caseClass = random() % 4 == 0 ? CASE_CAPITALISED : CASE_LOWER;
      words.push_back(w);
    }
    Sentence(words);
    for (int i = 1; i < parser.Count(); ++i) {
      parser.pendingAnd = 0;
      parser.coordEnd = 0;
      const int r = NounPhraseRules(parser, T(i)).Index();
      EXPECT_GE(r, i);
      EXPECT_LE(r, parser.Count());
    }
  }
}

TEST_F(NounPhrases, AnIngEndGivenBackCarriesItsLexicalClassesAgain) {
  // "the town building the school ...": "building" before a determiner leaves the phrase, which
  // ends at "town"; the word given up is restored and loses its marks.
  const WordClass kNounOrIng = WC_NOUN_SINGULAR | WC_VERB_ING;
  Sentence({kThe,
            {"town", WC_NOUN_SINGULAR | WC_NOUN_COUNT},
            {"building", kNounOrIng, {}, PB_SUBJECT},
            kThe,
            {"school", WC_NOUN_SINGULAR | WC_NOUN_COUNT}});
  T(3).Modify([](TokenRecord& r) { r.chosenClass = WC_NOUN_SINGULAR; });
  EXPECT_EQ(NounPhraseRules(parser, T(1)).Index(), 2);
  EXPECT_EQ(Inside(), (Indexes{1, 2}));
  EXPECT_EQ(Heads(), (Indexes{2}));
  EXPECT_EQ(T(3)->chosenClass, kNounOrIng);
  EXPECT_EQ(T(3)->phraseBits, PhraseBits{});
}

}  // namespace
}  // namespace parser_test
