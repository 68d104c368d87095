// Position-level hit lists: documents and ranks derived from positions, the boolean
// operations, the proximity operations, and reading results.
#include "position_hit_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document_hit_list.h"
#include "position_fixtures.h"
#include "position_rank.h"
#include "rank_arithmetic.h"

namespace {

// Four documents of ten positions each: 1-10, 11-20, 21-30, 31-40.
PositionIndex FourDocuments(ULONG threshold = 1000) {
  return PositionIndex({1, 11, 21, 31}, 40, threshold);
}

constexpr ULONG kClassTwoTerm = 2u << 28 | 0x2000 | 1000;

TEST(PositionHitList, TermGivesDocumentsOfItsPositions) {
  PositionIndex index = FourDocuments();
  const ULONG initial = InitialRankWord(0);
  EXPECT_EQ(Results(index.Term({7}, initial).get()), (std::vector<Hit>{{1, ResultScore(initial)}}));
  EXPECT_EQ(DocumentsOf(Results(index.Term({2, 3, 25, 31, 40}, initial).get())),
            (std::vector<ULONG>{1, 3, 4}));
  EXPECT_EQ(Results(index.Empty().get()), std::vector<Hit>{});
}

TEST(PositionHitList, FrequencyLevelRaisesManyHitDocuments) {
  PositionIndex index({1, 101}, 200);
  // Nine hits of a class-2 term: level 2 times weight 123.
  const ULONG nine = CombineRankScores(kClassTwoTerm, 246);
  EXPECT_EQ(Results(index.Term({1, 2, 3, 4, 5, 6, 7, 8, 9}, kClassTwoTerm).get()),
            (std::vector<Hit>{{1, ResultScore(nine)}}));
  // Four hits: no level. Five to eight with d = 2: level 1.
  EXPECT_EQ(Results(index.Term({1, 2, 3, 4, 150}, kClassTwoTerm).get()),
            (std::vector<Hit>{{1, ResultScore(kClassTwoTerm)}, {2, ResultScore(kClassTwoTerm)}}));
  EXPECT_EQ(Results(index.Term({1, 2, 3, 4, 5}, kClassTwoTerm).get()),
            (std::vector<Hit>{{1, ResultScore(CombineRankScores(kClassTwoTerm, 123))}}));
  // Seventeen hits of a class-1 term: level 2 times weight 41.
  const ULONG classOne = 1u << 28 | 900;
  Values many;
  for (ULONG p = 1; p <= 17; ++p) many.push_back(p);
  EXPECT_EQ(Results(index.Term(many, classOne).get()),
            (std::vector<Hit>{{1, ResultScore(CombineRankScores(classOne, 82))}}));
}

TEST(PositionHitList, AndOfTermsInDifferentDocumentsIsEmpty) {
  PositionIndex index = FourDocuments();
  HitListPtr a = index.Term({1, 5}, 1000);
  HitListPtr b = index.Term({12, 33}, 1000);
  ASSERT_EQ(a->And(b.get()), S_OK);
  EXPECT_EQ(Results(a.get()), std::vector<Hit>{});
}

TEST(PositionHitList, AndRanksDocumentsByCloseness) {
  PositionIndex index = FourDocuments();
  // Document 1: adjacent; document 2: nine apart; document 3: only a.
  HitListPtr a = index.Term({3, 11, 21}, 0x2000 | 1000);
  HitListPtr b = index.Term({4, 20}, 0x2000 | 1000);
  ASSERT_EQ(a->And(b.get()), S_OK);
  const ULONG base = CombineRankScores(1000, 1000);
  // a's entry at 3, gap 1: class 7, counter 1, no-weight: bonus 1025 + 3 x 205 + 164.
  const ULONG near = CombineRankScores(base, 1025 + 615 + 164);
  // a's entry at 11, gap 9: class 3, counter 0: bonus 205 + 205 + 164.
  const ULONG far = CombineRankScores(base, 205 + 205 + 164);
  EXPECT_EQ(Results(a.get()), (std::vector<Hit>{{1, ResultScore(near)}, {2, ResultScore(far)}}));
}

TEST(PositionHitList, OrUnitesDocumentsAndPositions) {
  PositionIndex index = FourDocuments();
  HitListPtr a = index.Term({3, 35}, 2000);
  HitListPtr b = index.Term({4, 15}, 1000);
  ASSERT_EQ(a->Or(b.get()), S_OK);
  EXPECT_EQ(DocumentsOf(Results(a.get())), (std::vector<ULONG>{1, 2, 4}));
  // The united positions still pair up for a proximity operation.
  a = index.Term({3, 35}, 2000);
  b = index.Term({4, 15}, 1000);
  ASSERT_EQ(a->Or(b.get()), S_OK);
  HitListPtr c = index.Term({16}, 1000);
  ASSERT_EQ(a->AndWithin(c.get(), 1), S_OK);
  EXPECT_EQ(DocumentsOf(Results(a.get())), (std::vector<ULONG>{2}));
}

TEST(PositionHitList, ComplementedOperands) {
  PositionIndex index = FourDocuments();
  // A And (Not B): A's documents that B lacks, with A's positions only.
  HitListPtr a = index.Term({2, 12, 22}, 1000);
  HitListPtr b = index.Term({13}, 1000);
  b->Not();
  ASSERT_EQ(a->And(b.get()), S_OK);
  const ULONG combined = CombineRankScores(1000, kComplementRank);
  // A's lone entries have no gap to rank, so the document keeps the combined score (less the
  // one that every combination takes).
  EXPECT_EQ(Results(a.get()), (std::vector<Hit>{{1, ResultScore(CombineRankScores(combined, 0))},
                                                {3, ResultScore(CombineRankScores(combined, 0))}}));
  // (Not A) And B forms in B and is moved back.
  a = index.Term({2, 12}, 1000);
  b = index.Term({13, 33}, 1000);
  a->Not();
  ASSERT_EQ(a->And(b.get()), S_OK);
  EXPECT_EQ(DocumentsOf(Results(a.get())), (std::vector<ULONG>{4}));
  // (Not A) Or (Not B) is the complement of A And B: every other document, score 5.
  a = index.Term({2, 12}, 1000);
  b = index.Term({13, 33}, 1000);
  a->Not();
  b->Not();
  ASSERT_EQ(a->Or(b.get()), S_OK);
  EXPECT_EQ(Results(a.get()), (std::vector<Hit>{{1, 5}, {3, 5}, {4, 5}}));
  // Not of a list that holds every document yields nothing.
  a = index.Term({1, 11, 21, 31}, 1000);
  a->Not();
  EXPECT_EQ(Results(a.get()), std::vector<Hit>{});
  // A plain Or a complement: the complement's own documents have no entries, so rank 82.
  a = index.Term({2}, 1000);
  b = index.Term({12, 22}, 1000);
  b->Not();
  ASSERT_EQ(a->Or(b.get()), S_OK);
  EXPECT_EQ(DocumentsOf(Results(a.get())), (std::vector<ULONG>{1, 4}));
}

TEST(PositionHitList, OrderedWithinDistanceAndOrder) {
  PositionIndex index = FourDocuments();
  struct Case {
    Values first;
    Values second;
    ULONG distance;
    std::vector<ULONG> documents;
  };
  const Case cases[] = {
      {{5}, {6}, 1, {1}},
      {{6}, {5}, 1, {}},
      {{5}, {6}, 0, {}},
      {{5}, {9}, 4, {1}},
      {{5}, {10}, 4, {}},
      // "to be or not to be": the second "be" lies inside the span of "to .. to".
      {{1, 5}, {2, 6}, 1, {1}},
      // A second word inside a first-operand group is passed over, not the group.
      {{1, 12, 25}, {13, 26, 27}, 1, {2, 3}},
  };
  for (const Case& c : cases) {
    HitListPtr p = index.Term(c.first, 1000);
    HitListPtr q = index.Term(c.second, 1000);
    ASSERT_EQ(p->OrderedWithin(q.get(), c.distance), S_OK);
    EXPECT_EQ(DocumentsOf(Results(p.get())), c.documents) << c.first[0] << " " << c.distance;
  }
}

TEST(PositionHitList, OrderedWithinPassesOverASecondEntryInsideAFirstGroup) {
  PositionIndex index = FourDocuments();
  // "to .. to" as one group {1, 5}; "be" at 2 lies inside it, "be" at 6 follows it.
  HitListPtr to = index.Term({1}, 1000);
  HitListPtr again = index.Term({5}, 1000);
  ASSERT_EQ(to->AndWithin(again.get(), 4), S_OK);
  HitListPtr be = index.Term({2, 6}, 1000);
  ASSERT_EQ(to->OrderedWithin(be.get(), 1), S_OK);
  EXPECT_EQ(DocumentsOf(Results(to.get())), (std::vector<ULONG>{1}));
}

TEST(PositionHitList, AndWithinEitherOrder) {
  PositionIndex index({1, 101}, 200);
  struct Case {
    Values first;
    Values second;
    ULONG distance;
    std::vector<ULONG> documents;
  };
  const Case cases[] = {
      {{10}, {13}, 3, {1}},
      {{10}, {14}, 3, {}},
      {{13}, {10}, 3, {1}},
      {{10, 150}, {10, 160}, 0, {1}},
      {{10, 150}, {10, 155}, 5, {1, 2}},
  };
  for (const Case& c : cases) {
    HitListPtr s = index.Term(c.first, 1000);
    HitListPtr t = index.Term(c.second, 1000);
    ASSERT_EQ(s->AndWithin(t.get(), c.distance), S_OK);
    EXPECT_EQ(DocumentsOf(Results(s.get())), c.documents) << c.first[0] << " " << c.distance;
  }
}

TEST(PositionHitList, SpanRankAfterProximity) {
  PositionIndex index = FourDocuments();
  const ULONG word = 0x2000 | 400;
  HitListPtr s = index.Term({5}, word);
  HitListPtr t = index.Term({6}, 0x2000 | 500);
  ASSERT_EQ(s->AndWithin(t.get(), 3), S_OK);
  // The span word: the first entry's evidence (class 7, counter 1, no-weight, bit 13) and
  // both scores; then the span bonus; Load keeps it as the document's rank.
  ULONG span = 0;
  AddToSpan(&span, word, 0, 1, OperandOrder::kEither);
  AddToSpan(&span, 0, 0x2000 | 500, 1, OperandOrder::kEither);
  EXPECT_EQ(Results(s.get()), (std::vector<Hit>{{1, ResultScore(FinishSpan(span))}}));
}

TEST(PositionHitList, ProximityThresholdChoosesTheBoundedAlgorithm) {
  // Entries 10 and 12 lie in documents 1 and 2 of this table.
  for (const ULONG distance : {99u, 100u}) {
    PositionIndex index({1, 11}, 200, 100);
    HitListPtr s = index.Term({10}, 1000);
    HitListPtr t = index.Term({12}, 1000);
    ASSERT_EQ(s->AndWithin(t.get(), distance), S_OK);
    EXPECT_EQ(index.Table().boundaryTests > 0, distance == 100);
    // The plain algorithm matches across the boundary; the span counts for its first document.
    EXPECT_EQ(DocumentsOf(Results(s.get())),
              distance == 99 ? std::vector<ULONG>{1} : std::vector<ULONG>{});
  }
  // A crossing pair advances its earlier entry, whichever list holds it: the pair (11, 12)
  // behind (11, 9) is still found.
  PositionIndex index({1, 11}, 200, 1);
  HitListPtr s = index.Term({11}, 1000);
  HitListPtr t = index.Term({9, 12}, 1000);
  ASSERT_EQ(s->AndWithin(t.get(), 5), S_OK);
  EXPECT_EQ(DocumentsOf(Results(s.get())), (std::vector<ULONG>{2}));
  HitListPtr p = index.Term({9, 12}, 1000);
  HitListPtr q = index.Term({11, 13}, 1000);
  ASSERT_EQ(p->OrderedWithin(q.get(), 5), S_OK);
  EXPECT_EQ(DocumentsOf(Results(p.get())), (std::vector<ULONG>{2}));
}

TEST(PositionHitList, ProximityDropsDocumentsWithoutMatchingSpan) {
  PositionIndex index = FourDocuments();
  HitListPtr a = index.Term({2, 12, 22}, 1000);
  HitListPtr b = index.Term({5, 13, 30}, 1000);
  ASSERT_EQ(a->And(b.get()), S_OK);  // documents 1, 2, 3
  HitListPtr c = index.Term({14}, 1000);
  ASSERT_EQ(a->AndWithin(c.get(), 1), S_OK);
  EXPECT_EQ(DocumentsOf(Results(a.get())), (std::vector<ULONG>{2}));
}

TEST(PositionHitList, ComplementedProximityOperandIsHonoured) {
  PositionIndex index = FourDocuments();
  HitListPtr a = index.Term({2, 12, 22}, 1000);
  HitListPtr b = index.Term({13}, 1000);
  b->Not();
  ASSERT_EQ(a->AndWithin(b.get(), 2), S_OK);
  EXPECT_EQ(DocumentsOf(Results(a.get())), (std::vector<ULONG>{1, 3}));
}

TEST(PositionHitList, OrderByScoreDeliversBestFirst) {
  PositionIndex index = FourDocuments();
  HitListPtr a = index.Term({3, 11, 25}, 0x2000 | 1000, kOrderByScore);
  HitListPtr b = index.Term({4, 20, 26}, 0x2000 | 1000);
  ASSERT_EQ(a->Or(b.get()), S_OK);
  const std::vector<Hit> hits = Results(a.get());
  ASSERT_EQ(hits.size(), 3u);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i - 1].score, hits[i].score);
  // A complement by score: every document it lacks, each with score 5.
  HitListPtr n = index.Term({3}, 1000, kOrderByScore);
  n->Not();
  std::vector<Hit> complement = Results(n.get());
  std::sort(complement.begin(), complement.end(),
            [](const Hit& x, const Hit& y) { return x.document < y.document; });
  EXPECT_EQ(complement, (std::vector<Hit>{{2, 5}, {3, 5}, {4, 5}}));
}

TEST(PositionHitList, FailuresArePassedOn) {
  PositionIndex index = FourDocuments();
  // A position beyond the document table: the first use decodes the whole list.
  HitListPtr beyond = index.Term({5, 41}, 1000);
  ResultRecord record;
  EXPECT_EQ(beyond->NextResult(&record), RETR_E_BAD_POSITION);
  // A table read failing during And, and during a bounded proximity test.
  HitListPtr a = index.Term({5}, 1000);
  HitListPtr b = index.Term({6}, 1000);
  index.Table().failure = MakeResult(0x8081F0CF);
  EXPECT_EQ(a->And(b.get()), MakeResult(0x8081F0CF));
  PositionIndex bounded = FourDocuments(0);
  HitListPtr s = bounded.Term({5}, 1000);
  HitListPtr t = bounded.Term({6}, 1000);
  bounded.Table().failure = MakeResult(0x8081F0CF);
  EXPECT_EQ(s->AndWithin(t.get(), 3), MakeResult(0x8081F0CF));
  // A kind mismatch.
  FakeDocTable documents(4);
  PostingIndex postings;
  RankSettings settings;
  DocumentHitList other;
  ASSERT_EQ(other.InitEmpty(postings.Section(INDEX_KIND_DOCUMENT, 4, 4), &documents, &settings, 0),
            S_OK);
  HitListPtr c = index.Term({5}, 1000);
  EXPECT_EQ(c->And(&other), RETR_E_KIND_MISMATCH);
}

// A span marked to continue into the next first entry does not reach past one that matches
// nothing, so a later document keeps its own span.
TEST(PositionHitList, OrderedSpanContinuesOnlyIntoTheNextFirstEntry) {
  PositionIndex index({1, 6, 15, 22, 30, 37, 46, 55}, 58, 0);
  HitListPtr p = index.Term({4, 8, 10, 17, 32, 39, 44, 45, 47, 52, 54, 56}, 1000);
  HitListPtr q = index.Term({9, 15, 19, 22, 26, 32, 44, 52, 53}, 1000);
  ASSERT_EQ(p->OrderedWithin(q.get(), 5), S_OK);
  EXPECT_EQ(DocumentsOf(Results(p.get())), (std::vector<ULONG>{2, 3, 6, 7}));
}
}  // namespace
