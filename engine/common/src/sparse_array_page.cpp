#include "sparse_array_page.h"

#include <cstdlib>

void* SparseArrayAllocatePage(std::size_t bytes) {
  // calloc hands large pages over as untouched zero pages, so a sparse index space costs
  // only what is written.
  return std::calloc(1, bytes);
}

void SparseArrayFreePage(void* page) {
  std::free(page);
}
