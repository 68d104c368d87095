// Working buffers from the task allocator.
#include "framework/task_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

TEST(TaskReallocTest, AllocatesGrowsKeepsAndFrees) {
  char16_t* block = nullptr;
  ASSERT_EQ(TaskRealloc(&block, 4), S_OK);
  ASSERT_NE(block, nullptr);
  std::u16string_view text = u"abc";
  // One past the view's end is the literal's terminating zero. Copying it lets the view built from
  // the block after growing find its end.
  std::copy(text.begin(), text.end() + 1, block);

  char16_t* const first = block;
  ASSERT_EQ(TaskRealloc(&block, 2), S_OK);
  EXPECT_EQ(block, first) << "a block large enough is kept";
  ASSERT_EQ(TaskRealloc(&block, 4096), S_OK);
  EXPECT_EQ(std::u16string_view(block), text) << "growing keeps the contents";

  // Size zero frees the block and nulls the pointer, which is why the repeated call finds nothing
  // to free.
  ASSERT_EQ(TaskRealloc(&block, 0), S_OK);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(TaskRealloc(&block, 0), S_OK) << "nothing to free";
}

// A stack array stands in for the foreign block. Growing and freeing must both fail and leave the
// caller's pointer unchanged.
TEST(TaskReallocTest, RefusesBlocksOfAnotherAllocator) {
  char16_t foreign[8] = {};
  char16_t* block = foreign;
  EXPECT_EQ(TaskRealloc(&block, 16), ERROR_INVALID_PARAMETER) << "its size cannot be told";
  EXPECT_EQ(TaskRealloc(&block, 0), ERROR_INVALID_PARAMETER) << "it was not allocated here";
  EXPECT_EQ(block, foreign);
}

}  // namespace
