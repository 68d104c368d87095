// The settings word an open derives from its mode and option string.
#include "server/engine_options.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "api/topic_engine.h"
#include "server/engine_core.h"

namespace {

std::uint32_t SettingsOf(int mode, const char* options, bool english = true) {
  EngineSettings settings;
  std::uint16_t topics = 0;
  SetModeSettings(mode, english, settings);
  ApplyEngineOptions(options, settings, topics);
  ForceModeSettings(mode, settings);
  return settings.Bits();
}

std::uint16_t TopicsOf(const char* options) {
  EngineSettings settings;
  std::uint16_t topics = 77;
  ApplyEngineOptions(options, settings, topics);
  return topics;
}

TEST(EngineOptions, EachModeStartsWithItsOwnWord) {
  struct Case {
    int mode;
    bool english;
    std::uint32_t word;
  };
  const Case cases[] = {
      {MODE_TOPICS, true, 0xC11 | 0x40000},
      {MODE_TOPIC_MERGE, true, 0xC11},
      {MODE_INDEX_TOPICS, true, 0xC11},
      {MODE_QUERY_OUTPUT, true, 0x3211},
      {MODE_QUERY_LIST, true, 0x3219 | 0x10040},
      {MODE_ALT_RULES, true, 0},
      {MODE_WORD_CHECK, true, 0x3210},
      {MODE_WORD_CHECK, false, 0x2210},
      {MODE_KEY_TERMS, true, 0x3210},
      {MODE_KEY_TERMS, false, 0x2210},
      {9, true, 0},
      {-1, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsOf(c.mode, nullptr, c.english), c.word) << "mode " << c.mode;
  }
}

TEST(EngineOptions, LettersApplyUpToTheNextBlank) {
  struct Case {
    int mode;
    const char* options;
    std::uint32_t word;
  };
  const Case cases[] = {
      {MODE_INDEX_TOPICS, "-DS", 0xC11 | 0x40000},
      {MODE_INDEX_TOPICS, "-D S", 0xC11},    // a blank straight after the letter
      {MODE_INDEX_TOPICS, "-Oa-DS", 0xC11},  // the output name runs to the blank
      {MODE_INDEX_TOPICS, "-O a -DS", 0xC11 | 0x40000},
      {MODE_INDEX_TOPICS, "-dclmpr", 0xC11 | 0x4000 | 0x4 | 0x80 | 0x20 | 0x20000},
      {MODE_INDEX_TOPICS, "-DD", 0xC11 | 0xC000},
      {MODE_QUERY_LIST, "-NKY", 0x3201},  // 0x8 gone, so the query bits go too
      {MODE_QUERY_OUTPUT, "-nlvwxyz -NH", 0x0201},
      {MODE_QUERY_OUTPUT, "-XMP", 0x3211},  // only modes 4 and 6 keep the query bits
      {MODE_WORD_CHECK, "-XMP", 0x3210 | 0x10040},
      {MODE_TOPICS, "-DR", 0xC11 | 0x40000},              // mode 0 fixes the sentence bits
      {MODE_TOPIC_MERGE, "-DRS", 0xC11},                  // and mode 1 drops them
      {MODE_INDEX_TOPICS, "x-Q-DS-NK", 0xC11 | 0x40000},  // N and K are no D letters
      {MODE_INDEX_TOPICS, "-DS -NK -", 0xC11 | 0x40000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsOf(c.mode, c.options), c.word) << c.options;
  }
}

TEST(EngineOptions, TheTopicCountTakesThreeDigits) {
  EXPECT_EQ(TopicsOf("-H5"), 5);
  EXPECT_EQ(TopicsOf("-h1x2 -H"), 12);
  EXPECT_EQ(TopicsOf("-H98765"), 987);
  EXPECT_EQ(TopicsOf("-H -DS"), 77);  // no digit, no change
  EXPECT_EQ(TopicsOf("-Hx"), 77);
}

// SetOptions sets four settings bits for good; the word-check bit follows every call.
TEST(EngineOptions, SetOptionsSetsItsBitsAndTogglesTheWordCheck) {
  struct Case {
    int flags;
    std::uint32_t added;
  };
  const Case cases[] = {
      {ENGINE_OPTION_MARKUP, 0x1},
      {ENGINE_OPTION_QUERY_PATHS, 0x40},
      {ENGINE_OPTION_SENTENCE_VARIANTS, 0x20000},
      {ENGINE_OPTION_RANKED_SENTENCES, 0x40000},
      {ENGINE_OPTION_WORD_CHECK, 0x2},
      {ENGINE_OPTION_WORD_CHECKER, 0},  // a null value installs nothing and sets no bit
  };
  for (const Case& c : cases) {
    EngineCore core;
    core.SetOptions(c.flags, nullptr);
    EXPECT_EQ(core.Settings().Bits(), c.added) << std::hex << c.flags;
    core.SetOptions(0, nullptr);
    EXPECT_EQ(core.Settings().Bits(), c.added & ~0x2u) << std::hex << c.flags;
  }
}

}  // namespace
