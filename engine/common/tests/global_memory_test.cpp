/*
 * Exercises allocation, reallocation and release of global memory blocks, including what is left
 * behind when an allocation fails. The tests learn whether a block is alive by asking GlobalSize
 * for its handle, where 0 means it has been freed. ReallocGlobal takes over the old block whatever
 * the outcome, so its caller continues only with the returned pointer and the updated handle.
 */
#include "common/global_memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testing/allocation_faults.h"

namespace {

TEST(GlobalMemory, FixedBlockIsItsOwnHandle) {
  HGLOBAL handle = nullptr;
  void* block = GlobalAllocBlock(&handle, 32);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(handle, block);
  EXPECT_EQ(GlobalSize(handle), 32u);
  GlobalFreeBlock(block, handle);
  EXPECT_EQ(GlobalSize(handle), 0u);
}

TEST(GlobalMemory, LockedBlockIsZeroed) {
  HGLOBAL handle = nullptr;
  auto* bytes = static_cast<BYTE*>(GlobalAllocLocked(&handle, 64));
  ASSERT_NE(bytes, nullptr);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(bytes[k], 0) << k;
  GlobalUnlockFree(handle);
  EXPECT_EQ(GlobalSize(handle), 0u);
}

TEST(GlobalMemory, FailedAllocationsGiveNull) {
  AllocationFailure failure;
  // A non-null start value proves that the failing call itself clears the handle.
  HGLOBAL handle = reinterpret_cast<HGLOBAL>(1);
  EXPECT_EQ(GlobalAllocBlock(&handle, 16), nullptr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(GlobalAllocLocked(&handle, 16), nullptr);
  EXPECT_EQ(AllocateGlobalBytes(16), nullptr);
}

TEST(ReallocGlobal, GrowingKeepsTheCopiedBytes) {
  HGLOBAL block = nullptr;
  auto* old = static_cast<BYTE*>(GlobalAllocBlock(&block, 64));
  ASSERT_NE(old, nullptr);
  // The values run from 1 to 64, so neither zeroed memory nor a shifted copy could pass the
  // comparison below.
  for (int k = 0; k < 64; ++k) old[k] = static_cast<BYTE>(k + 1);
  HGLOBAL oldHandle = block;
  auto* grown = static_cast<BYTE*>(ReallocGlobal(&block, old, 128, 64));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(block, grown);
  EXPECT_EQ(GlobalSize(block), 128u);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(grown[k], k + 1) << k;
  // The allocator may hand out the old address again; the old handle would then name the live new
  // block, and its size would not be 0.
  if (oldHandle != block) {
    EXPECT_EQ(GlobalSize(oldHandle), 0u);
  }
  GlobalFreeBlock(grown, block);
}

TEST(ReallocGlobal, CopiesNoMoreThanTheNewBlockHolds) {
  HGLOBAL block = nullptr;
  auto* old = static_cast<BYTE*>(GlobalAllocBlock(&block, 64));
  ASSERT_NE(old, nullptr);
  std::memset(old, 0xAB, 64);
  // The old size of 64 is larger than the new 8, so the copy has to stop at 8; index 7 is the last
  // byte kept.
  auto* shrunk = static_cast<BYTE*>(ReallocGlobal(&block, old, 8, 64));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(GlobalSize(block), 8u);
  EXPECT_EQ(shrunk[7], 0xAB);
  GlobalFreeBlock(shrunk, block);
}

TEST(ReallocGlobal, FailureFreesTheOldBlockAndClearsTheHandle) {
  HGLOBAL block = nullptr;
  void* old = GlobalAllocBlock(&block, 64);
  ASSERT_NE(old, nullptr);
  // The call sets block to null, so the old handle is saved to check the release afterwards.
  HGLOBAL oldHandle = block;
  {
    AllocationFailure failure;
    EXPECT_EQ(ReallocGlobal(&block, old, 128, 64), nullptr);
  }
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(GlobalSize(oldHandle), 0u);
}

}  // namespace
