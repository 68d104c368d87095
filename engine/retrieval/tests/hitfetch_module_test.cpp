// hitfetch as a host and a registrar see it: both classes registered from their scripts into
// the test's own registry, created through the component runtime, and the module's table of
// classes in the order in which they register.
#include <gtest/gtest.h>

#include "api/class_ids.h"
#include "api/retriever.h"
#include "framework/server.h"
#include "index_file_fixtures.h"
#include "memory_streams.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

constexpr const char* kModule = "hitfetch.dll";

// Set before the first registry call.
const TemporaryRegistry temporaryRegistry;

class HitfetchModuleTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CallModuleEntry(kModule, "DllRegisterServer"), S_OK); }
  void TearDown() override {
    if (registered_) {
      EXPECT_EQ(CallModuleEntry(kModule, "DllUnregisterServer"), S_OK);
    }
  }
  bool registered_ = true;
};

TEST_F(HitfetchModuleTest, BothClassesAreRegisteredUnderTheirProgIds) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"ZXRetrieve20", &clsid), S_OK);
  EXPECT_TRUE(clsid == CLSID_Retriever);
  ASSERT_EQ(CLSIDFromProgID(u"ZXWLEnum20", &clsid), S_OK);
  EXPECT_TRUE(clsid == CLSID_WordListEnum);

  ASSERT_EQ(CallModuleEntry(kModule, "DllUnregisterServer"), S_OK);
  registered_ = false;
  EXPECT_NE(CLSIDFromProgID(u"ZXRetrieve20", &clsid), S_OK);
  EXPECT_NE(CLSIDFromProgID(u"ZXWLEnum20", &clsid), S_OK);
}

TEST_F(HitfetchModuleTest, CreatedObjectsWorkThroughTheModule) {
  ComPtr<IRetriever> retriever;
  ASSERT_EQ(CoCreateInstance(CLSID_Retriever, nullptr, CLSCTX_INPROC_SERVER, IID_IRetriever,
                             retriever.OutVoid()),
            S_OK);
  MemoryStream index(SampleIndexBytes());
  IndexInfo info = kIndexInfoDefaults;
  ASSERT_EQ(retriever->GetIndexInfo(&index, nullptr, &info), S_OK);
  EXPECT_EQ(info.titleLength, 5u);

  ComPtr<IWordListEnum> words;
  ASSERT_EQ(CoCreateInstance(CLSID_WordListEnum, nullptr, CLSCTX_INPROC_SERVER, IID_IWordListEnum,
                             words.OutVoid()),
            S_OK);
  ComPtr<IUnknown> other;
  EXPECT_EQ(words->QueryInterface(IID_IRetriever, other.OutVoid()), E_NOINTERFACE);
  EXPECT_EQ(retriever->QueryInterface(IID_IWordListEnum, other.OutVoid()), E_NOINTERFACE);
}

// The module's table, linked into the test: the word-list enumerator's class registers first.
TEST(HitfetchClasses, EnumeratorFirstThenRetriever) {
  const auto classes = ServedClasses();
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_TRUE(*classes[0].clsid == CLSID_WordListEnum);
  EXPECT_TRUE(*classes[1].clsid == CLSID_Retriever);

  for (const CLSID* clsid : {&CLSID_WordListEnum, &CLSID_Retriever}) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(GetComponentClassObject(*clsid, IID_IClassFactory, factory.OutVoid()), S_OK);
    ComPtr<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.OutVoid()), S_OK);
    EXPECT_TRUE(object);
  }
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(GetComponentClassObject(CLSID_Query, IID_IClassFactory, factory.OutVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_FALSE(factory);
}

}  // namespace
