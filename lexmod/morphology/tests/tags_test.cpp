// Tag sets of readings, the category masks and the case masks.
#include "analysis_fixture.h"
#include "english_source.h"

namespace {

constexpr std::uint32_t kReading = 1u << 0, kNoun = 1u << 1, kVerb = 1u << 2, kAdj = 1u << 3,
                        kBase = 1u << 7, kPres3 = 1u << 8, kPast = 1u << 9, kPastPart = 1u << 10;

std::vector<std::uint32_t> FirstWords(Instance& instance, const LxmTagRecord& record,
                                      std::uint16_t* ended = nullptr) {
  std::vector<std::uint32_t> words;
  LxmTagSet set{};
  std::uint16_t status = instance.EntryTags(&record, set);
  for (; status == LXM_ST_OK && words.size() < 10; status = instance.EntryTags(nullptr, set)) {
    words.push_back(set.words[0]);
  }
  if (ended != nullptr) *ended = status;
  return words;
}

class TagsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(instance_.Open(EnglishSource(), "EN"), LXM_ST_OK); }
  LxmTagRecord Record(std::uint16_t code, const std::string& word, std::size_t index = 0) {
    const std::vector<Reading> readings = instance_.All(code, word, 0);
    EXPECT_GT(readings.size(), index) << word;
    return readings.size() > index ? readings[index].record : LxmTagRecord{};
  }
  Instance instance_;
};

TEST_F(TagsTest, DirectReadingsGiveTheirFeatureRunInflectedOnesTheAddedRun) {
  std::uint16_t ended = 0;
  // "new": a run of two records; bit 31 (the run's continuation) is not a tag.
  EXPECT_EQ(FirstWords(instance_, Record(LXM_RQ_ANALYZE, "new"), &ended),
            (std::vector<std::uint32_t>{kReading | kVerb | kBase, kReading | kAdj}));
  EXPECT_EQ(ended, LXM_ST_NO_MORE);
  // "walked": the base record without "base", once with each record of the added run.
  EXPECT_EQ(FirstWords(instance_, Record(LXM_RQ_ANALYZE, "walked")),
            (std::vector<std::uint32_t>{kReading | kVerb | kPast, kReading | kVerb | kPastPart}));
  // The third person adds its one record.
  EXPECT_EQ(FirstWords(instance_, Record(LXM_RQ_ANALYZE, "walks", 1)),
            (std::vector<std::uint32_t>{kReading | kVerb | kPres3}));
  // A record whose feature index the file does not have yields nothing.
  LxmTagRecord bad{};
  bad.featureIndex = 0xFFF0;
  bad.resultValue = 0xFFFF;
  EXPECT_TRUE(FirstWords(instance_, bad, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_NO_MORE);
  bad.featureIndex = 0;
  bad.resultValue = 0x7000;  // an ending value the table does not have
  EXPECT_TRUE(FirstWords(instance_, bad).empty());
}

TEST_F(TagsTest, CategoriesSwapTheFirstTwoMasks) {
  std::uint16_t categories = 0;
  // Mask 0 is the noun: category bit 1; mask 1 the verb: category bit 0.
  EXPECT_EQ(instance_.ResultTags(Record(LXM_RQ_ROOTS, "city"), categories), LXM_ST_OK);
  EXPECT_EQ(categories, 0x0002);
  EXPECT_EQ(instance_.ResultTags(Record(LXM_RQ_ROOTS, "stop"), categories), LXM_ST_OK);
  EXPECT_EQ(categories, 0x0001);
  EXPECT_EQ(instance_.ResultTags(Record(LXM_RQ_ROOTS, "new"), categories), LXM_ST_OK);
  EXPECT_EQ(categories, 0x0005);  // verb, and adjective (mask 2) from the run's second record
  const MorTables& tables = instance_.state().tables;
  GenerationWorkRecord work;
  work.include.words[0] = kNoun;
  EXPECT_EQ(CategoryTest(tables, work, 0x0002), 1);
  EXPECT_EQ(CategoryTest(tables, work, 0x0001), 0);
  work.exclude.words[0] = kNoun;
  EXPECT_EQ(CategoryTest(tables, work, 0x0002), 0);
  EXPECT_EQ(CategoryTest(tables, work, kSelectAll), 1);
  const LxmTagRecord stop = Record(LXM_RQ_ROOTS, "stop");
  EXPECT_EQ(SelectorTest(tables, stop.featureIndex, stop.resultValue, 0x0001), 1);
  EXPECT_EQ(SelectorTest(tables, stop.featureIndex, stop.resultValue, 0x0006), 0);
  EXPECT_EQ(SelectorTest(tables, stop.featureIndex, stop.resultValue, 0), 0);
}

TEST(TagsShortFormat, NoMasksMeanNoCategories) {
  Instance instance;
  ASSERT_EQ(instance.Open(EnglishSource("short"), "EN"), LXM_ST_OK);
  const std::vector<Reading> readings = instance.All(LXM_RQ_ROOTS, "city", 0);
  ASSERT_EQ(readings.size(), 1u);
  std::uint16_t categories = 0xFFFF;
  EXPECT_EQ(instance.ResultTags(readings[0].record, categories), LXM_ST_BAD_WORD);
  EXPECT_EQ(categories, 0);
}

TEST_F(TagsTest, CaseMasksOfFixedCodesAndOfTheTable) {
  std::uint32_t masks[2] = {7, 7};
  EXPECT_EQ(instance_.CaseMasks(0, masks), LXM_ST_OK);
  EXPECT_EQ(masks[0], 0u);
  EXPECT_EQ(instance_.CaseMasks(1, masks), LXM_ST_OK);
  EXPECT_EQ(masks[0], 1u);
  EXPECT_EQ(masks[1], 0u);
  EXPECT_EQ(instance_.CaseMasks(2, masks), LXM_ST_OK);
  EXPECT_EQ(masks[1], 0xFFFFFFFFu);
  const LxmTagRecord mcdonald = Record(LXM_RQ_ROOTS, "mcdonald");
  EXPECT_EQ(instance_.CaseMasks(mcdonald.caseWord, masks), LXM_ST_OK);
  EXPECT_EQ(masks[0], 0b101u);
  EXPECT_EQ(instance_.CaseMasks(0xFFFF, masks), LXM_ST_READ_ERROR);
  EXPECT_EQ(instance_.CaseMasks(0x7000, masks), LXM_ST_READ_ERROR);
}

}  // namespace
