// Memory of the module: every block is smaller than 64 KiB, so that a size read from a data
// file or taken from a caller can never ask for more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr std::size_t kLxmMaxBlockBytes = 65535;

void* LxmHeapAlloc(std::uint16_t size);
void LxmHeapFree(void* block);

// Null for sizes of 65536 and above, or when the heap has no room.
void* LxmAlloc(std::size_t size);
// A null block allocates; on failure the old block stays valid and null is returned.
void* LxmRealloc(void* block, std::size_t size);
int LxmFree(void* block);
struct LxmFreeDeleter {
  void operator()(void* block) const { LxmFree(block); }
};

// A block of bytes owned by the instance: a table, a cached block, a pending result.
class LxmBytes {
 public:
  LxmBytes() = default;
  // Empty (and false) when the size is refused or the heap has no room.
  static LxmBytes Allocate(std::size_t size);

  std::uint8_t* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  explicit operator bool() const { return data_ != nullptr; }
  // Grows the block, keeping its bytes; false (and unchanged) when refused.
  bool Resize(std::size_t size);
  void Reset() {
    data_.reset();
    size_ = 0;
  }

 private:
  std::unique_ptr<std::uint8_t, LxmFreeDeleter> data_;
  std::size_t size_ = 0;
};
