/*
 * Computes the CRC-32 of one file section, either in a single pass over a buffer that already
 * holds it or by seeking to it and reading block by block, with each block continuing the previous
 * checksum. An empty section gives 0.
 */
#include "common/section_crc32.h"

#include <algorithm>

#include "common/crc32.h"
#include "common/section_seek.h"

namespace {

constexpr DWORD kNotifyProgress = 1;

}  // namespace

HRESULT SectionCrc32(BufferedStream* stream, bool inMemory, BYTE* buffer, ULONG bufferSize,
                     ULONG sectionOffset, ULONG sectionSize, ULONG* checksum, IStatusSink* sink) {
  *checksum = 0;
  if (sectionSize == 0) return BSTREAM_S_OK;
  if (buffer == nullptr || bufferSize == 0) return E_INVALIDARG;
  if (inMemory) {
    if (bufferSize < sectionSize) return E_INVALIDARG;
    *checksum = Crc32Update(buffer, sectionSize, Crc32Seed);
    return BSTREAM_S_OK;
  }
  HRESULT hr = SeekToFileOffset(stream, sectionOffset);
  if (FAILED(hr)) return hr;
  ULONG crc = Crc32Seed;
  ULONG left = sectionSize;
  while (left > 0) {
    ULONG got = 0;
    hr = BufferedStreamRead(stream, buffer, std::min(left, bufferSize), &got);
    if (FAILED(hr)) return hr;
    crc = Crc32Update(buffer, got, crc);
    left -= got;
    // A failing result from the sink stops the calculation and is returned, with *checksum still
    // 0.
    if (sink != nullptr) {
      hr = sink->Notify(kNotifyProgress, 0, 0);
      if (FAILED(hr)) return hr;
    }
  }
  *checksum = crc;
  return BSTREAM_S_OK;
}
