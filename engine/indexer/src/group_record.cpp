#include "group_record.h"

#include "catalogue_record_frame.h"
#include "common/index_byte_order.h"

namespace {

constexpr RecordFrame kGroupFrame{kGroupHeaderSize, kGroupRecordMin, kGroupRecordMax};

}  // namespace

HRESULT EncodeGroupRecord(const GroupRecord& record, std::vector<BYTE>* bytes) {
  const HRESULT hr = EncodeRecordFrame(kGroupFrame, record.key, record.data, bytes);
  if (FAILED(hr)) return hr;
  BYTE* out = bytes->data();
  StoreLe32(out + kGroupNumberAt, record.number);
  StoreLe32(out + kGroupItemCountAt, record.itemCount);
  StoreLe32(out + kGroupFirstItemAt, record.firstItem);
  StoreLe32(out + kGroupLastItemAt, record.lastItem);
  return S_OK;
}

HRESULT DecodeGroupRecord(const BYTE* bytes, std::size_t size, GroupRecord* record) {
  const HRESULT hr = DecodeRecordFrame(kGroupFrame, bytes, size, &record->key, &record->data);
  if (FAILED(hr)) return hr;
  record->number = LoadLe32(bytes + kGroupNumberAt);
  record->itemCount = LoadLe32(bytes + kGroupItemCountAt);
  record->firstItem = LoadLe32(bytes + kGroupFirstItemAt);
  record->lastItem = LoadLe32(bytes + kGroupLastItemAt);
  return S_OK;
}
