/*
 * Loads the deletion bitmap that belongs to the index being searched into a sparse array, then
 * answers for each hit whether its document stays. Load picks the source and sets length_ and
 * empty_, on which Test relies, so it has to run first.
 */
#include "index_reader_filter_bitmap.h"

#include <algorithm>

#include "common/section_seek.h"
#include "index_reader_results.h"

namespace {

// Reads `length` bytes at the reader's position into the array, a page's run at a time.
HRESULT ReadIntoArray(IndexFileReader* reader, ULONG length, SparseArray* array) {
  ULONG index = 0;
  while (index < length) {
    BYTE* bytes = nullptr;
    HRESULT hr = SparseArrayBytePtr(array, index, &bytes);
    if (FAILED(hr)) return hr;
    // A pointer serves only to the end of its page, so each read stops there and the next round
    // asks for a new one.
    const ULONG pageLeft = kSparseIndexPageSize - index % kSparseIndexPageSize;
    const ULONG count = std::min(pageLeft, length - index);
    ULONG got = 0;
    hr = reader->Read(bytes, count, &got);
    if (FAILED(hr)) return hr;
    if (got != count) return BSTREAM_E_END_OF_DATA;
    index += count;
  }
  return S_OK;
}

}  // namespace

HRESULT FilterBitmap::Load(const OpenIndexInfo& info) {
  SparseArrayConstruct(&bits_);
  HRESULT hr = SparseArrayInit(&bits_, kSparseIndexPageSize);
  if (FAILED(hr)) return hr;
  const bool fromSecond = info.second != nullptr;
  IndexFileReader* reader = fromSecond ? info.second : info.main;
  const ULONG offset = fromSecond ? info.exclusionOffset : info.ownBitmapOffset;
  length_ = fromSecond ? info.exclusionLength : info.ownBitmapLength;
  empty_ = 1;
  // An index without a bitmap is no failure: empty_ stays 1 and Test keeps every document.
  if (length_ == 0) return S_OK;
  if (reader == nullptr || reader->Record() == nullptr) return INDEX_E_NO_STREAM;
  hr = SeekToFileOffset(reader->Record(), offset);
  if (SUCCEEDED(hr)) hr = ReadIntoArray(reader, length_, &bits_);
  if (FAILED(hr)) {
    SparseArrayDestroy(&bits_);
    length_ = 0;
    return hr;
  }
  // Cleared only once all bytes are in, so Test looks up no bit of a partly read bitmap.
  empty_ = 0;
  return S_OK;
}

HRESULT FilterBitmap::Test(const ResultRecord& result) {
  if (empty_ == 1) return 1;
  if (result.documentNumber == 0) return READER_E_BEYOND_TABLE;
  // Document 9 is bit 8, in byte 1; a bitmap of one byte ends before it.
  const ULONG bit = result.documentNumber - 1;
  // A document past the bitmap has no mark.
  if (bit / 8 >= length_) return 1;
  int set = 0;
  HRESULT hr = SparseArrayTestBit(&bits_, bit, &set);
  if (FAILED(hr)) return hr;
  return set != 0 ? 0 : 1;
}
