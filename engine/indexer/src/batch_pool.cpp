// The batch's pool: the dictionary's buckets and entries are cut from 16 KB blocks one after
// another and are freed only with the batch, so adding a word costs no allocation of its own.
#include "batch_state.h"

namespace {

// Entries hold pointers, so every piece starts on a pointer boundary.
constexpr ULONG kPoolAlignment = alignof(void*);
constexpr ULONG kPoolUsable = kPoolBlockSize - kPoolBlockHeader;

ULONG RoundUp(ULONG bytes) {
  return (bytes + kPoolAlignment - 1) & ~(kPoolAlignment - 1);
}

}  // namespace

void* BatchAlloc(Batch* batch, ULONG bytes) {
  if (bytes >= kPoolBlockSize) return nullptr;
  bytes = RoundUp(bytes);
  if (bytes > kPoolUsable) return nullptr;
  if (batch->pool.empty() || bytes > batch->poolFree) {
    GlobalBytes block = AllocateGlobalBytes(kPoolBlockSize);
    if (!block) {
      batch->poolFailed = true;
      return nullptr;
    }
    std::fill_n(block.get(), kPoolBlockSize, BYTE{0});
    batch->pool.push_back(std::move(block));
    batch->poolFree = kPoolUsable;
    batch->bytesAllocated += kPoolBlockSize;
  }
  BYTE* start = batch->pool.back().get() + (kPoolBlockSize - batch->poolFree);
  batch->poolFree -= bytes;
  return start;
}
