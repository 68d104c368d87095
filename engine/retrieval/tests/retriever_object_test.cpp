// The retriever object as the host drives it: Init, an index's information and stored stream,
// and the failures of Search that come before any result set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/compiled_query.h"
#include "index_file_fixtures.h"
#include "memory_streams.h"
#include "result_set_test_index.h"
#include "retriever_results.h"
#include "retriever_test_host.h"
#include "retriever_test_query.h"

namespace {

class RetrieverTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(retriever->Init(source.Get(), 0, sink.Get()), S_OK); }

  ComPtr<TestDocumentSource> source = MakeTestObject<TestDocumentSource>();
  ComPtr<RecordingSink> sink = MakeTestObject<RecordingSink>();
  ComPtr<IRetriever> retriever = MakeRetriever();
};

// Follows ownership through reference counts: 2 means the test's own reference and the
// retriever's, 1 means the retriever has let go.
TEST(RetrieverInit, KeepsOneSourceAndSinkAndMakesItsOwnSink) {
  auto source = MakeTestObject<TestDocumentSource>();
  auto first = MakeTestObject<RecordingSink>();
  auto second = MakeTestObject<RecordingSink>();
  ComPtr<IRetriever> retriever = MakeRetriever();
  ASSERT_EQ(retriever->Init(source.Get(), 0, first.Get()), S_OK);
  EXPECT_EQ(source->References(), 2u);
  EXPECT_EQ(first->References(), 2u);
  ASSERT_EQ(retriever->Init(source.Get(), 1, second.Get()), S_OK);
  // The same source was passed again, and its count stays at 2: the retriever neither adds a
  // second reference nor loses the one it needs.
  EXPECT_EQ(source->References(), 2u);
  EXPECT_EQ(first->References(), 1u);
  EXPECT_EQ(second->References(), 2u);
  // Without a sink the retriever makes its own; without a source it keeps neither.
  ASSERT_EQ(retriever->Init(source.Get(), 0, nullptr), S_OK);
  EXPECT_EQ(second->References(), 1u);
  // A failed Init does not leave the former state in place: the earlier source is released and the
  // new sink is not kept. The retriever is then uninitialised, as the search below shows.
  EXPECT_EQ(retriever->Init(nullptr, 0, first.Get()), E_INVALIDARG);
  EXPECT_EQ(source->References(), 1u);
  EXPECT_EQ(first->References(), 1u);
  ComPtr<IQueryResultEnum> results;
  EXPECT_EQ(retriever->Search(nullptr, nullptr, MakeQuery(u"cat").Get(), nullptr, results.Out()),
            RETRIEVER_E_NOT_INITIALISED);
  EXPECT_EQ(retriever->Reserved(1, 2, 3, 4), S_OK);
}

TEST_F(RetrieverTest, GetIndexInfoReadsTheMainIndexElseTheSecond) {
  MemoryStream index(SampleIndexBytes());
  MemoryStream damaged(ByteVector(100, 0x55));
  IndexInfo info = kIndexInfoDefaults;
  // A mark that shows whether the structure was written to.
  info.documentTotal = 12345;
  // Neither stream: nothing is read, nothing filled.
  EXPECT_EQ(retriever->GetIndexInfo(nullptr, nullptr, &info), S_OK);
  EXPECT_EQ(info.documentTotal, 12345u);

  ASSERT_EQ(retriever->GetIndexInfo(nullptr, &index, &info), S_OK);
  ASSERT_EQ(info.titleLength, 5u);
  // The string is built from the given length, so the check does not rely on a terminating zero.
  EXPECT_EQ(std::string(info.title, info.titleLength), "Notes");
  EXPECT_EQ(info.ngramLength, 4u);
  EXPECT_EQ(retriever->GetIndexInfo(&index, &damaged, &info), S_OK);
  // The main index decides alone. A damaged second index went unnoticed above, and here a good
  // second index does not stand in for a damaged main one.
  EXPECT_EQ(retriever->GetIndexInfo(&damaged, &index, &info), RETRIEVER_E_NO_INDEX);
  EXPECT_EQ(index.references, 1u);
  EXPECT_EQ(damaged.references, 1u);
}

TEST_F(RetrieverTest, OpenStoredStreamGivesTheStoredSection) {
  MemoryStream index(SampleIndexBytes());
  ComPtr<IStream> stored;
  EXPECT_EQ(retriever->OpenStoredStream(nullptr, nullptr, stored.Out()), RETRIEVER_E_NO_INDEX);
  ASSERT_EQ(SUCCEEDED(retriever->OpenStoredStream(nullptr, &index, stored.Out())), true);
  ASSERT_TRUE(stored);
  // Larger than the 30 stored bytes, so reading beyond the section would show in the count.
  BYTE bytes[40] = {};
  ULONG read = 0;
  ASSERT_EQ(stored->Read(bytes, sizeof bytes, &read), S_OK);
  ASSERT_EQ(read, 30u);  // the sample's stored stream: 30 bytes counting up from 0xA0
  EXPECT_EQ(bytes[0], 0xA0);
  EXPECT_EQ(bytes[29], 0xA0 + 29);
  // The stored stream may still refer to the index stream, so it is released before the count is
  // checked.
  stored.Reset();
  EXPECT_EQ(index.references, 1u);
}

// One search that must fail, with the name printed when it does not fail as expected. `withItems`
// decides whether there is anything to scan, so that each case has a single cause.
struct SearchFailureCase {
  const char* name;
  const char16_t* text;
  const char16_t* summary;
  bool withItems;
  HRESULT expected;
};

TEST_F(RetrieverTest, SearchFailuresBeforeAnyResultSet) {
  const SearchFailureCase cases[] = {
      {"both texts empty", u"", u"", true, RETRIEVER_E_EMPTY_QUERY},
      {"no text at all", nullptr, nullptr, true, RETRIEVER_E_EMPTY_QUERY},
      {"no index and no items", u"cat", nullptr, false, RETRIEVER_E_NOTHING_TO_SEARCH},
      {"a parser error", u"cat &", nullptr, true, QUERY_E_UNEXPECTED_END},
  };
  for (const SearchFailureCase& c : cases) {
    // A new enumerator for each case, so that its reference count speaks for this search alone.
    auto items = MakeTestObject<TestItemEnum>();
    ComPtr<IQueryResultEnum> results;
    EXPECT_EQ(retriever->Search(nullptr, nullptr, MakeQuery(c.text, c.summary).Get(),
                                c.withItems ? items.Get() : nullptr, results.Out()),
              c.expected)
        << c.name;
    EXPECT_FALSE(results) << c.name;
    EXPECT_EQ(items->References(), 1u) << c.name;
  }
  ComPtr<IQueryResultEnum> results;
  // The query and the out pointer are both required; a null for either is refused as an invalid
  // argument.
  EXPECT_EQ(retriever->Search(nullptr, nullptr, nullptr, nullptr, results.Out()), E_INVALIDARG);
  EXPECT_EQ(retriever->Search(nullptr, nullptr, MakeQuery(u"cat").Get(), nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(RetrieverTest, SearchFailuresOfTheHostAndTheIndexAreReturned) {
  ComPtr<IQueryResultEnum> results;
  auto items = MakeTestObject<TestItemEnum>();
  // The host refuses to supply its character object, and its own code comes back unchanged. Each
  // failure is cleared before the next one is set, so that the searches do not influence each
  // other.
  source->characterFailure = E_ACCESSDENIED;
  EXPECT_EQ(
      retriever->Search(nullptr, nullptr, MakeQuery(u"cat").Get(), items.Get(), results.Out()),
      E_ACCESSDENIED);
  source->characterFailure = S_OK;
  // A query text that cannot be prepared is the text that could not be made.
  source->characters->failure = E_FAIL;
  EXPECT_EQ(
      retriever->Search(nullptr, nullptr, MakeQuery(u"cat").Get(), items.Get(), results.Out()),
      RETRIEVER_E_OUT_OF_MEMORY);
  EXPECT_FALSE(results);
  source->characters->failure = S_OK;

  // Long enough to be read but without a valid header; the search must fail and give back its
  // reference to the stream.
  MemoryStream notAnIndex(ByteVector(1000, 0x11));
  EXPECT_EQ(
      retriever->Search(&notAnIndex, nullptr, MakeQuery(u"cat").Get(), nullptr, results.Out()),
      INDEX_E_NOT_CURRENT);
  EXPECT_FALSE(results);
  EXPECT_EQ(notAnIndex.references, 1u);

  // A sink that stops the search before the compile.
  sink->progressAllowed = 0;
  EXPECT_EQ(
      retriever->Search(nullptr, nullptr, MakeQuery(u"cat").Get(), items.Get(), results.Out()),
      E_ABORT);
  EXPECT_FALSE(results);
  // The same enumerator was passed to three failed searches, and none of them kept a reference.
  EXPECT_EQ(items->References(), 1u);
}

}  // namespace
