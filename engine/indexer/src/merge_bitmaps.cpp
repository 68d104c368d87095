// The merged deletion bitmap. The second index's section 20 holds a bit for each document of
// the first index and its section 21 one for each of its own; the merged index has one bitmap
// whose bit n - 1 belongs to document n of the merged numbering:
//
//   section 20 of the second:  [ byte 1 ] ... [ byte w: the first index's last bits | s spare ]
//   section 21 of the second:  [ byte 1 ] ... [ byte value 32 ]
//   merged section 20:         [ byte 1 ] ... [ byte w high bits | byte 1 >> (8 - s) ] ...
//
// where s = 8 * w - (documents of the first index) is the number of spare bits of byte w.
#include <cstdint>
#include <vector>

#include "common/index_file_results.h"
#include "common/section_seek.h"
#include "merge_shared.h"
#include "merge_steps.h"

namespace {

constexpr ULONG kBitsPerByte = 8;

HRESULT ReadSection(BufferedStream* stream, ULONG offset, ULONG count, std::vector<BYTE>* bytes) {
  bytes->resize(count);
  if (count == 0) return S_OK;
  const HRESULT hr = SeekToFileOffset(stream, offset);
  if (FAILED(hr)) return hr;
  return ReadExactly(stream, bytes->data(), count, MERGE_E_BITMAP_ALIGNMENT);
}

// The spare bits of the last byte of section 20; false when the bitmap does not end within
// the byte of the first index's last document.
bool SpareBits(ULONG bytes, ULONG firstDocuments, ULONG* spare) {
  const std::uint64_t bits = std::uint64_t{kBitsPerByte} * bytes;
  if (bits < firstDocuments || bits - firstDocuments > kBitsPerByte) return false;
  *spare = static_cast<ULONG>(bits - firstDocuments);
  return true;
}

std::vector<BYTE> Join(std::vector<BYTE> head, ULONG spare, const std::vector<BYTE>& tail) {
  if (spare == 0 || head.empty()) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
  const ULONG used = kBitsPerByte - spare;
  BYTE kept = static_cast<BYTE>(head.back() & (0xFF << spare));
  head.pop_back();
  for (BYTE next : tail) {
    head.push_back(static_cast<BYTE>(kept | (next >> used)));
    kept = static_cast<BYTE>(next << spare);
  }
  head.push_back(kept);
  return head;
}

}  // namespace

HRESULT MergeDeletionBitmaps(MergeContext* context) {
  const IndexDescriptor& second = context->second.descriptor;
  const SectionExtent& deleted = second.Role(ROLE_DELETED);
  const SectionExtent& extra = second.Role(ROLE_DELETED_EXTRA);
  if (deleted.size == 0) return S_OK;
  ULONG headBytes = second.Value(PARAM_DELETED_SIZE);
  const ULONG tailBytes = second.Value(PARAM_DELETED_EXTRA_SIZE);
  // The counts come from the file: they must stay within the sections they describe.
  if (headBytes > deleted.size || tailBytes > extra.size) return MERGE_E_BITMAP_ALIGNMENT;
  ULONG spare = 0;
  if (!SpareBits(headBytes, context->documentShift, &spare)) return MERGE_E_BITMAP_ALIGNMENT;
  if (spare == kBitsPerByte) {
    spare = 0;
    headBytes -= 1;
  }
  std::vector<BYTE> head;
  std::vector<BYTE> tail;
  BufferedStream* stream = context->second.stream;
  HRESULT hr = ReadSection(stream, deleted.offset, headBytes, &head);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = ReadSection(stream, extra.offset, tailBytes, &tail))) return hr;
  const std::vector<BYTE> merged = Join(std::move(head), spare, tail);
  if (merged.size() > UINT32_MAX) return INDEX_E_INCONSISTENT;
  const auto size = static_cast<ULONG>(merged.size());
  if (FAILED(hr = WriteExactly(context->bitmaps.get(), merged.data(), size))) return hr;
  MergeTotals& totals = context->totals;
  totals.deletedSize = size;
  totals.deletedExtraSize = 0;
  totals.deletedMain = second.Value(PARAM_DELETED_MAIN) + second.Value(PARAM_DELETED_INCREMENTAL);
  totals.deletedIncremental = 0;
  return S_OK;
}
