/*
 * Keeps the hit ranges of a scan slot twice: in a vector, in order of arrival, for reading, and as
 * packed keys in a set, for spotting duplicates. Adding and clearing touch both, so the two stay
 * in step.
 */
#include "scan_hit_ranges.h"

#include <memory>

namespace {

// Both ends fit side by side in 64 bits, so unequal ranges get unequal keys: {3, 5} gives
// 0x300000005.
std::uint64_t KeyOf(HitRange range) {
  return (static_cast<std::uint64_t>(range.start) << 32) | range.end;
}

HitRangeList* ListOf(ScanSlot* slot) {
  if (slot->hitRanges == nullptr) slot->hitRanges = std::make_unique<HitRangeList>().release();
  return slot->hitRanges;
}

}  // namespace

std::span<const HitRange> RangesOf(const HitRangeList* list) {
  if (list == nullptr) return {};
  return list->ranges;
}

void AppendRange(ScanSlot* slot, HitRange range) {
  HitRangeList* list = ListOf(slot);
  list->ranges.push_back(range);
  list->held.insert(KeyOf(range));
}

void AddRangeOnce(ScanSlot* slot, HitRange range) {
  HitRangeList* list = ListOf(slot);
  if (!list->held.insert(KeyOf(range)).second) return;
  list->ranges.push_back(range);
}

ULONG LastRangeStart(const HitRangeList* list) {
  const std::span<const HitRange> ranges = RangesOf(list);
  return ranges.empty() ? 0 : ranges.back().start;
}

// Goes by order of arrival, not by size: with starts 2, 9, 5 and position 4 it gives 9, and with
// position 9 the last start, 5.
ULONG FirstRangeStartAfter(const HitRangeList* list, ULONG position) {
  for (const HitRange& range : RangesOf(list)) {
    if (range.start > position) return range.start;
  }
  return LastRangeStart(list);
}

void ClearSlot(ScanSlot* slot) {
  slot->matched = 0;
  if (slot->hitRanges == nullptr) return;
  slot->hitRanges->ranges.clear();
  slot->hitRanges->held.clear();
}

void FreeSlot(ScanSlot* slot) {
  std::unique_ptr<HitRangeList> owned(slot->hitRanges);
  slot->hitRanges = nullptr;
  slot->matched = 0;
}
