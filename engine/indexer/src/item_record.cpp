/*
 * Turns an item record into its stored bytes and back. Shared frame code handles the key, the data
 * and the size limits, and three little-endian 32-bit numbers sit at fixed places in the header.
 */
#include "item_record.h"

#include "catalogue_record_frame.h"
#include "common/index_byte_order.h"

namespace {

constexpr RecordFrame kItemFrame{kItemHeaderSize, kItemRecordMin, kItemRecordMax};

}  // namespace

HRESULT EncodeItemRecord(const ItemRecord& record, std::vector<BYTE>* bytes) {
  const HRESULT hr = EncodeRecordFrame(kItemFrame, record.key, record.data, bytes);
  if (FAILED(hr)) return hr;
  // The address is taken only now, because encoding the frame may move the vector's memory.
  BYTE* out = bytes->data();
  StoreLe32(out + kItemDocumentAt, record.document);
  StoreLe32(out + kItemGroupAt, record.groupOffset);
  StoreLe32(out + kItemNextAt, record.nextItem);
  return S_OK;
}

HRESULT DecodeItemRecord(const BYTE* bytes, std::size_t size, ItemRecord* record) {
  const HRESULT hr = DecodeRecordFrame(kItemFrame, bytes, size, &record->key, &record->data);
  // The numbers may be read only after the frame was accepted; a buffer too short for the header
  // must not get past this point.
  if (FAILED(hr)) return hr;
  record->document = LoadLe32(bytes + kItemDocumentAt);
  record->groupOffset = LoadLe32(bytes + kItemGroupAt);
  record->nextItem = LoadLe32(bytes + kItemNextAt);
  return S_OK;
}
