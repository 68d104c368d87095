// What lasts from one opening of an index to the next: the stored stream, the linguistic options an
// index was written with, and the purge that folds the incremental index into the main one.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/index_byte_order.h"
#include "common/index_header.h"
#include "index_runtime.h"
#include "indexer.h"
#include "indexer_fixtures.h"

namespace {

inline constexpr HRESULT kVerified = MakeResult(0x00040000);

// The document count is left out of this comparison, so a test that cares about it checks it
// separately. Bit 0 of the unit level tells ModelView which form of postings to build, and both
// sides must use the same one.
void ExpectMatchesModel(const Library& library) {
  const IndexView view = library.View();
  const IndexView model = ModelView(library.model, (library.info.unitLevel & 1) != 0);
  EXPECT_EQ(view.liveNames, model.liveNames);
  EXPECT_EQ(view.words, model.words);
  EXPECT_EQ(view.postings, model.postings);
}
// The comparer lives on the test's stack, so AddRef and Release return a constant and nothing here
// deletes it. It therefore has to outlive the runtime that is given its address.
class BytesComparer final : public IKeyComparer {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override { return Compare(*a, *b); }
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override { return Compare(*a, *b); }

 private:
  // Lengths are compared first, so std::equal does not read past the end of the shorter key. A
  // mismatch is S_FALSE, which is also a success code, so a caller has to test for S_OK and not
  // use SUCCEEDED.
  static HRESULT Compare(const KeyBlob& a, const KeyBlob& b) {
    return a.length == b.length && std::equal(a.bytes, a.bytes + a.length, b.bytes) ? S_OK
                                                                                    : S_FALSE;
  }
};

// Reads from the stream's current position in pieces of up to 64 bytes until a read yields
// nothing. A 20-byte text fits in one piece, and the following read of 0 bytes ends the loop. A
// failed read ends it the same way, so the caller sees a shortened text and no error.
std::string ReadAll(IStream* stream) {
  std::string text;
  char buffer[64];
  ULONG read = 0;
  while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
    text.append(buffer, read);
  return text;
}

TEST(IndexerLifecycleTest, TheStoredStreamTravelsFromCommitToCommit) {
  Library library(kIndexInfoDefaults);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  const std::string manifest = "the host's own notes";
  MemoryStream stored(ByteVector(manifest.begin(), manifest.end()));
  ComPtr<IStorageItem> main;
  ComPtr<IStorageItem> incremental;
  // The indexer is called directly because Library::Commit, as used below, takes no stream.
  ASSERT_EQ(library.indexer->Commit(&stored, main.Out(), incremental.Out()), S_OK);
  // This commit bypassed Library::Commit, so the library has to be given the new main index by
  // hand. Without it the next Open would have no index whose stored stream could be carried over.
  library.main = std::make_shared<ByteVector>(*library.host.BytesOf(main.Get()));

  // The next commit, given no stream, carries the open index's stored stream over.
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "two"}, {"beta"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ComPtr<IStream> fromMain;
  ComPtr<IStream> fromIncremental;
  ASSERT_EQ(library.indexer->GetStoredStreams(fromMain.Out(), fromIncremental.Out()), S_OK);
  ASSERT_TRUE(fromMain && fromIncremental);
  EXPECT_EQ(ReadAll(fromMain.Get()), manifest);
  EXPECT_EQ(ReadAll(fromIncremental.Get()), manifest);
  // Both streams came from the open indexer, so the test drops its references before the library
  // closes it.
  fromMain.Reset();
  fromIncremental.Reset();
  library.Close();
  EXPECT_EQ(library.Verify(), kVerified);
}

// The record leaves the linguistic options out, but the runtime keeps indexing with them.
TEST(IndexerLifecycleTest, AReopenedIndexKeepsItsLinguisticOptions) {
  Library library(kIndexInfoDefaults);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Add({"/a", "one"}, {"alpha"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  library.Close();
  ByteVector bytes = *library.main;
  // Parameters are 4-byte little-endian values in a row, so parameter n sits 4 * n bytes into the
  // block. The options are patched straight into a copy of the file's bytes, and the OR keeps the
  // flags already there.
  const ULONG flagsAt = kParameterBlockOffset + 4 * PARAM_INDEX_FLAGS;
  StoreLe32(bytes.data() + flagsAt,
            LoadLe32(bytes.data() + flagsAt) | INDEX_OPT_ROOTS | INDEX_OPT_TOPIC_ANALYSIS);

  MemoryStream stream(bytes);
  MemoryProvider provider;
  RecordingSink sink;
  // A separate indexer opens the patched bytes, since the library's own main index is still the
  // unpatched one.
  ComPtr<IIndexer> indexer = ComPtr<IIndexer>::Share(NewComObject<Indexer>(nullptr));
  ASSERT_EQ(indexer->Open(&stream, nullptr, &library.host, INDEXER_OPEN_INDEX_WORDS, 0, &sink,
                          &library.characters),
            S_OK);
  IndexInfo info{};
  ASSERT_EQ(indexer->GetIndexInfo(&info), S_OK);
  EXPECT_EQ(info.options & kLinguisticOptionMask, 0U);
  // The indexer is released before the runtime opens the same stream below.
  indexer.Reset();

  BufferedStream* main = nullptr;
  ASSERT_TRUE(SUCCEEDED(BufferedStreamOpen(&stream, 0, &main)));
  IndexRuntimeOpenParams params;
  params.main = main;
  params.provider = &provider;
  BytesComparer comparer;
  params.comparer = &comparer;
  params.sink = &sink;
  // Declared after the provider, sink, comparer and parameters, so that when an ASSERT returns
  // early the runtime is destroyed before the objects it was given.
  IndexRuntimePtr runtime;
  ASSERT_EQ(OpenIndexRuntime(params, &runtime), S_OK);
  EXPECT_EQ(runtime->indexLinguisticOptions, ULONG{INDEX_OPT_ROOTS | INDEX_OPT_TOPIC_ANALYSIS});
  // The documents added to it get topic phrases too.
  EXPECT_TRUE(AnalysesTopics(*runtime));
  EXPECT_EQ(runtime->info.options & kLinguisticOptionMask, 0U);
  // No incremental stream was put into the parameters, so the runtime has a main index alone.
  EXPECT_EQ(runtime->openKind, kOpenMain);
  EXPECT_EQ(CloseIndexRuntime(std::move(runtime)), S_OK);
}

// Three commits prepare the merge: six documents, then four more with main2 removed, then new1
// removed and main4 replaced. That leaves 6 + 4 - 1 - 1 = 8 documents, as a replacement does not
// change the count. The old words of main4, such as m4, must be gone after the compaction.
TEST(IndexerLifecycleTest, CompactionLeavesOneDenseMainIndex) {
  Library library(kIndexInfoDefaults);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(library.Add({"/a", "main" + std::to_string(k)}, {"alpha", "m" + std::to_string(k)}),
              S_OK);
  }
  ASSERT_EQ(library.Commit(), S_OK);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(library.Add({"/b", "new" + std::to_string(k)}, {"beta", "n" + std::to_string(k)}),
              S_OK);
  }
  ASSERT_EQ(library.Remove({"/a", "main2"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Remove({"/b", "new1"}), S_OK);
  ASSERT_EQ(library.Add({"/a", "main4"}, {"gamma"}), S_OK);
  ASSERT_EQ(library.Commit(), S_OK);

  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ASSERT_EQ(library.Compact(), S_OK);
  library.Close();
  EXPECT_FALSE(library.incremental);
  const IndexView view = library.View();
  // The count in the file equals the number of live documents only if the removed and replaced
  // ones no longer take up a place, which is what dense means here.
  EXPECT_EQ(view.documents, library.model.size());
  ExpectMatchesModel(library);
  EXPECT_EQ(library.Verify(), kVerified);

  // Compaction needs an incremental index.
  ASSERT_EQ(library.Open(INDEXER_OPEN_INDEX_WORDS), S_OK);
  ComPtr<IStorageItem> result;
  EXPECT_EQ(library.indexer->Compact(COMPACT_MERGE_WITH_MAIN, result.Out()), INDEXER_E_MISSING);
}

}  // namespace
