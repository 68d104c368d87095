/*
 * Serves fixed-size blocks by number from a vector whose entries Load fills on demand; the
 * pointers it hands out go stale at Reset.
 */
#include "block_store.h"

#include <utility>

#include "lexmod_api/request.h"

void BlockStore::Reset(std::uint32_t first, std::uint16_t size, std::uint32_t count) {
  first_ = first;
  size_ = size;
  blocks_.clear();
  blocks_.resize(count);
}

std::uint16_t BlockStore::Load(LxmFileRecord* file, std::int32_t index, const LxmBytes*& bytes) {
  bytes = nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= blocks_.size()) return LXM_ST_READ_ERROR;
  LxmBytes& block = blocks_[static_cast<std::size_t>(index)];
  if (!block) {
    if (file == nullptr) return LXM_ST_NO_MEMORY;
    LxmBytes read = LxmBytes::Allocate(size_);
    if (!read) return LXM_ST_NO_MEMORY;
    // Computed in 64 bits so that a large index cannot wrap: first 1024, size 512 and index 3 give
    // 2560.
    const std::int64_t at = std::int64_t{first_} + std::int64_t{index} * size_;
    std::size_t got = 0;
    if (LxmFileRead(*file, at, size_, read.data(), got) != 0) return LXM_ST_READ_ERROR;
    // Moved in only once the read has succeeded, so a failure leaves the entry empty.
    block = std::move(read);
  }
  bytes = &block;
  return LXM_ST_OK;
}
