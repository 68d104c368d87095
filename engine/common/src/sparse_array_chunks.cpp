// The chunk pool: chunks handed out one after another, skipping the rest of a page that
// cannot hold the next one, so that no chunk crosses a page boundary.
#include "common/sparse_array.h"

namespace {

// The pool addresses 2^32 bytes; a chunk past them would overlay the first ones.
bool FitsInAddressSpace(std::uint64_t start, std::uint32_t count) {
  return start + count <= (std::uint64_t{1} << 32);
}

}  // namespace

void SparseArrayConstruct(SparseChunkPool* pool) {
  SparseArrayConstruct(static_cast<SparseArray*>(pool));
  pool->nextFree = 0;
  pool->bytesLeft = kSparsePoolNotInitialised;
}

HRESULT SparseArrayInitPool(SparseChunkPool* pool, std::uint32_t pageSize) {
  const HRESULT hr = SparseArrayInit(pool, pageSize);
  if (FAILED(hr)) return hr;
  pool->nextFree = 0;
  pool->bytesLeft = pageSize;
  return SPARSE_S_OK;
}

HRESULT SparseArrayAllocChunk(SparseChunkPool* pool, std::uint32_t count, BYTE** out) {
  if (pool->bytesLeft == kSparsePoolNotInitialised) return SPARSE_E_NOT_INITIALISED;
  if (count == 0 || count > pool->pageSize) return SPARSE_E_OUT_OF_RANGE;
  if (pool->bytesLeft < count) {
    if (!FitsInAddressSpace(pool->nextFree + pool->bytesLeft, count)) {
      return SPARSE_E_OUT_OF_MEMORY;
    }
    pool->nextFree += pool->bytesLeft;
    pool->bytesLeft = pool->pageSize;
  }
  const auto start = static_cast<std::uint32_t>(pool->nextFree);
  const HRESULT hr = SparseArrayBytePtr(pool, start, out);
  if (FAILED(hr)) {
    pool->bytesLeft = 0;
    return hr;
  }
  pool->nextFree += count;
  pool->bytesLeft -= count;
  return SPARSE_S_OK;
}
