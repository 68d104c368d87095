// A search without an index: the host's items scanned word by word, and the scan result set
// that hands out the matching ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "retriever_results.h"
#include "retriever_test_host.h"
#include "retriever_test_query.h"
#include "text_scan.h"

namespace {

ComPtr<TestDataItem> ItemWith(const std::u16string& words) {
  TestContent content;
  content.words = WordsOf(words);
  return MakeTestObject<TestDataItem>(content);
}

// For content that needs more than words, such as a failure code or a plain stream.
ComPtr<TestDataItem> ItemWith(TestContent content) {
  return MakeTestObject<TestDataItem>(std::move(content));
}

class ScanSearchTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(retriever->Init(source.Get(), 0, sink.Get()), S_OK); }

  // No index is given, so the hits come from scanning the items in `items`. A test fills that
  // enumerator before it searches, and may exchange it between two searches.
  ComPtr<IQueryResultEnum> Search(const char16_t* text, const char16_t* summary = nullptr) {
    ComPtr<IQueryResultEnum> results;
    EXPECT_EQ(retriever->Search(nullptr, nullptr, MakeQuery(text, summary).Get(), items.Get(),
                                results.Out()),
              S_OK);
    return results;
  }

  // Every item Next hands out, one call for up to `count` at a time.
  std::vector<ComPtr<IDataItem>> Drain(IQueryResultEnum* results, ULONG count = 10) {
    std::vector<ComPtr<IDataItem>> all;
    std::vector<IDataItem*> batch(count, nullptr);
    for (;;) {
      ULONG fetched = 99;
      const HRESULT result = results->Next(count, batch.data(), &fetched);
      // The items are taken over before the result is looked at, because a failing call can still
      // hand out items with their references. Leaving the loop first would leak them.
      for (ULONG k = 0; k < fetched; ++k) all.push_back(ComPtr<IDataItem>::Attach(batch[k]));
      if (result != S_OK) {
        last = result;
        lastFetched = fetched;
        return all;
      }
    }
  }

  ComPtr<TestDocumentSource> source = MakeTestObject<TestDocumentSource>();
  ComPtr<RecordingSink> sink = MakeTestObject<RecordingSink>();
  ComPtr<TestItemEnum> items = MakeTestObject<TestItemEnum>();
  ComPtr<IRetriever> retriever = MakeRetriever();
  HRESULT last = S_OK;
  ULONG lastFetched = 0;
};

TEST_F(ScanSearchTest, HandsOutTheMatchingItemsThenEnds) {
  // "Cat" is expected among the matches, so case does not matter. "a dog" is the one item left
  // out.
  items->items = {ItemWith(u"the cat sat"), ItemWith(u"a dog"), ItemWith(u"cat and dog"),
                  ItemWith(u"Cat")};
  ComPtr<IQueryResultEnum> results = Search(u"cat");
  ASSERT_TRUE(results);
  IDataItem* batch[10] = {};
  ULONG fetched = 0;
  ASSERT_EQ(results->Next(10, batch, &fetched), S_OK);
  ASSERT_EQ(fetched, 3u);
  // The set hands out the host's own objects, in the order the enumerator gives them, rather than
  // new ones.
  EXPECT_EQ(batch[0], items->items[0].Get());
  EXPECT_EQ(batch[1], items->items[2].Get());
  EXPECT_EQ(batch[2], items->items[3].Get());
  // The scan stops at the first match; its score is hits per 10,000 words read, the word
  // count at least 10.
  EXPECT_EQ(items->items[0]->score, 1000u);
  // The array starts as all null and only three places were filled, so the empty rest is skipped.
  for (IDataItem* item : batch) {
    if (item != nullptr) item->Release();
  }
  // Asking twice shows that the end is lasting: a further call neither fails nor starts over.
  for (int again = 0; again < 2; ++again) {
    fetched = 99;
    EXPECT_EQ(results->Next(10, batch, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
  }
  // The items not handed out were released again.
  EXPECT_EQ(items->items[1]->References(), 1u);
}

TEST_F(ScanSearchTest, OneAtATimeAndResetGoesOn) {
  items->items = {ItemWith(u"cat"), ItemWith(u"dog"), ItemWith(u"cat cat")};
  ComPtr<IQueryResultEnum> results = Search(u"cat");
  IDataItem* item = nullptr;
  ULONG fetched = 0;
  ASSERT_EQ(results->Next(1, &item, &fetched), S_OK);
  ComPtr<IDataItem> first = ComPtr<IDataItem>::Attach(item);
  EXPECT_EQ(first.Get(), items->items[0].Get());
  // Reset succeeds with a code of its own but does not rewind. The next call gives the item at
  // index 2, not the first one again.
  EXPECT_EQ(results->Reset(), RESULTS_S_NOT_RESTARTED);
  // The count pointer may be null, at least when a single item is asked for.
  ASSERT_EQ(results->Next(1, &item, nullptr), S_OK);
  ComPtr<IDataItem> second = ComPtr<IDataItem>::Attach(item);
  EXPECT_EQ(second.Get(), items->items[2].Get());
  EXPECT_EQ(results->Skip(1), E_NOTIMPL);
  ComPtr<IQueryResultEnum> clone;
  EXPECT_EQ(results->Clone(clone.Out()), E_NOTIMPL);
  ComPtr<IUnknown> asked;
  // The set answers to IUnknown only, not even to the id of the interface it is used through.
  EXPECT_EQ(results->QueryInterface(IID_IQueryResultEnum, asked.OutVoid()), E_NOINTERFACE);
  EXPECT_EQ(results->QueryInterface(IID_IUnknown, asked.OutVoid()), S_OK);
}

TEST_F(ScanSearchTest, MatchEverythingOpensNoWordStream) {
  items->items = {ItemWith(u"cat"), ItemWith(u"dog")};
  // A lone star matches without looking at any word, so opening a stream would be wasted work; the
  // counters of both items must stay at zero.
  ComPtr<IQueryResultEnum> results = Search(u"*");
  EXPECT_EQ(Drain(results.Get()).size(), 2u);
  EXPECT_EQ(last, S_FALSE);
  EXPECT_EQ(items->items[0]->wordStreamsOpened, 0);
  EXPECT_EQ(items->items[1]->wordStreamsOpened, 0);
}

TEST_F(ScanSearchTest, WordStreamsAreAskedForTheQuerysUnits) {
  items->items = {ItemWith(u"big cat")};
  ComPtr<IQueryResultEnum> results = Search(u"cat");
  EXPECT_EQ(Drain(results.Get()).size(), 1u);
  // The item keeps the parameters it was asked with, which shows what the scan requested. The unit
  // level is only required to be set; its exact value is left open.
  const WordStreamParams& params = items->items[0]->paramsSeen;
  EXPECT_EQ(params.ngramLength, 4u);
  EXPECT_EQ(params.filterFlags, 0u);
  EXPECT_NE(params.unitLevel, 0u);
}

TEST_F(ScanSearchTest, SummaryTermsAreScannedInThePlainStreamAsFieldHundred) {
  TestContent summaryOnly;
  summaryOnly.hasPlainStream = true;
  summaryOnly.plainWords = WordsOf(u"report");
  summaryOnly.words = WordsOf(u"report");
  TestContent bodyOnly;
  bodyOnly.words = WordsOf(u"report");
  items->items = {ItemWith(summaryOnly), ItemWith(bodyOnly)};
  // An empty text is allowed as long as there is a summary text. Both items have "report" in their
  // ordinary words, but only the one with a plain stream is found, so a summary term is not looked
  // for in the body.
  ComPtr<IQueryResultEnum> results = Search(u"", u"report");
  std::vector<ComPtr<IDataItem>> found = Drain(results.Get());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Get(), items->items[0].Get());
}

TEST_F(ScanSearchTest, AnItemThatCannotBeReadIsReportedAndSkipped) {
  TestContent unreadable;
  unreadable.words = WordsOf(u"cat");
  unreadable.readFailure = STG_E_READFAULT;
  TestContent unopenable;
  unopenable.openFailure = STG_E_ACCESSDENIED;
  // Two kinds of failure come before the good item: one stream opens and then cannot be read, the
  // other cannot be opened at all. The reports must follow in that order.
  items->items = {ItemWith(unreadable), ItemWith(unopenable), ItemWith(u"cat")};
  ComPtr<IQueryResultEnum> results = Search(u"cat");
  std::vector<ComPtr<IDataItem>> found = Drain(results.Get());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Get(), items->items[2].Get());
  std::vector<std::uintptr_t> reported;
  for (const RecordingSink::Event& e : sink->events) {
    if (e.event == EVENT_SCAN_FAILURE) reported.push_back(e.a);
  }
  EXPECT_EQ(reported, (std::vector<std::uintptr_t>{static_cast<ULONG>(STG_E_READFAULT),
                                                   static_cast<ULONG>(STG_E_ACCESSDENIED)}));
  // A sink that refuses the report stops the set with its answer.
  items->items.push_back(ItemWith(unreadable));
  sink->otherAnswer = E_ABORT;
  ComPtr<IQueryResultEnum> again = Search(u"cat");
  Drain(again.Get());
  EXPECT_EQ(last, E_ABORT);
}

TEST_F(ScanSearchTest, ASinkThatStopsTheScanStopsTheSet) {
  items->items = {ItemWith(u"dog"), ItemWith(u"cat")};
  ComPtr<IQueryResultEnum> results = Search(u"cat");
  // Set after Search, so that the progress calls made there pass and the first one during the scan
  // is refused.
  sink->progressAllowed = 0;
  IDataItem* item = nullptr;
  ULONG fetched = 99;
  EXPECT_EQ(results->Next(1, &item, &fetched), E_ABORT);
  EXPECT_EQ(fetched, 0u);
  // Stopping is not the item's fault, so it must not be reported as an item that could not be
  // scanned.
  EXPECT_EQ(sink->Count(EVENT_SCAN_FAILURE), 0);
}

TEST_F(ScanSearchTest, AFailingEnumeratorIsReportedWithWhatWasFetched) {
  items->items = {ItemWith(u"cat"), ItemWith(u"cat"), ItemWith(u"cat")};
  items->failureAt = STG_E_READFAULT;
  // Counted from 0: two items come through and the third request fails.
  items->failureIndex = 2;
  ComPtr<IQueryResultEnum> results = Search(u"cat");
  IDataItem* batch[5] = {};
  ULONG fetched = 99;
  EXPECT_EQ(results->Next(5, batch, &fetched), STG_E_READFAULT);
  // ASSERT, because the releases below need both pointers. The caller owns these two items even
  // though the call as a whole failed.
  ASSERT_EQ(fetched, 2u);
  batch[0]->Release();
  batch[1]->Release();
}

TEST_F(ScanSearchTest, AnItemWithoutWordsForEitherKindOfTermGoesToTheSink) {
  TestContent none;
  // The query has a text and a summary, and the item has words for neither. While the sink accepts
  // this, the item merely counts as not matching.
  none.hasStream = false;
  items->items = {ItemWith(none)};
  ComPtr<IQueryResultEnum> results = Search(u"cat", u"report");
  EXPECT_TRUE(Drain(results.Get()).empty());
  EXPECT_EQ(sink->Count(EVENT_NO_WORD_STREAM), 1);
  EXPECT_EQ(sink->Count(EVENT_SCAN_FAILURE), 0);
  // Refused, the item is reported as a failure carrying the sink's answer.
  sink->events.clear();
  sink->otherAnswer = MakeResult(0x80001234);
  items = MakeTestObject<TestItemEnum>();
  items->items = {ItemWith(none)};
  ComPtr<IQueryResultEnum> refused = Search(u"cat", u"report");
  Drain(refused.Get());
  ASSERT_EQ(sink->Count(EVENT_SCAN_FAILURE), 1);
  // The sink gives the same answer to the failure report that follows, and the set ends with it
  // unchanged.
  EXPECT_EQ(last, sink->otherAnswer);
  // The reported code is not the bare answer: the low half 0x1234 is kept, while the upper half
  // has become 0x8086 instead of 0x8000.
  EXPECT_EQ(sink->events.back().a, 0x80861234u);
}

}  // namespace
