// The page trees of a SparseArray: page size, the walk that makes missing pages, and freeing.
#include "common/sparse_array.h"

#include <bit>

#include "sparse_array_page.h"
#include "sparse_array_tree.h"

namespace {

// The size must be a power of two because the mask and shift derived from it split an index into
// slots and a byte offset.
bool IsAllowedPageSize(std::uint32_t pageSize) {
  if (!std::has_single_bit(pageSize)) return false;
  const auto shift = static_cast<std::uint32_t>(std::countr_zero(pageSize));
  return shift >= kSparseMinPageShift && shift <= kSparseMaxPageShift;
}

// Makes the page that `slot` points at when it is missing; false when it cannot be had, and
// the slot then stays null.
bool EnsurePage(void** slot, std::size_t bytes) {
  if (*slot == nullptr) *slot = SparseArrayAllocatePage(bytes);
  return *slot != nullptr;
}

// Children before their page, last slot first.
void FreeSubtree(void* page, unsigned level, std::uint32_t slotCount) {
  // Only pages above level 0 hold pointers; a level 0 page holds plain data bytes and must not be
  // walked as slots.
  if (level > 0) {
    void** slots = static_cast<void**>(page);
    for (std::uint32_t slot = slotCount; slot-- > 0;) {
      if (slots[slot] != nullptr) FreeSubtree(slots[slot], level - 1, slotCount);
    }
  }
  SparseArrayFreePage(page);
}

}  // namespace

SparseArray::~SparseArray() {
  SparseArrayDestroy(this);
}

// The tree at roots[depth] has depth levels of index pages above its data pages. Roots and cache
// are reset, since they would otherwise point at freed pages; the page size is kept.
void SparseArrayDestroy(SparseArray* array) {
  for (unsigned depth = kSparseTreeCount; depth-- > 0;) {
    void*& root = array->roots[depth];
    if (root != nullptr) FreeSubtree(root, depth, array->pageSize);
    root = nullptr;
  }
  array->cachedPage = nullptr;
  array->cachedFirst = kSparseNoCachedPage;
}

void SparseArrayConstruct(SparseArray* array) {
  // Reads the roots and page size, so the array must already hold valid fields, and this has to
  // run before pageSize is cleared.
  SparseArrayDestroy(array);
  array->pageSize = 0;
  array->indexPageBytes = 0;
  array->mask = 0;
  array->shift = 0;
  array->accessPageSize = 0;
}

HRESULT SparseArraySetPageSize(SparseArray* array, std::uint32_t pageSize) {
  // The size can be set only once, as existing pages are laid out and freed by it.
  if (array->pageSize != 0) return SPARSE_E_PAGE_SIZE_SET;
  if (!IsAllowedPageSize(pageSize)) return SPARSE_E_BAD_PAGE_SIZE;
  array->pageSize = pageSize;
  array->indexPageBytes = pageSize * static_cast<std::uint32_t>(sizeof(void*));
  array->mask = pageSize - 1;
  array->shift = static_cast<std::uint8_t>(std::countr_zero(pageSize));
  return SPARSE_S_OK;
}

// Walks from the root down to the data page, making missing pages on the way, so even a lookup for
// reading allocates. After a failure, pages already made stay linked in the tree and are freed by
// SparseArrayDestroy.
HRESULT SparseArrayLocate(SparseArray* array, std::uint32_t index, BYTE** out) {
  if (array->pageSize == 0) return SPARSE_E_NOT_INITIALISED;
  const unsigned depth = SparseTreeDepth(*array, index);
  void** slot = &array->roots[depth];
  for (unsigned level = depth; level > 0; --level) {
    if (!EnsurePage(slot, array->indexPageBytes)) return SPARSE_E_OUT_OF_MEMORY;
    slot = static_cast<void**>(*slot) + SparseSlot(*array, index, level);
  }
  if (!EnsurePage(slot, array->pageSize)) return SPARSE_E_OUT_OF_MEMORY;
  *out = static_cast<BYTE*>(*slot) + (index & array->mask);
  return SPARSE_S_OK;
}
