// A Groups or Items table: variable-length records read and appended through a buffered
// stream, at offsets counted from the start of the table's section. A scratch table owns a
// stream of its own, to which an older index's section is copied and new records appended; a
// table over an index file's section is only read.
#pragma once

#include <memory>
#include <vector>

#include "common/buffered_stream.h"
#include "group_record.h"
#include "item_record.h"

inline constexpr BYTE kTableScrambled = 0x02;
inline constexpr BYTE kTableOwnsStream = 0x04;
inline constexpr WORD kTableFormatVersion = 4;

// The modes of CatalogueTableSeek.
inline constexpr ULONG kSeekToOffset = 2;
inline constexpr ULONG kSeekToStart = 3;
inline constexpr ULONG kSeekToCursor = 4;

// The scratch streams' names, their storage mode and buffer.
inline constexpr const char* kGroupsScratchName = "Groups";
inline constexpr const char* kItemsScratchName = "Items";
inline constexpr WORD kScratchMode = 0x1142;
inline constexpr ULONG kScratchBufferSize = 10240;

struct CatalogueTable {
  CatalogueTable() = default;
  ~CatalogueTable();
  CatalogueTable(const CatalogueTable&) = delete;
  CatalogueTable& operator=(const CatalogueTable&) = delete;

  BYTE flags = 0;
  BufferedStream* stream = nullptr;
  WORD version = kTableFormatVersion;
  ULONG cursor = 0;
  ULONG previousCursor = 0;
  ULONG sectionBase = 0;
  // The bytes the table holds: the section's size, or a scratch table's append end.
  ULONG size = 0;
};

using CatalogueTablePtr = std::unique_ptr<CatalogueTable>;

HRESULT CatalogueTableCreateScratch(const char* name, IStorageProvider* provider,
                                    CatalogueTablePtr* out);
// A table over `size` bytes of `stream` from `sectionOffset`; the stream stays the caller's.
HRESULT CatalogueTableOpen(BufferedStream* stream, ULONG sectionOffset, ULONG size, WORD version,
                           BYTE flags, CatalogueTablePtr* out);
// Closes the stream with delete when the table owns it.
HRESULT CatalogueTableClose(CatalogueTablePtr table);

void CatalogueTableSetScramble(CatalogueTable* table, bool scrambled);
// Appends `count` bytes of `source` from `sourceOffset` to a scratch table.
HRESULT CatalogueTableLoad(CatalogueTable* table, BufferedStream* source, ULONG sourceOffset,
                           ULONG count);
HRESULT CatalogueTableSeek(CatalogueTable* table, ULONG offset, ULONG mode);

// The record at the cursor; the cursor moves past it.
HRESULT GroupsTableRead(CatalogueTable* table, GroupRecord* record);
HRESULT ItemsTableRead(CatalogueTable* table, ItemRecord* record);
// Follows `current`'s next-item link and reads that record; CATALOGUE_E_MISSING at the end of
// the chain.
HRESULT ItemsTableReadNext(CatalogueTable* table, const ItemRecord& current, ItemRecord* next);

// Appends at the table's end; the record's offset goes to `offset`.
HRESULT GroupsTableAppend(CatalogueTable* table, const GroupRecord& record, ULONG* offset);
HRESULT ItemsTableAppend(CatalogueTable* table, const ItemRecord& record, ULONG* offset);
// Adds `addedItems` to the group record's item count and sets its last item; a group that had
// no items in this table gets `firstItem` as its first.
HRESULT GroupsTableUpdate(CatalogueTable* table, ULONG offset, ULONG addedItems, ULONG firstItem,
                          ULONG lastItem);
// Links the item at `offset` to `nextItem`, which must lie beyond it.
HRESULT ItemsTableSetLink(CatalogueTable* table, ULONG offset, ULONG nextItem);

inline ULONG CatalogueTableCursor(const CatalogueTable& table) {
  return table.cursor;
}
inline ULONG CatalogueTableSize(const CatalogueTable& table) {
  return table.size;
}
inline BufferedStream* CatalogueTableStream(const CatalogueTable& table) {
  return table.stream;
}
