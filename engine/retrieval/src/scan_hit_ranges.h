// The text scan's hit ranges: for a term, the word numbers at which it matched in the current
// unit; for an operator node, the spans of words over which it held. The proximity tests of the
// scan compare the ranges of an operator's two operands.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "api/compiled_query.h"
#include "platform/types.h"

struct HitRange {
  ULONG start = 0;  // word numbers, from 1
  ULONG end = 0;
};

struct HitRangeList {
  std::vector<HitRange> ranges;
  // The ranges already held, for the additions that skip duplicates.
  std::unordered_set<std::uint64_t> held;
};

// A slot without a list and a slot whose list was cleared hold no ranges alike.
std::span<const HitRange> RangesOf(const HitRangeList* list);

// Appends `range`, duplicates included; makes the slot's list on first need.
void AppendRange(ScanSlot* slot, HitRange range);
// Adds `range` unless the list holds an equal one.
void AddRangeOnce(ScanSlot* slot, HitRange range);

// The start of the last range, 0 without ranges.
ULONG LastRangeStart(const HitRangeList* list);
// The start of the first range that begins after `position`, else of the last range; 0 without
// ranges.
ULONG FirstRangeStartAfter(const HitRangeList* list, ULONG position);

// Clears the match state and the ranges; the list is kept for the next unit.
void ClearSlot(ScanSlot* slot);
// Frees the list.
void FreeSlot(ScanSlot* slot);
