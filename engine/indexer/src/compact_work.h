// The working state of one purge pass.
//
// Old documents are renumbered in the order of their old numbers, whatever group they belong
// to, so that the document records, the catalogue and the posting lists keep one order: a
// range of consecutive old numbers with the same fate maps its units onto consecutive new
// ones, and walking the ranges by old number walks them by old unit and by new unit at once.
#pragma once

#include <vector>

#include "catalogue_table.h"
#include "compaction.h"
#include "merge_totals.h"

// A run of consecutive old document numbers that are all deleted or all kept.
struct PurgeRange {
  bool deleted = false;
  ULONG firstOld = 0;  // document numbers
  ULONG lastOld = 0;
  ULONG newFirst = 0;         // 0 for a deleted range
  std::size_t firstItem = 0;  // index of the range's first document in CompactWork::items
  // Old units of the range's document records, 0 while it has none.
  ULONG firstUnit = 0;
  ULONG lastUnit = 0;
  ULONG newFirstUnit = 0;

  bool HasUnits() const { return firstUnit != 0; }
  bool Holds(ULONG unit) const { return unit >= firstUnit && unit <= lastUnit; }
};

// A catalogued document as the group walk found it.
struct PurgeItem {
  ULONG oldDocument = 0;
  ULONG inputOffset = 0;
  std::size_t group = 0;  // index in CompactWork::groups
  ULONG recordSize = 0;
  bool deleted = false;
  ULONG newDocument = 0;  // 0 for a deleted document
  ULONG outputOffset = 0;
  ULONG nextOutput = 0;  // the next kept item of the same group
};

struct PurgeGroup {
  ULONG inputOffset = 0;
  ULONG number = 0;
  ULONG recordSize = 0;
  ULONG kept = 0;
  ULONG outputOffset = 0;
  ULONG firstOutput = 0;
  ULONG lastOutput = 0;
};

struct CompactWork {
  CatalogueTablePtr inputGroups;
  CatalogueTablePtr inputItems;
  CatalogueTablePtr outputGroups;
  CatalogueTablePtr outputItems;
  std::vector<PurgeGroup> groups;
  std::vector<PurgeItem> items;    // by old document number
  std::vector<PurgeRange> ranges;  // by old document number, and so by old unit
  IndexTotals totals;
};

// Maps the document records onto the ranges, gives the kept ranges their new units and
// rewrites the records into "xgx".
HRESULT CompactDocumentRecords(CompactContext* context, IStatusSink* sink);
