// A record of the Groups table (section 3 of an index file), all integers little-endian:
//
//   0  u16  record length, 25 to 4123
//   2  u16  key offset (24)
//   4  u16  data offset (24 + key length)
//   6  u16  0
//   8  u32  group number (1, 2, 3 ... in order of creation)
//  12  u32  items of the group in this table
//  16  u32  Items-table offset of the group's first item in this table
//  20  u32  Items-table offset of the group's last item in this table
//  24       key bytes, then data bytes
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

inline constexpr ULONG kGroupHeaderSize = 24;
inline constexpr ULONG kGroupRecordMin = 25;
inline constexpr ULONG kGroupRecordMax = 4123;

inline constexpr ULONG kGroupLengthAt = 0;
inline constexpr ULONG kGroupKeyOffsetAt = 2;
inline constexpr ULONG kGroupDataOffsetAt = 4;
inline constexpr ULONG kGroupReservedAt = 6;
inline constexpr ULONG kGroupNumberAt = 8;
inline constexpr ULONG kGroupItemCountAt = 12;
inline constexpr ULONG kGroupFirstItemAt = 16;
inline constexpr ULONG kGroupLastItemAt = 20;

struct GroupRecord {
  ULONG number = 0;
  ULONG itemCount = 0;
  ULONG firstItem = 0;
  ULONG lastItem = 0;
  std::vector<BYTE> key;
  std::vector<BYTE> data;
};

// The record's bytes; CATALOGUE_E_BAD_RECORD when they would fall outside 25 to 4123.
HRESULT EncodeGroupRecord(const GroupRecord& record, std::vector<BYTE>* bytes);
// Reads a whole record of `size` bytes (its length field must say `size`);
// CATALOGUE_E_BAD_RECORD for a length, key offset or data offset that does not fit.
HRESULT DecodeGroupRecord(const BYTE* bytes, std::size_t size, GroupRecord* record);
