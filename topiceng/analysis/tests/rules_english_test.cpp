// The English rule source as the build compiles it: it binds every built-in function word, and
// its stop list keeps forms of "be" and light nouns from heading a topic.
#include <fstream>
#include <sstream>

#include "rules_fixture.h"

namespace rules_test {
namespace {

std::string EnglishSource() {
  std::ifstream in(ENGLISH_RULE_SOURCE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(RulesTest, TheEnglishRulesBindEveryBuiltinWord) {
  ASSERT_EQ(Open(EnglishSource(), kEnglish), RuleBase::kOpened);
  const RuleFile& file = rules.File();
  EXPECT_STREQ(file.Text(analyzer.builtinWords[1]), "a");
  EXPECT_STREQ(file.Text(analyzer.builtinWords[64]), "percentage");
  EXPECT_STREQ(file.Text(analyzer.builtinWords[94]), "you");
  for (std::size_t k = 1; k <= 94; ++k) {
    EXPECT_NE(analyzer.builtinWords[k], 0u) << k;
    EXPECT_GE(analyzer.builtinWords[k], file.SortedWordsStart()) << k;
  }
}

TEST_F(RulesTest, AMissingBuiltinWordFailsTheEnglishOpen) {
  std::string source = EnglishSource();
  const std::size_t at = source.find(" percentage ");
  ASSERT_NE(at, std::string::npos);
  source.erase(at, std::string(" percentage").size());
  EXPECT_EQ(Open(source, kEnglish), RuleBase::kBuiltinWordMissing);
  // Other languages bind nothing, so the same file opens for them.
  EXPECT_EQ(Open(source, kFrench), RuleBase::kOpened);
}

TEST_F(RulesTest, TheStopListMarksFormsOfBeAndLightNouns) {
  ASSERT_EQ(Open(EnglishSource(), kEnglish), RuleBase::kOpened);
  Sentence({"such", "things", "were", "a", "kind", "of", "magic", "."});
  Lemma(2, "thing");
  Lemma(3, "be");
  Lemma(5, "kind");
  ASSERT_EQ(Process(0), 0);
  EXPECT_TRUE(T(2).adviceFlags.Has(AF_FUNCTION_WORD));
  EXPECT_TRUE(T(3).adviceFlags.Has(AF_FUNCTION_WORD));
  EXPECT_TRUE(T(5).adviceFlags.Has(AF_FUNCTION_WORD));
  EXPECT_FALSE(T(7).adviceFlags.Has(AF_FUNCTION_WORD));
  EXPECT_FALSE(T(1).adviceFlags.Has(AF_FUNCTION_WORD));
}

}  // namespace
}  // namespace rules_test
