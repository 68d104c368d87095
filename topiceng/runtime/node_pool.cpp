/*
 * Hands out fixed-size slots of raw memory; no constructors or destructors of the items run here.
 * Allocate tries the free list first, then UnusedSlot, which walks through the chunks and makes a
 * new one after the last. Destroy leaves an empty pool that can allocate again.
 */
#include "topiceng_runtime/node_pool.h"

#include <algorithm>
#include <new>

namespace {

// Every slot can hold the free-list link and is aligned for any item.
std::size_t SlotSizeFor(std::size_t itemSize) {
  constexpr std::size_t alignment = alignof(std::max_align_t);
  const std::size_t size = std::max(itemSize, sizeof(void*));
  // Rounds up: with an alignment of 16, an item of 20 bytes gets 35 / 16 * 16 = 32.
  return (size + alignment - 1) / alignment * alignment;
}

}  // namespace

NodePool::NodePool(std::size_t itemSize) : slotSize_(SlotSizeFor(itemSize)) {
  MakeChunk();
}

bool NodePool::MakeChunk() {
  if (chunkCount_ >= kMaxChunks) return false;
  chunks_[chunkCount_].reset(new (std::nothrow) std::byte[kSlotsPerChunk * slotSize_]);
  if (chunks_[chunkCount_] == nullptr) return false;
  current_ = chunkCount_++;
  usedInCurrent_ = 0;
  return true;
}

std::byte* NodePool::UnusedSlot() {
  if (chunkCount_ == 0 && !MakeChunk()) return nullptr;
  if (usedInCurrent_ == kSlotsPerChunk) {
    if (current_ + 1 < chunkCount_) {
      ++current_;  // a chunk kept by a reset
      usedInCurrent_ = 0;
    } else if (!MakeChunk()) {
      return nullptr;
    }
  }
  return chunks_[current_].get() + usedInCurrent_++ * slotSize_;
}

void* NodePool::Allocate() {
  if (freeList_ != nullptr) {
    FreeSlot* slot = freeList_;
    freeList_ = slot->next;
    return slot;
  }
  return UnusedSlot();
}

int NodePool::Free(void* item) {
  // The link overwrites the item's first bytes. An item freed twice would make the list loop.
  if (item != nullptr) freeList_ = new (item) FreeSlot{freeList_};
  return 1;
}

void NodePool::Reset() {
  // Reset slots are handed out again by count, so a kept free list would give some out twice.
  freeList_ = nullptr;
  current_ = 0;
  usedInCurrent_ = 0;
}

void NodePool::Destroy() {
  for (auto& chunk : chunks_) chunk.reset();
  chunkCount_ = 0;
  Reset();
}
