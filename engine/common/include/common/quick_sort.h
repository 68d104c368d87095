// An in-place quicksort over elements of any size, ordered by a caller's comparison.
//
// The order of equal elements is part of the contract: callers sort records whose ties
// show in their results, so the partition below is followed step for step.
#pragma once

#include <cstddef>

// Negative when `a` sorts before `b`, 0 when they tie, positive when `b` sorts first.
using SortCompare = int (*)(const void* a, const void* b, void* context);

// Sorts `count` elements of `elementSize` bytes; nothing happens when either is 0.
void QuickSort(void* base, std::size_t count, std::size_t elementSize, SortCompare compare,
               void* context);

// The sorting loop behind QuickSort.
void QuickSortRange(void* base, std::size_t count, std::size_t elementSize, SortCompare compare,
                    void* context);
