// The two ways of evaluating a query give the same documents: scanning each document's words,
// and evaluating against a position-level index. A document-level index gives candidates
// that, where the compiled query asks for it, a scan with the same block verifies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation_fixtures.h"
#include "scan_fixtures.h"

namespace {

// Documents are numbered from 1 in this order. The texts hold the same words adjacent, apart and
// reversed, so that the operators differ: the phrase "big cat" is in 1 and 8 only, while 3, 6 and
// 7 hold both words without it. A text must fit into CorpusIndex::kStride words; the longest here
// has 10.
const std::vector<std::string> kProse = {
    "the big cat sat on the mat",
    "a cat with a big dog",
    "the dog chased the big black cat",
    "big dogs bark at small cats",
    "nothing here but words",
    "cat big",
    "the mat was big but the cat was small",
    "big cat big cat the mat",
    "the cat sat with the big dog on the mat",
    "dog",
};

// One bench, and so one compiled query, scans all the texts. The result is in ascending document
// order, which matters because the callers compare whole vectors.
Documents Scanned(const std::string& query, std::uint16_t level = 0) {
  ScanBench bench(query, 0, nullptr, level);
  Documents found;
  for (ULONG d = 1; d <= kProse.size(); ++d) {
    if (bench.Scan(kProse[d - 1]).result == SCAN_S_MATCH) found.push_back(d);
  }
  return found;
}

Documents Verified(CorpusIndex& index, const std::string& query) {
  CompiledBlock compiled = index.CompileFor(query);
  Documents candidates;
  EXPECT_EQ(index.Evaluate(compiled.block, &candidates), S_OK) << query;
  // Without the flag the candidates count as the final answer. A query that needs a scan but is
  // compiled without the flag therefore shows up as a mismatch in the calling test.
  if ((compiled->nodes->flags & NODES_NEED_TEXT_SCAN) == 0) return candidates;
  // Scans with the query compiled for this index's level, whereas the callers' expected documents
  // come from a scan at level 0. For the phrase "big cat" the documents with both words are 1, 2,
  // 3, 6, 7, 8 and 9, and the scan keeps 1 and 8.
  const Documents matching = Scanned(query, index.LevelCode());
  Documents verified;
  for (ULONG d : candidates) {
    if (std::find(matching.begin(), matching.end(), d) != matching.end()) verified.push_back(d);
  }
  // No document that matches may be missing from the candidates.
  for (ULONG d : matching) {
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), d), candidates.end())
        << query << ": document " << d << " is no candidate";
  }
  return verified;
}

class AgreementTest : public testing::TestWithParam<std::string> {};

TEST_P(AgreementTest, ScanAndIndexesFindTheSameDocuments) {
  const std::string& query = GetParam();
  const Documents scanned = Scanned(query);
  CorpusIndex positions(kProse, kUnitLevelBit);
  EXPECT_EQ(positions.Found(query), scanned) << "position-level index";
  CorpusIndex documents(kProse, kDocumentLevel);
  EXPECT_EQ(Verified(documents, query), scanned) << "document-level index";
}

INSTANTIATE_TEST_SUITE_P(
    Prose, AgreementTest,
    testing::Values("cat", "cat dog", "cat | dog", "cat NOT dog", "NOT cat", "dog NOT cat",
                    "NOT (cat | dog)", "c*", "ca?", "*at", "b*g", "(cat | dog) big",
                    "big NOT (cat | dog)", "\"big cat\"", "\"the big\"", "\"the big cat\"",
                    "\"big cat\" | dog", "\"big cat\" \"the mat\"", "cat NOT \"big cat\"",
                    "/1 big cat", "/2 big cat", "/3 cat dog", "big .. cat", "cat .. big",
                    "(dog | mat) .. cat", "the big .. cat | dog", "\"big cat\" NOT dog"));

}  // namespace

// Queries drawn at random from terms, wildcards, AND, OR, NOT, phrases and distances.
class QueryDraw {
 public:
  explicit QueryDraw(std::uint32_t seed) : state_(seed) {}

  std::string Query(int depth = 0) {
    // From depth 2 on only terms and phrases are drawn, which bounds the recursion: a query nests
    // at most two levels below the outermost one.
    const std::uint32_t kind = depth >= 2 ? Below(3) : Below(9);
    switch (kind) {
      case 0:
      case 1:
        return Term();
      case 2:
        return "\"" + Word() + " " + Word() + "\"";
      case 3:
        return "(" + Query(depth + 1) + " " + Query(depth + 1) + ")";
      // Each compound is put in parentheses, so that operator precedence cannot regroup the parts
      // when it becomes an operand of another.
      case 4:
        return "(" + Query(depth + 1) + " | " + Query(depth + 1) + ")";
      case 5:
        return "(" + Query(depth + 1) + " NOT " + Term() + ")";
      case 6:
        return "(/" + std::to_string(1 + Below(4)) + " " + Word() + " " + Word() + ")";
      case 7:
        return "(" + Word() + " .. " + Word() + ")";
      default:
        return "(" + Term() + " | " + Query(depth + 1) + ")";
    }
  }

 private:
  std::uint32_t Below(std::uint32_t n) {
    // A linear congruential step that wraps modulo 2^32. The low bits of such a state repeat
    // quickly, the lowest one simply alternates, so the result is taken from the upper 16.
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % n;
  }
  std::string Word() {
    static const char* const kWords[] = {"cat", "dog", "big", "the", "mat", "sat", "small"};
    return kWords[Below(7)];
  }
  std::string Term() {
    static const char* const kPatterns[] = {"c*", "*at", "d?g", "b*"};
    // One term in five is a wildcard pattern, the rest are plain words.
    return Below(5) == 0 ? kPatterns[Below(4)] : Word();
  }

  std::uint32_t state_;
};

TEST(AgreementTest, RandomQueriesOverProse) {
  // The fixed seed repeats the same queries on each run. Each query depends on all the draws
  // before it, so a new kind or word changes the whole sequence; the failure messages carry the
  // query text for that reason.
  QueryDraw draw(20261229);
  CorpusIndex positions(kProse, kUnitLevelBit);
  CorpusIndex documents(kProse, kDocumentLevel);
  for (int i = 0; i < 300; ++i) {
    const std::string query = draw.Query();
    const Documents scanned = Scanned(query);
    EXPECT_EQ(positions.Found(query), scanned) << "position-level index: " << query;
    EXPECT_EQ(Verified(documents, query), scanned) << "document-level index: " << query;
  }
}
