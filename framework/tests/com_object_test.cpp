// The base object: identity, delegation and lifetime.
#include <gtest/gtest.h>

#include "framework/class_factory.h"
#include "framework/module_state.h"
#include "platform/com_ptr.h"
#include "probe_object.h"

namespace {

// A new free-standing probe, holding its first reference.
ComPtr<IProbe> NewProbe() {
  ComPtr<IProbe> probe;
  EXPECT_EQ(QueryCreatedObject(NewComObject<Probe>(nullptr), IID_IProbe, probe.OutVoid()), S_OK);
  return probe;
}

// An aggregating object: counts its own references and holds the probe's
// InnerUnknown.
class Outer final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    ++queries;
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }

  int references = 1;
  int queries = 0;
};

class ComObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probeWatch = {};
    liveBefore_ = LiveObjectCount.load();
  }
  void TearDown() override { EXPECT_EQ(LiveObjectCount.load(), liveBefore_); }

  LONG liveBefore_ = 0;
};

TEST_F(ComObjectTest, UnknownIsTheInnerUnknownThroughEveryInterface) {
  ComPtr<IProbe> probe = NewProbe();
  ComPtr<IProbeSide> side;
  ASSERT_EQ(probe->QueryInterface(IID_IProbeSide, side.OutVoid()), S_OK);
  EXPECT_EQ(side->Side(), kProbeSide);

  ComPtr<IUnknown> first;
  ComPtr<IUnknown> second;
  ASSERT_EQ(probe->QueryInterface(IID_IUnknown, first.OutVoid()), S_OK);
  ASSERT_EQ(side->QueryInterface(IID_IUnknown, second.OutVoid()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_NE(static_cast<void*>(first.Get()), static_cast<void*>(probe.Get()));
  EXPECT_NE(static_cast<void*>(first.Get()), static_cast<void*>(side.Get()));

  // The identity answers for the object's interfaces too.
  ComPtr<IProbe> again;
  ASSERT_EQ(first->QueryInterface(IID_IProbe, again.OutVoid()), S_OK);
  EXPECT_EQ(again.Get(), probe.Get());
}

TEST_F(ComObjectTest, UnansweredInterfaceLeavesNullAndTheCount) {
  ComPtr<IProbe> probe = NewProbe();
  void* out = &out;  // not null, to see that the query clears it
  EXPECT_EQ(probe->QueryInterface(IID_INobody, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(probe->AddRef(), 2u);
  EXPECT_EQ(probe->Release(), 1u);
}

TEST_F(ComObjectTest, NullOutPointerIsRefused) {
  ComPtr<IProbe> probe = NewProbe();
  EXPECT_EQ(probe->QueryInterface(IID_IProbe, nullptr), E_POINTER);
  EXPECT_EQ(probe->AddRef(), 2u);
  EXPECT_EQ(probe->Release(), 1u);
}

TEST_F(ComObjectTest, LastReleaseDestroysOnceAndReturnsZero) {
  for (const bool touch : {false, true}) {
    probeWatch = {0, touch};
    const LONG live = LiveObjectCount.load();
    IProbe* probe = NewProbe().Detach();
    EXPECT_EQ(LiveObjectCount.load(), live + 1);
    EXPECT_EQ(probe->AddRef(), 2u);
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_EQ(probe->Release(), 0u) << "destructor touches the count: " << touch;
    EXPECT_EQ(probeWatch.destroyed, 1) << "destructor touches the count: " << touch;
    EXPECT_EQ(LiveObjectCount.load(), live);
  }
}

TEST_F(ComObjectTest, AggregatedObjectCountsOnItsOuter) {
  Outer outer;
  IUnknown* inner = nullptr;
  ASSERT_EQ(QueryCreatedObject(NewComObject<Probe>(&outer), IID_IUnknown,
                               reinterpret_cast<void**>(&inner)),
            S_OK);
  EXPECT_EQ(outer.references, 1);

  IProbe* probe = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IProbe, reinterpret_cast<void**>(&probe)), S_OK);
  EXPECT_EQ(outer.references, 2) << "the interface's reference is the outer object's";
  EXPECT_EQ(probe->AddRef(), 3u);
  EXPECT_EQ(probe->Release(), 2u);
  EXPECT_EQ(probe->Release(), 1u);

  // Queries through the interface go to the outer object, which decides.
  void* out = nullptr;
  EXPECT_EQ(probe->QueryInterface(IID_IProbeSide, &out), E_NOINTERFACE);
  EXPECT_EQ(outer.queries, 1);

  // The object's own count moved only through its InnerUnknown.
  EXPECT_EQ(inner->AddRef(), 2u);
  EXPECT_EQ(inner->Release(), 1u);
  EXPECT_EQ(probeWatch.destroyed, 0);
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(probeWatch.destroyed, 1);
  EXPECT_EQ(outer.references, 1);
}

}  // namespace
