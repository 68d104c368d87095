// Random openings of an index for adding, replacing, removing, refreshing, committing and
// compacting, each checked against the plain map of what the host holds: every word of the live
// documents, and nothing of the removed ones, with every check of verification passing.
#include <gtest/gtest.h>

#include <random>

#include "default_status_sink.h"
#include "indexer_fixtures.h"

namespace {

inline constexpr HRESULT kVerified = MakeResult(0x00040000);
// The event of a run written because its batch was full.
inline constexpr DWORD kRunWrittenWhenFull = 11;

IndexInfo InfoAtLevel(std::uint16_t unitLevel) {
  IndexInfo info = kIndexInfoDefaults;
  info.unitLevel = unitLevel;
  info.numberDigits = 0;
  return info;
}

// The words of a document: a few of a small vocabulary, in any case, now and then none.
std::vector<std::string> RandomWords(std::mt19937& random) {
  static const std::vector<std::string> kVocabulary = {
      "amber", "basalt", "Cedar", "delta", "ember", "fjord",  "garnet", "harbor",
      "iris",  "jasper", "KELP",  "lumen", "moss",  "nectar", "onyx",   "pebble"};
  std::vector<std::string> words;
  const int count = static_cast<int>(random() % 9);  // 0 to 8; 0 is an empty document
  words.reserve(count);
  for (int k = 0; k < count; ++k) words.push_back(kVocabulary[random() % kVocabulary.size()]);
  return words;
}

// The words of one document of a large build, each of them its own: the prefix and a number.
std::vector<std::string> NumberedWords(const std::string& prefix, int document) {
  constexpr int kWords = 150;
  std::vector<std::string> words;
  words.reserve(kWords + 1);  // and one the documents share
  for (int k = 0; k < kWords; ++k) words.push_back(prefix + std::to_string(document * kWords + k));
  return words;
}

DocumentKey RandomKey(std::mt19937& random) {
  static const char* kGroups[] = {"/docs", "/mail", "/notes"};
  return {kGroups[random() % 3], "file" + std::to_string(random() % 12) + ".txt"};
}

void ExpectMatchesModel(const Library& library) {
  const IndexView view = library.View();
  const IndexView model = ModelView(library.model, (library.info.unitLevel & 1) != 0);
  EXPECT_EQ(view.liveNames, model.liveNames);
  EXPECT_EQ(view.words, model.words);
  EXPECT_EQ(view.postings, model.postings);
  // An index with postings has none below 1; a position-level one has 32 position bits.
  for (const auto& values : view.values) {
    if (values[PARAM_WORD_ENTRIES] != 0) {
      EXPECT_EQ(values[PARAM_LOWEST_POSTING], 0U);
    }
    if ((values[PARAM_UNIT_LEVEL] & 1) != 0) {
      EXPECT_EQ(values[PARAM_POSITION_BITS], 32U);
    }
  }
}

// One opening of random operations over whatever the folder holds, then its commit.
void RandomOpening(Library* library, std::mt19937& random, DWORD flags) {
  // The least budget (any budget is raised to it) or the default one.
  ASSERT_EQ(library->Open(flags, random() % 2 == 0 ? 1 : 0), S_OK);
  const bool indexOpen = library->main != nullptr;
  const bool refresh = (flags & INDEXER_OPEN_REFRESH) != 0;
  if (refresh) {
    // The host walks what it still has: most documents unchanged, some gone.
    const auto documents = library->model;
    for (const auto& [key, words] : documents) {
      if (random() % 4 != 0) {
        EXPECT_EQ(library->Keep(key), S_OK);
      }
    }
  }
  const int operations = static_cast<int>(random() % 12);
  for (int k = 0; k < operations; ++k) {
    const DocumentKey key = RandomKey(random);
    const bool present = library->model.count(key) != 0;
    if (present && indexOpen && random() % 3 == 0) {
      EXPECT_EQ(library->Remove(key), S_OK);
    } else if (!present || indexOpen) {
      EXPECT_EQ(library->Add(key, RandomWords(random)), S_OK);
    }
  }
  ASSERT_EQ(library->Commit(), S_OK);
  library->Close();
}

// How often each kind of opening ran, so that a sequence cannot pass by skipping one.
struct OpeningCounts {
  int compactions = 0;
  int refreshes = 0;
  int reindexings = 0;
  int builds = 0;
};

void RunSequence(unsigned seed, std::uint16_t unitLevel, OpeningCounts* counts) {
  SCOPED_TRACE("seed " + std::to_string(seed) + ", unit level " + std::to_string(unitLevel));
  std::mt19937 random(seed);
  Library library(InfoAtLevel(unitLevel));
  for (int opening = 0; opening < 8; ++opening) {
    const unsigned kind = random() % 6;
    SCOPED_TRACE("opening " + std::to_string(opening) + ", kind " + std::to_string(kind));
    if (kind == 0 && library.incremental) {
      ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
      ASSERT_EQ(library.Compact(), S_OK);
      library.Close();
      ++counts->compactions;
    } else if (kind == 1 && library.main) {
      RandomOpening(&library, random, INDEXER_OPEN_INDEX_WORDS | INDEXER_OPEN_REFRESH);
      ++counts->refreshes;
    } else if (kind == 2) {
      // Catalogued only; the commit reads the documents again.
      RandomOpening(&library, random, 0);
      ++counts->reindexings;
    } else {
      RandomOpening(&library, random, INDEXER_OPEN_INDEX_WORDS);
      ++counts->builds;
    }
    if (!library.main) continue;
    ExpectMatchesModel(library);
    EXPECT_EQ(library.Verify(), kVerified) << ::testing::PrintToString(library.findings);
    if (::testing::Test::HasFailure()) return;
  }
}

void ExpectEveryKindRan(const OpeningCounts& counts) {
  EXPECT_GT(counts.compactions, 2);
  EXPECT_GT(counts.refreshes, 2);
  EXPECT_GT(counts.reindexings, 2);
  EXPECT_GT(counts.builds, 2);
}

TEST(IndexerModelTest, RandomOpeningsAtDocumentLevel) {
  OpeningCounts counts;
  for (unsigned seed = 1; seed <= 12; ++seed) RunSequence(seed, kUnitLevelDocument, &counts);
  ExpectEveryKindRan(counts);
}

TEST(IndexerModelTest, RandomOpeningsAtPositionLevel) {
  OpeningCounts counts;
  for (unsigned seed = 101; seed <= 112; ++seed) RunSequence(seed, 1, &counts);
  ExpectEveryKindRan(counts);
}

// Documents of many distinct words outgrow the least budget, so the build writes several runs
// and merges them; groups are interleaved so that no group's items are consecutive.
TEST(IndexerModelTest, ManyRunsMergeToTheSameWords) {
  for (const std::uint16_t level : {kUnitLevelDocument, std::uint16_t{1}}) {
    SCOPED_TRACE("unit level " + std::to_string(level));
    Library library(InfoAtLevel(level));
    ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS, 1), S_OK);
    for (int document = 0; document < 120; ++document) {
      std::vector<std::string> words = NumberedWords("w", document);
      words.emplace_back("common");
      const DocumentKey key{document % 2 == 0 ? "/even" : "/odd", std::to_string(document)};
      ASSERT_EQ(library.Add(key, words), S_OK);
    }
    EXPECT_GE(library.sink.Count(kRunWrittenWhenFull), 1);
    ASSERT_EQ(library.Commit(), S_OK);
    EXPECT_GE(library.sink.Count(EVENT_FINAL_MERGE), 1);
    library.Close();
    ExpectMatchesModel(library);
    EXPECT_EQ(library.Verify(), kVerified);

    // A second build over it, again of several runs, merged with nothing but the main index.
    ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS, 1), S_OK);
    for (int document = 0; document < 60; ++document) {
      std::vector<std::string> words = NumberedWords("v", document);
      ASSERT_EQ(library.Add({"/later", std::to_string(document)}, words), S_OK);
    }
    ASSERT_EQ(library.Remove({"/odd", "7"}), S_OK);
    ASSERT_EQ(library.Commit(), S_OK);
    library.Close();
    ExpectMatchesModel(library);
    EXPECT_EQ(library.Verify(), kVerified);

    // And a third beside the pair: its runs merged, then merged with the old incremental index.
    ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS, 1), S_OK);
    for (int document = 0; document < 60; ++document) {
      std::vector<std::string> words = NumberedWords("u", document);
      words.emplace_back("common");
      ASSERT_EQ(
          library.Add({document % 3 == 0 ? "/later" : "/even", "x" + std::to_string(document)},
                      words),
          S_OK);
    }
    ASSERT_EQ(library.Remove({"/later", "3"}), S_OK);
    ASSERT_EQ(library.Commit(), S_OK);
    library.Close();
    ExpectMatchesModel(library);
    EXPECT_EQ(library.Verify(), kVerified);
  }
}

}  // namespace
