// Read-only walks over the bytes of a SparseArray's existing pages, in index order. Missing
// subtrees are skipped whole and nothing is made, so a walk over a thin bitmap costs the
// pages it has, not the span it covers.
#include <algorithm>
#include <bit>
#include <cstring>

#include "common/sparse_array.h"
#include "sparse_array_tree.h"

namespace {

constexpr std::uint64_t kLastIndex = 0xFFFFFFFF;
constexpr std::uint32_t kLastBit = 0xFFFFFFFF;

// The bytes [begin, end) of one data page, and the array index of `begin`.
struct PageSpan {
  std::uint64_t firstIndex;
  const BYTE* begin;
  const BYTE* end;

  std::uint64_t IndexOf(const BYTE* at) const {
    return firstIndex + static_cast<std::uint64_t>(at - begin);
  }
};

// Indexes [first, last] of one walk.
struct ByteRange {
  std::uint64_t first;
  std::uint64_t last;
};

// Visits the present data pages of the subtree at `page` (remaining depth `level`, whose
// first index is `base`) that meet `range`; stops when `visit` answers false.
template <typename Visit>
bool VisitSubtree(const SparseArray& array, const void* page, unsigned level, std::uint64_t base,
                  ByteRange range, Visit& visit) {
  if (level == 0) {
    const std::uint64_t begin = std::max(range.first, base) - base;
    const std::uint64_t end = std::min(range.last, base + array.mask) - base + 1;
    const auto* bytes = static_cast<const BYTE*>(page);
    return visit(PageSpan{base + begin, bytes + begin, bytes + end});
  }
  const unsigned shift = SparseLevelShift(array, level);
  const auto* slots = static_cast<void* const*>(page);
  std::uint64_t slot = range.first > base ? (range.first - base) >> shift : 0;
  for (; slot < array.pageSize; ++slot) {
    const std::uint64_t childBase = base + (slot << shift);
    if (childBase > range.last) break;
    if (slots[slot] == nullptr) continue;
    if (!VisitSubtree(array, slots[slot], level - 1, childBase, range, visit)) return false;
  }
  return true;
}

// The first index that the tree of `depth` holds; past kLastIndex when there is no such tree.
std::uint64_t TreeFirstIndex(const SparseArray& array, unsigned depth) {
  if (depth == 0) return 0;
  const unsigned shift = SparseLevelShift(array, depth);
  return shift >= 32 ? kLastIndex + 1 : std::uint64_t{1} << shift;
}

template <typename Visit>
void VisitPresentPages(const SparseArray& array, ByteRange range, Visit visit) {
  if (array.pageSize == 0) return;
  for (unsigned depth = 0; depth < kSparseTreeCount; ++depth) {
    const std::uint64_t treeFirst = TreeFirstIndex(array, depth);
    const std::uint64_t treeLast = TreeFirstIndex(array, depth + 1) - 1;
    if (treeFirst > range.last) return;
    if (treeLast < range.first || array.roots[depth] == nullptr) continue;
    // Slots are taken from the index itself, so every root's subtree starts at index 0.
    if (!VisitSubtree(array, array.roots[depth], depth, 0, range, visit)) return;
  }
}

// The first non-zero byte of [begin, end), or end.
const BYTE* FirstNonZero(const BYTE* begin, const BYTE* end) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  for (; begin != end && reinterpret_cast<std::uintptr_t>(begin) % kWord != 0; ++begin) {
    if (*begin != 0) return begin;
  }
  for (; end - begin >= static_cast<std::ptrdiff_t>(kWord); begin += kWord) {
    std::uint64_t word;
    std::memcpy(&word, begin, kWord);
    if (word != 0) break;
  }
  return std::find_if(begin, end, [](BYTE b) { return b != 0; });
}

std::uint64_t OnesIn(BYTE byte) {
  return static_cast<std::uint64_t>(std::popcount(byte));
}

std::uint64_t CountOnes(const BYTE* begin, const BYTE* end) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::uint64_t ones = 0;
  for (; end - begin >= static_cast<std::ptrdiff_t>(kWord); begin += kWord) {
    std::uint64_t word;
    std::memcpy(&word, begin, kWord);
    ones += static_cast<std::uint64_t>(std::popcount(word));
  }
  for (; begin != end; ++begin) ones += OnesIn(*begin);
  return ones;
}

// The bits of a byte from bit `from` (0 = the most significant) on.
BYTE BitsFrom(BYTE byte, unsigned from) {
  return static_cast<BYTE>(byte & (0xFFu >> from));
}

// The bits of a byte up to and including bit `last`.
BYTE BitsThrough(BYTE byte, unsigned last) {
  return static_cast<BYTE>(byte & (0xFF00u >> (last + 1)));
}

}  // namespace

HRESULT SparseArrayNextSetBit(const SparseArray& array, std::uint32_t from, std::uint32_t* found) {
  const std::uint64_t firstByte = from >> 3;
  bool seen = false;
  VisitPresentPages(array, ByteRange{firstByte, kLastBit >> 3}, [&](const PageSpan& span) {
    for (const BYTE* at = FirstNonZero(span.begin, span.end); at != span.end;
         at = FirstNonZero(at + 1, span.end)) {
      const std::uint64_t index = span.IndexOf(at);
      const BYTE bits = index == firstByte ? BitsFrom(*at, from & 7) : *at;
      if (bits == 0) continue;
      *found = static_cast<std::uint32_t>(index * 8 + std::countl_zero(bits));
      seen = true;
      return false;
    }
    return true;
  });
  return seen ? S_OK : S_FALSE;
}

std::uint64_t SparseArrayCountBits(const SparseArray& array, std::uint32_t first,
                                   std::uint64_t count) {
  if (count == 0) return 0;
  const std::uint64_t last = std::min<std::uint64_t>(first + count - 1, kLastBit);
  const std::uint64_t firstByte = first >> 3;
  const std::uint64_t lastByte = last >> 3;
  std::uint64_t ones = 0;
  VisitPresentPages(array, ByteRange{firstByte, lastByte}, [&](const PageSpan& span) {
    ones += CountOnes(span.begin, span.end);
    // The edge bytes were counted whole; take back their bits outside the range.
    if (span.firstIndex == firstByte) {
      ones -= OnesIn(*span.begin) - OnesIn(BitsFrom(*span.begin, first & 7));
    }
    const BYTE* lastAt = span.end - 1;
    if (span.IndexOf(lastAt) == lastByte) {
      ones -= OnesIn(*lastAt) - OnesIn(BitsThrough(*lastAt, last & 7));
    }
    return true;
  });
  return ones;
}
