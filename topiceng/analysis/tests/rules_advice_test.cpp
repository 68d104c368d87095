// Applying advice entries to the tokens and reading their advice texts.
#include <cstring>

#include "rules_fixture.h"

namespace rules_test {
namespace {

constexpr int kTopics = 0;
constexpr int kQueries = 4;

constexpr char kAdviceSource[] = R"(words of the
word bank
  rule R of
  advice bank|money house
  rule S of
  advice tail|	second text
word rate
  rule D
  advice no bar here
word loan
  rule C
  advice loan|credit
)";

TEST_F(RulesTest, EntriesMarkTheirTokensWithTheirFlags) {
  ASSERT_EQ(Open("word bank\n rule - of @#1\n rule - @#D3\n"), RuleBase::kOpened);
  Sentence({"bank", "of", "x"});
  T(1).adviceFlags = AdviceFlags(0x80000);  // an exclusive bit is replaced, not joined
  ASSERT_EQ(Process(kTopics), 0);
  EXPECT_EQ(T(1).adviceFlags, AdviceFlags(0x3));
  EXPECT_EQ(T(2).adviceFlags, AdviceFlags(0x1));
  EXPECT_TRUE(T(3).adviceFlags.Empty());
}

TEST_F(RulesTest, InTheQueryModesALinkedTokenIsMarkedOnlyWhenALaterOneNamesItAsHead) {
  ASSERT_EQ(Open("word bank\n rule - of x @#1\n"), RuleBase::kOpened);
  Sentence({"bank", "of", "x"});
  T(1).parseLink = 3;
  T(2).parseLink = 3;
  T(3).phraseHead = 1;
  ASSERT_EQ(Process(kQueries), 0);
  EXPECT_EQ(T(1).adviceFlags, AdviceFlags(0x1));
  EXPECT_TRUE(T(2).adviceFlags.Empty());
  EXPECT_EQ(rules.Advice(0).anchor, kNoAnchor);
}

TEST_F(RulesTest, AdviceTextsAreReadOnlyWhenTheSettingsAskForThem) {
  ASSERT_EQ(Open(kAdviceSource), RuleBase::kOpened);
  Sentence({"bank", "of", "rate", "loan"});
  ASSERT_EQ(Process(kTopics), 0);
  EXPECT_STREQ(rules.Advice(0).text, "");
  EXPECT_EQ(T(1).adviceIndex, kNoAdvice);

  settings = SETTING_CORRECTIONS;
  Sentence({"bank", "of", "rate", "loan"});
  ASSERT_EQ(Process(kTopics), 0);
  EXPECT_STREQ(rules.Advice(0).text, "money house");
  EXPECT_STREQ(rules.Advice(1).text, "\tsecond text");
  EXPECT_STREQ(rules.Advice(2).text, "");    // no bar: no text in a category other than W
  EXPECT_EQ(rules.Advice(3).category, 'S');  // C becomes S outside the query modes
  EXPECT_STREQ(rules.Advice(3).text, "credit");
  EXPECT_EQ(T(1).adviceIndex, 1);
  EXPECT_EQ(T(4).adviceIndex, 3);
  EXPECT_EQ(rules.AdviceCategoryBits(1), 0x1u);  // S, the entry that marked it last
  EXPECT_EQ(rules.AdviceCategoryBits(3), 0u);    // no text: no advice
}

TEST_F(RulesTest, TheJoinedTextPrefersTheReplacingAdvice) {
  ASSERT_EQ(Open(kAdviceSource), RuleBase::kOpened);
  settings = SETTING_CORRECTIONS;
  Sentence({"bank", "of"});
  ASSERT_EQ(Process(kTopics), 0);
  char out[kJoinedAdviceLimit] = {};
  // Both entries end at "of": the replacing one's text wins over the joined texts.
  ASSERT_EQ(rules.GetAdviceText(2, out), 1);
  EXPECT_STREQ(out, "money house");
  EXPECT_EQ(T(2).adviceIndex, 0);
  EXPECT_EQ(rules.AdviceCategoryBits(2), 0x2u);  // R
  EXPECT_EQ(rules.GetAdviceText(3, out), 0);     // no token there
}

TEST_F(RulesTest, AddedAdviceTextsAreJoinedByTabs) {
  ASSERT_EQ(Open("word bank\n rule S\n advice a|one\n rule O\n advice b|two words\n"),
            RuleBase::kOpened);
  settings = SETTING_CORRECTIONS | SETTING_RULE_TERMS;
  mode.mode = kQueries;
  Sentence({"bank"});
  ASSERT_EQ(Process(kQueries), 0);
  char out[kJoinedAdviceLimit] = {};
  ASSERT_EQ(rules.GetAdviceText(1, out), 1);
  EXPECT_STREQ(out, "one\ttwo\x19words");  // blanks become placeholders in the query modes
}

TEST_F(RulesTest, TheEitherCategoryBecomesReplacingInTheQueryModes) {
  ASSERT_EQ(Open(kAdviceSource), RuleBase::kOpened);
  settings = SETTING_CORRECTIONS;
  Sentence({"loan"});
  T(1).chosenClass = WC_ADVERB;
  ASSERT_EQ(Process(kQueries), 0);
  EXPECT_EQ(rules.Advice(0).category, 'R');
  // The correction form leads with the word the advice is written for.
  EXPECT_STREQ(rules.Advice(0).text,
               "loan\x1f"
               "credit");
}

TEST_F(RulesTest, ResetAdviceForgetsTheEntries) {
  ASSERT_EQ(rules.PrepareAdviceBuffer(), 0);
  ASSERT_EQ(rules.BindAdviceBuffer(), 0);
  ASSERT_EQ(Open("word bank\n rule -\n"), RuleBase::kOpened);
  Sentence({"bank"});
  ASSERT_EQ(Process(kTopics), 0);
  ASSERT_EQ(rules.AdviceCount(), 1);
  rules.ResetAdvice();
  EXPECT_EQ(rules.AdviceCount(), 0);
  rules.ReleaseAdviceBuffer();
  EXPECT_EQ(rules.BindAdviceBuffer(), RuleBase::kNoBufferMemory);
}

}  // namespace
}  // namespace rules_test

namespace rules_test {
namespace {

TEST_F(RulesTest, AWordOfAnotherLanguageGetsItsLemmasAsACorrectionInModeSix) {
  ASSERT_EQ(Open("pattern =banque\npattern =rive\n"), RuleBase::kOpened);
  settings = SETTING_CORRECTIONS;
  Sentence({"bank", "x"});
  Lemma(1, "banque");
  const std::uint32_t banque = T(1).lemmaRefs[0];
  Lemma(1, "rive");
  const std::uint32_t rive = T(1).lemmaRefs[0];
  T(1).lemmaRefs = {banque, rive, banque, 0xFFFF, 0};  // a repeated lemma counts once
  T(1).wordClass = WC_NOUN;
  T(2).lemmaRefs[1] = 0xFFFF;  // one reading: nothing to correct
  T(2).wordClass = WC_NOUN;
  ASSERT_EQ(Process(6), 0);
  ASSERT_EQ(rules.AdviceCount(), 1);
  EXPECT_EQ(rules.Advice(0).category, ADVICE_CORRECTION);
  EXPECT_STREQ(rules.Advice(0).text, "banque\x1frive");
  EXPECT_EQ(T(1).adviceIndex, 0);
  EXPECT_EQ(T(2).adviceIndex, kNoAdvice);
}

}  // namespace
}  // namespace rules_test
