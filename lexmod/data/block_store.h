// The blocks of one region of the data file, each read from the file the first time it is
// asked for and then served from memory until the file is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "portable_file.h"
#include "portable_memory.h"

class BlockStore {
 public:
  // `count` blocks of `size` bytes from file offset `first`; forgets every block held.
  void Reset(std::uint32_t first, std::uint16_t size, std::uint32_t count);

  // Block `index` in `bytes`: LXM_ST_OK, LXM_ST_READ_ERROR when the file cannot give it (a
  // failed read is tried again on the next call), or LXM_ST_NO_MEMORY.
  std::uint16_t Load(LxmFileRecord* file, std::int32_t index, const LxmBytes*& bytes);

 private:
  std::uint32_t first_ = 0;
  std::uint16_t size_ = 0;
  std::vector<LxmBytes> blocks_;  // an empty entry: not read yet
};
