// A record of the Items table (section 4 of an index file), all integers little-endian:
//
//   0  u16  record length, 21 to 4119
//   2  u16  key offset (20)
//   4  u16  data offset (20 + key length)
//   6  u16  0
//   8  u32  document number
//  12  u32  Groups-table offset of the item's group
//  16  u32  Items-table offset of the next item of the same group, 0 for the last
//  20       key bytes, then data bytes
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

inline constexpr ULONG kItemHeaderSize = 20;
inline constexpr ULONG kItemRecordMin = 21;
inline constexpr ULONG kItemRecordMax = 4119;

inline constexpr ULONG kItemLengthAt = 0;
inline constexpr ULONG kItemKeyOffsetAt = 2;
inline constexpr ULONG kItemDataOffsetAt = 4;
inline constexpr ULONG kItemReservedAt = 6;
inline constexpr ULONG kItemDocumentAt = 8;
inline constexpr ULONG kItemGroupAt = 12;
inline constexpr ULONG kItemNextAt = 16;

struct ItemRecord {
  ULONG document = 0;
  ULONG groupOffset = 0;
  ULONG nextItem = 0;
  std::vector<BYTE> key;
  std::vector<BYTE> data;
};

HRESULT EncodeItemRecord(const ItemRecord& record, std::vector<BYTE>* bytes);
HRESULT DecodeItemRecord(const BYTE* bytes, std::size_t size, ItemRecord* record);
