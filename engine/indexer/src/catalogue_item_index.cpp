/*
 * Keeps each group's items in memory as short entries and finds them by key. Loading walks a chain
 * of linked records and stores each item's hash, key length, offset and document, but not its key.
 * A lookup picks a bucket by hash and length, then reads each candidate's record back from its
 * table and lets the comparer decide. GroupItemsBeginPass has to run before items just loaded or
 * appended can be found.
 */
#include "catalogue_item_index.h"

#include <algorithm>

#include "catalogue_codes.h"

namespace {

// Document n is bit n - 1, so document 0 has no bit. A missing bitmap or a failed bit test counts
// as not deleted, which keeps the item in the list.
bool MarkedDeleted(SparseArray* bitmap, ULONG document) {
  if (bitmap == nullptr || document == 0) return false;
  int set = 0;
  return SUCCEEDED(SparseArrayTestBit(bitmap, document - 1, &set)) && set != 0;
}

HRESULT ReadItemAt(CatalogueTable* table, ULONG offset, ItemRecord* record) {
  if (table == nullptr) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueTableSeek(table, offset, kSeekToOffset);
  if (FAILED(hr)) return hr;
  return ItemsTableRead(table, record);
}

}  // namespace

void GroupItemsAppend(GroupItems* items, const ItemEntry& entry) {
  const auto index = static_cast<ULONG>(items->entries.size());
  items->entries.push_back(entry);
  items->buckets[KeyBucket(entry.crc, entry.keyLength)].push_back(index);
}

// Stops without an error at the first record that cannot be read or names another group, keeping
// the entries gathered so far. Deleted items are left out but still count towards chain.count, and
// their links are followed.
void GroupItemsLoadChain(GroupItems* items, const ItemChain& chain) {
  ULONG offset = chain.first;
  for (ULONG n = 0; n < chain.count; ++n) {
    ItemRecord record;
    if (FAILED(ReadItemAt(chain.table, offset, &record))) return;
    if (record.groupOffset != chain.groupOffset) return;
    if (!MarkedDeleted(chain.deleted, record.document)) {
      GroupItemsAppend(items,
                       {chain.flags, static_cast<WORD>(record.key.size()),
                        KeyHash(record.key.data(), record.key.size()), offset, record.document, 0});
    }
    // Links only ever point forward, so a chain cannot loop.
    if (record.nextItem <= offset) return;
    offset = record.nextItem;
  }
}

void GroupItemsBeginPass(GroupItems* items) {
  items->visible = static_cast<ULONG>(items->entries.size());
  items->nextStart = 0;
  // The first pass is 1, so a new entry, whose seenPass is 0, does not count as already seen.
  ++items->pass;
}

HRESULT GroupItemsFind(GroupItems* items, const ItemTables& tables, IKeyComparer* comparer,
                       bool skipSeen, const BYTE* key, std::size_t length, ULONG* index) {
  const auto found = items->buckets.find(KeyBucket(KeyHash(key, length), length));
  if (found == items->buckets.end()) return FoundResult(kFoundNone);
  const std::vector<ULONG>& all = found->second;
  // Indexes in a bucket ascend, so a binary search cuts off the hidden ones. With indexes 1, 4 and
  // 7, visible 6 and nextStart 2, end is 2 and start is 1, and the loop tries 4, then 1.
  const auto end = std::lower_bound(all.begin(), all.end(), items->visible) - all.begin();
  if (end == 0) return FoundResult(kFoundNone);
  const auto start =
      std::lower_bound(all.begin(), all.begin() + end, items->nextStart) - all.begin();
  KeyBlob wanted{static_cast<std::uint16_t>(length), const_cast<BYTE*>(key)};
  for (std::ptrdiff_t step = 0; step < end; ++step) {
    const ULONG candidate = all[(start + step) % end];
    ItemEntry& entry = items->entries[candidate];
    if ((entry.flags & kItemDeleted) != 0) continue;
    if (skipSeen && entry.seenPass == items->pass) continue;
    const bool incremental = (entry.flags & kItemIncremental) != 0;
    ItemRecord record;
    HRESULT hr = ReadItemAt(incremental ? tables.incremental : tables.main, entry.offset, &record);
    if (FAILED(hr)) return hr;
    KeyBlob stored{static_cast<std::uint16_t>(record.key.size()), record.key.data()};
    switch (ClassifyKeyAnswer(comparer->CompareItemKeys(&wanted, &stored), &hr)) {
      case KeyComparison::kEqual:
        *index = candidate;
        // Starting after the hit lets repeated lookups of one key step through items that share
        // it.
        items->nextStart = candidate + 1;
        return FoundResult(incremental ? kFoundIncremental : kFoundMain);
      case KeyComparison::kFailed:
        return hr;
      case KeyComparison::kDifferent:
        break;
    }
  }
  return FoundResult(kFoundNone);
}
