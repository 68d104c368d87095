// What the catalogue check knows of each part of an index pair while it runs: the part's
// tables and deletion bitmap, the group table that it builds over both parts, and the items it
// has walked.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "catalogue_table.h"
#include "common/index_file_bitmaps.h"
#include "common/index_file_descriptor.h"
#include "verification.h"
#include "verify_report.h"

inline constexpr BYTE kInMain = 0x1;
inline constexpr BYTE kInIncremental = 0x2;

// The codes one part reports its group and item findings with.
struct PartCodes {
  VERIFY_CODE firstItem;
  VERIFY_CODE lastItem;
  VERIFY_CODE chainCount;
  VERIFY_CODE itemsMore;
  VERIFY_CODE itemsFewer;
};

inline constexpr PartCodes kMainCodes = {VERIFY_MAIN_FIRST_ITEM, VERIFY_MAIN_LAST_ITEM,
                                         VERIFY_MAIN_CHAIN_COUNT, VERIFY_MAIN_ITEMS_MORE,
                                         VERIFY_MAIN_ITEMS_FEWER};
inline constexpr PartCodes kIncrementalCodes = {
    VERIFY_INCREMENTAL_FIRST_ITEM, VERIFY_INCREMENTAL_LAST_ITEM, VERIFY_INCREMENTAL_CHAIN_COUNT,
    VERIFY_INCREMENTAL_ITEMS_MORE, VERIFY_INCREMENTAL_ITEMS_FEWER};

struct CataloguePartCheck {
  bool present = false;
  const PartCodes* codes = nullptr;
  IndexDescriptor descriptor;
  CatalogueTablePtr groups;
  CatalogueTablePtr items;
  // The bitmap of this part's deleted documents and its bytes; none marks nothing.
  SparseArray* deleted = nullptr;
  ULONG deletedBytes = 0;
  ULONG liveItems = 0;
  ULONG deletedItems = 0;
};

// One group of the pair, by its number.
struct GroupEntry {
  BYTE markers = 0;
  ULONG keyLength = 0;
  ULONG keyHash = 0;
  ULONG mainOffset = 0;
  ULONG incrementalOffset = 0;
};

using GroupTable = std::map<ULONG, GroupEntry>;

struct CatalogueCheck {
  CataloguePartCheck main;
  CataloguePartCheck incremental;
  SectionBitmaps bitmaps;
  IKeyComparer* comparer = nullptr;
  VerificationReporter* report = nullptr;
  GroupTable groups;
  std::uint64_t itemsToWalk = 0;  // of both parts, for progress
  ULONG itemsWalked = 0;
  ULONG percent = 0;
};

// The group table of both parts, with the findings on group numbers and on groups whose keys
// differ between the parts.
HRESULT BuildGroupTable(CatalogueCheck* check);

// Two groups with equal keys.
HRESULT CheckDuplicateGroups(CatalogueCheck* check);

// The record of a group in one part.
HRESULT ReadGroupAt(CataloguePartCheck* part, ULONG offset, GroupRecord* record);
