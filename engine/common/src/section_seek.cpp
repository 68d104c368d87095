/*
 * Seeks to an absolute file offset given as a ULONG, splitting one above the largest LONG into two
 * moves: 0x80000000 becomes 0x7FFFFFFF from the start, then 1 more.
 */
#include "common/section_seek.h"

#include <limits>

namespace {

constexpr ULONG kLargestMove = std::numeric_limits<LONG>::max();

}  // namespace

HRESULT SeekToFileOffset(BufferedStream* stream, ULONG offset) {
  if (offset <= kLargestMove) {
    return BufferedStreamSeek(stream, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr);
  }
  HRESULT hr =
      BufferedStreamSeek(stream, static_cast<LONG>(kLargestMove), STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) return hr;
  return BufferedStreamSeek(stream, static_cast<LONG>(offset - kLargestMove), STREAM_SEEK_CUR,
                            nullptr);
}
