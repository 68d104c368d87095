// idxbuild as a host gets it: registered into the tests' own registry and created through the
// component runtime by ProgID, then used for one small build.
#include <gtest/gtest.h>

#include "api/class_ids.h"
#include "indexer_fixtures.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

constexpr const char* kIndexerModule = "idxbuild.dll";

// Set before the first registry call.
const TemporaryRegistry temporaryRegistry;

// Registration happens anew around each test. If it fails, the ASSERT in SetUp keeps the test body
// from running, but TearDown still runs and unregisters.
class IndexerModuleTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CallModuleEntry(kIndexerModule, "DllRegisterServer"), S_OK); }
  void TearDown() override {
    EXPECT_EQ(CallModuleEntry(kIndexerModule, "DllUnregisterServer"), S_OK);
  }
};

TEST_F(IndexerModuleTest, CreatedByProgIdItBuildsAnIndex) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"ZXIndexer20", &clsid), S_OK);
  EXPECT_TRUE(clsid == CLSID_Indexer);

  // Host, sink and character table are declared before the indexer, so they are still alive when
  // it is released, even if an ASSERT leaves the test early.
  TestHost host;
  RecordingSink sink;
  AsciiCharacterInfo characters;
  ComPtr<IIndexer> indexer;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IIndexer, indexer.OutVoid()),
            S_OK);
  ComPtr<IUnknown> identity;
  EXPECT_EQ(indexer->QueryInterface(IID_IUnknown, identity.OutVoid()), S_OK);
  ASSERT_EQ(indexer->Open(nullptr, nullptr, &host, INDEXER_OPEN_INDEX_WORDS, 0, &sink, &characters),
            S_OK);
  host.documents[{"/a", "one"}] = {"alpha"};
  ASSERT_EQ(indexer->AddDocument(host.Item({"/a", "one"}).Get()), S_OK);
  ComPtr<IStorageItem> main;
  ComPtr<IStorageItem> incremental;
  ASSERT_EQ(indexer->Commit(nullptr, main.Out(), incremental.Out()), S_OK);
  ASSERT_TRUE(main);
  // A first build has no main index to add to, so the view is read from the main item alone.
  const IndexView view = ReadIndexView(host.BytesOf(main.Get()).get(), nullptr);
  EXPECT_EQ(view.words.at(u"alpha"), std::set<std::string>{"/a/one"});
  // DllCanUnloadNow returns S_OK only when the module has no live objects, so both references, the
  // IUnknown one included, must be gone before it is asked.
  identity.Reset();
  indexer.Reset();
  EXPECT_EQ(CallModuleEntry(kIndexerModule, "DllCanUnloadNow"), S_OK);
}

}  // namespace
