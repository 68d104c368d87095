#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation_fixtures.h"
#include "lookup_fixtures.h"
#include "scan_fixtures.h"

namespace {

const std::vector<std::string> kCorpus = {
    "the big cat sat on the mat",        // 1
    "a cat with a big dog",              // 2
    "the dog chased the big black cat",  // 3
    "big dogs bark at small cats",       // 4
    "nothing here but words",            // 5
    "cat big",                           // 6
    "3:smith wrote of the cat",          // 7
};

struct IndexCase {
  std::string query;
  Documents positionLevel;
  Documents documentLevel;  // proximity unknown there: the candidates a scan decides
};

void PrintTo(const IndexCase& c, std::ostream* out) {
  *out << c.query;
}

class IndexEvaluationTest : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexEvaluationTest, FindsTheDocuments) {
  const IndexCase& c = GetParam();
  CorpusIndex positions(kCorpus, kUnitLevelBit);
  EXPECT_EQ(positions.Found(c.query), c.positionLevel);
  CorpusIndex documents(kCorpus, kDocumentLevel);
  EXPECT_EQ(documents.Found(c.query), c.documentLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, IndexEvaluationTest,
    testing::Values(
        IndexCase{"cat", {1, 2, 3, 6, 7}, {1, 2, 3, 6, 7}}, IndexCase{"cat dog", {2, 3}, {2, 3}},
        IndexCase{"cat | dog", {1, 2, 3, 6, 7}, {1, 2, 3, 6, 7}},
        IndexCase{"cat NOT dog", {1, 6, 7}, {1, 6, 7}}, IndexCase{"NOT cat", {4, 5}, {4, 5}},
        IndexCase{"\"big cat\"", {1}, {1, 2, 3, 6}}, IndexCase{"/1 big cat", {1, 6}, {1, 2, 3, 6}},
        IndexCase{"/3 big cat", {1, 2, 3, 6}, {1, 2, 3, 6}},
        IndexCase{"big .. cat", {1, 3}, {1, 2, 3, 6}},
        // OR has no distance: the one of its operands stands for nothing.
        IndexCase{"/5 cat | dog", {1, 2, 3, 6, 7}, {1, 2, 3, 6, 7}},
        IndexCase{"c*", {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 6, 7}}, IndexCase{"d?g", {2, 3}, {2, 3}},
        IndexCase{"(cat | dog) big", {1, 2, 3, 6}, {1, 2, 3, 6}}));

// Without positions NOT cannot tell which documents lack a phrase: every document stays a
// candidate, so that none that holds the words apart is lost before the scan decides it.
INSTANTIATE_TEST_SUITE_P(
    NegatedProximity, IndexEvaluationTest,
    testing::Values(IndexCase{"big NOT \"big cat\"", {2, 3, 4, 6}, {1, 2, 3, 4, 6}},
                    IndexCase{"big NOT (/1 big cat)", {2, 3, 4}, {1, 2, 3, 4, 6}}));

// A term restricted to field 0 is looked up in every field; a field number keeps that field.
INSTANTIATE_TEST_SUITE_P(Fields, IndexEvaluationTest,
                         testing::Values(IndexCase{"/SUMMARY smith", {7}, {7}},
                                         IndexCase{"/SUMMARY=3 smith", {7}, {7}},
                                         IndexCase{"/SUMMARY=4 smith", {}, {}}));

// A document-level index cannot tell the sentences of a document apart. A NOT within a
// smaller unit, or a NOT over an AND within one, keeps every document a candidate, so that
// the scan decides those whose words stand in different sentences.
TEST(IndexEvaluation, NegationWithinASmallerUnitLeavesTheDocumentsToTheScan) {
  CorpusIndex index({"cat dog", "cat", "dog", "big cat dog"}, kDocumentLevel);
  struct Case {
    std::string query;
    Documents candidates;
    std::string trueHit;  // a text of candidate 1 or 4 that the scan finds
  };
  for (const Case& c : {Case{"/SENTENCE cat NOT dog", {1, 2, 4}, "cat. dog"},
                        Case{"big NOT (/SENTENCE cat dog)", {4}, "big cat. dog"},
                        Case{"/FIELD cat NOT dog", {1, 2, 4}, "cat dog"}}) {
    EXPECT_EQ(index.Found(c.query), c.candidates) << c.query;
    if (c.query.starts_with("/FIELD")) continue;  // the scan's fields end with each word
    ScanBench verifier(c.query, 0, nullptr, index.LevelCode());
    EXPECT_TRUE(verifier.Matches(c.trueHit)) << c.query;
  }
  // Within the document itself the complement stays exact.
  EXPECT_EQ(index.Found("cat NOT dog"), Documents{2});
}

TEST(IndexEvaluation, TermsAreFoldedAsTheIndexerFoldsThem) {
  LatinCharacterInfo folding;
  CorpusIndex folded({"une \xE9"
                      "cole",
                      "autre"},
                     kDocumentLevel, &folding);
  EXPECT_EQ(folded.Found("\xC9"
                         "COLE"),
            Documents{1});
  CorpusIndex asCompiled({"une \xE9"
                          "cole",
                          "autre"},
                         kDocumentLevel);
  EXPECT_EQ(asCompiled.Found("\xC9"
                             "COLE"),
            Documents{});
}

TEST(IndexEvaluation, TheSinkIsAskedAfterEveryNodeAndCanStopTheEvaluation) {
  CorpusIndex index(kCorpus, kUnitLevelBit);
  CompiledBlock query = index.CompileFor("cat (dog | mat)");  // cat dog mat OR AND
  Documents found;
  ASSERT_EQ(index.Evaluate(query.block, &found), S_OK);
  EXPECT_EQ(index.sink.notifications, 5);

  for (const HRESULT answer : {E_ABORT, S_FALSE}) {
    index.sink.notifications = 0;
    index.sink.allowed = 0;
    index.sink.refusal = answer;
    Documents none;
    EXPECT_EQ(index.Evaluate(query.block, &none), answer);
    EXPECT_EQ(index.sink.notifications, 1);
    EXPECT_TRUE(none.empty());
  }
}

// The operands still pending when an evaluation stops are released with it (the sanitizer
// build reports any that is not).
TEST(IndexEvaluation, AFailureReleasesThePendingOperands) {
  for (const ULONG kind : {kUnitLevelBit, kDocumentLevel}) {
    CorpusIndex index(kCorpus, kind);
    CompiledBlock query = index.CompileFor("cat (dog (mat | big))");
    index.sink.allowed = 3;
    Documents found;
    EXPECT_EQ(index.Evaluate(query.block, &found), E_ABORT);
  }
}

TEST(IndexEvaluation, AReadFailureIsReturned) {
  CorpusIndex index(kCorpus, kDocumentLevel);
  CompiledBlock query = index.CompileFor("cat dog");
  index.Stream().readFailure = STG_E_READFAULT;
  index.Stream().seekFailure = STG_E_READFAULT;
  Documents found;
  EXPECT_EQ(index.Evaluate(query.block, &found), STG_E_READFAULT);
}

std::string Nested(int terms) {
  std::string query = "cat";
  for (int i = 1; i < terms; ++i) query += " (cat";
  for (int i = 1; i < terms; ++i) query += ")";
  return query;
}

TEST(IndexEvaluation, TheOperandStackHoldsAHundredLists) {
  CorpusIndex index(kCorpus, kDocumentLevel);
  CompiledBlock deepest = index.CompileFor(Nested(100));
  Documents found;
  EXPECT_EQ(index.Evaluate(deepest.block, &found), S_OK);
  EXPECT_EQ(found, (Documents{1, 2, 3, 6, 7}));
  CompiledBlock tooDeep = index.CompileFor(Nested(101));
  EXPECT_EQ(index.Evaluate(tooDeep.block, &found), EVAL_E_STACK_FULL);
}

TEST(IndexEvaluation, AnOperatorWithoutOperandsFails) {
  CorpusIndex index(kCorpus, kDocumentLevel);
  CompiledBlock query = index.CompileFor("cat dog");
  query->nodes->Nodes()[0].op = QueryOperator::kNot;
  Documents found;
  EXPECT_EQ(index.Evaluate(query.block, &found), EVAL_E_STACK_EMPTY);
}

}  // namespace
