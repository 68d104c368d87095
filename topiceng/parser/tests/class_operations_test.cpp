// The operations on classes that every rule uses: restoring a token with the lexical
// defaults, the two-word tests, the determiner tests and the small walks, over hand-built
// sentences.
#include <cstring>
#include <string>

#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/word_tests.h"
#include "parser_fixture.h"
#include "server/mode_record.h"

namespace parser_test {
namespace {

// Words strips this bit from chosenClass, so after set-up only the lexicon's word carries it and
// no rule sees the test word as the infinitive "to".
constexpr WordClass kPairWord = WC_INFINITIVE_TO;  // in the lexicon's class word: forms pairs
// Tested with HasAll, so all three marks must be present while further marks on the word do no
// harm.
constexpr WordClass2 kNameFeatures =
    WC2_NAME | WC2_NOUN_OR_ADJECTIVE_PREFERRED | WC2_STRONG_PREFERENCE;
constexpr WordFlags kReadAsName{0x08000000};

// Base for the tests below: it builds a sentence in the state the rules expect and lets a test
// choose the mode they read. GoogleTest makes a new fixture for each test, so a mode set in one
// test does not reach the next.
class ClassOperations : public Parser {
 protected:
  // The body runs once the members exist, so the pointer is to a live record; a test then changes
  // mode.mode in place without binding it again.
  ClassOperations() { analyzer.links.mode = &mode; }

  // As the tokenizer and the restore leave them: every token's length is that of its text, and
  // the pair mark is in the lexicon's word only.
  void Words(const std::vector<Word>& words) {
    Sentence(words);
    // Words are numbered from 1 and token 0 is not one of them, so the last token is Count() - 1.
    for (int i = 1; i < parser.Count(); ++i) {
      T(i).Modify([](TokenRecord& r) {
        // The cast holds for texts up to 255 characters; the longest one used here has 24.
        r.length = static_cast<std::uint8_t>(std::strlen(r.text));
        r.chosenClass.Remove(kPairWord);
      });
    }
  }
  void Restore(int i) { RestoreToken(parser, T(i)); }

  ModeRecord mode;
};

// ---- Restoring -------------------------------------------------------------------------------

TEST_F(ClassOperations, RestoreCopiesLexicalClassesAndReadsParticiplesAsAdjectives) {
  Words({
      {"walk", WC_VERB_ENTRY | WC_VERB_BASE | kPairWord | WC_NOUN_ENTRY},  // 1
      {"running", WC_VERB_ING, WC2_NOUN_OR_ADJECTIVE_PREFERRED | WC2_STRONG_PREFERENCE},
      {"broken", WC_VERB_PARTICIPLE, {}, {}, CASE_LOWER, WC3_TRANSITIVE},  // 3
      {"got", WC_VERB_PAST | WC_VERB_PARTICIPLE, {}, {}, CASE_LOWER, WC3_TRANSITIVE},
      {"slept", WC_VERB_PARTICIPLE, {}, {}, CASE_LOWER, WC3_INTRANSITIVE},  // 5
  });
  for (int i = 1; i <= 5; ++i) {
    // A class that none of these words has in the lexicon: if Restore did nothing, the determiner
    // would survive and the checks below would fail.
    T(i).Force(WC_DETERMINER);
    Restore(i);
  }
  // The entry marks and the pair mark stay in the lexicon's word only.
  EXPECT_EQ(T(1)->chosenClass, WC_VERB_BASE);
  // "the running water": an -ing form is also a mass noun and an attributive adjective, and its
  // noun preference goes.
  EXPECT_EQ(T(2)->chosenClass, WC_VERB_ING | WC_NOUN_SINGULAR | WC_ADJECTIVE);
  // The mass mark goes into the lexicon's word only; the exact comparison above shows that
  // chosenClass does not get it.
  EXPECT_TRUE(T(2).Lexical().Has(WC_NOUN_MASS));
  // An exact comparison: both preference marks given in the set-up must be gone, not just joined
  // by the attributive one.
  EXPECT_EQ(T(2)->wordClass2, WC2_ATTRIBUTIVE);
  // "the broken window"; "got" and an intransitive participle stay verbs.
  EXPECT_EQ(T(3)->chosenClass, WC_VERB_PARTICIPLE | WC_ADJECTIVE);
  // A participle such as "broken" can stand before a noun and after "is", so it gets both marks,
  // where "running" gets the attributive one alone.
  EXPECT_EQ(T(3)->wordClass2, WC2_ATTRIBUTIVE | WC2_PREDICATIVE);
  EXPECT_FALSE(T(4).CanBe(WC_ADJECTIVE));
  EXPECT_FALSE(T(5).CanBe(WC_ADJECTIVE));
}

TEST_F(ClassOperations, RestoreLeavesHiddenMarksAndJoinedPartsAlone) {
  Words({
      {"a", WC_DETERMINER},
      Mark("\"", PK_DOUBLE_QUOTE),
      {"big", WC_ADJECTIVE},
      {"in", WC_PREPOSITION | kPairWord},
  });
  // The quote mark becomes a hidden token, which Restore(2) must leave hidden.
  T(2).AddClass(INSERTED);
  T(1).Force(WC_NOUN_SINGULAR);
  T(4).Force(WC_NOUN_SINGULAR);
  // "in" is a preposition in the lexicon but has been forced to a noun. With this mark Restore
  // must keep the noun; without the mark it would bring the preposition back.
  T(4).AddClass(WC_JOINED_PART);
  // Only the chosen classes become punctuation; the lexicon's word still says determiner, so a
  // restore that went ahead would show in the comparison.
  T(1).Modify([](TokenRecord& r) { r.chosenClass.Add(PUNCT); });
  // Taken after all the set-up changes, so it holds the forced noun together with PUNCT.
  const WordClass before1 = T(1)->chosenClass;
  Restore(1);  // punctuation before a hidden quote mark
  Restore(2);
  Restore(4);
  EXPECT_EQ(T(1)->chosenClass, before1);
  EXPECT_TRUE(T(2).IsHidden());
  EXPECT_TRUE(T(4).IsOnly(WC_NOUN_SINGULAR));
}

TEST_F(ClassOperations, RestoreReadsQuantifiersAndPossessiveTails) {
  Words({
      {"either", WC_CONJUNCTION | WC_DETERMINER, WC2_QUANTIFIER},
      {"board", WC_NOUN_SINGULAR | WC_POSSESSIVE},
      {"'s", WC_AUX | WC_VERB_3SG},
      {"gone", WC_VERB_PARTICIPLE | WC_AUX},
  });
  Restore(1);
  // Token 3 is never restored directly: the changes checked on "'s" are made while its possessive
  // noun, token 2, is restored.
  Restore(2);
  EXPECT_TRUE(T(1).IsOnly(WC_DETERMINER));
  // "the board's gone": the "'s" is hidden in the lexicon's word, with the frames of "is" and
  // "has", and reads as a verb before a participle.
  EXPECT_TRUE(T(3).Lexical().Has(INSERTED));
  EXPECT_TRUE(T(3).Lexical().HasAll(WC_AUX | WC_VERB_3SG | WC_VERB_ENTRY));
  EXPECT_TRUE(T(3).Has(WC3_HAVE));
  EXPECT_TRUE(T(3).Has(WC3_BE));
  // WC_VERB covers several verb classes, so this check rules out other readings without saying
  // which verb form is left.
  EXPECT_TRUE(T(3).IsOnly(WC_VERB));
}

TEST_F(ClassOperations, CapitalisedWordsInsideASentenceLoseTheirVerbReadingInParsingModes) {
  struct Case {
    int mode;
    bool keepsVerb;
  };
  // Modes 2 and 3 lie on either side of the change: the verb reading of "Find" survives in 0 and 2
  // and is gone in 3 and 6.
  for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{6, false}}) {
    mode.mode = c.mode;
    Words({
        {"reports", WC_NOUN_PLURAL | WC_VERB_3SG},
        {"say", WC_VERB_BASE},
        {"Find", WC_VERB_BASE | WC_NOUN_SINGULAR, {}, {}, CASE_CAPITALISED},
    });
    Restore(3);
    EXPECT_EQ(T(3).CanBe(WC_VERB), c.keepsVerb) << c.mode;
    // The name marks and the noun kinds do not depend on the mode. None of them is in the set-up,
    // so Restore must have added them.
    EXPECT_TRUE(T(3)->wordClass2.HasAll(kNameFeatures)) << c.mode;
    EXPECT_TRUE(T(3).Has(kReadAsName)) << c.mode;
    EXPECT_TRUE(T(3).Lexical().HasAll(WC_NOUN_COUNT | WC_NOUN_MASS)) << c.mode;
  }
}

TEST_F(ClassOperations, QuotedCapitalisedVerbKeepsItsVerbReading) {
  // A mode in which the unquoted "Find" of the test above loses its verb reading, so keeping it
  // here depends on the context and not on the mode.
  mode.mode = 6;
  Words({
      {"said", WC_VERB_PAST},
      Mark("\"", PK_DOUBLE_QUOTE),
      {"Go", WC_VERB_BASE | WC_NOUN_SINGULAR, {}, {}, CASE_CAPITALISED},
      {"home", WC_NOUN_SINGULAR | WC_ADVERB},
  });
  Restore(3);
  EXPECT_TRUE(T(3).CanBe(WC_VERB));
}

TEST_F(ClassOperations, FirstWordBeforeAVerbIsAName) {
  struct Case {
    WordClass next;
    bool name;
  };
  // "Smith said", "Smith in", but not "Report green".
  for (const Case c :
       {Case{WC_VERB_PAST, true}, Case{WC_PREPOSITION, true}, Case{WC_ADJECTIVE, false}}) {
    Words({
        {"Smith", WC_NOUN_ENTRY | WC_NOUN_SINGULAR, {}, {}, CASE_CAPITALISED},
        {"word", c.next},
    });
    // With its chosen classes emptied, the next word can be judged only by its lexical classes. A
    // rule that read chosenClass would find no verb after "Smith" and miss the name.
    T(2).Force(WordClass{});
    Restore(1);
    EXPECT_EQ(T(1).Has(WC2_NAME), c.name) << c.next.Bits();
  }
}

TEST_F(ClassOperations, SymbolsReadAsSingularNouns) {
  Words({{"#", SYMBOL | WC_ADJECTIVE}, {"%", SYMBOL}});
  Restore(1);
  Restore(2);
  // "#" loses the adjective reading its entry has, while "%" below gains one that its entry lacks.
  EXPECT_TRUE(T(1).IsOnly(WC_NOUN_SINGULAR));
  EXPECT_TRUE(T(2).IsOnly(WC_NOUN | WC_ADJECTIVE));
  // The check above would also pass for a singular alone, so the plural reading is tested
  // separately.
  EXPECT_TRUE(T(2).CanBe(WC_NOUN_PLURAL));
  EXPECT_TRUE(T(2)->wordClass2.HasAll(WC2_POSTDETERMINER | WC2_ATTRIBUTIVE));
}

TEST_F(ClassOperations, SecondOfTwoCapitalisedWordsIsAVerbOnlyAfterAPronounOrAuxiliary) {
  Words({
      {"They", WC_PRONOUN, WC2_PRONOUN_SUBJECT, {}, CASE_CAPITALISED},
      {"Were", WC_VERB_PAST | WC_AUX | WC_NOUN_SINGULAR, WC2_NAME, {}, CASE_CAPITALISED},
      {"The", WC_DETERMINER, {}, {}, CASE_CAPITALISED},
      {"Report", WC_VERB_BASE | WC_NOUN_SINGULAR, WC2_NAME, {}, CASE_CAPITALISED},
  });
  // Both words restored are capitalised, marked as names and able to be verb or noun; the word
  // before decides. "They" leaves "Were" a verb, "The" leaves "Report" a noun.
  Restore(2);
  Restore(4);
  EXPECT_TRUE(T(2).IsOnly(WC_VERB));
  EXPECT_TRUE(T(4).IsOnly(WC_NOUN_SINGULAR));
}

TEST_F(ClassOperations, ResetRangeStopsAtTheSentencesLastWord) {
  Words({{"old", WC_ADJECTIVE}, {"reports", WC_NOUN_PLURAL}, Mark(".", PK_PERIOD)});
  for (int i = 1; i <= 3; ++i) {
    // Phrase marks and an empty class are planted on every token, so a token that was reset and
    // one that was passed over can be told apart.
    T(i).Modify([](TokenRecord& r) {
      r.phraseBits = PB_NP;
      r.chosenClass = WordClass{};
    });
  }
  // Both ends lie outside the words and are clipped: tokens 1 and 2 are reset, and the period,
  // token 3, keeps its planted mark and its empty class.
  ResetRange(parser, T(0), T(9));
  EXPECT_EQ(With(PB_NP), std::vector<int>{3});
  EXPECT_TRUE(T(2).IsOnly(WC_NOUN_PLURAL));
  EXPECT_TRUE(T(3)->chosenClass.Empty());
  ResetRange(parser, T(3), T(3));  // beyond the last word: nothing
  EXPECT_EQ(With(PB_NP), std::vector<int>{3});
}

// ---- Two-word entries ----------------------------------------------------------------------

TEST_F(ClassOperations, TwoWordCandidatesRuleOutPairsByTheirSpelling) {
  struct Case {
    const char* first;
    WordClass firstClasses;
    const char* second;
    WordClass secondClasses;
    bool candidate;
  };
  // The pair mark matters on the second word: "me too" is a candidate with no mark on "me", but
  // "in spite" is none once "spite" lacks it.
  const WordClass prep = WC_PREPOSITION | kPairWord;
  const WordClass noun = WC_NOUN_SINGULAR | kPairWord;
  // Many rows share their classes and differ in text alone: "of course" is a candidate and "of
  // note" is not, so a change to the class tests must not override the spelling tests.
  const Case cases[] = {
      {"in", prep, "spite", noun, true},
      {"in", prep, "spite", WC_NOUN_SINGULAR, false},  // the second word forms no pair
      {"of", prep, "course", noun, true},
      {"of", prep, "note", noun, false},
      {"on", prep, "top", noun, false},
      {"for", prep, "example", noun, true},
      {"for", prep, "instance", noun, true},
      {"for", prep, "now", WC_ADVERB | kPairWord, false},
      {"and", WC_CONJUNCTION, "now", WC_ADVERB | kPairWord, false},
      {"and", WC_CONJUNCTION, "then", WC_ADVERB | kPairWord, true},
      {"a", WC_DETERMINER, "lot", noun, false},
      {"more", WC_PRONOUN, "than", prep, true},
      {"more", WC_PRONOUN, "or", WC_CONJUNCTION | kPairWord, false},
      {"much", WC_PRONOUN, "less", WC_ADVERB | kPairWord, false},
      {"me", WC_PRONOUN, "too", WC_ADVERB | kPairWord, true},
      {"point", WC_NOUN_SINGULAR, "blank", WC_ADVERB | kPairWord, false},
      {"point", WC_NOUN_SINGULAR, "of", prep, true},
      {"the", WC_DETERMINER, "same", WC_DETERMINER | kPairWord, false},
  };
  for (const Case& c : cases) {
    // Every first word gets the coordinating mark, so "and now" and "and then" differ in nothing
    // but the second word's text.
    Words({{c.first, c.firstClasses, WC2_COORDINATING}, {c.second, c.secondClasses}});
    EXPECT_EQ(TwoWordCandidate(parser, T(1), T(2)), c.candidate) << c.first << " " << c.second;
  }
  // The first word is already the hidden half of another pair.
  Words({{"in", prep}, {"spite", noun}});
  // The same pair passed in the table above, so the hidden mark alone turns the answer to false.
  T(1).AddClass(INSERTED);
  EXPECT_FALSE(TwoWordCandidate(parser, T(1), T(2)));
}

TEST_F(ClassOperations, JoinedPairHidesItsFirstWordAndUndoes) {
  Words({
      {"Green", WC_ADJECTIVE | kPairWord, {}, {}, CASE_CAPITALISED},
      {"Park", WC_NOUN_SINGULAR | WC_VERB_BASE | kPairWord, {}, {}, CASE_CAPITALISED},
  });
  // Must be saved before the join, which overwrites the second token's classes and features.
  const SavedToken saved = SaveToken(parser, T(2));
  // Writing back this empty record would wipe the classes of "Park"; the call must see that the
  // token is not joined and do nothing.
  RestoreSavedToken(parser, T(2), SavedToken{});  // nothing joined yet: nothing changes
  EXPECT_EQ(T(2)->chosenClass, saved.chosen);

  // Called on the first token, but the entry's classes and features land on the second, which
  // stands for the whole pair while the first is hidden.
  JoinTwoWords(parser, T(1), WC_NOUN_SINGULAR | WC_VERB_BASE, WC2_NAME, WC3_TRANSITIVE);
  EXPECT_EQ(Hidden(), std::vector<int>{1});
  EXPECT_TRUE(JoinedPart(T(1)));
  EXPECT_TRUE(Joined(T(2)));
  // Two capitalised words are no verb.
  EXPECT_EQ(T(2)->chosenClass, WC_NOUN_SINGULAR | WC_JOINED_PART | WC_JOINED_END);
  EXPECT_EQ(T(2)->wordClass2, WC2_NAME);
  EXPECT_EQ(T(2)->wordClass3, WC3_TRANSITIVE);

  // Given the second token only, the undo must also bring back the first: it is no longer hidden
  // and loses its part mark.
  RestoreSavedToken(parser, T(2), saved);
  EXPECT_TRUE(Hidden().empty());
  EXPECT_FALSE(JoinedPart(T(1)));
  EXPECT_EQ(T(2)->chosenClass, saved.chosen);
  EXPECT_TRUE(T(2)->wordClass2.Empty());
}

TEST_F(ClassOperations, TwoWordLookupThatFailsJoinsNothing) {
  // No morphology is bound here, so every lookup fails; a word that is too long is not asked.
  const std::string longWord(24, 'x');
  for (const std::string& second : {std::string("spite"), longWord}) {
    Words({{"in", WC_PREPOSITION | kPairWord}, {second, WC_NOUN_SINGULAR | kPairWord}});
    // A result that ends on the first token itself means that no pair was made; a join would end
    // on token 2.
    EXPECT_EQ(LookupTwoWords(parser, T(1)).end.Index(), 1) << second;
    EXPECT_EQ(TwoWordTrial(parser, T(1)).Index(), 1) << second;
    EXPECT_TRUE(Hidden().empty()) << second;
  }
}

// ---- Determiners ---------------------------------------------------------------------------

// The determiners of the tests, with the kinds the lexicon gives them.
Word Determiner(const char* text, WordClass2 kinds) {
  return Word{text, WC_DETERMINER, kinds};
}
const WordClass2 kCentral = WC2_CENTRAL_DETERMINER;
// Number and countability are separate marks. "a" needs both to take "report", while "much" has
// only the mass mark and takes "water".
const WordClass2 kCountSingular = WC2_DETERMINER_SINGULAR | WC2_DETERMINER_COUNT;
const WordClass2 kCountPlural = WC2_DETERMINER_PLURAL | WC2_DETERMINER_COUNT;

TEST_F(ClassOperations, DeterminersFollowOneAnotherInTheirPositions) {
  struct Case {
    Word first;
    Word second;
    bool chain;
  };
  const Word all = Determiner("all", WC2_PREDETERMINER | kCountPlural);
  const Word the = Determiner("the", kCentral | kCountPlural | kCountSingular);
  const Word other = Determiner("other", WC2_POSTDETERMINER | kCountPlural);
  const Word reports = {"reports", WC_NOUN_PLURAL};
  // A chain runs from predeterminer through central to postdeterminer: "all the" goes forward and
  // holds, "the all" goes backward and fails. "one" has no position mark and may still follow
  // "the".
  const Case cases[] = {
      {all, the, true},       // "all the reports"
      {the, all, false},      // "the all reports"
      {the, other, true},     // "the other reports"
      {all, reports, false},  // a bare predeterminer needs a determiner after it
      {the, reports, true},   // one determiner
      {the, {"one", WC_DETERMINER | WC_NOUN_SINGULAR, kCountSingular}, true},
  };
  for (const Case& c : cases) {
    // The noun is appended to each pair, so that "all the" is tested as "all the reports", with a
    // head after the last determiner.
    Words({c.first, c.second, reports});
    EXPECT_EQ(DeterminerChain(parser, T(1)), c.chain) << c.first.text << " " << c.second.text;
  }
}

TEST_F(ClassOperations, DeterminerAgreesWithItsHead) {
  struct Case {
    Word determiner;
    Word head;
    bool agrees;
  };
  const WordClass countNoun = WC_NOUN_COUNT;
  const Word a = Determiner("a", kCentral | kCountSingular);
  const Word these = Determiner("these", kCentral | kCountPlural);
  const Word much = Determiner("much", kCentral | WC2_DETERMINER_MASS);
  // It carries the plural mark with which "these" takes "reports", yet must refuse that noun, so
  // the plural mark by itself does not settle agreement.
  const Word another = Determiner("another", kCentral | kCountSingular | WC2_DETERMINER_PLURAL);
  const Word report = {"report", WC_NOUN_SINGULAR | countNoun};
  const Word reports = {"reports", WC_NOUN_PLURAL | countNoun};
  const Word water = {"water", WC_NOUN_SINGULAR | WC_NOUN_MASS};
  const Case cases[] = {
      {a, report, true},
      {a, reports, false},
      {these, reports, true},
      {these, report, false},
      {much, water, true},
      {much, report, false},
      {another, reports, false},
      {a, {"green", WC_ADJECTIVE}, false},
      {{"old", WC_ADJECTIVE}, reports, true},  // a bare plural
  };
  for (const Case& c : cases) {
    Words({c.determiner, c.head});
    EXPECT_EQ(DeterminerAgrees(parser, T(1), T(2)), c.agrees)
        << c.determiner.text << " " << c.head.text;
  }
  // A pronoun head agrees with itself.
  Words({{"it", WC_PRONOUN}});
  EXPECT_TRUE(DeterminerAgrees(parser, T(1), T(1)));
}

// ---- Walks and small tests -----------------------------------------------------------------

TEST_F(ClassOperations, WalksStayInsideTheSentence) {
  Words({{"the", WC_DETERMINER},
         {"board", WC_NOUN_SINGULAR},
         {"met", WC_VERB_PAST},
         Mark(".", PK_PERIOD)});
  EXPECT_EQ(NextWithClass(parser, T(1), WC_VERB).Index(), 3);
  // Index 0 is the answer for "not found", which cannot be mistaken for a word because words start
  // at 1.
  EXPECT_EQ(NextWithClass(parser, T(3), WC_VERB).Index(), 0);
  // A start before the sentence is moved inside it, and the search still finds the first word.
  EXPECT_EQ(NextWithClass(parser, T(-1), WC_DETERMINER).Index(), 1);
  EXPECT_EQ(NextWithClass(parser, T(1), PUNCT).Index(), 0);  // the period is after the last word
  // Clipped to tokens 1 to 4. Unlike ResetRange and NextWithClass, this walk includes the closing
  // period.
  MarkRelativeLinks(parser, T(-2), T(200));
  EXPECT_EQ(With(PB_RELATIVE_LINK), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ClassOperations, VerbAfterNeitherNor) {
  // Both words can also be nouns, so a verb-only result on "dances" shows that the test narrowed
  // it and did not merely find it so.
  const WordClass verbOrNoun = WC_VERB_3SG | WC_NOUN_PLURAL;
  struct Case {
    const char* separator;
    bool conjoined;
  };
  for (const Case c : {Case{"nor", true}, Case{"and", false}}) {
    Words({
        {"neither", WC_CONJUNCTION | WC_DETERMINER, WC2_QUANTIFIER},
        {"sings", verbOrNoun},
        {c.separator, WC_CONJUNCTION},
        {"dances", verbOrNoun},
    });
    EXPECT_EQ(ConjoinedVerb(parser, T(1)), c.conjoined) << c.separator;
    // The call has a side effect: on success it narrows the word after "nor" to its verb reading,
    // and on failure it leaves the noun reading in place.
    EXPECT_EQ(T(4).IsOnly(WC_VERB), c.conjoined) << c.separator;
  }
  Words({
      {"neither", WC_CONJUNCTION | WC_DETERMINER, WC2_QUANTIFIER},
      {"sings", verbOrNoun},
      Mark(",", PK_COMMA),
      {"nor", WC_CONJUNCTION},
      {"dances", verbOrNoun},
  });
  // The same words as the passing case with a comma before "nor": the separator has to follow the
  // first verb directly.
  EXPECT_FALSE(ConjoinedVerb(parser, T(1)));
}

TEST_F(ClassOperations, InfinitiveAndFiniteFollowTests) {
  Words({
      {"to", WC_PREPOSITION},
      {"accept", WC_VERB_BASE},
      {"quickly", WC_ADVERB},
      {"accepted", WC_VERB_PAST},
      {"water", WC_NOUN_SINGULAR | WC_NOUN_MASS | WC_VERB_BASE, WC2_NOUN_OR_ADJECTIVE_PREFERRED},
  });
  EXPECT_TRUE(InfinitiveTest(parser, T(1), T(2)));
  EXPECT_FALSE(InfinitiveTest(parser, T(3), T(4)));  // "quickly accepted": no base form
  EXPECT_FALSE(InfinitiveTest(parser, T(4), T(5)));  // "to water" when a mass noun is preferred
  EXPECT_TRUE(FiniteFollows(parser, T(1)));
  EXPECT_TRUE(FiniteFollows(parser, T(2)));  // past one adverb
  // The word that follows is "water", whose base-form reading counts here although InfinitiveTest
  // just refused it for its noun preference.
  EXPECT_TRUE(FiniteFollows(parser, T(4)));
  EXPECT_FALSE(FiniteFollows(parser, T(5)));  // nothing follows
  // Now two adverbs stand between "accept" and "water". Since "water" was accepted as a follower
  // above, the failure can come only from the distance.
  T(3).Force(WC_ADVERB);
  T(4).Force(WC_ADVERB);
  EXPECT_FALSE(FiniteFollows(parser, T(2)));  // only one adverb is passed over
}

// ---- The dispatcher ------------------------------------------------------------------------

TEST_F(ClassOperations, DispatchHandsAWordOfOneClassToItsRule) {
  const Word period = Mark(".", PK_PERIOD);
  const struct {
    const char* what;
    std::vector<Word> words;
    int end;
    std::vector<int> phrase;
  } cases[] = {
      {"the report: a noun phrase",
       {{"the", WC_DETERMINER}, {"report", WC_NOUN_SINGULAR}, period},
       2,
       {1, 2}},
      {"and: its own unit", {{"and", WC_CONJUNCTION, WC2_COORDINATING}, {"it", WC_PRONOUN}}, 1, {}},
      {"a comma: its own unit", {Mark(",", PK_COMMA), {"report", WC_NOUN_SINGULAR}, period}, 1, {}},
      {"no class a rule could settle", {{"xyz", WordClass{}}, {"report", WC_NOUN_SINGULAR}}, 1, {}},
  };
  for (const auto& c : cases) {
    Words(c.words);
    const WordClass before = T(1)->chosenClass;
    // The result is the last token of the unit: 2 for "the report", and the word itself where no
    // phrase is built, even for a word with no class.
    EXPECT_EQ(Dispatch(parser, T(1)).Index(), c.end) << c.what;
    EXPECT_EQ(With(PB_NP), c.phrase) << c.what;
    if (c.phrase.empty()) {
      // A unit that is no phrase must also keep its classes, so handing it through changes
      // nothing.
      EXPECT_EQ(T(1)->chosenClass, before) << c.what;
    }
  }
}

TEST_F(ClassOperations, ArticleRuleReadsTheLetterAAndTheNounAfterAnArticle) {
  // "A and B": the capital letter is a noun, not the article.
  Words({{"A", WC_DETERMINER, {}, {}, CASE_CAPITALISED},
         {"and", WC_CONJUNCTION, WC2_COORDINATING},
         {"B", WC_NOUN_SINGULAR, {}, {}, CASE_CAPITALISED}});
  // The result is token 3 because the letter opens a coordination that runs to the end of "A and
  // B".
  EXPECT_EQ(ArticleRule(parser, T(1)).Index(), 3);
  EXPECT_EQ(T(1)->chosenClass, WC_NOUN);
  EXPECT_TRUE(T(1)->wordClass2.HasAll(WC2_NAME | WC2_NOUN_OR_ADJECTIVE_PREFERRED));
  EXPECT_TRUE(T(1).Lexical().HasAll(WC_NOUN_COUNT | WC_NOUN_MASS));
  EXPECT_TRUE(StartsNounPhrase(T(1)));

  // "the run": the verb after an article is its noun; "the running" is left as it is.
  for (const WordClass verb : {WC_VERB_BASE, WC_VERB_ING}) {
    const bool noun = verb == WC_VERB_BASE;
    // The head mark is planted on the article so that its removal shows: it goes when "run"
    // becomes the noun, and stays when the rule leaves the words alone.
    Words({{"the", WC_DETERMINER, {}, PB_NP_HEAD}, {"run", verb}});
    EXPECT_EQ(ArticleRule(parser, T(1)).Index(), noun ? 2 : 1) << verb.Bits();
    EXPECT_EQ(T(2).CanBe(WC_VERB), !noun) << verb.Bits();
    EXPECT_EQ(T(2).CanBe(WC_NOUN), noun) << verb.Bits();
    EXPECT_EQ(T(2).Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED), noun) << verb.Bits();
    EXPECT_EQ(T(1).Has(PB_NP_HEAD), !noun) << verb.Bits();
  }
}

TEST_F(ClassOperations, DispatchTakesACapitalAThatOpensNoPhraseAsANoun) {
  // "A walked.", "vitamin A.": the noun-phrase rules find no phrase after the letter, which
  // then is a phrase of its own.
  const Word a{"A", WC_DETERMINER, {}, {}, CASE_CAPITALISED};
  const Word period = Mark(".", PK_PERIOD);
  const struct {
    std::vector<Word> words;
    int letter;
  } cases[] = {
      {{a, {"walked", WC_VERB_PAST}, period}, 1},
      {{{"vitamin", WC_NOUN_SINGULAR}, a, period}, 2},
  };
  for (const auto& c : cases) {
    Words(c.words);
    EXPECT_EQ(Dispatch(parser, T(c.letter)).Index(), c.letter) << c.letter;
    EXPECT_EQ(T(c.letter)->chosenClass, WC_NOUN) << c.letter;
    // Exactly one head, the letter: neither "walked" nor "vitamin" is drawn into its phrase.
    EXPECT_EQ(With(PB_NP_HEAD), std::vector<int>{c.letter}) << c.letter;
  }
}

// ---- The trial of a clause ---------------------------------------------------------------

class ClauseTrials : public ClassOperations {
 protected:
  ClauseTrials() {
    // The stack pointer must be set before the reset below, which works on that stack. The block
    // keeps ownership of the memory.
    parser.clauseStack = parser.clauseStackBlock.get();
    ResetClauseStack(parser);
  }

  // "said that the board [accepted]": the clause after "that" (token 2), with the verb given.
  void SaidThat(const std::vector<Word>& rest) {
    // Singular and count marks, so that "the" agrees with "board" and the trial can build its
    // subject; a failing case then fails for want of a verb.
    const WordClass2 the = WC2_CENTRAL_DETERMINER | WC2_DETERMINER_SINGULAR | WC2_DETERMINER_COUNT;
    std::vector<Word> words = {
        {"said", WC_VERB_PAST, {}, {}, CASE_LOWER, WC3_THAT_COMPLEMENT},
        {"that", WC_CONJUNCTION | WC_PRONOUN | WC_DETERMINER, WC2_PRONOUN_RELATIVE},
        {"the", WC_DETERMINER, the},
        {"board", WC_NOUN_SINGULAR | WC_NOUN_COUNT},
    };
    // The words of the case start at token 5, after "board"; with none, the period follows the
    // subject at once.
    words.insert(words.end(), rest.begin(), rest.end());
    words.push_back(Mark(".", PK_PERIOD));
    Words(words);
  }

  // The parser state that a trial may change while it runs and must put back, whether the clause
  // fits or not.
  struct ClauseState {
    int depth;
    int number;
    int counter;
    int subject;
    bool operator==(const ClauseState&) const = default;
  };
  ClauseState State() const {
    return {parser.clauseDepth, parser.clauseNumber, parser.clauseCounter, parser.subjectHead};
  }
  // The tokens after "that" restored, as a trial must leave them.
  void Restored() {
    // Starts after "that", so tokens 1 and 2 keep the classes that Words gave them.
    ResetRange(parser, T(3), T(parser.Count() - 1));
    restored.clear();
    // Token 0 is stored too, so that an index into this list is the token's own number.
    for (int i = 0; i < parser.Count(); ++i) restored.push_back(T(i)->chosenClass);
  }
  void ExpectUntouched() {
    for (int i = 1; i < parser.Count(); ++i) {
      EXPECT_EQ(T(i)->chosenClass, restored[static_cast<std::size_t>(i)]) << i;
      EXPECT_TRUE(T(i)->phraseBits.Empty()) << i;
    }
  }
  // Filled by Restored, which has to run after Words and before ExpectUntouched; otherwise the
  // comparison uses another sentence's classes or reads past the end.
  std::vector<WordClass> restored;
};

TEST_F(ClauseTrials, AClauseWithSubjectAndVerbFitsAndIsUndone) {
  const struct {
    const char* what;
    std::vector<Word> rest;
    bool fits;
  } cases[] = {
      {"the board accepted the plan",
       {{"accepted", WC_VERB_PAST}, {"the", WC_DETERMINER}, {"plan", WC_NOUN_SINGULAR}},
       true},
      {"the board: no verb", {}, false},
      {"the board quickly: an adverb, no verb", {{"quickly", WC_ADVERB}}, false},
  };
  for (const auto& c : cases) {
    SaidThat(c.rest);
    Restored();
    // A value other than zero, so that a trial which cleared the subject without putting it back
    // would be noticed.
    parser.subjectHead = 1;
    const ClauseState before = State();
    EXPECT_EQ(TrialClause(parser, T(2), 1), c.fits) << c.what;
    EXPECT_TRUE(State() == before) << c.what;
    EXPECT_EQ(parser.trialActive, 0) << c.what;
    // Runs for the failing cases as well: a trial that finds no verb has already tried "the board"
    // and must remove its phrase marks.
    ExpectUntouched();
  }
}

TEST_F(ClauseTrials, ATrialInsideATrialOrOnAFullStackFailsAndTouchesNothing) {
  SaidThat({{"accepted", WC_VERB_PAST}});
  Restored();
  parser.trialActive = 1;
  EXPECT_FALSE(TrialClause(parser, T(2), 1));
  // The refused inner trial must leave the flag as it was; clearing it would tell the rules that
  // the outer trial had ended.
  EXPECT_EQ(parser.trialActive, 1);
  ExpectUntouched();

  // Cleared so that the next refusal comes from the full stack and not from the nested-trial test.
  parser.trialActive = 0;
  for (int k = 0; k < kClauseStackDepth; ++k) PushClause(parser, T(1));
  // Taken after the pushes, so it describes the full stack; a refused trial may neither push nor
  // pop.
  const ClauseState full = State();
  EXPECT_FALSE(TrialClause(parser, T(2), 1));
  EXPECT_TRUE(State() == full);
  ExpectUntouched();
}

}  // namespace
}  // namespace parser_test
