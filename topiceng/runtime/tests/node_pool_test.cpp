/*
 * Checks a pool of fixed-size items that grows by chunks: items in use have distinct slots, freed
 * slots are handed out again, and capacity ends at a fixed number of chunks. Where several slots
 * may come back, addresses are compared as sets, so the tests don't fix the order of reuse.
 */
#include "topiceng_runtime/node_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kItemSize = 12;
constexpr std::size_t kChunkItems = NodePool::kSlotsPerChunk;

std::vector<void*> AllocateMany(NodePool& pool, std::size_t count) {
  std::vector<void*> items;
  for (std::size_t i = 0; i < count; ++i) items.push_back(pool.Allocate());
  return items;
}

TEST(NodePool, HandsOutDistinctWritableItemsAcrossChunks) {
  NodePool pool(kItemSize);
  // One item more than a chunk holds forces the pool to start a second chunk.
  std::vector<void*> items = AllocateMany(pool, kChunkItems + 1);
  std::set<void*> distinct(items.begin(), items.end());
  EXPECT_EQ(distinct.size(), kChunkItems + 1);
  EXPECT_EQ(distinct.count(nullptr), 0U);
  // All items are filled before the first is read back, so overlapping slots would show up as a
  // value overwritten by a later item.
  for (std::size_t i = 0; i < items.size(); ++i)
    std::memset(items[i], static_cast<int>(i), kItemSize);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(*static_cast<unsigned char*>(items[i]), static_cast<unsigned char>(i));
  }
}

TEST(NodePool, FreedSlotOfAFullChunkIsReusedWithoutDisturbingOthers) {
  NodePool pool(kItemSize);
  std::vector<void*> items = AllocateMany(pool, kChunkItems);
  EXPECT_EQ(pool.Free(items[1]), 1);
  // The only chunk is full apart from this slot, so the address that comes back can be predicted.
  EXPECT_EQ(pool.Allocate(), items[1]);
  // The next item comes from a new chunk, not from a slot still in use.
  void* fresh = pool.Allocate();
  EXPECT_EQ(std::set<void*>(items.begin(), items.end()).count(fresh), 0U);
}

TEST(NodePool, FreedSlotsInEarlierChunksAreNotLost) {
  NodePool pool(kItemSize);
  std::vector<void*> items = AllocateMany(pool, 3 * kChunkItems);
  pool.Free(items[5]);
  pool.Free(items[kChunkItems + 7]);
  std::set<void*> again{pool.Allocate(), pool.Allocate()};
  EXPECT_EQ(again, (std::set<void*>{items[5], items[kChunkItems + 7]}));
}

TEST(NodePool, CapacityIs255ChunksAndFreeingRestoresIt) {
  NodePool pool(1);
  std::vector<void*> items = AllocateMany(pool, NodePool::kMaxChunks * kChunkItems);
  EXPECT_EQ(std::set<void*>(items.begin(), items.end()).count(nullptr), 0U);
  // At the limit the pool answers null, and each freed item makes room for exactly one more.
  EXPECT_EQ(pool.Allocate(), nullptr);
  pool.Free(items[100]);
  EXPECT_EQ(pool.Allocate(), items[100]);
  EXPECT_EQ(pool.Allocate(), nullptr);
}

TEST(NodePool, ResetKeepsChunksAndDestroyStartsOver) {
  NodePool pool(kItemSize);
  std::vector<void*> first = AllocateMany(pool, 2 * kChunkItems);
  pool.Reset();
  // The pointers in the first batch are stale after Reset and serve only as addresses to compare.
  std::vector<void*> second = AllocateMany(pool, 2 * kChunkItems);
  EXPECT_EQ(std::set<void*>(first.begin(), first.end()),
            std::set<void*>(second.begin(), second.end()));
  pool.Destroy();
  EXPECT_NE(pool.Allocate(), nullptr);
}

}  // namespace
