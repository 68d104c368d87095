// Global memory blocks.
//
// Every live block is listed in one table, so a handle that was never handed
// out, or was freed already, is refused rather than followed. A fixed block's
// handle is the address of its bytes; a movable block's handle is the address
// of its entry in the table, which stays put while the bytes move.
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/module.h"

namespace {

inline constexpr DWORD kErrorNotLocked = 158;

struct Block {
  BYTE* bytes = nullptr;  // from std::malloc, never null: a block of 0 bytes holds 1
  std::size_t size = 0;   // as asked for
  bool movable = false;
  UINT lockCount = 0;
};

struct FreeBytes {
  void operator()(void* bytes) const { std::free(bytes); }
};
using Bytes = std::unique_ptr<BYTE, FreeBytes>;

Bytes AllocateBytes(std::size_t size) {
  return Bytes(static_cast<BYTE*>(std::malloc(size == 0 ? 1 : size)));
}

class BlockTable {
 public:
  HGLOBAL Add(Bytes bytes, std::size_t size, bool movable);
  // The block of a handle, or null when the handle is not live.
  Block* Find(HGLOBAL handle);
  // The handle of a block's first byte, or null.
  HGLOBAL HandleOf(const void* address) const;
  // Gives a block larger bytes; its new handle, or null (the block kept as it was).
  HGLOBAL Grow(HGLOBAL handle, std::size_t size, bool zero);
  void Remove(HGLOBAL handle);

  std::mutex mutex;

 private:
  std::unordered_map<const void*, std::unique_ptr<Block>> blocks_;  // by handle
  std::unordered_map<const void*, HGLOBAL> handles_;                // by first byte
};

HGLOBAL BlockTable::Add(Bytes bytes, std::size_t size, bool movable) {
  auto block = std::make_unique<Block>();
  block->size = size;
  block->movable = movable;
  HGLOBAL handle = movable ? static_cast<HGLOBAL>(block.get()) : bytes.get();
  handles_.emplace(bytes.get(), handle);
  block->bytes = bytes.release();
  blocks_.emplace(handle, std::move(block));
  return handle;
}

Block* BlockTable::Find(HGLOBAL handle) {
  const auto found = blocks_.find(handle);
  return found == blocks_.end() ? nullptr : found->second.get();
}

HGLOBAL BlockTable::HandleOf(const void* address) const {
  const auto found = handles_.find(address);
  return found == handles_.end() ? nullptr : found->second;
}

HGLOBAL BlockTable::Grow(HGLOBAL handle, std::size_t size, bool zero) {
  Block& block = *blocks_.at(handle);
  auto* grown = static_cast<BYTE*>(std::realloc(block.bytes, size));
  if (grown == nullptr) return nullptr;
  if (zero) std::memset(grown + block.size, 0, size - block.size);
  block.size = size;
  if (grown == block.bytes) return handle;
  handles_.erase(block.bytes);
  block.bytes = grown;
  HGLOBAL newHandle = block.movable ? handle : grown;
  handles_.emplace(grown, newHandle);
  if (newHandle != handle) {
    auto node = blocks_.extract(handle);
    node.key() = newHandle;
    blocks_.insert(std::move(node));
  }
  return newHandle;
}

void BlockTable::Remove(HGLOBAL handle) {
  const auto found = blocks_.find(handle);
  handles_.erase(found->second->bytes);
  std::free(found->second->bytes);
  blocks_.erase(found);
}

BlockTable& Table() {
  static BlockTable* table = new BlockTable;  // outlives static destructors that still free
  return *table;
}

// Moving a locked movable block would strand its lock holders' pointers, so
// it moves only when the caller says it may.
bool MayMove(const Block& block, UINT flags) {
  return !(block.movable && block.lockCount > 0) || (flags & GMEM_MOVEABLE) != 0;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t size) {
  try {
    Bytes bytes = AllocateBytes(size);
    if (bytes == nullptr) return nullptr;
    if ((flags & GMEM_ZEROINIT) != 0) std::memset(bytes.get(), 0, size);
    BlockTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.Add(std::move(bytes), size, (flags & GMEM_MOVEABLE) != 0);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_OUTOFMEMORY);
    return nullptr;
  }
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, std::size_t size, UINT flags) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(handle);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (size <= block->size) {
    block->size = size;  // the bytes keep their length, so shrinking never moves them
    return handle;
  }
  if (!MayMove(*block, flags)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  try {
    HGLOBAL grown = table.Grow(handle, size, (flags & GMEM_ZEROINIT) != 0);
    if (grown == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return grown;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_OUTOFMEMORY);
    return nullptr;
  }
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (handle == nullptr) return nullptr;
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  if (table.Find(handle) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
  }
  table.Remove(handle);
  return nullptr;
}

void* GlobalLock(HGLOBAL handle) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(handle);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (block->movable) ++block->lockCount;
  return block->bytes;
}

// TRUE while the block stays locked; FALSE when this call released the last lock.
BOOL GlobalUnlock(HGLOBAL handle) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(handle);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!block->movable || block->lockCount == 0) {
    SetLastError(kErrorNotLocked);
    return FALSE;
  }
  --block->lockCount;
  if (block->lockCount == 0) SetLastError(ERROR_SUCCESS);
  return block->lockCount > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL handle) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = table.Find(handle);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

HGLOBAL GlobalHandle(const void* address) {
  BlockTable& table = Table();
  std::lock_guard lock(table.mutex);
  HGLOBAL handle = table.HandleOf(address);
  if (handle == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return handle;
}
