// The sort partitions around a median of three into three parts: elements equal to the pivot
// gather at the front while the rest is split into smaller and greater, and are then moved to
// sit between the two. Only the smaller part is sorted recursively, so the depth stays
// logarithmic; elements are exchanged byte by byte, so no element-sized temporary is needed.
#include "common/quick_sort.h"

#include <utility>

#include "platform/types.h"

namespace {

// The elements of one range, addressed by index.
class SortRange {
 public:
  SortRange(BYTE* base, std::size_t elementSize, SortCompare compare, void* context)
      : base_(base), size_(elementSize), compare_(compare), context_(context) {}

  int Compare(std::size_t a, std::size_t b) const { return compare_(At(a), At(b), context_); }

  void Exchange(std::size_t a, std::size_t b) const {
    if (a == b) return;
    BYTE* x = At(a);
    BYTE* y = At(b);
    for (std::size_t k = 0; k < size_; ++k) std::swap(x[k], y[k]);
  }

 private:
  BYTE* At(std::size_t index) const { return base_ + index * size_; }

  BYTE* base_;
  std::size_t size_;
  SortCompare compare_;
  void* context_;
};

constexpr std::size_t kPivot = 0;

// Leaves the median of the first, middle and last elements first, the smallest of the three in
// the middle and the largest last.
void PlaceMedianOfThree(const SortRange& range, std::size_t count) {
  const std::size_t mid = count / 2;
  const std::size_t last = count - 1;
  if (range.Compare(mid, last) > 0) range.Exchange(mid, last);
  if (range.Compare(mid, kPivot) > 0) {
    range.Exchange(kPivot, mid);
  } else if (range.Compare(kPivot, last) > 0) {
    range.Exchange(kPivot, last);
  }
}

// Where a partition left its parts: [0, mark) equals the pivot, [mark, greater) is smaller and
// [greater, count) is greater.
struct Partition {
  std::size_t mark;
  std::size_t greater;
};

Partition PartitionAroundPivot(const SortRange& range, std::size_t count) {
  std::size_t i = 1;
  std::size_t mark = 1;
  std::size_t j = count - 1;
  for (;;) {
    const int order = range.Compare(i, kPivot);
    if (order == 0) range.Exchange(i, mark++);
    if (order <= 0) {
      if (j <= i) break;
      ++i;
      continue;
    }
    if (j <= i) break;
    int back = range.Compare(kPivot, j);
    bool crossed = false;
    while (back < 0) {
      --j;
      if (j <= i) {
        crossed = true;
        break;
      }
      back = range.Compare(kPivot, j);
    }
    if (crossed) break;
    range.Exchange(i, j);
    // An element equal to the pivot that came down from j is examined again at i.
    if (back > 0) {
      ++i;
      --j;
    }
    if (j <= i) break;
  }
  if (range.Compare(i, kPivot) <= 0) ++i;
  return {mark, i};
}

// Swaps the block of pivot-equal elements from the front to the end of the smaller part.
void MoveEqualBlockToMiddle(const SortRange& range, const Partition& parts) {
  std::size_t front = 0;
  std::size_t back = parts.greater - 1;
  while (front < parts.mark && parts.mark <= back) range.Exchange(front++, back--);
}

}  // namespace

void QuickSort(void* base, std::size_t count, std::size_t elementSize, SortCompare compare,
               void* context) {
  if (count == 0 || elementSize == 0) return;
  QuickSortRange(base, count, elementSize, compare, context);
}

void QuickSortRange(void* base, std::size_t count, std::size_t elementSize, SortCompare compare,
                    void* context) {
  auto* first = static_cast<BYTE*>(base);
  while (count > 2) {
    const SortRange range(first, elementSize, compare, context);
    PlaceMedianOfThree(range, count);
    if (count == 3) {
      range.Exchange(count / 2, kPivot);
      return;
    }
    const Partition parts = PartitionAroundPivot(range, count);
    MoveEqualBlockToMiddle(range, parts);
    const std::size_t less = parts.greater - parts.mark;
    const std::size_t greater = count - parts.greater;
    BYTE* greaterFirst = first + parts.greater * elementSize;
    if (less < greater) {
      QuickSortRange(first, less, elementSize, compare, context);
      first = greaterFirst;
      count = greater;
    } else {
      QuickSortRange(greaterFirst, greater, elementSize, compare, context);
      count = less;
    }
  }
  const SortRange range(first, elementSize, compare, context);
  if (count == 2 && range.Compare(0, 1) > 0) range.Exchange(0, 1);
}
