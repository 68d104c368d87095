// Global-memory helpers: the records and buffers that the indexer, the word stream and the
// retriever keep live in global-memory blocks taken through these few calls.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/memory.h"

// A fixed block of `size` bytes (its handle, the same value, to `handle`); null when out of
// memory.
void* GlobalAllocBlock(HGLOBAL* handle, std::size_t size);

void GlobalFreeBlock(void* block, HGLOBAL handle);

// A zeroed block, locked: the pointer, or null when it could not be had.
void* GlobalAllocLocked(HGLOBAL* handle, std::size_t size);

void GlobalUnlockFree(HGLOBAL handle);

// Replaces `*block` by a new fixed block of `newSize` bytes holding the first `copyBytes`
// bytes of `source` (no more than fit). The old block is freed whether or not the new one can
// be had; on failure `*block` becomes null and null is returned, so the caller no longer owns
// the old data either way.
void* ReallocGlobal(HGLOBAL* block, const void* source, std::uint32_t newSize,
                    std::uint32_t copyBytes);

// Owns a fixed block made by GlobalAllocBlock.
struct GlobalBlockFree {
  void operator()(void* block) const { GlobalFreeBlock(block, block); }
};
using GlobalBytes = std::unique_ptr<BYTE, GlobalBlockFree>;

// A fixed block of `size` bytes, empty when out of memory.
inline GlobalBytes AllocateGlobalBytes(std::size_t size) {
  HGLOBAL handle = nullptr;
  return GlobalBytes(static_cast<BYTE*>(GlobalAllocBlock(&handle, size)));
}
