// How an index finds its way through the page trees of a SparseArray.
#pragma once

#include <cstdint>

#include "common/sparse_array.h"

// The depth of the tree that holds `index`: how many more page-size digits it has than one.
inline unsigned SparseTreeDepth(const SparseArray& array, std::uint32_t index) {
  unsigned depth = 0;
  for (std::uint64_t rest = std::uint64_t{index} >> array.shift; rest != 0; rest >>= array.shift) {
    ++depth;
  }
  return depth;
}

// The bit position of the digit that an index page of remaining depth `level` takes its slot
// from.
inline unsigned SparseLevelShift(const SparseArray& array, unsigned level) {
  return level * array.shift;
}

// The slot of `index` in an index page of remaining depth `level` (above 0).
inline std::uint32_t SparseSlot(const SparseArray& array, std::uint32_t index, unsigned level) {
  return static_cast<std::uint32_t>((std::uint64_t{index} >> SparseLevelShift(array, level)) &
                                    array.mask);
}
