// The morphology questions of the later passes, asked of the small English lexicon.
#include <string>

#include "lookup_fixture.h"

namespace lookup_test {
namespace {

// With the last argument false the class selects one form. With true the result is the whole
// tab-separated list, starting with the base, even though the class passed is that of the "-ing"
// form.
TEST(MorphologyServices, InflectedForms) {
  LookupEngine engine;
  char out[128] = {};
  EXPECT_EQ(engine.analyzer.MakeWordForm("walk", out, sizeof out, WC_VERB_PAST, false), 1);
  EXPECT_STREQ(out, "walked");
  EXPECT_EQ(engine.analyzer.MakeWordForm("dog", out, sizeof out, WC_NOUN_PLURAL, false), 1);
  EXPECT_STREQ(out, "dogs");
  EXPECT_EQ(engine.analyzer.MakeWordForm("walk", out, sizeof out, WC_VERB_ING, true), 1);
  EXPECT_STREQ(out, "walk\twalks\twalked\twalking");
  // Every form appended stops at the caller's buffer.
  char small[12] = {};
  // "walk", a tab and "walks" take 10 characters plus the terminator, 11 of the 12 bytes. The next
  // form does not fit, so it is left out whole and the call still reports success.
  EXPECT_EQ(engine.analyzer.MakeWordForm("walk", small, sizeof small, WC_VERB_ING, true), 1);
  EXPECT_STREQ(small, "walk\twalks");
  EXPECT_EQ(engine.analyzer.MakeWordForm("zzzq", out, sizeof out, WC_VERB_PAST, false), 0);
}

TEST(MorphologyServices, LinkedEntriesOfEveryReading) {
  LookupEngine engine;
  char out[128] = {};
  EXPECT_EQ(engine.analyzer.LinkedEntryList("go", out, sizeof out), 1);
  EXPECT_STREQ(out, "went\tgone");
  EXPECT_EQ(engine.analyzer.LinkedEntryList("", out, sizeof out), 0);
  EXPECT_EQ(engine.analyzer.LinkedEntryList("zzzq", out, sizeof out), 0);
  // "went" and its terminator take 5 of the 6 bytes, so "gone" is dropped rather than cut.
  char small[6] = {};
  EXPECT_EQ(engine.analyzer.LinkedEntryList("go", small, sizeof small), 1);
  EXPECT_STREQ(small, "went");
}

TEST(MorphologyServices, VerbAndParticle) {
  struct Case {
    const char* sentence;
    int words;
    int found;
  };
  // The word count says how many tokens from the particle on belong to the entry. "jump up war" is
  // found with 1, where only "up" is matched, but not with 2, where "up war" has no entry.
  const Case cases[] = {{"jump up", 1, 1},     {"walk up", 1, 0},     {"jump dog", 1, 0},
                        {"jump up dog", 2, 1}, {"jump up war", 2, 0}, {"jump up war", 1, 1}};
  for (const Case& c : cases) {
    LookupEngine engine;
    engine.First(c.sentence);
    // A nonzero start value proves that a successful lookup writes the flags, here to 0.
    std::uint8_t flags = 0xEE;
    EXPECT_EQ(engine.analyzer.LookupPhrasal(1, 2, c.words, flags), c.found) << c.sentence;
    if (c.found == 1) {
      EXPECT_EQ(flags, 0) << c.sentence;
    }
  }
}

TEST(MorphologyServices, BaseFormCandidates) {
  struct Case {
    const char* word;
    const char* candidates;
  };
  // Candidates are joined by tabs, with repeats and the word itself left out. The call returns 1
  // even when that leaves an empty list.
  const Case cases[] = {
      {"dgo", "dog\tgo"},
      {"gos", "go"},  // the module proposes "go" twice
      {"walk", ""},   // only the word itself
      {"the", ""},    // the word itself first: the lookup starts over and collects nothing
  };
  for (const Case& c : cases) {
    LookupEngine engine(6);
    engine.First(std::string(c.word) + " dog");
    char out[64] = {};
    EXPECT_EQ(engine.analyzer.BaseFormCandidates(1, out, sizeof out), 1) << c.word;
    EXPECT_STREQ(out, c.candidates) << c.word;
  }
  LookupEngine engine(6);
  engine.First("zzzzq dog");
  // The preset text shows that a call without candidates returns 0 and leaves the buffer alone.
  char out[8] = "kept";
  EXPECT_EQ(engine.analyzer.BaseFormCandidates(1, out, sizeof out), 0);
  EXPECT_STREQ(out, "kept");
}

TEST(MorphologyServices, ClassesOfAWord) {
  LookupEngine engine;
  WordClass w0;
  WordClass2 w2;
  WordClass3 w1;
  // Preset to a value the lookup must overwrite, so the 0 checked below comes from the call.
  std::uint16_t caseWord = 0xFFFF;
  EXPECT_EQ(engine.analyzer.LookupClasses("walk", w0, w2, w1, caseWord), 0);
  EXPECT_TRUE(w0.HasAll(WC_VERB_ENTRY | WC_VERB_BASE));
  EXPECT_TRUE(w1.HasAll(WC3_INTRANSITIVE | WC3_TRANSITIVE));
  EXPECT_EQ(caseWord, 0);
  EXPECT_EQ(engine.analyzer.LookupClasses("zzzq", w0, w2, w1, caseWord), -2);
  // A word of 80 letters gets the same answer as an unknown one.
  EXPECT_EQ(engine.analyzer.LookupClasses(std::string(80, 'a').c_str(), w0, w2, w1, caseWord), -2);
}

}  // namespace
}  // namespace lookup_test
