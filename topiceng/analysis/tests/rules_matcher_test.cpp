// The pattern matcher: each element and modifier of a rule, shown on a small sentence.
#include "rules_fixture.h"

namespace rules_test {
namespace {

// The modes 3, 5, 6 and 7 are written as plain numbers in the cases below.
constexpr int kTopics = 0;
constexpr int kQueries = 4;
constexpr std::uint32_t kMark = 0x1;  // what "#1" gives the entry

using Fired = RulesTest::Fired;

// A rule source, a sentence and the entries it gives.
struct MatchCase {
  // Printed when a check fails. A name that begins with "..." is the counterpart of the case above
  // it.
  const char* name;
  std::string source;
  // The first string is token 1, and an empty string makes a hidden token that still takes up an
  // index.
  std::vector<std::string> sentence;
  // The complete list in the order the entries are pushed, with both ends inclusive. An empty list
  // says that nothing fired.
  std::vector<Fired> expected;
  // Sets token fields that the texts alone do not give, such as classes, case and phrase bits.
  std::function<void(RulesTest&)> setup = nullptr;
  int mode = kTopics;
};

class MatchTable : public RulesTest {
 protected:
  void Run(const std::vector<MatchCase>& cases) {
    for (const MatchCase& c : cases) {
      // The added line puts "of" and "the" into the word table of each case, so that rules can
      // name them as words. A source that does not open ends the whole table here, while a failed
      // check further down lets the next case run.
      ASSERT_EQ(Open("words of the\n" + c.source), RuleBase::kOpened) << c.name;
      Sentence(c.sentence);
      // Has to follow the sentence, which clears the records, and come before the processing that
      // reads them.
      if (c.setup) c.setup(*this);
      EXPECT_EQ(Process(c.mode), 0) << c.name;
      EXPECT_EQ(Entries(), c.expected) << c.name;
    }
  }
};

// A rule begins at its trigger word and its elements then take the tokens that follow. For "of
// @#1" on "bank of x" the trigger is token 1 and "of" is token 2, so the entry runs from 1 to 2
// and carries the flag 0x1; token 3 plays no part.
TEST_F(MatchTable, PlainElementsAndWordPatterns) {
  // The long suffix has more letters than the seven of "robbers", so a compare from the end must
  // give up before it passes the word's start. In the last case the empty token 2 is skipped, but
  // it still counts as an index, which is why the entry ends at 3.
  Run({
      {"a rule without elements fires at its word",
       "word bank\n rule - \n",
       {"the", "bank"},
       {{2, 2, 0}}},
      {"a word element is the next token",
       "word bank\n rule - of @#1\n",
       {"bank", "of", "x"},
       {{1, 2, kMark}}},
      {"... and nothing else", "word bank\n rule - of\n", {"bank", "the", "of"}, {}},
      {"a pattern element", "word bank\n rule - rob*\n", {"bank", "robbers"}, {{1, 2, 0}}},
      {"a suffix pattern", "word bank\n rule - *ers\n", {"bank", "robbers"}, {{1, 2, 0}}},
      {"a suffix with a second star",
       "word bank\n rule - r*b*s\n",
       {"bank", "robbers"},
       {{1, 2, 0}}},
      {"a suffix too long for the word",
       "word bank\n rule - *xxxxxxxxxers\n",
       {"bank", "robbers"},
       {}},
      {"any one character", "word bank\n rule - r^b\n", {"bank", "rob"}, {{1, 2, 0}}},
      {"... but not a missing one", "word bank\n rule - rob^\n", {"bank", "rob"}, {}},
      {"a plural ending", "word bank\n rule - box_\n", {"bank", "boxes"}, {{1, 2, 0}}},
      {"... only s or es", "word bank\n rule - box_\n", {"bank", "boxer"}, {}},
      {"a capitalised token",
       "word bank\n rule - ~C\n",
       {"bank", "rome"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(2).caseClass = CASE_CAPITALISED; }},
      {"a lower-case token is no capital", "word bank\n rule - ~C\n", {"bank", "rome"}, {}},
      {"all capitals and mixed",
       "word bank\n rule - ~U ~M\n",
       {"bank", "ibm", "iphone"},
       {{1, 3, 0}},
       [](RulesTest& t) {
         // The texts stay in lower case: the tilde tests for capitals read the token's case class,
         // not its letters.
         t.T(2).caseClass = CASE_ALL_CAPITALS;
         t.T(3).caseClass = CASE_MIXED;
       }},
      {"a digit and a currency sign",
       "word bank\n rule - ~9 ~$\n",
       {"bank", "9", "$"},
       {{1, 3, 0}}},
      {"an unknown tilde form", "word bank\n rule - ~q\n", {"bank", "x"}, {}},
      {"a lemma pattern names the token's lemma",
       "pattern =run\nword bank\n rule - =run\n",
       {"bank", "ran"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.Lemma(2, "run"); }},
      {"... or its own text",
       "pattern =run\nword bank\n rule - =run\n",
       {"bank", "run"},
       {{1, 2, 0}}},
      {"a hidden token after the trigger is passed over",
       "word bank\n rule - of\n",
       {"bank", "", "of"},
       {{1, 3, 0}}},
  });
}

// Rules can hang on a word, on a pattern the word fits, on a lemma's pattern, or on the default
// pattern that applies to each token. When two patterns accept "robbers" and both could fire,
// there is still just one entry, because the search stops at the first pattern whose rules fire.
TEST_F(MatchTable, TriggersByPatternLemmaAndDefault) {
  // With the default rules, "of" is looked for behind each token: token 1 is followed by it and so
  // is token 2, which gives two entries, while token 3 has nothing behind it. The default applies
  // only when the first pattern is written "0=".
  Run({
      {"a pattern of the word's first character",
       "pattern ro*\n rule - \n",
       {"the", "robbers"},
       {{2, 2, 0}}},
      {"several patterns: the last that fires",
       "pattern ro*\n rule - \npattern rob*\n rule - \n",
       {"robbers"},
       {{1, 1, 0}}},
      {"several patterns: those that do not fire are passed",
       "pattern ro*\n rule - \npattern rob*\n rule - xx\n",
       {"robbers"},
       {{1, 1, 0}}},
      {"a lemma's pattern",
       "pattern =be\n rule - @#1\n",
       {"it", "was", "cold"},
       {{2, 2, kMark}},
       [](RulesTest& t) { t.Lemma(2, "be"); }},
      {"the default rules start at every token",
       "pattern 0=\n rule - of\n",
       {"bank", "of", "of"},
       {{1, 2, 0}, {2, 3, 0}}},
      {"a first pattern other than 0= applies nowhere",
       "pattern 0\n rule - of\n",
       {"bank", "of"},
       {}},
  });
}

// The signs before the class letters choose the comparison. With 0x800 alone, "|AB" fires and
// "_AB" does not, as one wants any of the classes and the other all of them. With 0x1800, "^AB"
// fires but "=A" does not, because the token carries a class that the second list lacks.
TEST_F(MatchTable, TokenTests) {
  auto classes = [](int index, std::uint32_t chosen, std::uint32_t lexical = 0) {
    // Captures by value, since the returned function runs after this call has ended and its
    // parameters are gone.
    return [=](RulesTest& t) {
      t.T(index).chosenClass = WordClass(chosen);
      // Written in each case, so a lexical class that is left out becomes 0.
      t.T(index).wordClass = WordClass(lexical);
    };
  };
  // Negation does not rescue an unknown phrase letter: "@!$Z" fails, while "@!CD" fires because
  // that property is known but never holds. In "@<2|Ss x" the test reads "loan" at token 2 without
  // moving the position, so "x" still matches at 4, and the entry's start goes back to 2.
  Run({
      {"a list of patterns", "word bank\n rule - @\"xx|of|yy\"\n", {"bank", "of"}, {{1, 2, 0}}},
      {"... negated", "word bank\n rule - @!\"xx|yy\"\n", {"bank", "of"}, {{1, 2, 0}}},
      {"a phrase bit",
       "word bank\n rule - @$C\n",
       {"bank", "loan"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(2).phraseBits = PB_NP_HEAD; }},
      {"... missing", "word bank\n rule - @$C\n", {"bank", "loan"}, {}},
      {"a clause change",
       "word bank\n rule - @$J\n",
       {"bank", "loan"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(2).clauseId = 2; }},
      {"a clause change after",
       "word bank\n rule - @$K\n",
       {"bank", "loan", "x"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(3).clauseId = 2; }},
      {"an unknown phrase letter fails even negated",
       "word bank\n rule - @!$Z\n",
       {"bank", "x"},
       {}},
      {"a word flag",
       "word bank\n rule - @CS\n",
       {"bank", "x"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(2).wordFlags = WordFlags(0x1); }},
      {"a property that never holds, negated",
       "word bank\n rule - @!CD\n",
       {"bank", "x"},
       {{1, 2, 0}}},
      {"any of the classes",
       "word bank\n rule - @|AB\n",
       {"bank", "big"},
       {{1, 2, 0}},
       classes(2, 0x800)},
      {"exactly the classes", "word bank\n rule - @=A\n", {"bank", "big"}, {}, classes(2, 0x1800)},
      {"within the classes",
       "word bank\n rule - @^AB\n",
       {"bank", "big"},
       {{1, 2, 0}},
       classes(2, 0x1800)},
      {"all of the classes", "word bank\n rule - @_AB\n", {"bank", "big"}, {}, classes(2, 0x800)},
      {"the comma never matches",
       "word bank\n rule - @,A\n",
       {"bank", "big"},
       {},
       classes(2, 0x800)},
      {"inverted", "word bank\n rule - @~|A\n", {"bank", "big"}, {{1, 2, 0}}, classes(2, 0x1000)},
      {"a singular noun",
       "word bank\n rule - @|Ss\n",
       {"bank", "loan"},
       {{1, 2, 0}},
       classes(2, 0x400)},
      {"any noun", "word bank\n rule - @=S\n", {"bank", "loans"}, {}, classes(2, 0x200)},
      {"a verb sub-letter",
       "word bank\n rule - @|Vg\n",
       {"bank", "going"},
       {{1, 2, 0}},
       classes(2, 0x8)},
      {"lexical classes kept from the word class",
       "word bank\n rule - @|N\n",
       {"bank", "9"},
       {{1, 2, 0}},
       classes(2, 0, 0x8000)},
      {"an unknown letter fails",
       "word bank\n rule - @|Z\n",
       {"bank", "big"},
       {},
       classes(2, 0x800)},
      {"second class word",
       "word bank\n rule - @|Qt\n",
       {"bank", "today"},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(2).wordClass2 = WC2_TIME_WORD; }},
      {"third class word, negated",
       "word bank\n rule - @|!Wi\n",
       {"bank", "sleep"},
       {},
       [](RulesTest& t) { t.T(2).wordClass3 = WordClass3(0x1); }},
      {"Q without a small letter fails", "word bank\n rule - @|Q\n", {"bank", "x"}, {}},
      {"a hidden record fails every class test, even negated",
       "word bank\n rule - @-1 @!|A\n",
       {"", "y", "bank", "z"},
       {},
       classes(2, 0x800)},
      {"... where a blank word passes",
       "word bank\n rule - @-1 @!|A\n",
       {"w", "y", "bank", "z"},
       {{1, 1, 0}},
       classes(2, 0x800)},
      {"two words back without moving on",
       "word bank\n rule - @<2|Ss x\n",
       {"w", "loan", "bank", "x"},
       {{2, 4, 0}},
       classes(2, 0x400)},
      {"... exactly",
       "word bank\n rule - @<2=Ss x\n",
       {"w", "loan", "bank", "x"},
       {},
       classes(2, 0x600)},
      {"before the sentence, only negated", "word bank\n rule - @!<3|A\n", {"bank"}, {{1, 1, 0}}},
  });
}

// A window searches up to its width for the element that follows it, where a plain element must be
// the very next token. "@3 of" finds "of" at token 3 of "bank x of", but "@1 of" does not reach it
// at token 4 of "bank x y of".
TEST_F(MatchTable, Windows) {
  auto clause = [](int from, std::uint8_t id) {
    return [=](RulesTest& t) {
      // The count is one past the last token, so this covers the rest of the sentence; the tokens
      // before keep clause 0.
      for (int i = from; i < t.analyzer.tokens.count; ++i) t.T(i).clauseId = id;
    };
  };
  // The closing brace fixes the advice at token 1 before the search starts, so the find at 3
  // leaves it there. After a find that did set the advice, later elements must still match but do
  // not extend it: "the" at token 4 leaves the end at 3. With "@?" the sense turns round, and the
  // rule fires only if the search finds nothing.
  Run({
      // A find sets the advice where it is not set yet, so it covers the word found.
      {"forward within the clause", "word bank\n rule - @3 of\n", {"bank", "x", "of"}, {{3, 3, 0}}},
      {"not across a clause boundary",
       "word bank\n rule - @3 of\n",
       {"bank", "x", "of"},
       {},
       clause(3, 1)},
      {"across it with '!'",
       "word bank\n rule - @3! of\n",
       {"bank", "x", "of"},
       {{3, 3, 0}},
       clause(3, 1)},
      {"not beyond its width", "word bank\n rule - @1 of\n", {"bank", "x", "y", "of"}, {}},
      {"an operator searched",
       "word bank\n rule - @2 @$C\n",
       {"bank", "x", "loan"},
       {{3, 3, 0}},
       [](RulesTest& t) { t.T(3).phraseBits = PB_NP_HEAD; }},
      {"backward", "word bank\n rule - @-1 of\n", {"of", "x", "bank", "y"}, {{1, 1, 0}}},
      {"near: behind, then ahead", "word bank\n rule - @: of\n", {"bank", "x", "of"}, {{3, 3, 0}}},
      {"a brace before the window keeps the start",
       "word bank\n rule - @}3 of\n",
       {"bank", "x", "of"},
       {{1, 1, 0}}},
      {"must not be found, and is not", "word bank\n rule - @3 @?$C\n", {"bank", "x"}, {{1, 1, 0}}},
      {"must not be found, and is",
       "word bank\n rule - @3 @?$C\n",
       {"bank", "loan"},
       {},
       [](RulesTest& t) { t.T(2).phraseBits = PB_NP_HEAD; }},
      {"the rest of the rule goes on after the find",
       "word bank\n rule - @3 of the\n",
       {"bank", "x", "of", "the"},
       {{3, 3, 0}}},
  });
}

// A repetition takes tokens for as long as its element matches, and none at all is enough. On
// "bank big old of" it takes tokens 2 and 3, which leaves "of" at 4 to end the entry.
TEST_F(MatchTable, RepetitionGroupsAndModifiers) {
  auto adjectives = [](std::initializer_list<int> indexes) {
    // The copied list only points at its numbers, which live until the Run call holding the case
    // ends, so a setup must not be kept for later use.
    return [=](RulesTest& t) {
      for (int i : indexes) t.T(i).chosenClass = WC_ADJECTIVE;
    };
  };
  // An element that matches without moving on would repeat for ever, so the repetition stops
  // there, and "of" is then compared with "big" and fails. The backquote keeps a bracket from
  // closing its group. Braces narrow the advice but not the match: in "of @{ x @} y" all the words
  // are needed, yet the entry covers token 3 alone.
  Run({
      {"a repetition takes every match",
       "word bank\n rule - @/|A of\n",
       {"bank", "big", "old", "of"},
       {{1, 4, 0}},
       adjectives({2, 3})},
      {"... and none", "word bank\n rule - @/|A of\n", {"bank", "of"}, {{1, 2, 0}}},
      {"an element that does not move on stops the repetition",
       "word bank\n rule - @/<-1|A of\n",
       {"bank", "big", "of"},
       {},
       adjectives({2})},
      {"either of two",
       "word bank\n rule - @(|A)|($C)\n",
       {"bank", "big"},
       {{1, 2, 0}},
       adjectives({2})},
      {"both of two", "word bank\n rule - @(|A)&($C)\n", {"bank", "big"}, {}, adjectives({2})},
      {"an escaped bracket", "word bank\n rule - @(\"`)\")|(|A)\n", {"bank", ")"}, {{1, 2, 0}}},
      {"a group led by a repetition is false",
       "word bank\n rule - @(/|A)|(|A)\n",
       {"bank", "big"},
       {},
       adjectives({2})},
      {"an unknown connector is false",
       "word bank\n rule - @(|A)+(|A)\n",
       {"bank", "big"},
       {},
       adjectives({2})},
      {"the advice starts and ends where the braces say",
       "word bank\n rule - of @{ x @} y\n",
       {"bank", "of", "x", "y"},
       {{3, 3, 0}}},
      {"a brace alone ends the advice before the position",
       "word bank\n rule - of @}\n",
       {"bank", "of", "y"},
       {{1, 2, 0}}},
      {"the head of the previous token",
       "word bank\n rule - x @H of\n",
       {"of", "bank", "x"},
       {{1, 3, 0}},
       [](RulesTest& t) { t.T(3).phraseHead = 1; }},
      {"no head fails", "word bank\n rule - x @H of\n", {"bank", "x", "of"}, {}},
      {"a test before the trigger extends the advice",
       "word bank\n rule - @<2|A\n",
       {"big", "y", "bank"},
       {{1, 3, 0}},
       adjectives({1})},
  });
}

// The same action can give other flags, or stop the rule from firing, depending on the mode: "7"
// gives 0x2000 for topics and 0x1000 for queries, and "2" fires for queries only. A small letter
// behind it can add a bit of its own, as "7a" turns 0x2000 into 0xA000.
TEST_F(MatchTable, ActionsByMode) {
  struct Action {
    const char* action;
    int mode;
    // Zero cannot stand for "does not fire", since "Q" in mode 6 fires with no flag at all.
    std::uint32_t flags;  // 0xFFFFFFFF: the rule does not fire
  } actions[] = {
      {"1", kTopics, 0x1},
      {"2", kTopics, 0xFFFFFFFF},
      {"2", kQueries, 0x1},
      {"3", kTopics, 0xFFFFFFFF},
      {"5", kQueries, 0x200},
      {"5", kTopics, 0xFFFFFFFF},
      {"7", kTopics, 0x2000},
      {"7a", kTopics, 0xA000},
      {"7c", kTopics, 0x802000},
      {"7", kQueries, 0x1000},
      {"9", kTopics, 0x4000},
      {"a", kQueries, 0x1000},
      {"A2", kTopics, 0x80000},
      {"A2", 3, 0x800},
      {"A7", kQueries, 0x4},
      {"A7", 3, 0xFFFFFFFF},
      {"p", kTopics, 0x1000000},
      {"B", 3, 0x1},
      {"D3", kTopics, 0x2},
      {"D", kQueries, 0x1},
      {"H4", kTopics, 0x200000},
      {"I", 7, 0x4},
      {"J", 6, 0x1},
      {"K", 3, 0x800},
      {"L", kQueries, 0x8000000},
      {"M", kTopics, 0x40000000},
      {"N", 7, 0x1},
      {"O", 3, 0x4000000},
      {"Q", 6, 0x0},
      {"Q", kTopics, 0xFFFFFFFF},
      {"R", 7, 0x800},
      {"T9", 3, 0x4},
      {"U", 3, 0x4000800},
      {"U1", kTopics, 0x1},
      {"X", 7, 0x1},
      {"Y", 3, 0x40000},
      {"Z", 6, 0x400},
      {"Z", 5, 0xFFFFFFFF},
      {"6Mf", kTopics, 0x80000100},
      {"?", kTopics, 0xFFFFFFFF},
  };
  for (const Action& a : actions) {
    // One file for each action, so that the entries found can come from that single rule.
    ASSERT_EQ(Open(std::string("word bank\n rule - @#") + a.action + "\n"), RuleBase::kOpened);
    Sentence({"bank", "x"});
    Process(a.mode);
    std::vector<Fired> expected;
    // An action takes no token, so the entry covers the trigger alone.
    if (a.flags != 0xFFFFFFFF) expected.push_back({1, 1, a.flags});
    EXPECT_EQ(Entries(), expected) << a.action << " in mode " << a.mode;
  }
}

TEST_F(RulesTest, ActionsThatMarkTokensOrPushEntriesOfTheirOwn) {
  // All four rules belong to one word, and each that fires adds its entries in source order, so
  // the list checked at the end depends on this order.
  ASSERT_EQ(Open("word bank\n rule - x @#4g\n rule - @#S\n rule - @#F\n rule - @#6\n"),
            RuleBase::kOpened);
  Sentence({"bank", "x", "y", "z"});
  T(2).wordClass2 = WC2_NAME;
  T(3).wordClass2 = WC2_NAME;
  T(3).phraseHead = 3;
  // This class bit and the advice bit on the next line are set beforehand so that the checks can
  // show that joining the names clears them.
  T(3).wordClass3 = WordClass3(0x4000);
  T(3).adviceFlags = AdviceFlags(0x10000000);
  Process(kTopics);
  // "#4" joins the two names; "#S" covers the sentence; "#F" its first token; "#6" marks.
  EXPECT_TRUE(T(2).adviceFlags.HasAll(AdviceFlags(0x24000)));
  EXPECT_TRUE(T(3).adviceFlags.HasAll(AdviceFlags(0x24000)));
  EXPECT_FALSE(T(3).adviceFlags.Has(AdviceFlags(0x10000000)));
  EXPECT_TRUE(T(3).wordClass3.Empty());
  EXPECT_TRUE(T(1).adviceFlags.Has(AdviceFlags(0x10000)));
  // In order: the rule with "#4" covers tokens 1 and 2; "#S" pushes the sentence from 1 to 4,
  // followed by the rule's own entry; "#F" does the same with the first token; "#6" leaves an
  // entry without flags.
  const std::vector<Fired> expected = {{1, 2, 0},    {1, 4, 0x8}, {1, 1, 0x1},
                                       {1, 1, 0x20}, {1, 1, 0x1}, {1, 1, 0}};
  EXPECT_EQ(Entries(), expected);
}

// The actions that test the sentence or push entries of their own, each on a sentence that
// shows it.
TEST_F(MatchTable, ActionsThatTestOrPush) {
  auto phrase = [](int index, std::uint32_t bits, std::uint8_t clause = 0) {
    // Replaces the phrase bits and the clause of one token; a clause that is left out is 0.
    return [=](RulesTest& t) {
      t.T(index).phraseBits = PhraseBits(bits);
      t.T(index).clauseId = clause;
    };
  };
  // An entry pushed by an action comes before the entry of the rule itself, so "@#W3" gives 1 to 3
  // with 0x8000 and then the trigger with 0x1. When the action finds nothing to push, as with
  // "@#W1", where the noun phrase at token 3 is too far away, the rule's own entry is missing too.
  Run({
      {"a sentence end",
       "word bank\n rule - . @#.\n",
       {"bank", "."},
       {{1, 2, 0}},
       [](RulesTest& t) { t.T(2).wordClass2 = SENTENCE_END; }},
      {"... a period inside the sentence is none", "word bank\n rule - . @#.\n", {"bank", "."}, {}},
      {"the first word", "word bank\n rule - @#/\n", {"bank", "x"}, {{1, 1, 0}}},
      {"... not later", "word bank\n rule - @#/\n", {"x", "y", "bank"}, {}},
      {"a run of relative links",
       "word bank\n rule - @#E\n",
       {"bank", "x", "y", "z"},
       {{2, 3, 0x1}, {1, 1, 0x1}},
       [](RulesTest& t) {
         t.T(2).phraseBits = PB_RELATIVE_LINK;
         t.T(3).phraseBits = PB_RELATIVE_LINK;
       }},
      {"... of one token is none",
       "word bank\n rule - @#E\n",
       {"bank", "x", "y"},
       {},
       [](RulesTest& t) { t.T(2).phraseBits = PB_RELATIVE_LINK; }},
      {"the head of the next clause",
       "word bank\n rule - @#G\n",
       {"bank", "x", "y"},
       {{3, 3, 0x10}, {1, 1, 0x1}},
       [=](RulesTest& t) {
         // Each call returns a setup function that is run at once on the same test. Tokens 1 and 2
         // form clause 1 and token 3 begins clause 2, where the pushed entry belongs.
         phrase(1, 0x4, 1)(t);
         phrase(2, 0, 1)(t);
         phrase(3, 0x10000, 2)(t);
       }},
      {"... of a kind that is none",
       "word bank\n rule - @#G\n",
       {"bank", "y"},
       {},
       [=](RulesTest& t) {
         phrase(1, 0x4, 1)(t);
         phrase(2, 0x1, 2)(t);
       }},
      {"the sentence start",
       "word bank\n rule - @#P\n",
       {"x", "bank"},
       {{1, 1, 0x40}, {2, 2, 0x1}}},
      {"inside the trigger's noun phrase",
       "word bank\n rule - x @#V\n",
       {"bank", "x"},
       {{1, 2, 0x20000}},
       [](RulesTest& t) {
         // The trigger is in a noun phrase headed by token 2, so the "x" matched there lies inside
         // that phrase. The action pushes nothing here; it only flags the rule's own entry.
         t.T(1).phraseBits = PB_NP;
         t.T(1).phraseHead = 2;
       }},
      {"... outside it", "word bank\n rule - x @#V\n", {"bank", "x"}, {}},
      {"up to the next noun phrase",
       "word bank\n rule - @#W3\n",
       {"bank", "x", "y"},
       {{1, 3, 0x8000}, {1, 1, 0x1}},
       phrase(3, 0x1),
       3},
      {"... not beyond the width",
       "word bank\n rule - @#W1\n",
       {"bank", "x", "y"},
       {},
       phrase(3, 0x1),
       3},
      {"two names in a row",
       "word bank\n rule - @#4\n",
       {"bank", "x"},
       {},
       [](RulesTest& t) { t.T(1).wordClass2 = WC2_NAME; }},
  });
}

// Without a window the star records the current position, which is one past the advice's end here.
// After a window it records the token found, 3 for "of", with kWindowAnchor added to mark where
// the number came from.
TEST_F(RulesTest, TheAnchorComesFromTheStarOrTheWindowsFind) {
  ASSERT_EQ(Open("word bank\n rule - x @*\n rule - @3 of @*\n"), RuleBase::kOpened);
  Sentence({"bank", "x", "of"});
  ASSERT_EQ(Process(0), 0);
  ASSERT_EQ(rules.AdviceCount(), 2);
  EXPECT_EQ(rules.Advice(0).anchor, 3);  // the position after "x"
  EXPECT_EQ(rules.Advice(0).end, 2);
  EXPECT_EQ(rules.Advice(1).anchor, kWindowAnchor + 3);
}

TEST_F(RulesTest, TheThirtyFirstFiredRuleLeavesNoTrace) {
  std::string source = "word bank\n";
  // One rule more than the advice list holds. All of them would fire on the single word, so the
  // count of 30 shows that the last was dropped and the earlier ones were kept.
  for (int i = 0; i < 31; ++i) source += " rule - @#1\n";
  ASSERT_EQ(Open(source), RuleBase::kOpened);
  Sentence({"bank"});
  Process(kTopics);
  EXPECT_EQ(rules.AdviceCount(), 30);
}

}  // namespace
}  // namespace rules_test
