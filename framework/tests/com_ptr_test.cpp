// Ownership of interface references, and the entry guard.
#include "platform/com_ptr.h"

#include <gtest/gtest.h>

#include <new>

#include "framework/guarded.h"
#include "platform/unknown.h"

namespace {

// Counts references; never frees itself, so the test can read the count.
class Counted final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }

  int references = 1;
};

TEST(ComPtrTest, OwnsExactlyOneReference) {
  Counted object;
  {
    ComPtr<Counted> owner = ComPtr<Counted>::Attach(&object);
    EXPECT_EQ(object.references, 1);
    ComPtr<Counted> copy = owner;
    EXPECT_EQ(object.references, 2);
    ComPtr<Counted> moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from pointer is empty
    EXPECT_EQ(object.references, 2);
    moved = owner;
    EXPECT_EQ(object.references, 2) << "assigning the same object keeps the count";
    ComPtr<Counted> shared = ComPtr<Counted>::Share(&object);
    EXPECT_EQ(object.references, 3);
  }
  EXPECT_EQ(object.references, 0);
}

TEST(ComPtrTest, OutReleasesTheOldReferenceAndDetachGivesItAway) {
  Counted first;
  Counted second;
  ComPtr<Counted> owner = ComPtr<Counted>::Attach(&first);
  Counted** slot = owner.Out();
  EXPECT_EQ(first.references, 0);
  EXPECT_EQ(*slot, nullptr);
  *slot = &second;
  EXPECT_EQ(owner.Get(), &second);
  EXPECT_EQ(owner.Detach(), &second);
  EXPECT_FALSE(owner);
  EXPECT_EQ(second.references, 1);
}

TEST(GuardedTest, TurnsOutOfMemoryIntoTheInterfacesCode) {
  const HRESULT ownCode = MakeResult(0x8004F03E);
  EXPECT_EQ(Guarded([] {}), S_OK);
  EXPECT_EQ(Guarded([] { return S_FALSE; }), S_FALSE);
  EXPECT_EQ(Guarded([] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(EntryGuard{ownCode}([]() -> HRESULT { throw std::bad_array_new_length(); }), ownCode);
}

}  // namespace
