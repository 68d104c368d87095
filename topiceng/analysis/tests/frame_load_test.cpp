// Loading the analyzer: the morphology binding and the rule base, with missing and damaged
// files; two engines sharing the module; the display text of lemma references; and the
// pipeline's handling of a paragraph mark.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "analysis/rule_file.h"
#include "api/topic_engine.h"
#include "frame_fixture.h"

namespace frame_test {
namespace {

// Binary mode keeps the data bytes unchanged, so a damaged copy differs only where the test alters
// it.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FrameLoadTest, MissingAndDamagedFilesGiveTheirCodes) {
  const std::string missing = (Data().folder / "none.mor").string();
  std::string damagedMor = Bytes(Data().morphology);
  // The length stays the same, so this case fails on content, while the ten-byte file below covers
  // a file that is too short.
  damagedMor[0] ^= 0x5A;  // the magic
  const std::string damagedRules = Bytes(Data().rules).substr(0, 300);
  struct Case {
    std::string morphology;
    std::string rules;
    int expected;
  };
  const Case cases[] = {
      {Data().morphology, Data().rules, LOAD_OK},
      {missing, Data().rules, LOAD_MORPHOLOGY_FAILED},
      {WriteFile("damaged.mor", damagedMor), Data().rules, LOAD_MORPHOLOGY_FAILED},
      {WriteFile("short.mor", "0123456789"), Data().rules, LOAD_MORPHOLOGY_FAILED},
      {Data().morphology, (Data().folder / "none.rul").string(), LOAD_RULES_FAILED},
      {Data().morphology, WriteFile("damaged.rul", damagedRules), LOAD_RULES_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.morphology + " " + c.rules);
    Engine engine;
    EXPECT_EQ(engine.Load(c.morphology, c.rules), c.expected);
    // The morphology is bound before the rules are read, so a rule failure still leaves an
    // instance behind. Unload therefore has to clear it after a failed load as well as after a
    // good one.
    const bool bound = engine.analyzer.instance != nullptr;
    EXPECT_EQ(bound, c.expected == LOAD_OK || c.expected == LOAD_RULES_FAILED);
    engine.analyzer.Unload();
    EXPECT_EQ(engine.analyzer.instance, nullptr);
    EXPECT_FALSE(engine.analyzer.Loaded());
  }
}

TEST(FrameLoadTest, TheModuleStaysForAnEngineThatIsStillOpen) {
  Engine first;
  Engine second;
  ASSERT_EQ(first.Load(), LOAD_OK);
  ASSERT_EQ(second.Load(), LOAD_OK);
  char before[SentenceAnalyzer::kLookupOutputSize] = {};
  // The answer taken while both engines are open is the reference. The same lookup after the first
  // engine unloads must return the same code and text, which shows that closing one engine does
  // not take the module from the other.
  const int found = second.analyzer.LexmodLookup("walked", 0, true, before);
  first.analyzer.Unload();
  char after[SentenceAnalyzer::kLookupOutputSize] = {};
  EXPECT_EQ(second.analyzer.LexmodLookup("walked", 0, true, after), found);
  EXPECT_STREQ(after, before);
  EXPECT_EQ(second.Texts("The dogs walked."), "the|dogs|walked|.");
}

TEST(FrameLoadTest, DisplayTextOfLemmaReferences) {
  Engine engine;
  ASSERT_EQ(engine.Load(), LOAD_OK);
  SentenceAnalyzer& a = engine.analyzer;
  // Tokens are numbered from 1, so a count of 3 covers records 1 and 2.
  a.tokens.count = 3;
  a.Record(1).text = "etc.";
  a.Record(2).text = ".";
  // One record covers three kinds of slot: 0 is empty and falls back to the token's text, 0xFFFF
  // yields no text, and the third refers to text in the pool. The pool text also ends in a period,
  // so "walk." comes out as "walk" with length 4.
  a.Record(1).lemmaRefs = {0, 0xFFFF, a.AppendPoolText("walk.", 5), 0};
  a.Record(2).lemmaRefs = {0, 0, 0, 0};
  char out[64];
  EXPECT_EQ(a.DisplayText(out, sizeof out, 1, 0), 3);
  EXPECT_STREQ(out, "etc");  // a final period goes
  EXPECT_EQ(a.DisplayText(out, sizeof out, 1, 1), 0);
  EXPECT_EQ(a.DisplayText(out, sizeof out, 1, 2), 4);
  EXPECT_STREQ(out, "walk");
  EXPECT_EQ(a.DisplayText(out, sizeof out, 2, 0), 1);
  EXPECT_STREQ(out, ".");  // a lone period stays
  // A blanked (evicted) text shows the token's own.
  a.rules->Pool()[a.Record(1).lemmaRefs[2]] = 0xFF;
  // The first pool byte of the text is now 0xFF, so the reference is still filled but its text is
  // gone. The result is "etc." without its period, length 3, just as for an empty slot.
  EXPECT_EQ(a.DisplayText(out, sizeof out, 1, 2), 3);
  EXPECT_STREQ(out, "etc");
}

TEST(FrameLoadTest, AParagraphMarkAloneProducesNothing) {
  Engine engine;
  ASSERT_EQ(engine.Load(), LOAD_OK);
  const auto sentences = engine.Read("\n\n");
  // The mark still counts as a sentence, so the pipeline has something to run on and must finish
  // without giving advice.
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(engine.analyzer.RunPipeline(1), GQ_OK);
  EXPECT_EQ(engine.ruleBase.AdviceCount(), 0);
}

}  // namespace
}  // namespace frame_test
