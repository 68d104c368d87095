// The query object as a host gets it: registered into the tests' own registry and created
// through the component runtime by class identifier or ProgID.
#include "platform/module.h"

#include <gtest/gtest.h>

#include <string>

#include "api/class_ids.h"
#include "api/compiled_query.h"
#include "api/query.h"
#include "common/global_memory.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

constexpr const char* kQueryModule = "qparse.dll";

// Set before the first registry call.
const TemporaryRegistry temporaryRegistry;

// Registration and unregistration both go through here, so they reach the same module; the entry's
// own HRESULT comes back unchanged.
HRESULT RunEntry(const char* entry) {
  return CallModuleEntry(kQueryModule, entry);
}

// Each test starts registered and ends unregistered. A failed assertion in SetUp skips the test
// body, but googletest still runs TearDown.
class QueryModuleTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RunEntry("DllRegisterServer"), S_OK); }
  void TearDown() override { EXPECT_EQ(RunEntry("DllUnregisterServer"), S_OK); }
};

TEST_F(QueryModuleTest, RegisteredUnderItsProgId) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"ZXQuery20", &clsid), S_OK);
  EXPECT_TRUE(clsid == CLSID_Query);
}

TEST_F(QueryModuleTest, CreatedQueryCompilesChecksAndRewrites) {
  ComPtr<IQuery> query;
  ASSERT_EQ(
      CoCreateInstance(CLSID_Query, nullptr, CLSCTX_INPROC_SERVER, IID_IQuery, query.OutVoid()),
      S_OK);
  ComPtr<IQueryCompiler> compiler;
  ASSERT_EQ(query->QueryInterface(IID_IQueryCompiler, compiler.OutVoid()), S_OK);
  ASSERT_EQ(query->Init(nullptr, 0), S_OK);
  ASSERT_EQ(query->SetText(u"cat | dog"), S_OK);

  LanguageContext* context = nullptr;
  ASSERT_EQ(compiler->CreateLanguageContext(nullptr, &context), S_OK);
  char16_t text[32] = {};
  INT needed = 0;
  // The size here is in bytes, 64 for this array, while GetText of a parsed query below counts
  // characters.
  ASSERT_EQ(query->GetText(sizeof text, &needed, text), S_OK);
  CompiledQuery* block = nullptr;
  INT position = -1;
  ASSERT_EQ(compiler->Compile(text, &block, &position, 0, 0, context, nullptr), QUERY_S_OK);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->terms->count, 2u);
  EXPECT_EQ(block->nodes->count, 3u);
  // The caller owns the compiled block. Its handle is read out of the block as an argument, before
  // the call frees the memory it lies in.
  GlobalFreeBlock(block, block->handle);

  // The chain's terms point into this array, so it is declared before the chain and outlives it.
  char16_t checked[] = u"cat dog";
  ComPtr<ITermAlternatives> chain;
  ASSERT_EQ(compiler->Check(checked, context, chain.Out(), &position), QUERY_S_OK);
  ASSERT_TRUE(chain);
  // The result is the length of the added text, 4 for "cats"; 0 would mean it was refused.
  EXPECT_EQ(chain->AddAlternative(u"cats"), 4);
  ComPtr<IParsedQuery> rebuilt;
  ASSERT_EQ(chain->BuildQuery(rebuilt.Out()), S_OK);
  char16_t out[64] = {};
  ASSERT_EQ(rebuilt->GetText(64, &needed, out), S_OK);
  EXPECT_EQ(std::u16string(out), u"(cat | cats) dog");

  char16_t spoken[] = u"a or b";
  ComPtr<IParsedQuery> parsed;
  ASSERT_EQ(query->Parse(spoken, context, nullptr, parsed.Out(), &position), S_OK);
  ASSERT_EQ(parsed->GetText(64, &needed, out), S_OK);
  EXPECT_EQ(std::u16string(out), u"a OR b");
  // The context came from the compiler interface and goes back through the query interface of the
  // same object. It must stay until the last Parse that uses it.
  query->FreeLanguageContext(context);
}

}  // namespace
