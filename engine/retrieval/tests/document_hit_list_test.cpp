/*
 * Drives document-level hit lists through building, merging, negating and draining, and compares
 * the documents, scores and result codes they hand out. DocumentIndex encodes a term's documents
 * into a postings stream and opens a list over it, and Results drains a list and expects it to end
 * normally. The lists go on using the index's document table while they are read, so an index has
 * to outlive its lists, and a test can change the table between building a list and reading it.
 */
#include "document_hit_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rank_arithmetic.h"
#include "retrieval_fixtures.h"
#include "sparse_array_pages.h"

namespace {

// A small document-level index: term lists in a postings section and a document table.
class DocumentIndex {
 public:
  explicit DocumentIndex(ULONG documents) : table_(documents), documents_(documents) {}

  HitListPtr Term(const Values& documents, ULONG rank, ULONG ordering = 0) {
    const ULONG offset = index_.AddEncoded(documents);
    auto list = std::make_unique<DocumentHitList>();
    // EXPECT_EQ rather than ASSERT_EQ, because the ASSERT macros return without a value and do not
    // compile in a function that returns one. A failed initialisation is recorded and the list is
    // still handed back.
    EXPECT_EQ(list->InitFromPostings(Section(), &table_, &settings_, index_.Stream(), offset,
                                     index_.Length(offset), rank, ordering),
              S_OK);
    // Hands over the one reference a new list starts with; no AddRef is needed here.
    return HitListPtr(list.release());
  }
  HitListPtr Empty(ULONG ordering = 0) {
    auto list = std::make_unique<DocumentHitList>();
    EXPECT_EQ(list->InitEmpty(Section(), &table_, &settings_, ordering), S_OK);
    return HitListPtr(list.release());
  }
  PostingSection Section() const {
    return index_.Section(INDEX_KIND_DOCUMENT, documents_, documents_);
  }
  FakeDocTable& Table() { return table_; }

 private:
  PostingIndex index_;
  FakeDocTable table_;
  RankSettings settings_;
  ULONG documents_;
};

std::vector<Hit> Results(HitList* list) {
  std::vector<Hit> hits;
  EXPECT_EQ(DrainResults(list, &hits), RETR_S_END);
  return hits;
}

TEST(DocumentHitList, TermsGiveTheirDocumentsWithTheirRank) {
  DocumentIndex index(10);
  HitListPtr term = index.Term({2, 3, 4, 9}, 4095);
  EXPECT_EQ(Results(term.get()), (std::vector<Hit>{{2, 100}, {3, 100}, {4, 100}, {9, 100}}));
  // A drained list keeps answering with the end code when it is asked again.
  ResultRecord record;
  EXPECT_EQ(term->NextResult(&record), RETR_S_END);
  EXPECT_EQ(Results(index.Empty().get()), std::vector<Hit>{});
}

TEST(DocumentHitList, NotDeliversTheOtherDocumentsWithTheComplementRank) {
  DocumentIndex index(5);
  HitListPtr term = index.Term({2, 4}, 3000);
  term->Not();
  EXPECT_EQ(Results(term.get()), (std::vector<Hit>{{1, 5}, {3, 5}, {5, 5}}));

  // A second NOT has to bring back the term's own rank, not only its documents: rank 3000 shows as
  // 73 again, where the complement above scored 5.
  HitListPtr twice = index.Term({2, 4}, 3000);
  twice->Not();
  twice->Not();
  EXPECT_EQ(Results(twice.get()), (std::vector<Hit>{{2, 73}, {4, 73}}));
}

TEST(DocumentHitList, AndOrAndNotCombineRanksAsTheRulesSay) {
  DocumentIndex index(8);
  const ULONG a = 1000;
  const ULONG b = 2000;
  {  // a list with the complement of another term: its documents the other lacks
    HitListPtr left = index.Term({1, 3, 5, 7}, a);
    HitListPtr right = index.Term({3, 4}, b);
    // The complement of {3, 4} among 8 documents is {1, 2, 5, 6, 7, 8}. Of the left list's {1, 3,
    // 5, 7} only document 3 drops out, and the others combine their rank with the complement rank.
    right->Not();
    ASSERT_EQ(left->And(right.get()), S_OK);
    const ULONG score = ResultScore(CombineRankScores(a, kComplementRank));
    EXPECT_EQ(Results(left.get()), (std::vector<Hit>{{1, score}, {5, score}, {7, score}}));
  }
  {
    HitListPtr left = index.Term({1, 3, 5}, a);
    HitListPtr right = index.Term({3, 6}, b);
    ASSERT_EQ(left->Or(right.get()), S_OK);
    EXPECT_EQ(Results(left.get()),
              (std::vector<Hit>{{1, ResultScore(CombineAlternativeScores(a, 0))},
                                {3, ResultScore(CombineAlternativeScores(a, b))},
                                {5, ResultScore(CombineAlternativeScores(a, 0))},
                                {6, ResultScore(CombineAlternativeScores(0, b))}}));
  }
  {  // two complements: a document outside one of them counts as one side alone
    // The complements are {3..8} and {1, 3..7}. Document 1 comes from the right side alone and 8
    // from the left alone, 3 to 7 come from both, and 2 is in neither and must not appear.
    HitListPtr left = index.Term({1, 2}, a);
    HitListPtr right = index.Term({2, 8}, b);
    left->Not();
    right->Not();
    ASSERT_EQ(left->Or(right.get()), S_OK);
    const ULONG both = ResultScore(CombineAlternativeScores(kComplementRank, kComplementRank));
    const ULONG lone = ResultScore(CombineAlternativeScores(kComplementRank, 0));
    // Literal scores pin the arithmetic itself; the expected lists alone would follow any change
    // in CombineAlternativeScores.
    EXPECT_EQ(both, 6u);
    EXPECT_EQ(lone, 5u);
    EXPECT_EQ(Results(left.get()),
              (std::vector<Hit>{
                  {1, lone}, {3, both}, {4, both}, {5, both}, {6, both}, {7, both}, {8, lone}}));
  }
}

TEST(DocumentHitList, ProximityIsAndAndItsComplementLeavesEveryDocumentToTheVerifier) {
  DocumentIndex index(6);
  HitListPtr plain = index.Term({1, 2, 4}, 900);
  HitListPtr within = index.Term({1, 2, 4}, 900);
  // The right operand is a temporary that is gone once this statement ends, so the merged list is
  // later read without it. Both merges leave documents 2 and 4.
  ASSERT_EQ(plain->And(index.Term({2, 4, 5}, 700).get()), S_OK);
  ASSERT_EQ(within->AndWithin(index.Term({2, 4, 5}, 700).get(), 3), S_OK);
  // Candidates is reached through the concrete type. The cast holds because each list that Term
  // returns was created as a DocumentHitList.
  auto* candidates = static_cast<DocumentHitList*>(within.get());
  EXPECT_FALSE(static_cast<DocumentHitList*>(plain.get())->Candidates());
  EXPECT_TRUE(candidates->Candidates());
  EXPECT_EQ(Results(within.get()), Results(plain.get()));

  // "a b" may fail in 2 and 4, so NOT "a b" may hold every document.
  HitListPtr phrase = index.Term({1, 2, 4}, 900);
  ASSERT_EQ(phrase->OrderedWithin(index.Term({2, 4, 5}, 700).get(), 1), S_OK);
  phrase->Not();
  EXPECT_TRUE(static_cast<DocumentHitList*>(phrase.get())->Candidates());
  EXPECT_EQ(Results(phrase.get()),
            (std::vector<Hit>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));
}

TEST(DocumentHitList, ScoreOrderReadsALongListTwiceAndHandsOutEveryDocument) {
  constexpr ULONG kDocuments = 1500;
  DocumentIndex index(kDocuments);
  Values all;
  Values tens;
  for (ULONG d = 1; d <= kDocuments; ++d) {
    all.push_back(d);
    if (d % 10 == 0) tens.push_back(d);
  }
  HitListPtr list = index.Term(all, 1000, kOrderByScore);
  ASSERT_EQ(list->Or(index.Term(tens, 4000).get()), S_OK);
  // Reset after the merge, so that the count below covers the draining alone: 1024 + 1500 = 2524
  // reads for 1500 results.
  index.Table().reads = 0;
  const std::vector<Hit> hits = Results(list.get());
  EXPECT_EQ(index.Table().reads, 1024 + 1500);
  ASSERT_EQ(hits.size(), kDocuments);
  const ULONG high = ResultScore(CombineAlternativeScores(1000, 4000));
  const ULONG low = ResultScore(CombineAlternativeScores(1000, 0));
  for (std::size_t k = 0; k < hits.size(); ++k) {
    // Each tenth document is in both lists, so 150 of the 1500 score high and must fill hits 0 to
    // 149. The 1350 found by the first term alone follow.
    EXPECT_EQ(hits[k].score, k < tens.size() ? high : low) << k;
  }
  std::vector<ULONG> documents;
  documents.reserve(hits.size());
  for (const Hit& hit : hits) documents.push_back(hit.document);
  // The order among equal scores is left open, so the documents are sorted before the comparison.
  // It still catches a document that is lost or handed out twice.
  std::sort(documents.begin(), documents.end());
  EXPECT_EQ(documents, all);
}

TEST(DocumentHitList, TableFailuresAreReported) {
  DocumentIndex index(4);
  HitListPtr list = index.Term({1, 2}, 100);
  // Set after the list was built, so the failure can only show up when a result is fetched. The
  // score-ordered list below has to report it from its first NextResult as well.
  index.Table().failure = E_FAIL;
  ResultRecord record;
  EXPECT_EQ(list->NextResult(&record), E_FAIL);
  HitListPtr sorted = index.Term({1, 2}, 100, kOrderByScore);
  EXPECT_EQ(sorted->NextResult(&record), E_FAIL);

  // A document beyond the table (a damaged list) is the table's failure, not the end.
  index.Table().failure = S_OK;
  HitListPtr beyond = index.Term({3, 9}, 100);
  // Document 3 is within the table of 4 and is delivered normally; only the step to 9 fails.
  ASSERT_EQ(beyond->NextResult(&record), S_OK);
  EXPECT_EQ(beyond->NextResult(&record), MakeResult(0x8081F0CE));
}

TEST(DocumentHitList, AMergeWithoutMemoryFailsAndEveryPageIsFreed) {
  // Declared outside the inner block, so that the index and both lists are destroyed before the
  // page counts are compared.
  PageCounter pages;
  {
    DocumentIndex index(9);
    HitListPtr left = index.Term({1, 2, 3}, 100);
    HitListPtr right = index.Term({2, 3, 4}, 100);
    {
      // Pages cannot be allocated while this object lives. The block ends before the next merge,
      // which needs memory again.
      PageFailure noMore;
      EXPECT_EQ(left->And(right.get()), SPARSE_E_OUT_OF_MEMORY);
      EXPECT_EQ(left->Or(right.get()), SPARSE_E_OUT_OF_MEMORY);
    }
    ASSERT_EQ(left->Or(index.Term({9}, 100).get()), S_OK);  // the list still works
    std::vector<Hit> hits;
    EXPECT_EQ(DrainResults(left.get(), &hits), RETR_S_END);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().document, 9u);
  }
  EXPECT_GT(pages.allocated(), 0);
  EXPECT_EQ(pages.freed(), pages.allocated());
}

TEST(DocumentHitList, ReleaseDestroysAtZero) {
  DocumentIndex index(4);
  // Taken out of its smart pointer, so that the test itself gives back the last reference;
  // otherwise the pointer would release the list once more.
  HitList* list = index.Term({1}, 100).release();
  EXPECT_EQ(list->AddRef(), 2u);
  EXPECT_EQ(list->Release(), 1u);
  EXPECT_EQ(list->Release(), 0u);
}

}  // namespace
