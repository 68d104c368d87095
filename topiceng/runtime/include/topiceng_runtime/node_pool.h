// A pool of fixed-size items for the topic builder's nodes: up to 255 chunks of 255 slots,
// so at most 255 x 255 items. Chunks are made as they are needed and kept by a reset; a
// freed item goes on a free list threaded through the freed slots themselves and is handed
// out again before any slot that was never used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class NodePool {
 public:
  static constexpr std::size_t kSlotsPerChunk = 255;
  static constexpr std::size_t kMaxChunks = 255;

  explicit NodePool(std::size_t itemSize);

  // An item of the pool's size, null once every slot of 255 chunks is in use.
  void* Allocate();
  int Free(void* item);  // always 1
  // Every item becomes free; the chunks stay for the next run.
  void Reset();
  void Destroy();

 private:
  struct FreeSlot {
    FreeSlot* next;
  };

  bool MakeChunk();
  std::byte* UnusedSlot();

  std::array<std::unique_ptr<std::byte[]>, kMaxChunks> chunks_;
  std::size_t chunkCount_ = 0;
  std::size_t current_ = 0;        // the chunk whose unused slots are handed out next
  std::size_t usedInCurrent_ = 0;  // slots of the current chunk handed out since made or reset
  FreeSlot* freeList_ = nullptr;
  std::size_t slotSize_;
};
