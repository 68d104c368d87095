// An object or factory whose memory runs out is never handed out, and a
// working buffer that cannot grow stays the caller's. The test binary replaces
// operator new so that a chosen allocation fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#include "framework/module_state.h"
#include "framework/server.h"
#include "framework/task_memory.h"
#include "platform/com_ptr.h"
#include "probe_object.h"
#include "served_classes.h"

namespace {

constexpr int kDisarmed = -1;
// Allocations still to succeed before one fails.
std::atomic<int> successesLeft{kDisarmed};

void FailAllocationAfter(int successes) {
  successesLeft = successes;
}

bool ThisAllocationFails() {
  int left = successesLeft.load();
  while (left != kDisarmed) {
    const int next = left == 0 ? kDisarmed : left - 1;
    if (successesLeft.compare_exchange_weak(left, next)) return left == 0;
  }
  return false;
}

// The allocations of making one object: the object, then its InnerUnknown.
constexpr int kObjectAllocation = 0;
constexpr int kInnerUnknownAllocation = 1;

}  // namespace

// Visible to the platform library too, so every allocation of the process
// comes from the same pair. The deletes stay out of line: inlined next to a
// `new`, they would look to the compiler like a mismatched free.
__attribute__((visibility("default"))) void* operator new(std::size_t size) {
  if (ThisAllocationFails()) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
__attribute__((visibility("default"), noinline)) void operator delete(void* block) noexcept {
  std::free(block);
}
__attribute__((visibility("default"), noinline)) void operator delete(void* block,
                                                                      std::size_t) noexcept {
  std::free(block);
}

namespace {

TEST(ConstructionFailureTest, ObjectWithoutMemoryIsNeverHandedOut) {
  for (const int failing : {kObjectAllocation, kInnerUnknownAllocation}) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_Probe, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              S_OK);
    const LONG live = LiveObjectCount.load();
    void* out = &out;
    FailAllocationAfter(failing);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IProbe, &out), E_OUTOFMEMORY) << failing;
    EXPECT_EQ(out, nullptr) << failing;
    EXPECT_EQ(LiveObjectCount.load(), live) << failing;
    factory->Release();
  }
}

TEST(ConstructionFailureTest, FactoryOfItsOwnCodeReportsIt) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(
      DllGetClassObject(CLSID_ProbeOwnCode, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
      S_OK);
  void* out = &out;
  FailAllocationAfter(kInnerUnknownAllocation);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IProbe, &out), kProbeNoMemory);
  EXPECT_EQ(out, nullptr);
  factory->Release();
}

TEST(ConstructionFailureTest, FactoryWithoutMemoryIsNeverHandedOut) {
  for (const int failing : {kObjectAllocation, kInnerUnknownAllocation}) {
    const LONG live = LiveObjectCount.load();
    void* out = &out;
    FailAllocationAfter(failing);
    EXPECT_EQ(DllGetClassObject(CLSID_Probe, IID_IClassFactory, &out), E_OUTOFMEMORY) << failing;
    EXPECT_EQ(out, nullptr) << failing;
    EXPECT_EQ(LiveObjectCount.load(), live) << failing;
    EXPECT_EQ(DllCanUnloadNow(), S_OK) << failing;
  }
}

TEST(AllocationFailureTest, WorkingBufferThatCannotGrowStaysLive) {
  char16_t* block = nullptr;
  ASSERT_EQ(TaskRealloc(&block, 4), S_OK);
  const std::u16string_view text = u"abc";
  std::copy(text.begin(), text.end() + 1, block);

  FailAllocationAfter(0);
  const HRESULT grown = TaskRealloc(&block, 1 << 16);
  FailAllocationAfter(kDisarmed);
  EXPECT_TRUE(grown == S_OK || grown == E_OUTOFMEMORY) << grown;

  // Grown or kept, the block the caller holds is a live block of the task
  // allocator with its text.
  ComPtr<IMalloc> allocator;
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, allocator.Out()), S_OK);
  ASSERT_EQ(allocator->DidAlloc(block), 1);
  EXPECT_EQ(std::u16string_view(block), text);
  EXPECT_EQ(TaskRealloc(&block, 0), S_OK);
  EXPECT_EQ(block, nullptr);
}

}  // namespace
