// An index search: the documents of the evaluated hit list handed out as data items, deleted
// ones left out, a pair of indexes searched incremental part first, candidates verified by
// scanning when the query asks for it, and failures reported rather than taken for the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory_streams.h"
#include "result_set_test_index.h"
#include "retriever_results.h"
#include "retriever_test_host.h"
#include "retriever_test_query.h"

namespace {

// One handed-out document as plain values, so that a whole drained vector can be compared with the
// expected one, order included. The index number counts the indexes in the order they are
// searched: 0 for an index searched alone, and in a pair 0 for the incremental part and 1 for the
// main index.
struct Found {
  std::string key;
  std::uint16_t indexNumber;
  std::uint32_t itemNumber;
  bool operator==(const Found&) const = default;
};

class IndexSearchTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(retriever->Init(source.Get(), 0, sink.Get()), S_OK); }

  // Passes no item enumerator, so every hit has to come from the indexes. The answer is checked
  // with EXPECT because a function that returns a value cannot use ASSERT; a test that expects a
  // failure passes its code as `expected`.
  ComPtr<IQueryResultEnum> Search(MemoryStream* main, MemoryStream* second, ComPtr<IQuery> query,
                                  HRESULT expected = S_OK) {
    ComPtr<IQueryResultEnum> results;
    EXPECT_EQ(retriever->Search(main, second, query.Get(), nullptr, results.Out()), expected);
    return results;
  }

  // What the set hands out, item by item, up to its end or a failure (kept in `last`).
  std::vector<Found> Drain(IQueryResultEnum* results) {
    std::vector<Found> found;
    for (;;) {
      // Asks for one item at a time, so that after each S_OK the latest entry in the source's list
      // is the item just handed out. With a larger count, back() would name only the last item of
      // the batch.
      IDataItem* item = nullptr;
      ULONG fetched = 0;
      last = results->Next(1, &item, &fetched);
      if (last != S_OK) return found;
      // Next hands over a reference; Attach takes it without adding another, and it is released at
      // the end of each round.
      ComPtr<IDataItem> held = ComPtr<IDataItem>::Attach(item);
      const TestDataItem* opened = source->opened.back().Get();
      EXPECT_EQ(held.Get(), static_cast<const IDataItem*>(opened));
      found.push_back({opened->itemKey, opened->indexNumber, opened->itemNumber});
    }
  }

  ComPtr<TestDocumentSource> source = MakeTestObject<TestDocumentSource>();
  ComPtr<RecordingSink> sink = MakeTestObject<RecordingSink>();
  ComPtr<IRetriever> retriever = MakeRetriever();
  HRESULT last = S_OK;
};

// The postings are chosen so that operators give different answers: "cat dog" meets only in
// document 3, "cat eel" meets nowhere, and "cat | dog" covers all three.
SearchIndexPlan ThreeDocuments() {
  SearchIndexPlan plan;
  plan.documents = {"a.txt", "b.txt", "c.txt"};
  plan.words = {{u"cat", {1, 3}}, {u"dog", {2, 3}}, {u"eel", {2}}};
  return plan;
}

TEST_F(IndexSearchTest, HandsOutEachHitAsADataItemOfTheHost) {
  MemoryStream index(WriteSearchIndex(ThreeDocuments()));
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, MakeQuery(u"cat"));
  ASSERT_TRUE(results);
  EXPECT_EQ(Drain(results.Get()), (std::vector<Found>{{"a.txt", 0, 1}, {"c.txt", 0, 3}}));
  EXPECT_EQ(last, S_FALSE);
  // The item can still be looked at after Drain released its reference, because the source's list
  // holds one of its own.
  const TestDataItem& first = *source->opened[0].Get();
  EXPECT_EQ(first.groupKey, kTestGroupKey);
  EXPECT_EQ(first.groupData, kTestGroupData);
  EXPECT_EQ(first.itemData, "data:a.txt");
  EXPECT_LE(first.score, 100u);
  IDataItem* item = nullptr;
  // Starts at 99 so that the zero checked below must have been written by Next, even though it
  // answers only the end.
  ULONG fetched = 99;
  EXPECT_EQ(results->Next(1, &item, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(results->Reset(), E_NOTIMPL);

  ComPtr<IQueryResultEnum> both = Search(&index, nullptr, MakeQuery(u"cat dog"));
  EXPECT_EQ(Drain(both.Get()), (std::vector<Found>{{"c.txt", 0, 3}}));
  ComPtr<IQueryResultEnum> none = Search(&index, nullptr, MakeQuery(u"cat eel"));
  EXPECT_TRUE(Drain(none.Get()).empty());
  EXPECT_EQ(last, S_FALSE);
}

TEST_F(IndexSearchTest, APositionLevelIndexAnswersPhrasesWithinADocument) {
  SearchIndexPlan plan;
  // Words are stored by position here: document 1 holds "big" at 1 and "cat" at 2, document 2 has
  // 257, 258 and 259, and document 3 holds "cat" at 513 and "big" at 514.
  plan.kind = 1;
  plan.documents = {"a.txt", "b.txt", "c.txt"};
  // a: "big cat"; b: "big black cat"; c: "cat big".
  plan.words = {
      {u"big", {PositionOf(1, 1), PositionOf(2, 1), PositionOf(3, 2)}},
      {u"black", {PositionOf(2, 2)}},
      {u"cat", {PositionOf(1, 2), PositionOf(2, 3), PositionOf(3, 1)}},
  };
  MemoryStream index(WriteSearchIndex(plan));
  // A phrase needs "cat" directly after "big". Positions 1 and 2 fit; 257 and 259 have "black"
  // between them, and 514 comes after 513 in the wrong order.
  ComPtr<IQueryResultEnum> phrase = Search(&index, nullptr, MakeQuery(u"\"big cat\""));
  EXPECT_EQ(Drain(phrase.Get()), (std::vector<Found>{{"a.txt", 0, 1}}));
  // Without the quotes neither order nor distance counts, so the same postings now match in all
  // three documents.
  ComPtr<IQueryResultEnum> both = Search(&index, nullptr, MakeQuery(u"big cat"));
  EXPECT_EQ(Drain(both.Get()),
            (std::vector<Found>{{"a.txt", 0, 1}, {"b.txt", 0, 2}, {"c.txt", 0, 3}}));
  EXPECT_EQ(last, S_FALSE);
}

TEST_F(IndexSearchTest, NextFillsUpToCountThenAnswersTheEnd) {
  MemoryStream index(WriteSearchIndex(ThreeDocuments()));
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, MakeQuery(u"cat | dog"));
  IDataItem* batch[10] = {};
  ULONG fetched = 0;
  // Three hits against room for ten still give S_OK; the end is answered only by the next call,
  // which fetches nothing.
  ASSERT_EQ(results->Next(10, batch, &fetched), S_OK);
  ASSERT_EQ(fetched, 3u);
  for (ULONG k = 0; k < fetched; ++k) batch[k]->Release();
  EXPECT_EQ(results->Next(10, batch, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
}

TEST_F(IndexSearchTest, DeletedDocumentsAreNeverHandedOut) {
  SearchIndexPlan plan = ThreeDocuments();
  // "cat" is in documents 1 and 3, so marking 1 leaves c.txt, which keeps its own number 3.
  plan.deleted = {1};
  MemoryStream index(WriteSearchIndex(plan));
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, MakeQuery(u"cat"));
  EXPECT_EQ(Drain(results.Get()), (std::vector<Found>{{"c.txt", 0, 3}}));
}

TEST_F(IndexSearchTest, APairIsSearchedIncrementalPartFirst) {
  SearchIndexPlan mainPlan;
  mainPlan.documents = {"m1", "m2", "m3"};
  mainPlan.words = {{u"cat", {1, 2, 3}}};
  mainPlan.deleted = {3};  // the main index's own marks do not apply in a pair
  SearchIndexPlan secondPlan;
  secondPlan.documents = {"s1", "s2"};
  secondPlan.words = {{u"cat", {2}}, {u"dog", {1}}};
  // Document 2 of the main index is taken out by the incremental part's marks. The expected list
  // therefore has s2 first, then m1 and m3; m3 stays although the main index marks it itself.
  secondPlan.mainDeletions = {2};
  MemoryStream main(WriteSearchIndex(mainPlan));
  MemoryStream second(WriteSearchIndex(secondPlan));
  ComPtr<IQueryResultEnum> results = Search(&main, &second, MakeQuery(u"cat"));
  EXPECT_EQ(Drain(results.Get()), (std::vector<Found>{{"s2", 0, 2}, {"m1", 1, 1}, {"m3", 1, 3}}));
  EXPECT_EQ(last, S_FALSE);

  // Only the incremental part given: it alone is searched.
  ComPtr<IQueryResultEnum> alone = Search(nullptr, &second, MakeQuery(u"cat"));
  EXPECT_EQ(Drain(alone.Get()), (std::vector<Found>{{"s2", 0, 2}}));
  // This is the smart pointer's Reset, which releases the result set, not the set's own Reset
  // method. Both sets must be gone before the counts below can be back at the one reference each
  // stream starts with.
  results.Reset();
  alone.Reset();
  EXPECT_EQ(main.references, 1u);
  EXPECT_EQ(second.references, 1u);
}

TEST_F(IndexSearchTest, CandidatesAreVerifiedWhenTheQueryAsksForIt) {
  MemoryStream index(WriteSearchIndex(ThreeDocuments()));
  TestContent matching;
  matching.words = WordsOf(u"a cat here");
  TestContent notMatching;
  notMatching.words = WordsOf(u"no such word");
  // The index finds "cat" in a.txt and c.txt, but the content the host gives for c.txt lacks the
  // word, so the scan drops that candidate.
  source->contents = {{"a.txt", matching}, {"c.txt", notMatching}};
  ComPtr<IQuery> query = MakeQuery(u"cat");
  ASSERT_EQ(query->SetOption(QUERY_OPTION_SCAN_AND_COUNT), S_OK);
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, query);
  EXPECT_EQ(Drain(results.Get()), (std::vector<Found>{{"a.txt", 0, 1}}));
  // The scan's score was set, then the index's score again over it.
  const TestDataItem& verified = *source->opened[0].Get();
  // Three scores were set in all: the index's, the scan's, and the index's again, which is why the
  // first and the third must agree.
  ASSERT_EQ(verified.scoresSet.size(), 3u);
  EXPECT_EQ(verified.scoresSet[0], verified.scoresSet[2]);
  EXPECT_EQ(verified.wordStreamsOpened, 1);
}

TEST_F(IndexSearchTest, ACandidateThatCannotBeVerifiedIsReportedAndSkipped) {
  MemoryStream index(WriteSearchIndex(ThreeDocuments()));
  TestContent unreadable;
  unreadable.words = WordsOf(u"cat");
  // The index still lists a.txt as a hit; only reading its words for the scan fails. The set goes
  // on to c.txt instead of ending with the error.
  unreadable.readFailure = STG_E_READFAULT;
  TestContent matching;
  matching.words = WordsOf(u"cat");
  source->contents = {{"a.txt", unreadable}, {"c.txt", matching}};
  ComPtr<IQuery> query = MakeQuery(u"cat");
  ASSERT_EQ(query->SetOption(QUERY_OPTION_SCAN_AND_COUNT), S_OK);
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, query);
  EXPECT_EQ(Drain(results.Get()), (std::vector<Found>{{"c.txt", 0, 3}}));
  ASSERT_EQ(sink->Count(EVENT_SCAN_FAILURE), 1);
  const auto report = std::find_if(sink->events.begin(), sink->events.end(),
                                   [](const auto& e) { return e.event == EVENT_SCAN_FAILURE; });
  // The cast keeps the code's 32-bit pattern. A negative HRESULT widened directly to a larger
  // unsigned type would have its upper bits set and compare unequal.
  EXPECT_EQ(report->a, static_cast<ULONG>(STG_E_READFAULT));
}

TEST_F(IndexSearchTest, TheScoreOrderOptionHandsOutTheBestFirst) {
  // A second Init replaces the options set by the fixture and has to come before Search.
  ASSERT_EQ(retriever->Init(source.Get(), RETRIEVER_OPT_SCORE_ORDER, sink.Get()), S_OK);
  SearchIndexPlan plan;
  plan.documents = {"a", "b", "c", "d"};
  // The documents match different numbers of terms: 1 and 2 have only "cat", 4 has two of the
  // terms, and 3 has all three. Index order would thus put the weakest first.
  plan.words = {{u"cat", {1, 2, 3, 4}}, {u"dog", {3}}, {u"eel", {3, 4}}};
  MemoryStream index(WriteSearchIndex(plan));
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, MakeQuery(u"cat | dog | eel"));
  std::vector<Found> found = Drain(results.Get());
  ASSERT_EQ(found.size(), 4u);
  std::vector<std::uint32_t> scores;
  for (const ComPtr<TestDataItem>& item : source->opened) scores.push_back(item->score);
  // Ascending when read from the back means descending from the front, with ties allowed. The
  // check after it rules out four equal scores, which would pass this one in any order.
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << ::testing::PrintToString(scores);
  EXPECT_GT(scores.front(), scores.back());
}

TEST_F(IndexSearchTest, FailuresAreReportedNotTakenForTheEnd) {
  MemoryStream index(WriteSearchIndex(ThreeDocuments()));
  ComPtr<IQueryResultEnum> results = Search(&index, nullptr, MakeQuery(u"cat"));
  // Set after Search has succeeded, so that the failure arises when Next opens the first item.
  source->openFailure = STG_E_ACCESSDENIED;
  IDataItem* batch[2] = {};
  ULONG fetched = 99;
  EXPECT_EQ(results->Next(2, batch, &fetched), STG_E_ACCESSDENIED);
  EXPECT_EQ(fetched, 0u);

  source->openFailure = S_OK;
  // A new set is made while the stream still reads well; the read failure is switched on only
  // afterwards, so it has to surface in Next.
  ComPtr<IQueryResultEnum> unreadable = Search(&index, nullptr, MakeQuery(u"cat"));
  index.readFailure = STG_E_READFAULT;
  EXPECT_EQ(unreadable->Next(2, batch, &fetched), STG_E_READFAULT);
  EXPECT_EQ(fetched, 0u);
}

// Every section after the parameter block damaged in turn: the search and its result set
// answer, with results or a failure, and never read out of bounds.
TEST_F(IndexSearchTest, ADamagedIndexGivesAnAnswerNotACrash) {
  const Bytes intact = WriteSearchIndex(ThreeDocuments());
  constexpr std::size_t kFirstSectionByte = 720;
  int failures = 0;
  // One byte is damaged per round in a fresh copy, so no round sees the damage of another. The XOR
  // flips four bits and so can never leave the byte as it was.
  for (std::size_t at = kFirstSectionByte; at < intact.size(); ++at) {
    Bytes damaged = intact;
    damaged[at] ^= 0xA5;
    MemoryStream index(damaged);
    // Declared after the stream, so it is destroyed first and the result set never outlives the
    // stream it reads.
    ComPtr<IQueryResultEnum> results;
    const HRESULT searched =
        retriever->Search(&index, nullptr, MakeQuery(u"cat | d*").Get(), nullptr, results.Out());
    if (FAILED(searched)) {
      // A failed search must leave the out pointer empty; there is nothing to drain then, and the
      // loop moves on.
      EXPECT_FALSE(results);
      ++failures;
      continue;
    }
    Drain(results.Get());
    // Damage need not cause a failure: a changed byte may lie where this query does not look, or
    // may only change the results. `last` is written by every Drain, so it belongs to this round.
    if (FAILED(last)) ++failures;
  }
  // Without this the loop would also pass if no damage were ever noticed.
  EXPECT_GT(failures, 0);
}

TEST_F(IndexSearchTest, ASinkThatStopsTheEvaluationStopsTheSearch) {
  MemoryStream index(WriteSearchIndex(ThreeDocuments()));
  sink->progressAllowed = 2;  // the two calls around the compile pass
  Search(&index, nullptr, MakeQuery(u"cat dog"), E_ABORT);
  // The count of calls seen is set back together with the limit; otherwise the calls of the first
  // search would already have used up the two allowed.
  sink->progressSeen = 0;
  sink->progressAllowed = 2;
  sink->progressRefusal = S_FALSE;  // a positive answer: the search finds nothing
  sink->events.clear();
  ComPtr<IQueryResultEnum> nothing = Search(&index, nullptr, MakeQuery(u"cat dog"));
  // Unlike E_ABORT, a positive refusal still yields a result set, but one that is at its end from
  // the start.
  ASSERT_TRUE(nothing);
  EXPECT_TRUE(Drain(nothing.Get()).empty());
  EXPECT_EQ(last, S_FALSE);
}

}  // namespace
