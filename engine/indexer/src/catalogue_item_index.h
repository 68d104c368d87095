// The items of each group that documents have been looked for in, kept from the first lookup
// of the group until the catalogue closes. Keeping them (rather than rebuilding the list each
// time the group is found again) makes a long run of documents cost in step with its length,
// and lets a removal stick: an item marked deleted stays marked.
//
// A group's items stand in chain order, those of the main table first. Items added after the
// group was last found are held back until it is found again, and "seen" marks of refresh mode
// last until then.
#pragma once

#include <unordered_map>
#include <vector>

#include "catalogue_key_comparer.h"
#include "catalogue_table.h"
#include "common/sparse_array.h"

inline constexpr WORD kItemIncremental = 0x02;
inline constexpr WORD kItemSeen = 0x40;
inline constexpr WORD kItemDeleted = 0x80;

struct ItemEntry {
  WORD flags = 0;
  WORD keyLength = 0;
  ULONG crc = 0;
  ULONG offset = 0;
  ULONG document = 0;
  ULONG seenPass = 0;  // the pass in which refresh mode saw the item
};

struct GroupItems {
  std::vector<ItemEntry> entries;
  std::unordered_map<std::uint64_t, std::vector<ULONG>> buckets;  // entry indexes, ascending
  ULONG visible = 0;                                              // entries a lookup can see
  ULONG nextStart = 0;
  ULONG pass = 0;  // grows each time the group is found
};

// One chain of a group's items in one table.
struct ItemChain {
  CatalogueTable* table = nullptr;
  ULONG groupOffset = 0;
  ULONG first = 0;
  ULONG count = 0;
  // The part's deletion bitmap as the index was opened; items marked there are left out.
  SparseArray* deleted = nullptr;
  WORD flags = 0;
};

// Appends the items of `chain`. A chain that runs past its count, breaks or leaves its group
// ends there.
void GroupItemsLoadChain(GroupItems* items, const ItemChain& chain);
void GroupItemsAppend(GroupItems* items, const ItemEntry& entry);
// Starts a new pass: every item added so far becomes visible, the scan starts at the first item
// and refresh-mode marks are forgotten.
void GroupItemsBeginPass(GroupItems* items);

struct ItemTables {
  CatalogueTable* main = nullptr;
  CatalogueTable* incremental = nullptr;
};

// The next visible, unmarked item with this key, scanning once round from the next start:
// FoundResult(kFoundMain or kFoundIncremental) with its index, or FoundResult(kFoundNone).
HRESULT GroupItemsFind(GroupItems* items, const ItemTables& tables, IKeyComparer* comparer,
                       bool skipSeen, const BYTE* key, std::size_t length, ULONG* index);
