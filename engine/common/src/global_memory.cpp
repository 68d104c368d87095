#include "common/global_memory.h"

#include <algorithm>
#include <cstring>

void* GlobalAllocBlock(HGLOBAL* handle, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
  *handle = block;
  return block;
}

void GlobalFreeBlock(void* block, HGLOBAL handle) {
  GlobalFree(handle);
}

void* GlobalAllocLocked(HGLOBAL* handle, std::size_t size) {
  *handle = GlobalAlloc(GMEM_ZEROINIT, size);
  if (*handle == nullptr) return nullptr;
  return GlobalLock(*handle);
}

void GlobalUnlockFree(HGLOBAL handle) {
  GlobalUnlock(handle);
  GlobalFree(handle);
}

void* ReallocGlobal(HGLOBAL* block, const void* source, std::uint32_t newSize,
                    std::uint32_t copyBytes) {
  HGLOBAL handle = nullptr;
  void* grown = GlobalAllocBlock(&handle, newSize);
  if (grown != nullptr && source != nullptr) {
    std::memcpy(grown, source, std::min(copyBytes, newSize));
  }
  GlobalUnlockFree(*block);
  *block = handle;
  return grown;
}
