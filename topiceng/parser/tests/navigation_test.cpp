// The walks between tokens and the access to clause items, over hand-built sentences.
#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

constexpr PhraseBits kNpStart = PB_NP_START | PB_NP;
constexpr PhraseBits kNpHead = PB_NP | PB_NP_HEAD;
// A one-word phrase opens and ends on the same token, so it carries the start and head marks
// together, as "it" (token 9) does below. For a one-word verb group, "left" (token 10) combines
// kVgStart and kVgHead instead.
constexpr PhraseBits kNpStartHead = PB_NP_START | PB_NP | PB_NP_HEAD;
constexpr PhraseBits kVgStart = PB_VG_START | PB_VG;
constexpr PhraseBits kVgHead = PB_VG | PB_VG_HEAD;

// "the old board may have met , and it left": two noun phrases, two verb groups.
class Navigation : public Parser {
 protected:
  // The numbers beside the words are the token indexes the tests pass to T(); they count from 1.
  // GoogleTest builds a fresh fixture for each test, so marks changed in one test do not reach the
  // next. Adding or moving a word here shifts the expected indexes in all the Navigation tests.
  Navigation() {
    Sentence({
        {"the", WC_DETERMINER, {}, kNpStart},                           // 1
        {"old", WC_ADJECTIVE, {}, PB_NP},                               // 2
        {"board", WC_NOUN_SINGULAR, {}, kNpHead},                       // 3
        {"may", WC_MODAL, {}, kVgStart},                                // 4
        {"have", WC_AUX | WC_VERB_BASE, {}, PB_VG},                     // 5
        {"met", WC_VERB_PARTICIPLE | WC_VERB_PAST, {}, kVgHead},        // 6
        Mark(",", PK_COMMA),                                            // 7
        {"and", WC_CONJUNCTION, WC2_COORDINATING},                      // 8
        {"it", WC_PRONOUN, WC2_PRONOUN_SUBJECT, kNpStartHead},          // 9
        {"left", WC_VERB_PAST | WC_ADJECTIVE, {}, kVgStart | kVgHead},  // 10
    });
  }
};

TEST_F(Navigation, WalksFindStartsAndHeads) {
  struct Case {
    const char* walk;
    int from;
    int expected;
  };
  // A walk that finds nothing gives 0, but GroupHead started outside a verb group gives -1, as
  // from "board" (3). GroupAuxiliary from "met" (6) gives the nearer "have" (5), not the modal at
  // 4. PrevBracketed looks only at the token directly before: from the comma (7) that is "met",
  // inside a group, while from "it" (9) it is "and", which belongs to no phrase or group.
  const Case cases[] = {
      {"PhraseStart", 3, 1},    {"PhraseStart", 1, 1},      {"PhraseStart", 4, 0},
      {"PhraseHead", 1, 3},     {"PhraseHead", 3, 3},       {"PhraseHead", 9, 9},
      {"PhraseHead", 5, 0},     {"GroupStart", 6, 4},       {"GroupStart", 3, 0},
      {"GroupHead", 4, 6},      {"GroupHead", 3, -1},       {"GroupAuxiliary", 6, 5},
      {"GroupAuxiliary", 3, 0}, {"PrevBracketed", 7, 6},    {"PrevBracketed", 9, 0},
      {"PrevBracketed", 1, 0},  {"ClauseFirstToken", 6, 1},
  };
  for (const Case& c : cases) {
    const Token from = T(c.from);
    const std::string walk = c.walk;
    Token result;
    if (walk == "PhraseStart") result = parser.PhraseStart(from);
    if (walk == "PhraseHead") result = parser.PhraseHead(from);
    if (walk == "GroupStart") result = parser.GroupStart(from);
    if (walk == "GroupHead") result = parser.GroupHead(from);
    if (walk == "GroupAuxiliary") result = parser.GroupAuxiliary(from);
    if (walk == "PrevBracketed") result = parser.PrevBracketed(from);
    if (walk == "ClauseFirstToken") result = parser.ClauseFirstToken(from);
    EXPECT_EQ(result.Index(), c.expected) << c.walk << "(" << c.from << ")";
  }
}

TEST_F(Navigation, HiddenTokensAreSteppedOver) {
  // INSERTED hides a token from the walks without removing it, so the other indexes stay as they
  // were. With "have" (5) hidden, GroupAuxiliary from 6 falls back to "may" (4).
  T(2).AddClass(INSERTED);
  T(5).AddClass(INSERTED);
  EXPECT_EQ(Next(T(1)).Index(), 3);
  EXPECT_EQ(Prev(T(3)).Index(), 1);
  EXPECT_EQ(parser.PhraseStart(T(3)).Index(), 1);
  EXPECT_EQ(parser.GroupAuxiliary(T(6)).Index(), 4);
}

TEST_F(Navigation, GroupHeadAtTheSentenceEndIsZero) {
  // Token 10 is still in a verb group but no longer has a head to find, so the walk runs off the
  // end and gives 0, not the -1 of a start outside any group.
  T(10).Remove(PB_VG_HEAD);
  EXPECT_EQ(parser.GroupHead(T(10)).Index(), 0);
  // Every walk from outside the sentence ends at once.
  EXPECT_EQ(parser.PhraseStart(T(0)).Index(), 0);
  EXPECT_EQ(parser.PhraseHead(T(-1)).Index(), 0);
  EXPECT_EQ(parser.GroupStart(T(parser.Count())).Index(), 0);
  EXPECT_EQ(parser.GroupAuxiliary(T(0)).Index(), 0);
}

// "the report that the board accepted": the next finite verb passes over the determiners.
TEST_F(Parser, NextFiniteVerbPassesOverWhatCannotBeTheVerb) {
  Sentence({
      {"report", WC_NOUN_SINGULAR | WC_VERB_BASE},      // 1
      {"that", WC_DETERMINER},                          // 2
      {"the", WC_DETERMINER},                           // 3
      {"board", WC_NOUN_SINGULAR},                      // 4
      {"in", WC_PREPOSITION},                           // 5
      {"making", WC_VERB_ING},                          // 6
      {"accepted", WC_VERB_PAST | WC_VERB_PARTICIPLE},  // 7
  });
  // "that" and "the" are passed with the word after each; "in" + verb too.
  EXPECT_EQ(parser.NextFiniteVerb(T(1)).Index(), 7);
  // The search begins after the token it is given. That is why starting at "accepted" itself (7)
  // finds nothing, and why "report" (1) is not returned above although it can be a base form.
  EXPECT_EQ(parser.NextFiniteVerb(T(3)).Index(), 7);
  EXPECT_EQ(parser.NextFiniteVerb(T(7)).Index(), 0);
}

// In the first three cases the boundary word at 2 ends the search before "left" at 3. In the
// fourth, "go" belongs to "to" in spite of the adverb between them, so an infinitive does not
// count as finite.
TEST_F(Parser, NextFiniteVerbStopsAtAClauseBoundary) {
  const struct {
    std::vector<Word> words;
    int expected;
  } cases[] = {
      {{{"x", WC_NOUN_SINGULAR}, Mark(",", PK_COMMA), {"left", WC_VERB_PAST}}, 0},
      {{{"x", WC_NOUN_SINGULAR}, {"and", WC_CONJUNCTION}, {"left", WC_VERB_PAST}}, 0},
      {{{"x", WC_NOUN_SINGULAR}, {"who", WC_PRONOUN, WC2_WH_WORD}, {"left", WC_VERB_PAST}}, 0},
      {{{"x", WC_NOUN_SINGULAR},
        {"to", WC_PREPOSITION},
        {"really", WC_ADVERB},
        {"go", WC_VERB_BASE}},
       0},
      // A word that can be a preposition and an adverb is no verb even when it could be one.
      {{{"x", WC_NOUN_SINGULAR},
        {"up", WC_PREPOSITION | WC_ADVERB | WC_VERB_BASE},
        {"left", WC_VERB_PAST}},
       3},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    // The second word labels a failure because it is the one that stops the search or is passed
    // over.
    EXPECT_EQ(parser.NextFiniteVerb(T(1)).Index(), c.expected) << c.words[1].text;
  }
}

TEST_F(Parser, BuiltinWordTestsReadNothingOutsideTheSentence) {
  Sentence({{"to", WC_PREPOSITION}, {"be", WC_VERB_BASE}});
  EXPECT_TRUE(parser.Is(T(1), BW_TO));
  EXPECT_TRUE(parser.Is(T(2), BW_BE));
  EXPECT_FALSE(parser.Is(T(2), BW_TO));
  // Record 0 is no token, whatever it holds.
  (*analyzer.tokens.records)[0].cacheIndex = BW_TO;
  // Record 0 now matches the word asked for, so only a check of the index can make this false.
  EXPECT_FALSE(parser.Is(T(0), BW_TO));
  EXPECT_FALSE(parser.Is(T(-1), BW_TO));
}

TEST_F(Parser, ClauseItemsOutsideTheSentenceReadBlankAndKeepNoWrite) {
  Sentence({{"x", WC_NOUN_SINGULAR}});
  // An index out of range still yields an item that can be written to, but the next access reads
  // blank again. Callers may therefore write without a bounds check, but cannot keep anything
  // there.
  parser.Item(-1).verb = 7;
  parser.Item(-1).subject = 3;
  EXPECT_EQ(parser.Item(-1).verb, 0);
  EXPECT_EQ(parser.Item(-1).subject, 0);
  // The guard records before the first item stay clear.
  for (std::size_t k = 0; k < kClauseGuardItems; ++k) {
    EXPECT_EQ((*analyzer.clauseItems)[k].verb, 0);
  }
  // The item being built (at the count) is real; the one after it is not.
  parser.Item(0).verb = 5;
  // The count is still 0, so item 0 is the one being built and item 1 lies beyond it.
  parser.Item(1).verb = 6;
  EXPECT_EQ(parser.Item(0).verb, 5);
  EXPECT_EQ(parser.Item(1).verb, 0);
}

TEST_F(Parser, ClauseItemCountStaysWithinItsBounds) {
  Sentence({{"x", WC_NOUN_SINGULAR}});
  // Dropping from an empty list leaves the count at 0 instead of making it negative.
  parser.DropItem();
  EXPECT_EQ(parser.ItemCount(), 0);
  // Rounds 0 to 14 fill items 0 to 14 with verbs 1 to 15 and bring the count to its limit. From
  // then on AddItem changes nothing, so the last five rounds all write to item 15, which ends up
  // holding 20.
  for (int k = 0; k < 20; ++k) {
    parser.Item(parser.ItemCount()).verb = static_cast<std::int16_t>(k + 1);
    parser.AddItem();
  }
  EXPECT_EQ(parser.ItemCount(), static_cast<int>(kMaxClauseItems));
  EXPECT_TRUE(parser.ItemsFull());
  EXPECT_EQ(parser.Item(14).verb, 15);
  EXPECT_EQ(parser.Item(15).verb, 20);
  EXPECT_EQ(parser.ItemOfVerb(T(20)), -1) << "items past the count are not searched";
  EXPECT_EQ(parser.ItemOfVerb(T(3)), 2);
  parser.DropItem();
  // The drop takes the count from 15 to 14, which makes item 14 the one being built. It has to be
  // cleared, or the next item would start with the old verb 15.
  EXPECT_EQ(parser.ItemCount(), 14);
  EXPECT_EQ(parser.Item(14).verb, 0) << "the item left behind is cleared";
}

}  // namespace
}  // namespace parser_test
