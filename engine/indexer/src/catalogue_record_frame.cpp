/*
 * Packs a key and its data behind a fixed-size header and splits them apart again. The caller's
 * RecordFrame gives the header size and the length limits, so one pair of functions serves record
 * kinds with different fixed fields.
 */
#include "catalogue_record_frame.h"

#include <algorithm>

#include "catalogue_codes.h"
#include "common/index_byte_order.h"

namespace {

constexpr std::size_t kLengthAt = 0;
constexpr std::size_t kKeyOffsetAt = 2;
constexpr std::size_t kDataOffsetAt = 4;
constexpr std::size_t kReservedAt = 6;

}  // namespace

HRESULT EncodeRecordFrame(const RecordFrame& frame, const std::vector<BYTE>& key,
                          const std::vector<BYTE>& data, std::vector<BYTE>* bytes) {
  const std::size_t length = frame.headerSize + key.size() + data.size();
  // The casts to 16 bits below lose nothing as long as maxLength is at most 65535. A header of 20,
  // a key of 5 and data of 3 give length 28, key offset 20 and data offset 25.
  if (length < frame.minLength || length > frame.maxLength) return CATALOGUE_E_BAD_RECORD;
  bytes->assign(length, 0);
  BYTE* out = bytes->data();
  StoreLe16(out + kLengthAt, static_cast<WORD>(length));
  StoreLe16(out + kKeyOffsetAt, static_cast<WORD>(frame.headerSize));
  StoreLe16(out + kDataOffsetAt, static_cast<WORD>(frame.headerSize + key.size()));
  StoreLe16(out + kReservedAt, 0);
  std::copy(key.begin(), key.end(), out + frame.headerSize);
  std::copy(data.begin(), data.end(), out + frame.headerSize + key.size());
  return S_OK;
}

HRESULT DecodeRecordFrame(const RecordFrame& frame, const BYTE* bytes, std::size_t size,
                          std::vector<BYTE>* key, std::vector<BYTE>* data) {
  // This check comes before the loads, which need at least six bytes, so minLength must not be
  // smaller than that.
  if (size < frame.minLength || size > frame.maxLength) return CATALOGUE_E_BAD_RECORD;
  const ULONG length = LoadLe16(bytes + kLengthAt);
  const ULONG keyOffset = LoadLe16(bytes + kKeyOffsetAt);
  const ULONG dataOffset = LoadLe16(bytes + kDataOffsetAt);
  // Keys always begin right after the header; data follows the key and ends with the record.
  if (length != size || keyOffset != frame.headerSize || dataOffset < keyOffset ||
      dataOffset > length) {
    return CATALOGUE_E_BAD_RECORD;
  }
  // Equal offsets give an empty key, and a data offset equal to the length gives empty data.
  key->assign(bytes + keyOffset, bytes + dataOffset);
  data->assign(bytes + dataOffset, bytes + length);
  return S_OK;
}
