// The catalogue entries of a hit: its item record (section 4) and its group's record
// (section 3). Both tables hold variable-length records, little-endian:
//
//   Items:  u16 length (21 to 4119) | u16 key offset (20) | u16 data offset | u16 0 |
//           u32 document number | u32 group-record offset | u32 next item | key | data
//   Groups: u16 length (25 to 4123) | u16 key offset (24) | u16 data offset | u16 0 |
//           u32 group number | u32 item count | u32 first item | u32 last item | key | data
//
// Offsets are counted from the start of the table's section; a key is at least one byte, the
// data runs from its offset to the end of the record. Each reader has a reader of its own, a
// clone of the main one, so that reading a hit's entries does not move the other readers.
#pragma once

#include <vector>

#include "api/word_records.h"
#include "open_index_info.h"

class CatalogueTableReader {
 public:
  // A record of `headerSize` bytes before its key and at most `longest` bytes in all.
  CatalogueTableReader(ULONG headerSize, ULONG longest)
      : headerSize_(headerSize), longest_(longest) {}

  HRESULT Open(const OpenIndexInfo& info, ULONG sectionOffset);
  // Reads the record at `offset` within the section: its header into `header` (headerSize
  // bytes), its key and data into this reader's buffers, which `key` and `data` then describe
  // until the next read.
  HRESULT ReadRecord(ULONG offset, BYTE* header, KeyBlob* key, KeyBlob* data);
  void Close();

 private:
  HRESULT ReadBody(ULONG length, ULONG keyOffset, ULONG dataOffset);

  ULONG headerSize_;
  ULONG longest_;
  IndexFileReader reader_;
  ULONG sectionOffset_ = 0;
  bool scrambled_ = false;
  std::vector<BYTE> key_;
  std::vector<BYTE> data_;
};

class ItemsTableReader {
 public:
  HRESULT Open(const OpenIndexInfo& info);
  // The item record at `itemLocator`: the offset of its group record, its document number and
  // its key and data.
  HRESULT ReadItem(ULONG itemLocator, ULONG* groupOffset, ULONG* itemNumber, KeyBlob* itemKey,
                   KeyBlob* itemData);
  void Close() { table_.Close(); }

 private:
  static constexpr ULONG kItemHeaderSize = 20;
  static constexpr ULONG kLongestItem = 4119;
  CatalogueTableReader table_{kItemHeaderSize, kLongestItem};
};

class GroupsTableReader {
 public:
  HRESULT Open(const OpenIndexInfo& info);
  HRESULT ReadGroup(ULONG groupOffset, KeyBlob* groupKey, KeyBlob* groupData);
  void Close() { table_.Close(); }

 private:
  static constexpr ULONG kGroupHeaderSize = 24;
  static constexpr ULONG kLongestGroup = 4123;
  CatalogueTableReader table_{kGroupHeaderSize, kLongestGroup};
};
