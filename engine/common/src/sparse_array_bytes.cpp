// Byte and bit access through a one-page cache: a run of nearby indexes walks the tree once.
#include "common/sparse_array.h"
#include "common/sparse_array_bits.h"

HRESULT SparseArrayInit(SparseArray* array, std::uint32_t pageSize) {
  const HRESULT hr = SparseArraySetPageSize(array, pageSize);
  if (FAILED(hr)) return hr;
  // Set only here, so an array given just SparseArraySetPageSize works with SparseArrayLocate but
  // is refused by the byte and bit functions.
  array->accessPageSize = pageSize;
  return SPARSE_S_OK;
}

// With a page size of 0x100, index 0x1234 splits into start 0x1200 and offset 0x34. Pages do not
// move, so the pointer stays usable until the array is destroyed or constructed again.
HRESULT SparseArrayBytePtr(SparseArray* array, std::uint32_t index, BYTE** out) {
  if (array->accessPageSize == 0) return SPARSE_E_NOT_INITIALISED;
  const std::uint32_t offset = index & (array->accessPageSize - 1);
  const std::uint32_t start = index - offset;
  if (start != array->cachedFirst) {
    BYTE* page = nullptr;
    const HRESULT hr = SparseArrayLocate(array, start, &page);
    if (FAILED(hr)) return hr;
    // Both fields change together and only after success, so a failed lookup leaves the previous
    // cache entry intact.
    array->cachedPage = page;
    array->cachedFirst = start;
  }
  *out = array->cachedPage + offset;
  return SPARSE_S_OK;
}

// A byte not written before reads as 0, but reading it creates its page.
HRESULT SparseArrayGetByte(SparseArray* array, std::uint32_t index, BYTE* out) {
  if (out == nullptr) return SPARSE_E_NULL_POINTER;
  BYTE* byte = nullptr;
  const HRESULT hr = SparseArrayBytePtr(array, index, &byte);
  if (FAILED(hr)) return hr;
  *out = *byte;
  return SPARSE_S_OK;
}

HRESULT SparseArraySetByte(SparseArray* array, std::uint32_t index, BYTE value) {
  BYTE* byte = nullptr;
  const HRESULT hr = SparseArrayBytePtr(array, index, &byte);
  if (FAILED(hr)) return hr;
  *byte = value;
  return SPARSE_S_OK;
}

HRESULT SparseArrayTestBit(SparseArray* array, std::uint32_t bit, int* out) {
  if (out == nullptr) return SPARSE_E_NULL_POINTER;
  BYTE* byte = nullptr;
  // Eight bits share a byte, so bit 10 is looked up in byte 1.
  const HRESULT hr = SparseArrayBytePtr(array, bit >> 3, &byte);
  if (FAILED(hr)) return hr;
  *out = (*byte & BitMaskMsb(bit)) != 0 ? 1 : 0;
  return SPARSE_S_OK;
}

HRESULT SparseArraySetBit(SparseArray* array, std::uint32_t bit) {
  BYTE* byte = nullptr;
  const HRESULT hr = SparseArrayBytePtr(array, bit >> 3, &byte);
  if (FAILED(hr)) return hr;
  *byte |= BitMaskMsb(bit);
  return SPARSE_S_OK;
}

// Clearing a bit on a missing page also creates that page, and can therefore fail for lack of
// memory.
HRESULT SparseArrayClearBit(SparseArray* array, std::uint32_t bit) {
  BYTE* byte = nullptr;
  const HRESULT hr = SparseArrayBytePtr(array, bit >> 3, &byte);
  if (FAILED(hr)) return hr;
  *byte &= static_cast<BYTE>(~BitMaskMsb(bit));
  return SPARSE_S_OK;
}
