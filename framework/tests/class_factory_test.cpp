// Class objects, the created-object step and the unload decision, through the
// entry points the framework gives a server.
#include <gtest/gtest.h>

#include "framework/module_state.h"
#include "framework/server.h"
#include "platform/com_ptr.h"
#include "probe_object.h"
#include "served_classes.h"

namespace {

class ClassFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probeWatch = {};
    liveBefore_ = LiveObjectCount.load();
  }
  void TearDown() override {
    EXPECT_EQ(LiveObjectCount.load(), liveBefore_);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
  }

  static ComPtr<IClassFactory> Factory(REFCLSID clsid) {
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(clsid, IID_IClassFactory, factory.OutVoid()), S_OK);
    return factory;
  }

  LONG liveBefore_ = 0;
};

struct ClassObjectCase {
  const char* what;
  const CLSID* clsid;
  const IID* iid;
  HRESULT result;
};

TEST_F(ClassFactoryTest, ClassObjectAnswersServedClassesAndFactoryInterfaces) {
  const ClassObjectCase cases[] = {
      {"factory interface", &CLSID_Probe, &IID_IClassFactory, S_OK},
      {"unknown", &CLSID_Probe, &IID_IUnknown, S_OK},
      {"second class", &CLSID_ProbeOwnCode, &IID_IClassFactory, S_OK},
      {"another interface", &CLSID_Probe, &IID_IProbe, E_NOINTERFACE},
      {"another server's class", &CLSID_NotServed, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
  };
  for (const ClassObjectCase& c : cases) {
    void* out = &out;
    EXPECT_EQ(DllGetClassObject(*c.clsid, *c.iid, &out), c.result) << c.what;
    EXPECT_EQ(out == nullptr, FAILED(c.result)) << c.what;
    if (out != nullptr) {
      // The one reference is the caller's.
      EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u) << c.what;
    }
    EXPECT_EQ(LiveObjectCount.load(), liveBefore_) << c.what;
  }
  EXPECT_EQ(DllGetClassObject(CLSID_Probe, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(ClassFactoryTest, FactoryIdentityIsItsInnerUnknown) {
  ComPtr<IUnknown> unknown;
  ASSERT_EQ(DllGetClassObject(CLSID_Probe, IID_IUnknown, unknown.OutVoid()), S_OK);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(unknown->QueryInterface(IID_IClassFactory, factory.OutVoid()), S_OK);
  ComPtr<IUnknown> identity;
  ASSERT_EQ(factory->QueryInterface(IID_IUnknown, identity.OutVoid()), S_OK);
  EXPECT_EQ(identity.Get(), unknown.Get());
}

TEST_F(ClassFactoryTest, CreateInstanceGivesTheFirstReference) {
  ComPtr<IClassFactory> factory = Factory(CLSID_Probe);
  IProbe* probe = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
  EXPECT_EQ(probe->Kind(), kProbeKind);
  EXPECT_EQ(probe->Release(), 0u);
  EXPECT_EQ(probeWatch.destroyed, 1);
}

TEST_F(ClassFactoryTest, CreateInstanceOfAnUnansweredInterfaceDestroysTheObject) {
  ComPtr<IClassFactory> factory = Factory(CLSID_Probe);
  const LONG live = LiveObjectCount.load();
  void* out = &out;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_INobody, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(probeWatch.destroyed, 1);
  EXPECT_EQ(LiveObjectCount.load(), live);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IProbe, nullptr), E_POINTER);
  EXPECT_EQ(LiveObjectCount.load(), live);
}

TEST_F(ClassFactoryTest, AggregatingCallerGetsTheInnerUnknown) {
  ComPtr<IClassFactory> factory = Factory(CLSID_Probe);
  ComPtr<IUnknown> outerIdentity;  // any object will do as the outer one
  ASSERT_EQ(DllGetClassObject(CLSID_Probe, IID_IUnknown, outerIdentity.OutVoid()), S_OK);
  IUnknown* inner = nullptr;
  ASSERT_EQ(
      factory->CreateInstance(outerIdentity.Get(), IID_IUnknown, reinterpret_cast<void**>(&inner)),
      S_OK);
  IProbe* probe = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
  // Through the probe, the query reaches the outer object (a factory), which
  // has no IProbe.
  void* out = nullptr;
  EXPECT_EQ(probe->QueryInterface(IID_IProbe, &out), E_NOINTERFACE);
  EXPECT_EQ(probe->QueryInterface(IID_IClassFactory, &out), S_OK);
  static_cast<IUnknown*>(out)->Release();
  probe->Release();
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(probeWatch.destroyed, 1);
}

TEST_F(ClassFactoryTest, LocksAndHeldFactoriesKeepTheServerLoaded) {
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
  {
    ComPtr<IClassFactory> factory = Factory(CLSID_Probe);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "a held factory counts";
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  }
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "locked with no object alive";
  ComPtr<IClassFactory> factory = Factory(CLSID_Probe);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory.Reset();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "one lock left";
  Factory(CLSID_Probe)->LockServer(FALSE);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, DllMainKeepsTheHandleOfTheAttach) {
  const HMODULE before = ModuleHandle;
  auto* handle = reinterpret_cast<HMODULE>(&liveBefore_);
  EXPECT_EQ(DllMain(handle, DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(DllMain(nullptr, DLL_PROCESS_DETACH, nullptr), TRUE);
  EXPECT_EQ(ModuleHandle, handle);
  ModuleHandle = before;
}

}  // namespace
