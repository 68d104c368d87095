/*
 * Wraps malloc, realloc and free with the 65535-byte limit, and LxmBytes owns the blocks they
 * return.
 */
#include "portable_memory.h"

#include <cstdlib>

void* LxmHeapAlloc(std::uint16_t size) {
  // One byte is asked for instead of none, so null can only mean failure.
  return std::malloc(size == 0 ? 1 : size);
}

void LxmHeapFree(void* block) {
  std::free(block);
}

void* LxmAlloc(std::size_t size) {
  if (size > kLxmMaxBlockBytes) return nullptr;
  return LxmHeapAlloc(static_cast<std::uint16_t>(size));
}

void* LxmRealloc(void* block, std::size_t size) {
  if (size > kLxmMaxBlockBytes) return nullptr;
  if (block == nullptr) return LxmAlloc(size);
  return std::realloc(block, size == 0 ? 1 : size);
}

int LxmFree(void* block) {
  if (block != nullptr) LxmHeapFree(block);
  return 0;
}

LxmBytes LxmBytes::Allocate(std::size_t size) {
  LxmBytes bytes;
  bytes.data_.reset(static_cast<std::uint8_t*>(LxmAlloc(size)));
  if (bytes.data_) bytes.size_ = size;
  return bytes;
}

bool LxmBytes::Resize(std::size_t size) {
  void* grown = LxmRealloc(data_.get(), size);
  if (grown == nullptr) return false;
  // realloc has already disposed of the old block; without the release, reset would free it again.
  static_cast<void>(data_.release());
  data_.reset(static_cast<std::uint8_t*>(grown));
  size_ = size;
  return true;
}
