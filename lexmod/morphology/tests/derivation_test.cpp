// Derivation by rules and links over small sources, one per language with rules of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "derivation_engine.h"
#include "derivation_fixture.h"
#include "tags.h"

namespace {

std::string DerivationSource(const std::string& name) {
  std::ifstream in(std::string(DERIVATION_SOURCES_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Category selectors: bit k for category k (category 0 is mask 1, category 1 mask 0).
constexpr std::uint16_t kVerbs = 0x0001;
constexpr std::uint16_t kNouns = 0x0002;
constexpr std::uint16_t kAdjectives = 0x0004;
constexpr std::uint16_t kAll = 0xFFFF;
constexpr std::uint16_t kParticipleRelation = 0x10;

class Derivation : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(file_.Open(DerivationSource("derivation_english.morsrc"), 'E', 'N'), LXM_ST_OK);
  }

  // The word's reading of the given categories, as the root request hands it out.
  LxmTagRecord ReadingOf(const std::u16string& word, std::uint16_t categories) {
    for (const Derived& root : file_.Roots(word)) {
      if (root.text == word && SelectorTest(file_.state().tables, root.record.featureIndex,
                                            root.record.resultValue, categories)) {
        return root.record;
      }
    }
    ADD_FAILURE() << "no reading of the word";
    return {};
  }

  std::vector<std::u16string> Forward(const std::u16string& word, std::uint16_t categories,
                                      MorphologyFile::Selectors selectors = {}) {
    return Texts(file_.Derive(LXM_RQ_DERIVE, word, ReadingOf(word, categories), selectors));
  }
  std::vector<std::u16string> Reverse(const std::u16string& word, std::uint16_t categories,
                                      MorphologyFile::Selectors selectors = {}) {
    return Texts(file_.Derive(LXM_RQ_DERIVE2, word, ReadingOf(word, categories), selectors));
  }

  MorphologyFile file_;
};

using Texts16 = std::vector<std::u16string>;

TEST_F(Derivation, RulesDeriveInBothDirections) {
  struct Case {
    std::u16string base;
    std::uint16_t baseCategory;
    Texts16 derived;
  };
  const Case cases[] = {
      // Two rules with the same strings: one lookup, each rule's own reading of it.
      {u"dark", kAdjectives, {u"darkness", u"darkness"}},
      {u"happy", kAdjectives, {u"happiness"}},  // y replaced
      {u"kind", kAdjectives, {u"unkind"}},      // prefix
      {u"light", kAdjectives, {u"enlighten"}},  // prefix and suffix together
      {u"calm", kAdjectives, {u"calm"}},        // conversion to the noun
      {u"sun", kNouns, {u"sunny"}},             // the doubled consonant of the context rule
      {u"dry", kAdjectives, {u"dryness"}},      // a candidate of 3 letters is not looked up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Forward(c.base, c.baseCategory), c.derived)
        << std::string(c.base.begin(), c.base.end());
    EXPECT_EQ(file_.status(), LXM_ST_NO_MORE);
  }
  const Case back[] = {
      {u"darkness", kNouns, {u"dark"}},    {u"happiness", kNouns, {u"happy"}},
      {u"unkind", kAdjectives, {u"kind"}}, {u"enlighten", kVerbs, {u"light"}},
      {u"sunny", kAdjectives, {u"sun"}},   {u"dryness", kNouns, {u"dry"}},  // 3 letters suffice
  };
  for (const Case& c : back) {
    EXPECT_EQ(Reverse(c.base, c.baseCategory), c.derived)
        << std::string(c.base.begin(), c.base.end());
  }
}

// A rule between two with equal strings builds a candidate the lexicon lacks; the third rule
// reuses the lookup of the first and must hand out its word, not the one built last.
TEST(DerivationRuleRuns, ARuleBetweenEqualRulesKeepsTheFoundWord) {
  std::string source = DerivationSource("derivation_english.morsrc");
  const std::string pair = "suffix ness - tags=noun_of_adj\nsuffix ness - tags=mass_of_adj\n";
  const std::size_t at = source.find(pair);
  ASSERT_NE(at, std::string::npos);
  source.replace(at, pair.size(),
                 "suffix ness - tags=noun_of_adj\nsuffix less - tags=noun_of_adj\n"
                 "suffix ness - tags=mass_of_adj\n");
  MorphologyFile file;
  ASSERT_EQ(file.Open(source, 'E', 'N'), LXM_ST_OK);
  const std::vector<Derived> roots = file.Roots(u"dark");
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(Texts(file.Derive(LXM_RQ_DERIVE, u"dark", roots[0].record, {})),
            (Texts16{u"darkness", u"darkness"}));
}

TEST_F(Derivation, ResultsCarryTheReadingOfTheDerivedWord) {
  const std::vector<Derived> results =
      file_.Derive(LXM_RQ_DERIVE, u"dark", ReadingOf(u"dark", kAdjectives), {});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_NE(results[0].record.featureIndex, results[1].record.featureIndex);
  for (const Derived& result : results) {
    EXPECT_EQ(result.record.resultValue, kResultDirect);
    EXPECT_TRUE(
        SelectorTest(file_.state().tables, result.record.featureIndex, kResultDirect, kNouns));
  }
}

TEST_F(Derivation, EnglishKeepsTheCaseOfTheWord) {
  // "Darkly" is written with a capital, "dark" is not: no adverb.
  EXPECT_EQ(Forward(u"dark", kAdjectives, {kAll, 0x0008, kAll}), Texts16{});
}

TEST_F(Derivation, TheParticipleRelationGoesThroughTheForms) {
  const MorphologyFile::Selectors participles{kAll, kAll, kParticipleRelation};
  EXPECT_EQ(Forward(u"walk", kVerbs, participles), (Texts16{u"walked", u"walking"}));
  EXPECT_EQ(Reverse(u"walked", kAdjectives, participles), Texts16{u"walk"});
  // An adjective is no verb: the relation does not start from it.
  EXPECT_EQ(Forward(u"dark", kAdjectives, participles), Texts16{});
}

TEST_F(Derivation, RulesComeFirstThenLinks) {
  EXPECT_EQ(Forward(u"teach", kVerbs), (Texts16{u"teacher", u"teaching"}));
  // A reading without rules (mask 16) is left to its links; "speaker" would follow a rule.
  EXPECT_EQ(Forward(u"speak", kVerbs), Texts16{u"speech"});
  EXPECT_EQ(Reverse(u"speech", kNouns), Texts16{u"speak"});
  // Each result passes the selector of its side when it is handed out.
  EXPECT_EQ(Forward(u"teach", kVerbs, {kAll, kAdjectives, kAll}), Texts16{});
  EXPECT_EQ(file_.status(), LXM_ST_NO_MORE);
}

TEST_F(Derivation, SelectorsAndReadingsThatStopADerivation) {
  EXPECT_EQ(Forward(u"teach", kVerbs, {kAdjectives, kAll, kAll}), Texts16{});
  EXPECT_EQ(file_.status(), LXM_ST_OTHER_CATEGORY);
  EXPECT_EQ(Forward(u"teach", kVerbs, {kAll, kAll, 0}), Texts16{});
  EXPECT_EQ(file_.status(), LXM_ST_NO_MORE);

  struct Case {
    std::u16string word;
    LxmTagRecord record;
    std::uint16_t status;
  };
  const LxmTagRecord teach = ReadingOf(u"teach", kVerbs);
  LxmTagRecord noDialect = teach;
  noDialect.classWord = 0;
  LxmTagRecord excluded = teach;
  excluded.classWord |= mor::record::kClassExcluded;
  LxmTagRecord linked = teach;
  linked.entryValue = static_cast<std::uint16_t>(file_.state().tables.linkThreshold);
  const Case cases[] = {
      {u"teach", noDialect, LXM_ST_OTHER_DIALECT},
      {u"teach", excluded, LXM_ST_BAD_WORD},
      {u"teach", linked, LXM_ST_BAD_WORD},
      {u"", teach, LXM_ST_BAD_SPAN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_.Derive(LXM_RQ_DERIVE, c.word, c.record, {}).size(), 0u);
    EXPECT_EQ(file_.status(), c.status) << std::string(c.word.begin(), c.word.end());
  }
}

TEST_F(Derivation, AResultThatDoesNotFitWaitsForTheNextRequest) {
  LxmTagRecord record = ReadingOf(u"happy", kAdjectives);
  const std::u16string word = u"happy";
  char16_t small[4] = {};
  LxmRequest first = file_.Request(LXM_RQ_DERIVE);
  first.spanRecord.span = {word.c_str(), 0, 0, 0};
  first.spanRecord.output = small;
  first.spanRecord.size = sizeof small;
  first.spanRecord.record = &record;
  first.spanRecord.end = static_cast<std::uint16_t>(word.size() * 2);
  first.spanRecord.selector = kAll;
  first.spanRecord.derivedSelector = kAll;
  first.spanRecord.relationSelector = 0x1F;
  file_.Dispatch(first);
  EXPECT_EQ(first.code, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(first.reply.first, 20);  // "happiness" and its terminator
  char16_t large[32] = {};
  LxmRequest next = file_.Request(LXM_RQ_DERIVE_NEXT);
  next.next = {large, sizeof large, &record};
  file_.Dispatch(next);
  EXPECT_EQ(next.code, LXM_ST_OK);
  EXPECT_EQ(std::u16string(large), u"happiness");
  next = file_.Request(LXM_RQ_DERIVE_NEXT);
  next.next = {large, sizeof large, &record};
  file_.Dispatch(next);
  EXPECT_EQ(next.code, LXM_ST_NO_MORE);
}

// The rules of other languages: capitals of nouns, a marked vowel, adverbs.
TEST(DerivationLanguages, EachLanguageDerivesFromItsSource) {
  struct Case {
    const char* source;
    char l1, l2;
    std::u16string base;
    std::u16string derived;
  };
  const Case cases[] = {
      {"derivation_german.morsrc", 'D', 'E', u"halten", u"Haltung"},
      {"derivation_german.morsrc", 'D', 'E', u"Haus", u"H\u011Fuschen"},
      {"derivation_romance.morsrc", 'I', 'T', u"veloce", u"velocemente"},
      {"derivation_romance.morsrc", 'E', 'S', u"r\u011Bpido", u"r\u011Bpidamente"},
      {"derivation_romance.morsrc", 'F', 'R', u"lent", u"lentement"},
  };
  for (const Case& c : cases) {
    MorphologyFile file;
    ASSERT_EQ(file.Open(DerivationSource(c.source), c.l1, c.l2), LXM_ST_OK) << c.source;
    const std::vector<Derived> roots = file.Roots(c.base);
    ASSERT_FALSE(roots.empty()) << c.source;
    EXPECT_EQ(Texts(file.Derive(LXM_RQ_DERIVE, c.base, roots[0].record, {})), Texts16{c.derived});
    const std::vector<Derived> derivedRoots = file.Roots(c.derived);
    ASSERT_FALSE(derivedRoots.empty()) << c.source;
    EXPECT_EQ(Texts(file.Derive(LXM_RQ_DERIVE2, c.derived, derivedRoots[0].record, {})),
              Texts16{c.base});
  }
}

// The example sources: the rule result comes first, then the one the derivation link gives,
// which hangs on the hidden reading that equals the visible one.
TEST(DerivationLanguages, ExampleSourcesDeriveByRulesAndLinks) {
  struct Case {
    const char* source;
    char l1, l2;
    std::u16string base;
    std::u16string derived;
    Texts16 forward;
    Texts16 reverse;
  };
  const Case cases[] = {
      {"english.morsrc",
       'E',
       'N',
       u"happy",
       u"happiness",
       {u"happiness", u"happiness"},
       {u"happy", u"happy"}},
      {"german.morsrc",
       'D',
       'E',
       u"machen",
       u"Machen",
       {u"Machen", u"Machen"},
       {u"machen", u"machen"}},
      {"italian.morsrc", 'I', 'T', u"veloce", u"velocemente", {u"velocemente"}, {u"veloce"}},
  };
  for (const Case& c : cases) {
    MorphologyFile file;
    ASSERT_EQ(file.Open(ExampleSource(c.source), c.l1, c.l2), LXM_ST_OK) << c.source;
    const std::vector<Derived> roots = file.Roots(c.base);
    ASSERT_FALSE(roots.empty()) << c.source;
    EXPECT_EQ(Texts(file.Derive(LXM_RQ_DERIVE, c.base, roots[0].record, {})), c.forward)
        << c.source;
    const std::vector<Derived> derivedRoots = file.Roots(c.derived);
    ASSERT_FALSE(derivedRoots.empty()) << c.source;
    EXPECT_EQ(Texts(file.Derive(LXM_RQ_DERIVE2, c.derived, derivedRoots.back().record, {})),
              c.reverse)
        << c.source;
  }
}

TEST(DerivationLanguages, AShortFormatFileHasNothingToDerive) {
  MorphologyFile file;
  ASSERT_EQ(file.Open(DerivationSource("derivation_dutch.morsrc"), 'N', 'L'), LXM_ST_OK);
  const std::vector<Derived> roots = file.Roots(u"wit");
  ASSERT_FALSE(roots.empty());
  EXPECT_TRUE(file.Derive(LXM_RQ_DERIVE, u"wit", roots[0].record, {}).empty());
  EXPECT_EQ(file.status(), LXM_ST_NO_MORE);
}

}  // namespace
