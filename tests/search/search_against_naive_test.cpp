// Random queries over random prose give the documents a naive evaluator gives: by scanning the
// documents, and from indexes of both levels however they were built. Scores are not compared.
//
// TESSARY_SEARCH_SEED chooses the prose and TESSARY_QUERY_SEED the queries (both are printed with
// every failure); TESSARY_SEARCH_QUERIES how many queries run.
#include <gtest/gtest.h>

#include <sstream>

#include "naive_search.h"
#include "query_model.h"
#include "search_world.h"

// Parameters print as words in the test's description.
void PrintTo(PostingLevel level, std::ostream* out) {
  *out << LevelName(level);
}
void PrintTo(BuildKind kind, std::ostream* out) {
  *out << BuildKindName(kind);
}

namespace {

constexpr std::uint64_t kDefaultQuerySeed = 7;
constexpr std::uint64_t kDefaultQueries = 250;
// Past this many, failures are counted but not spelled out.
constexpr int kFailuresShown = 12;

// Tallies the comparisons of one test. A mismatch does not end the test, so one run reports on the
// whole set of queries and the caller asserts once on `failures`.
struct Comparison {
  int failures = 0;
  int compared = 0;
  std::ostringstream report;

  void Compare(const std::string& what, const RandomQuery& query,
               const std::set<std::string>& expected, const SearchOutcome& outcome) {
    // Counted before the verdict, so the number also shows that comparisons took place at all.
    ++compared;
    // The set of names alone would hide a document handed out twice, so a match also needs
    // `repeated` to be empty.
    if (SUCCEEDED(outcome.result) && outcome.names == expected && outcome.repeated.empty()) {
      return;
    }
    // The increment runs for each mismatch, the text only for the first ones: mismatches 1 to 12
    // are written out, the 13th just raises the count.
    if (++failures > kFailuresShown) return;
    report << what << ": «" << query.text << "»\n";
    // A search that failed may have left a part of its names behind, so its code is reported and
    // not a difference between the sets.
    if (FAILED(outcome.result)) {
      report << "  failed with 0x" << std::hex << static_cast<std::uint32_t>(outcome.result)
             << std::dec << "\n";
      return;
    }
    std::set<std::string> missing;
    std::set<std::string> extra;
    for (const std::string& name : expected) {
      if (outcome.names.count(name) == 0) missing.insert(name);
    }
    for (const std::string& name : outcome.names) {
      if (expected.count(name) == 0) extra.insert(name);
    }
    // Two empty lists here mean that the names agreed and a repeated document caused the mismatch.
    report << "  naive " << expected.size() << ", found " << outcome.names.size() << "; not found "
           << Listed(missing) << "; found wrongly " << Listed(extra) << "\n";
  }
};

class SearchAgainstNaive : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body, so the bodies need
    // not ask whether the components started.
    if (!World().problem.empty()) GTEST_SKIP() << World().problem;
    querySeed_ = EnvironmentNumber("TESSARY_QUERY_SEED", kDefaultQuerySeed);
    const std::uint64_t count = EnvironmentNumber("TESSARY_SEARCH_QUERIES", kDefaultQueries);
    // One generator makes the queries in turn, so a smaller count with the same seed gives the
    // first queries of the longer run.
    Random random(querySeed_);
    for (std::uint64_t k = 0; k < count; ++k) queries_.push_back(MakeRandomQuery(random));
  }

  std::string Seeds() const {
    return "prose seed " + std::to_string(World().seed) + ", query seed " +
           std::to_string(querySeed_);
  }

  // Every query against one index of the world.
  void CompareIndex(const WorldIndex& index, Comparison* comparison) {
    const std::string what =
        std::string(LevelName(index.level)) + " index, " + BuildKindName(index.kind);
    // ASSERT_EQ leaves only this function. An index that could not be built adds nothing to
    // `compared`, and the caller goes on with its loop.
    ASSERT_EQ(index.buildResult, S_OK) << what << " could not be built; " << Seeds();
    SearchRig& rig = World().rig;
    for (const RandomQuery& query : queries_) {
      // Both streams are opened anew for each query, so no search starts where an earlier one
      // stopped reading. `second` is null when the index has no incremental part.
      const ComPtr<IStream> main = rig.OpenIndex(index.built.main.Get());
      const ComPtr<IStream> second = rig.OpenIndex(index.built.incremental.Get());
      // The naive side sees just the documents the index should still hold. A removed document
      // that the index still finds is therefore listed as found wrongly.
      comparison->Compare(what, query, NaiveSearch(*query.root, index.documents),
                          rig.Search(main.Get(), second.Get(), query.text));
    }
  }

  std::uint64_t querySeed_ = 0;
  std::vector<RandomQuery> queries_;
};

TEST_F(SearchAgainstNaive, ScanFindsWhatTheNaiveEvaluatorFinds) {
  Comparison comparison;
  const std::vector<const ProseDocument*>& documents = World().proseDocuments;
  for (const RandomQuery& query : queries_) {
    comparison.Compare("scan", query, NaiveSearch(*query.root, documents),
                       World().rig.Scan(documents, query.text));
  }
  EXPECT_EQ(comparison.failures, 0) << comparison.failures << " of " << comparison.compared
                                    << " queries differ; " << Seeds() << "\n"
                                    << comparison.report.str();
}

class IndexAgainstNaive : public SearchAgainstNaive,
                          public testing::WithParamInterface<std::tuple<PostingLevel, BuildKind>> {
};

TEST_P(IndexAgainstNaive, IndexFindsWhatTheNaiveEvaluatorFinds) {
  const auto [level, kind] = GetParam();
  Comparison comparison;
  // The first call builds the indexes of every level and kind, not only the one asked for here, so
  // the first of these tests takes the time for all.
  for (const WorldIndex& index : WorldIndexes()) {
    if (index.level == level && index.kind == kind) CompareIndex(index, &comparison);
  }
  // Without a matching index, or with no queries, the failure count would be zero as well; this
  // keeps such a run from passing.
  ASSERT_GT(comparison.compared, 0);
  EXPECT_EQ(comparison.failures, 0) << comparison.failures << " of " << comparison.compared
                                    << " queries differ; " << Seeds() << "\n"
                                    << comparison.report.str();
}

std::string IndexCaseName(const testing::TestParamInfo<IndexAgainstNaive::ParamType>& info) {
  // Indexed by the numeric value of BuildKind, so the order must follow the enum. For example,
  // kDocuments with kIncremental (value 2) gives "DocumentsIncremental". BuildKindName does not
  // serve here, as its spaces are not allowed in gtest names.
  static const char* const kKinds[] = {"OneRun", "ManyRuns", "Incremental", "Compacted"};
  const bool positions = std::get<0>(info.param) == PostingLevel::kPositions;
  return std::string(positions ? "Positions" : "Documents") +
         kKinds[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryIndex, IndexAgainstNaive,
                         testing::Combine(testing::Values(PostingLevel::kPositions,
                                                          PostingLevel::kDocuments),
                                          testing::ValuesIn(kBuildKinds)),
                         IndexCaseName);

// The comparisons mean something only when the queries tell documents apart: most find some
// documents but not all, and many hold a phrase or a distance group.
TEST_F(SearchAgainstNaive, TheRandomQueriesTellDocumentsApart) {
  const std::vector<const ProseDocument*>& documents = World().proseDocuments;
  std::size_t between = 0;
  std::size_t proximity = 0;
  for (const RandomQuery& query : queries_) {
    const std::size_t found = NaiveSearch(*query.root, documents).size();
    if (found != 0 && found != documents.size()) ++between;
    if (query.hasProximity) ++proximity;
  }
  // Multiplying keeps the shares in whole numbers. Of 250 queries, 126 must find some but not all
  // documents, since 125 * 2 is not above 250.
  EXPECT_GT(between * 2, queries_.size()) << Seeds();
  // More than a quarter: of 250 queries, 63 are enough (252) and 62 are not (248).
  EXPECT_GT(proximity * 4, queries_.size()) << Seeds();
}

// The many-run builds are only worth comparing when the indexer really wrote many runs.
TEST_F(SearchAgainstNaive, TheBuildsWriteAsManyRunsAsTheirNamesSay) {
  for (const WorldIndex& index : WorldIndexes()) {
    const std::string what = std::string(LevelName(index.level)) + " " + BuildKindName(index.kind);
    if (index.kind == BuildKind::kOneRun) {
      EXPECT_EQ(index.built.runsWritten, 1) << what;
    } else if (index.kind == BuildKind::kManyRuns) {
      EXPECT_GE(index.built.runsWritten, 3) << what;
    } else if (index.kind == BuildKind::kIncremental) {
      // A two-part build is known by its second part being there, so the number of runs is not
      // looked at.
      EXPECT_TRUE(index.built.incremental) << what;
    }
  }
}

}  // namespace
