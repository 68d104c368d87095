// The rules for a word before a split "'s", for a word that can be an adverb and something
// else, and the restricted two-word trial, each through the construction it decides, over
// hand-built sentences.
#include "parser/possessive_adverb_rules.h"

#include <vector>

#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

class PossessiveAdverbRules : public Parser {
 protected:
  WordClass Classes(int i) { return T(i)->chosenClass & WC_MASK; }
  // The split "'s" as the tokenizer leaves it: hidden, and read as "is" or "has".
  static Word Tail() { return Word{"", WC_AUX | WC_VERB_3SG | INSERTED}; }
};

// ---- A word before a split "'s" ----------------------------------------------------------------

struct PossessiveCase {
  const char* construction;
  std::vector<Word> words;
  int word;
  int verbSeen;
  bool possessive;
};

TEST_F(PossessiveAdverbRules, TheWordsAroundASplitTailDecideBetweenPossessiveAndVerb) {
  const std::vector<PossessiveCase> cases = {
      {"the board's reports: a plural noun after it",
       {{"the", WC_DETERMINER},
        {"board", WC_NOUN_SINGULAR},
        Tail(),
        {"reports", WC_NOUN_PLURAL | WC_VERB_3SG}},
       2,
       0,
       true},
      {"it's reports: never the possessive for a plural after it",
       {{"it", WC_PRONOUN, WC2_PRONOUN_SUBJECT},
        Tail(),
        {"reports", WC_NOUN_PLURAL | WC_VERB_3SG},
        Mark(".", PK_PERIOD)},
       1,
       0,
       false},
      {"in the board's meeting: a preposition governs the phrase",
       {{"in", WC_PREPOSITION},
        {"the", WC_DETERMINER},
        {"board", WC_NOUN_SINGULAR},
        Tail(),
        {"meeting", WC_VERB_ING | WC_NOUN_SINGULAR}},
       3,
       0,
       true},
      {"the board's meeting: an -ing form with no finite verb after it",
       {{"board", WC_NOUN_SINGULAR}, Tail(), {"meeting", WC_VERB_ING | WC_NOUN_SINGULAR}},
       1,
       0,
       false},
      {"knows who's late: a wh-word right after the clause's verb",
       {{"knows", WC_VERB_3SG}, {"who", WC_PRONOUN, WC2_WH_WORD}, Tail(), {"late", WC_ADJECTIVE}},
       2,
       1,
       false},
      {"knows, who's late: the verb seen is not the word before",
       {{"knows", WC_VERB_3SG},
        Mark(",", PK_COMMA),
        {"who", WC_PRONOUN, WC2_WH_WORD},
        Tail(),
        {"late", WC_ADJECTIVE}},
       3,
       1,
       true},
  };
  for (const PossessiveCase& c : cases) {
    SCOPED_TRACE(c.construction);
    Sentence(c.words);
    parser.verbSeen = static_cast<std::int16_t>(c.verbSeen);
    const Token tail = T(c.word + 1);
    EXPECT_EQ(PossessiveRules(parser, T(c.word)), T(c.word));
    EXPECT_EQ(T(c.word).CanBe(WC_POSSESSIVE), c.possessive);
    // The possessive keeps the tail hidden and classless; the verb makes it a word again.
    EXPECT_EQ(tail.IsHidden(), c.possessive);
    EXPECT_EQ(Classes(c.word + 1), c.possessive ? INSERTED : WC_AUX | WC_VERB_3SG);
  }
}

TEST_F(PossessiveAdverbRules, AWordBeforeAVisibleTokenIsNoPossessive) {
  Sentence({{"board", WC_NOUN_SINGULAR}, {"reports", WC_NOUN_PLURAL | WC_VERB_3SG}});
  EXPECT_EQ(PossessiveRules(parser, T(1)), T(1));
  EXPECT_EQ(Classes(1), WC_NOUN_SINGULAR);
  EXPECT_EQ(Classes(2), WC_NOUN_PLURAL | WC_VERB_3SG);
}

TEST_F(PossessiveAdverbRules, AnIngFormAfterTheTailIsNarrowedToItsVerbReading) {
  // "the board's meeting": "'s" as "is" makes "meeting" the -ing verb.
  Sentence({{"board", WC_NOUN_SINGULAR}, Tail(), {"meeting", WC_VERB_ING | WC_NOUN_SINGULAR}});
  PossessiveRules(parser, T(1));
  EXPECT_EQ(Classes(3), WC_VERB_ING);
}

// ---- A word that can be an adverb --------------------------------------------------------------

struct AdverbCase {
  const char* construction;
  std::vector<Word> words;
  int word;
  int pass;
  WordClass expected;
};

TEST_F(PossessiveAdverbRules, TheContextSettlesTheAdverbReading) {
  constexpr WordClass kWhen = WC_ADVERB | WC_CONJUNCTION;
  constexpr WordClass kBefore = WC_ADVERB | WC_PREPOSITION | WC_CONJUNCTION;
  const std::vector<Word> leftBefore = {{"left", WC_VERB_PAST},
                                        {"before", kBefore},
                                        {"the", WC_DETERMINER},
                                        {"end", WC_NOUN_SINGULAR}};
  const std::vector<AdverbCase> cases = {
      {"a word that is only an adverb is left alone", {{"quickly", WC_ADVERB}}, 1, 1, WC_ADVERB},
      {"[this] report: before a word that is no adjective, the determiner",
       {{"this", WC_ADVERB | WC_DETERMINER | WC_PRONOUN}, {"report", WC_NOUN_SINGULAR}},
       1,
       1,
       WC_DETERMINER | WC_PRONOUN},
      {"[very] good: before an adjective alone, the adverb",
       {{"very", WC_ADVERB | WC_ADJECTIVE, WC2_DEGREE}, {"good", WC_ADJECTIVE}},
       1,
       1,
       WC_ADVERB},
      {"[When] did ...: a wh-word opening a question before an auxiliary is an adverb",
       {{"when", kWhen, WC2_WH_WORD}, {"did", WC_AUX | WC_VERB_PAST}, {"it", WC_PRONOUN}},
       1,
       1,
       WC_ADVERB},
      {"knows [when] the board met: a wh-word inside the sentence opens a clause",
       {{"knows", WC_VERB_3SG},
        {"when", kWhen, WC2_WH_WORD},
        {"the", WC_DETERMINER},
        {"board", WC_NOUN_SINGULAR},
        {"met", WC_VERB_PAST}},
       2,
       1,
       WC_CONJUNCTION},
      {"left [before] the end: the first pass leaves it for the next", leftBefore, 2, 1, kBefore},
      {"left [before] the end: a later pass takes the adverb", leftBefore, 2, 2, WC_ADVERB},
  };
  for (const AdverbCase& c : cases) {
    SCOPED_TRACE(c.construction);
    Sentence(c.words);
    EXPECT_EQ(AdverbRules(parser, T(c.word), c.pass), T(c.word));
    EXPECT_EQ(Classes(c.word), c.expected);
  }
}

// ---- The restricted two-word trial -------------------------------------------------------------

class TwoWordUnit : public PossessiveAdverbRules {
 protected:
  // The lexicon's mark of a word that can end a two-word entry.
  static constexpr WordClass kPairMark = WC_INFINITIVE_TO;

  // The lexicon's entry for tokens 1 and 2, given by hand as the parser's memo of the lookup.
  void Entry(WordClass classes, WordClass2 classes2 = {}, WordClass3 classes3 = {}) {
    // The pair mark belongs to the lexicon's class word only.
    T(2).RemoveClass(kPairMark);
    PhraseParser::TwoWordAnswer& answer = parser.twoWordAnswers[1];
    answer = PhraseParser::TwoWordAnswer{};
    answer.second = 2;
    answer.possessive = T(2).CanBe(WC_POSSESSIVE);
    answer.found = true;
    answer.classes = classes;
    answer.classes2 = classes2;
    answer.classes3 = classes3;
  }
  // "at once", an entry of the classes given.
  void Pair(WordClass classes, WordClass2 classes2 = {}, WordClass3 classes3 = {}) {
    Sentence({{"at", WC_PREPOSITION},
              {"once", WC_ADVERB | WC_CONJUNCTION | kPairMark},
              {"left", WC_VERB_PAST}});
    Entry(classes, classes2, classes3);
  }
  // "no one's reports": a possessive second word, its text with the apostrophe tail.
  void PossessivePair(const char* first, const char* second, WordClass classes) {
    Sentence({{first, WC_PRONOUN | WC_DETERMINER},
              {second, classes | WC_POSSESSIVE | kPairMark},
              Tail(),
              {"reports", WC_NOUN_PLURAL | WC_VERB_3SG}});
    analyzer.Record(2).length = static_cast<std::uint8_t>(texts[2].size());
  }
};

TEST_F(TwoWordUnit, AnEntryOfOtherClassesThanTheCallerAllowsIsNotJoined) {
  Pair(WC_ADVERB);
  EXPECT_EQ(TryTwoWordUnit(parser, T(1), WC_NOUN | WC_DETERMINER), T(1));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(Classes(2), WC_ADVERB | WC_CONJUNCTION);
}

TEST_F(TwoWordUnit, AnEntryTheDispatcherConfirmsStaysJoinedWithItsFirstWordHidden) {
  Pair(WC_ADVERB);
  const Token end = TryTwoWordUnit(parser, T(1), WC_ADVERB | WC_PREPOSITION);
  EXPECT_GE(end.Index(), 2);
  EXPECT_EQ(Hidden(), std::vector<int>{1});
  EXPECT_EQ(Classes(2), WC_ADVERB);
  EXPECT_TRUE(T(2)->chosenClass.Has(WC_JOINED_PART));
}

TEST_F(TwoWordUnit, AWordThatIsNoPairPartIsNotTried) {
  Pair(WC_ADVERB);
  analyzer.Record(2).wordClass.Remove(kPairMark);
  EXPECT_EQ(TryTwoWordUnit(parser, T(1), WC_ADVERB), T(1));
  EXPECT_TRUE(Hidden().empty());
}

TEST_F(TwoWordUnit, AnEntryTheDispatcherDoesNotConfirmIsUndone) {
  // An entry read only as a numeral shares no other class with what the dispatcher leaves.
  Pair(WC_NUMERAL, WC2_POSTDETERMINER, WC3_NAME_LIKE);
  EXPECT_EQ(TryTwoWordUnit(parser, T(1), WC_NUMERAL), T(1));
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(Classes(2), WC_ADVERB | WC_CONJUNCTION);
  EXPECT_FALSE(JoinedPart(T(1)));
  EXPECT_FALSE(T(2).Has(WC2_POSTDETERMINER));
  EXPECT_FALSE(T(2).Has(WC3_NAME_LIKE));
}

TEST_F(TwoWordUnit, AJoinedNounWithAnApostropheTailGoesToThePossessiveRules) {
  // "no one's reports": the pair is one noun, and the plural after it makes it possessive.
  PossessivePair("no", "one's", WC_PRONOUN | WC_NOUN_SINGULAR);
  Entry(WC_PRONOUN | WC_NOUN_SINGULAR);
  EXPECT_EQ(TryTwoWordUnit(parser, T(1), WC_NOUN), T(2));
  EXPECT_EQ(Hidden(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(T(2).CanBe(WC_POSSESSIVE));
  EXPECT_EQ(Classes(3), INSERTED);
}

TEST_F(TwoWordUnit, AJoinedPronounWhosePossessiveIsNotKeptLeavesItsTailAsItWas) {
  // "someone else's reports": the possessive rules read the pronoun as possessive but take no
  // phrase further, so the trial is dropped; the hidden "'s" keeps its classes and stays
  // hidden rather than turning into a visible word of no class.
  PossessivePair("someone", "else's", WC_PRONOUN);
  Entry(WC_PRONOUN, {}, WC3_NAME_LIKE);
  EXPECT_EQ(TryTwoWordUnit(parser, T(1), WC_PRONOUN), T(2));
  EXPECT_FALSE(T(2).CanBe(WC_POSSESSIVE));
  EXPECT_EQ(Hidden(), (std::vector<int>{1, 3}));
  EXPECT_EQ(Classes(3), Tail().classes);
}

}  // namespace
}  // namespace parser_test
