// The lemma test and the rule base's lemma lookup, over a rule file compiled from a small
// source, and the class bits that the rule base asks for.
#include "linker_fixture.h"
#include "linker_words.h"
#include "rules_fixture.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace linker_test {
namespace {

constexpr const char* kLemmaRules =
    "pattern =be\n"
    "pattern =need\n"
    "pattern =want\n"
    "pattern Want\n"
    "word bank\n"
    " rule - =want\n";

class Lemmas : public rules_test::RulesTest {
 public:
  void SetUp() override {
    ASSERT_EQ(Open(kLemmaRules), RuleBase::kOpened);
    Sentence({"banks", "was", "Wants"});
    linker.Open();
  }
  // The reference of pattern `text`, with the string-table bit.
  std::uint32_t Pattern(const std::string& text) { return kLemmaInStringTable | Index(text); }
  std::uint16_t Index(const std::string& text) {
    const RuleFile& file = rules.File();
    for (std::uint16_t i = 1; i <= file.LastPattern(); ++i) {
      if (text == file.Text(file.Pattern(i).poolOffset)) return i;
    }
    ADD_FAILURE() << "no pattern " << text;
    return 0;
  }
  std::uint32_t WordOffset(const std::string& text) {
    const RuleFile& file = rules.File();
    for (std::uint16_t w = 1; w <= file.WordCount(); ++w) {
      if (text == file.Text(file.Word(w).poolOffset)) return file.Word(w).poolOffset;
    }
    ADD_FAILURE() << "no word " << text;
    return 0;
  }

  TermLinker linker{analyzer};
};

TEST_F(Lemmas, LemmaTestReadsPatternsPoolTextsAndTheWordItself) {
  T(1).lemmaRefs = {0, WordOffset("bank"), kLemmaListEnd, 0, 0};
  T(2).lemmaRefs = {Pattern("=be"), kLemmaListEnd, Pattern("=want"), 0, 0};
  EXPECT_TRUE(HasLemma(linker, "bank", analyzer.At(1)));
  EXPECT_TRUE(HasLemma(linker, "banks", analyzer.At(1)));  // reference 0: the word itself
  EXPECT_TRUE(HasLemma(linker, "be", analyzer.At(2)));
  EXPECT_FALSE(HasLemma(linker, "want", analyzer.At(2)));  // after the list end
  EXPECT_FALSE(HasLemma(linker, "be", analyzer.At(0)));
}

TEST_F(Lemmas, RuleBaseLookupFindsTheLemmaPatternAndClearsItsCopy) {
  T(2).lemmaRefs = {Pattern("=be"), Pattern("=be"), kLemmaListEnd, kLemmaListEnd, 0};
  EXPECT_EQ(RuleBaseLemma(linker, analyzer.At(2)), Index("=be"));
  const std::array<std::uint32_t, kLemmaSlots> copied = {0, kLemmaListEnd, 0, 0, 0};
  EXPECT_EQ(linker.lemmaCopy, copied);  // the repeats dropped, the hit cleared

  // A lemma without the mark is searched with it, its first letter in lower case.
  T(3).lemmaRefs = {WordOffset("bank"), Pattern("Want"), 0, 0, 0};
  EXPECT_EQ(RuleBaseLemma(linker, analyzer.At(3)), Index("=want"));

  // Nothing past the search's upper bound.
  linker.stringTableEnd = Index("=be");
  EXPECT_EQ(RuleBaseLemma(linker, analyzer.At(3)), -1);
}

TEST_F(Lemmas, NoRuleBaseNoLookup) {
  analyzer.links.ruleBase = nullptr;
  linker.Open();
  T(2).lemmaRefs = {Pattern("=be"), 0, kLemmaListEnd, 0, 0};
  EXPECT_EQ(RuleBaseLemma(linker, analyzer.At(2)), -1);
  EXPECT_FALSE(HasLemma(linker, "be", analyzer.At(2)));  // a pattern names nothing without it
  EXPECT_TRUE(HasLemma(linker, "was", analyzer.At(2)));  // reference 0 still names the word
}

// ---- The class bits of the rule base ------------------------------------------------------------

TEST_F(Linker, ClassBitsOfEveryTokenAndOfNounPhraseHeads) {
  struct Case {
    const char* name;
    WordClass2 classes2;
    WordClass3 classes3;
    PhraseBits phrase;
    AdviceFlags tokenBits;
    AdviceFlags headBits;
  } cases[] = {
      {"a time word", WC2_TIME_WORD, {}, {}, AF_NAME_OR_TIME, {}},
      {"a time word heading its phrase",
       WC2_TIME_WORD,
       {},
       kNpAlone,
       AF_NAME_OR_TIME,
       AF_MARKED_HEAD},
      {"a plural determiner word",
       {},
       WC3_PLURAL_DETERMINER,
       kNpAlone,
       AF_NAME_OR_TIME,
       AF_MARKED_HEAD},
      {"the same as a name", WC2_NAME, WC3_PLURAL_DETERMINER, kNpAlone, AF_NAME_OR_TIME, {}},
      {"the advice note", {}, WC3_ADVICE_NOTE, kNpAlone, AF_CLASS_NOTE, {}},
      {"none", {}, {}, kNpAlone, {}, {}},
  };
  for (const Case& c : cases) {
    Sentence({{"word", kNoun, c.phrase, c.classes2, c.classes3}});
    linker.AdviceClassBits(T(1));
    EXPECT_EQ(R(1).adviceFlags, c.tokenBits) << c.name;
    R(1).adviceFlags = {};
    linker.HeadAdviceBits(T(1));
    EXPECT_EQ(R(1).adviceFlags, c.headBits) << c.name;
  }
}

}  // namespace
}  // namespace linker_test
