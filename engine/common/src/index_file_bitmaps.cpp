#include "common/index_file_bitmaps.h"

#include <algorithm>
#include <array>
#include <new>

#include "common/index_file_results.h"
#include "common/section_records.h"
#include "common/section_seek.h"

namespace {

constexpr ULONG kReadChunk = 1024;

HRESULT MakeArray(std::unique_ptr<SparseArray>* array) {
  array->reset(new (std::nothrow) SparseArray);
  if (!*array) return E_OUTOFMEMORY;
  return SparseArrayInit(array->get(), kSparseIndexPageSize);
}

// Copies `count` bytes of `section` into the array, and no more than the section holds: the
// rest of the bitmap stays clear. Zero bytes are left to the array's zero-filled pages, so a
// clear bitmap costs no pages.
HRESULT ReadBitmap(BufferedStream* stream, const SectionExtent& section, ULONG count,
                   SparseArray* array) {
  count = std::min(count, section.size);
  if (count == 0) return S_OK;
  HRESULT hr = SeekToFileOffset(stream, section.offset);
  if (FAILED(hr)) return hr;
  std::array<BYTE, kReadChunk> chunk{};
  for (ULONG done = 0; done < count;) {
    ULONG want = std::min(count - done, kReadChunk);
    ULONG got = 0;
    hr = BufferedStreamRead(stream, chunk.data(), want, &got);
    if (FAILED(hr)) return hr;
    if (got != want) return BSTREAM_E_END_OF_DATA;
    for (ULONG k = 0; k < got; ++k) {
      if (chunk[k] == 0) continue;
      hr = SparseArraySetByte(array, done + k, chunk[k]);
      if (FAILED(hr)) return hr;
    }
    done += got;
  }
  return S_OK;
}

}  // namespace

HRESULT LoadSectionBitmaps(BufferedStream* stream, const IndexDescriptor* descriptor,
                           SectionBitmaps* bitmaps) {
  if (stream == nullptr || descriptor == nullptr || bitmaps == nullptr) return INDEX_E_NO_STREAM;
  *bitmaps = SectionBitmaps{};
  HRESULT hr = MakeArray(&bitmaps->first);
  if (SUCCEEDED(hr)) hr = MakeArray(&bitmaps->second);
  if (FAILED(hr)) return hr;
  bitmaps->firstBytes = descriptor->Value(PARAM_DELETED_SIZE);
  if (bitmaps->firstBytes == 0) {
    bitmaps->firstBytes = EmptyDeletionBitmapSize(descriptor->Value(PARAM_ITEMS));
  } else {
    hr = ReadBitmap(stream, descriptor->Role(ROLE_DELETED), bitmaps->firstBytes,
                    bitmaps->first.get());
    if (FAILED(hr)) return hr;
  }
  bitmaps->secondBytes = descriptor->Value(PARAM_DELETED_EXTRA_SIZE);
  if (bitmaps->secondBytes == 0) return S_OK;
  return ReadBitmap(stream, descriptor->Role(ROLE_DELETED_EXTRA), bitmaps->secondBytes,
                    bitmaps->second.get());
}

void FreeSectionBitmaps(SectionBitmaps* bitmaps) {
  bitmaps->first.reset();
  bitmaps->second.reset();
}
