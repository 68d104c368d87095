/*
 * Exercises the global memory calls on both kinds of block. The handle of a fixed block is its
 * data address, while a movable block has a separate handle that GlobalLock turns into an address.
 * The tests follow blocks from allocation through locking and resizing to freeing, and check which
 * of handle, address, size and content must survive each step. Freed, null and empty blocks must
 * give defined results.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool AllZero(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const BYTE*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

TEST(MemoryTest, FixedBlockIsItsOwnAddress) {
  HGLOBAL block = GlobalAlloc(GPTR, 64);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  EXPECT_EQ(GlobalSize(block), 64u);
  EXPECT_TRUE(AllZero(block, 64));
  EXPECT_EQ(GlobalHandle(block), block);
  EXPECT_EQ(GlobalHandle(static_cast<BYTE*>(block) + 1), nullptr);
  EXPECT_EQ(GlobalFree(block), nullptr);
  // A freed handle is refused, not followed.
  EXPECT_EQ(GlobalSize(block), 0u);
  // GlobalFree returns null on success and the handle itself on failure, so this second free is
  // reported as refused.
  EXPECT_EQ(GlobalFree(block), block);
}

TEST(MemoryTest, MovableBlockIsReachedByLocking) {
  HGLOBAL block = GlobalAlloc(GHND, 8);
  ASSERT_NE(block, nullptr);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_NE(static_cast<void*>(bytes), block);
  EXPECT_TRUE(AllZero(bytes, 8));
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_EQ(GlobalLock(block), bytes);
  EXPECT_EQ(GlobalUnlock(block), TRUE);   // still locked once
  EXPECT_EQ(GlobalUnlock(block), FALSE);  // now unlocked
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
}

TEST(MemoryTest, ReAllocKeepsContentAndZeroesGrowth) {
  for (UINT kind : {UINT(GMEM_FIXED), UINT(GMEM_MOVEABLE)}) {
    HGLOBAL block = GlobalAlloc(kind, 4);
    // Locking works for both kinds; for a fixed block it returns the handle itself.
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    HGLOBAL grown = GlobalReAlloc(block, 4096, GMEM_ZEROINIT);
    ASSERT_NE(grown, nullptr);
    if (kind == GMEM_MOVEABLE) {
      EXPECT_EQ(grown, block);  // a movable handle never changes
    }
    auto* bytes = static_cast<BYTE*>(GlobalLock(grown));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    // The four old bytes are kept, and the 4092 added ones must be zero.
    EXPECT_TRUE(AllZero(bytes + 4, 4092));
    EXPECT_EQ(GlobalSize(grown), 4096u);
    GlobalUnlock(grown);
    HGLOBAL shrunk = GlobalReAlloc(grown, 2, 0);
    EXPECT_EQ(shrunk, grown);
    EXPECT_EQ(GlobalSize(shrunk), 2u);
    EXPECT_EQ(GlobalFree(shrunk), nullptr);
  }
}

TEST(MemoryTest, LockedMovableBlockMovesOnlyWhenAllowed) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  void* locked = GlobalLock(block);
  std::memcpy(locked, "wxyz", 4);
  // A locked block may not move unless GMEM_MOVEABLE is passed, so growing it to one megabyte
  // fails.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 20, 0), nullptr);
  EXPECT_EQ(GlobalSize(block), 4u);  // kept as it was
  EXPECT_EQ(GlobalLock(block), locked);
  EXPECT_EQ(GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE), block);
  // The handle is the same but the data may have moved, so the address is asked for again instead
  // of using the old one.
  EXPECT_EQ(std::memcmp(GlobalLock(block), "wxyz", 4), 0);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(MemoryTest, SafeOnNullAndEmpty) {
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
  EXPECT_EQ(GlobalUnlock(nullptr), FALSE);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
  EXPECT_EQ(GlobalHandle(nullptr), nullptr);
  EXPECT_EQ(GlobalReAlloc(nullptr, 8, 0), nullptr);

  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  // A block of zero bytes still has a valid handle, which can be grown later.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  HGLOBAL grown = GlobalReAlloc(empty, 3, GMEM_ZEROINIT);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(AllZero(grown, 3));
  EXPECT_EQ(GlobalFree(grown), nullptr);
}

}  // namespace
