// Where the sparse arrays' pages come from: the ordinary heap, zero-filled. Kept in a file of
// its own so that tests can make an allocation fail at this seam.
#pragma once

#include <cstddef>

// A zero-filled page of `bytes` bytes, or null when it cannot be had.
void* SparseArrayAllocatePage(std::size_t bytes);
void SparseArrayFreePage(void* page);
