// The group hash: one entry per group number (entry n - 1 describes group n), telling in which
// tables the group has a record and where. Entries are kept by number, so that numbers with
// gaps, or a damaged one, cost no more than the groups there are, and in order, so that an
// enumeration steps from one group to the next over any gap. Lookups go through a
// CRC-and-length bucket of entries rather than round all of them, and among equal candidates they
// start at the last hit, so runs of documents of one group find it at once.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "catalogue_key_comparer.h"
#include "catalogue_table.h"

inline constexpr WORD kGroupInMain = 0x1;
inline constexpr WORD kGroupInIncremental = 0x2;
// Main-table group numbers may pass the highest known one by this much.
inline constexpr ULONG kGroupHashSlack = 20;

struct GroupHashEntry {
  WORD flags = 0;
  WORD keyLength = 0;
  ULONG crc = 0;
  ULONG mainOffset = 0;
  ULONG incrementalOffset = 0;
};

struct GroupHash {
  std::map<ULONG, GroupHashEntry> entries;  // by group number - 1
  ULONG count = 0;                          // the highest group number
  ULONG lastHit = 0;
  IKeyComparer* comparer = nullptr;
  CatalogueTable* main = nullptr;
  CatalogueTable* incremental = nullptr;
  // Entry indexes by KeyBucket, ascending.
  std::unordered_map<std::uint64_t, std::vector<ULONG>> buckets;
};

struct GroupHashHit {
  ULONG number = 0;
  WORD flags = 0;
  ULONG mainOffset = 0;
  ULONG incrementalOffset = 0;
};

// Fills the entries from `mainGroups` records of the main table (null without one) and every
// record of the incremental table. CATALOGUE_E_GROUPS_DISAGREE for a group number of 0, a main
// one past the highest incremental number or main group count by more than kGroupHashSlack, one
// given twice in a table, or a key that differs between the tables.
HRESULT GroupHashBuild(GroupHash* hash, CatalogueTable* main, ULONG mainGroups,
                       CatalogueTable* incremental, IKeyComparer* comparer);
// Records group `number`'s incremental record at `offset`.
HRESULT GroupHashAdd(GroupHash* hash, ULONG number, ULONG offset, const std::vector<BYTE>& key);
// FoundResult(the entry's flags) with `hit` filled; FoundResult(kFoundNone) when absent; a
// comparer's failure as kComparerFailureBase | its low bits; a failure to read a record.
HRESULT GroupHashFind(GroupHash* hash, const BYTE* key, std::size_t length, GroupHashHit* hit);
// Entry n (from 0): its current record and flags; S_FALSE past the last group.
HRESULT GroupHashEnum(GroupHash* hash, ULONG n, GroupRecord* record, WORD* flags);
// The first entry from n on (from 0) that the hash holds; `count` when there is none.
ULONG GroupHashNextEntry(const GroupHash& hash, ULONG n);
void GroupHashFree(GroupHash* hash);
