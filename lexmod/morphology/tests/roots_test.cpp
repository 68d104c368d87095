// Roots and analysis of words: direct readings, linked entries and the ending analysis.
#include <filesystem>

#include "analysis_fixture.h"
#include "english_source.h"
#include "readings.h"

namespace {

// gtest builds a new fixture for each test, so what one test leaves pending in its instance, such
// as an unfinished walk of results, cannot reach the next.
class RootsTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on an instance that
  // did not open.
  void SetUp() override { ASSERT_EQ(instance_.Open(EnglishSource(), "EN", "US"), LXM_ST_OK); }
  Instance instance_;
};

TEST_F(RootsTest, ReadingsComeDirectFirstThenByEndingTableOrder) {
  struct Case {
    const char* word;
    Texts roots;
  };
  const Case cases[] = {
      {"walk", {"walk", "walk"}},   // two readings, not merged
      {"walks", {"walk", "walk"}},  // the noun by s-pl, then the verb by s-3
      {"cities", {"city"}},
      {"stopped", {"stop"}},  // the doubled consonant of the context rule
      {"news", {"news", "new"}},
      {"went", {"go"}},  // the linked entry takes the reading's place
      {"Walks", {"walk", "walk"}},
  };
  for (const Case& c : cases) {
    // Reset for each word, so a status left from the word before cannot pass the check below.
    std::uint16_t ended = 0;
    EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, c.word, 0, &ended), c.roots) << c.word;
    EXPECT_EQ(ended, LXM_ST_NO_MORE) << c.word;
  }
}

TEST_F(RootsTest, AnalysisCarriesEndingValuesAndLinkedEntriesKeepTheirReading) {
  const std::vector<Reading> walks = instance_.All(LXM_RQ_ANALYZE, "walks", ROOTS_OPT_TEXT);
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[0].record.resultValue, 1);  // plural
  EXPECT_EQ(walks[1].record.resultValue, 2);  // third person
  EXPECT_EQ(walks[0].record.classWord & 0xFFF, 1);
  EXPECT_EQ(walks[1].record.classWord & 0xFFF, 2);

  const std::vector<Reading> went = instance_.All(LXM_RQ_ANALYZE, "went", ROOTS_OPT_TEXT);
  ASSERT_EQ(went.size(), 1u);
  EXPECT_EQ(went[0].text, "go");
  // The two requests mark the linked entry differently: 0xFFFF here, 0xFFFD from the roots request
  // below.
  EXPECT_EQ(went[0].record.resultValue, 0xFFFF);

  const std::vector<Reading> roots = instance_.All(LXM_RQ_ROOTS, "went", 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0].record.resultValue, 0xFFFD);
  // Handed out with the reading of "go" itself.
  EXPECT_EQ(roots[0].record.classWord & 0xFFF, 2);
}

TEST_F(RootsTest, AnalysisWithoutTextOptionWritesOnlyTheRecord) {
  Reading reading;
  ASSERT_EQ(instance_.First(LXM_RQ_ANALYZE, "cities", 0, reading), LXM_ST_OK);
  // If 0xEEEE is still in the first output unit, not even a terminator was written.
  EXPECT_EQ(instance_.output()[0], 0xEEEE);
  EXPECT_EQ(reading.record.classWord & 0xFFF, 1);
  EXPECT_EQ(reading.record.resultValue, 1);
}

TEST_F(RootsTest, DialectsAnalysisOnlyReadingsAndLexiconOnly) {
  std::uint16_t ended = 0;
  EXPECT_TRUE(instance_.Texts(LXM_RQ_ROOTS, "colour", 0, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_OTHER_DIALECT);
  // The dialect stops the roots request only: the same word is still analysed.
  EXPECT_EQ(instance_.Texts(LXM_RQ_ANALYZE, "colour", ROOTS_OPT_TEXT), Texts{"colour"});
  EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, "colors"), Texts{"color"});

  // The first reading of "lead" is left to the analysis: the direct hits stop there.
  EXPECT_TRUE(instance_.Texts(LXM_RQ_ROOTS, "lead", 0, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_BAD_WORD);

  // Without the option "news" gives "news" and "new"; with it the reading by an ending drops out.
  EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, "news", ROOTS_OPT_LEXICON_ONLY), Texts{"news"});
  EXPECT_TRUE(instance_.Texts(LXM_RQ_ROOTS, "walks", ROOTS_OPT_LEXICON_ONLY, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_BAD_WORD);  // not in the lexicon, and no decomposition for English
}

TEST_F(RootsTest, CapitalsOfTheReadingAreRestored) {
  EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, "mcdonald"), Texts{"McDonald"});
  // Analysis hands the text out as stored.
  EXPECT_EQ(instance_.Texts(LXM_RQ_ANALYZE, "mcdonald", ROOTS_OPT_TEXT), Texts{"mcdonald"});
}

TEST_F(RootsTest, ATextThatDoesNotFitWaitsForTheNextRequest) {
  Reading reading;
  ASSERT_EQ(instance_.First(LXM_RQ_ROOTS, "walks", 0, reading, 4), LXM_ST_BUFFER_TOO_SMALL);
  // "walk" takes four 16-bit units and a terminator: 5 * 2 = 10 bytes.
  EXPECT_EQ(instance_.needed, 10);
  // A second buffer too small: the status itself is the byte count.
  EXPECT_EQ(instance_.Next(LXM_RQ_ROOTS_NEXT, 0, reading, 4), 10);
  // Neither refusal used up a reading: both still come, in order, before LXM_ST_NO_MORE.
  ASSERT_EQ(instance_.Next(LXM_RQ_ROOTS_NEXT, 0, reading), LXM_ST_OK);
  EXPECT_EQ(reading.text, "walk");
  ASSERT_EQ(instance_.Next(LXM_RQ_ROOTS_NEXT, 0, reading), LXM_ST_OK);
  EXPECT_EQ(reading.text, "walk");
  EXPECT_EQ(instance_.Next(LXM_RQ_ROOTS_NEXT, 0, reading), LXM_ST_NO_MORE);
}

// Length faults, none or 64 letters, answer LXM_ST_BAD_SPAN; a span of accepted length with a
// character outside the alphabet, here the digit 1, answers LXM_ST_BAD_WORD.
TEST_F(RootsTest, BadSpansAndLettersOutsideTheAlphabet) {
  Reading reading;
  EXPECT_EQ(instance_.First(LXM_RQ_ROOTS, "", 0, reading), LXM_ST_BAD_SPAN);
  EXPECT_EQ(instance_.First(LXM_RQ_ROOTS, std::string(64, 'a'), 0, reading), LXM_ST_BAD_SPAN);
  EXPECT_EQ(instance_.First(LXM_RQ_ROOTS, "wa1ks", 0, reading), LXM_ST_BAD_WORD);
  EXPECT_EQ(instance_.First(LXM_RQ_ANALYZE, "wa1ks", 0, reading), LXM_ST_BAD_WORD);
}

TEST(RootsFile, AReadErrorIsReportedNotTakenForNotFound) {
  Instance instance;
  // Lexicon blocks are read on demand; the file is cut once it is open.
  ASSERT_EQ(instance.Open(EnglishSource(), "EN"), LXM_ST_OK);
  const std::string path = instance.state().fileName->path;
  std::filesystem::resize_file(path, 1024);
  Reading reading;
  // LXM_ST_BAD_WORD here would pass a broken file off as a word the lexicon lacks.
  EXPECT_EQ(instance.First(LXM_RQ_ROOTS, "walks", 0, reading), LXM_ST_READ_ERROR);
}

TEST(ResultList, HoldsAtMost862RecordsAndRefusesOverlongTexts) {
  ResultList list;
  const std::uint8_t word[] = {1, 2, 3, 0};
  for (std::size_t i = 0; i < kMaxResultRecords; ++i) {
    ASSERT_EQ(AppendResult(word, list, LexiconItem{}, kResultDirect), LXM_ST_OK);
  }
  EXPECT_EQ(AppendResult(word, list, LexiconItem{}, kResultDirect), LXM_ST_NO_MEMORY);
  EXPECT_EQ(list.records.size(), kMaxResultRecords);
  // A second, empty list, because the full one would refuse any text by its record count.
  ResultList other;
  std::uint8_t longWord[kResultTextBytes + 1];
  std::memset(longWord, 1, kResultTextBytes);
  // The terminator counts towards the limit: kResultTextBytes letters and a zero are refused, one
  // letter fewer fits exactly.
  longWord[kResultTextBytes] = 0;
  EXPECT_EQ(AppendResult(longWord, other, LexiconItem{}, 0), LXM_ST_NO_MEMORY);
  longWord[kResultTextBytes - 1] = 0;
  ASSERT_EQ(AppendResult(longWord, other, LexiconItem{}, 7), LXM_ST_OK);
  EXPECT_EQ(other.records[0].tag.resultValue, 7);
}

TEST(RootsFile, DamagedFilesGiveStatusesNotCrashes) {
  const std::vector<std::uint8_t> intact =
      morphc::WriteMorFile(morphc::ParseSource(EnglishSource(), "test.morsrc"));
  // A fixed seed gives the same damage on each run, so a failing round can be repeated.
  std::uint32_t seed = 12345;
  auto random = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so they are dropped.
    return seed >> 8;
  };
  int opened = 0;
  for (int round = 0; round < 150; ++round) {
    std::vector<std::uint8_t> bytes = intact;
    for (int i = 0; i < 6; ++i)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    // Rounds 0, 10 and so on up to 140 also lose their tail, at a length that may be 0.
    if (round % 10 == 0) bytes.resize(random() % bytes.size());
    Instance instance;
    if (instance.OpenBytes(bytes, "EN") != LXM_ST_OK) continue;
    ++opened;
    for (const char* word : {"walks", "stopped", "went", "cities", "mcdonald"}) {
      for (const Reading& reading : instance.All(LXM_RQ_ANALYZE, word, ROOTS_OPT_TEXT)) {
        LxmTagSet set{};
        // The first call names the record, the later ones pass null to go on. The limit of 200
        // ends the walk if damage has left a run of tags without an end.
        for (std::uint16_t status = instance.EntryTags(&reading.record, set), n = 0;
             status == LXM_ST_OK && n < 200; status = instance.EntryTags(nullptr, set), ++n) {
        }
      }
      // The readings are dropped: the test asks only that the call returns.
      instance.All(LXM_RQ_ROOTS, word, 0);
    }
  }
  // Most damaged files still open: the readers meet the damage.
  EXPECT_GT(opened, 50);
}

}  // namespace
