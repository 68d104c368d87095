// Finding and adding groups, and filing items under the current group.
#include <algorithm>

#include "catalogue.h"
#include "catalogue_codes.h"

namespace {

HRESULT ReadGroupAt(CatalogueTable* table, ULONG offset, GroupRecord* record) {
  if (table == nullptr) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueTableSeek(table, offset, kSeekToOffset);
  if (FAILED(hr)) return hr;
  return GroupsTableRead(table, record);
}

// The group's items, gathered along its chains the first time it is found.
GroupItems* ItemsOfGroup(Catalogue* catalogue, const GroupHashHit& hit,
                         const GroupRecord* mainRecord, const GroupRecord* incrementalRecord) {
  // An existing list is left untouched, so a group's chains are read from the tables once.
  // CatalogueAddItem appends later items to the same list, and loading the chains again would
  // enter those items twice.
  auto [slot, isNew] = catalogue->itemsByGroup.try_emplace(hit.number);
  GroupItems* items = &slot->second;
  if (isNew) {
    // The main chain goes first because entry indexes set the scan order in GroupItemsFind. Each
    // chain is checked against the group's offset in its own table and filtered by the bitmap of
    // its own part.
    if (mainRecord != nullptr) {
      GroupItemsLoadChain(items, {catalogue->mainItems.get(), hit.mainOffset, mainRecord->firstItem,
                                  mainRecord->itemCount, catalogue->loadedMain, 0});
    }
    if (incrementalRecord != nullptr) {
      GroupItemsLoadChain(
          items, {catalogue->items.get(), hit.incrementalOffset, incrementalRecord->firstItem,
                  incrementalRecord->itemCount, catalogue->loadedIncremental, kItemIncremental});
    }
  }
  // A reused list needs this as well: it makes the items added since the last find visible and
  // restarts the scan.
  GroupItemsBeginPass(items);
  return items;
}

// Turns a hash hit into the current group. Both records are read before the current group is
// touched, so a failed read leaves the previous group in place. When the group is in both parts,
// the incremental record becomes the current one, and the main record serves just to load the
// older items.
HRESULT MakeCurrent(Catalogue* catalogue, const GroupHashHit& hit) {
  GroupRecord mainRecord;
  GroupRecord incrementalRecord;
  const bool inMain = (hit.flags & kGroupInMain) != 0;
  const bool inIncremental = (hit.flags & kGroupInIncremental) != 0;
  HRESULT hr = S_OK;
  if (inMain) hr = ReadGroupAt(catalogue->mainGroups.get(), hit.mainOffset, &mainRecord);
  if (FAILED(hr)) return hr;
  if (inIncremental) {
    hr = ReadGroupAt(catalogue->groups.get(), hit.incrementalOffset, &incrementalRecord);
  }
  if (FAILED(hr)) return hr;

  CatalogueGroup& current = catalogue->current;
  current = CatalogueGroup{};
  current.valid = true;
  current.number = hit.number;
  current.foundKind = hit.flags;
  current.state = kGroupJustFound;
  if (inIncremental) {
    current.record = incrementalRecord;
    current.inIncremental = true;
    current.incrementalOffset = hit.incrementalOffset;
    // With the count and the last item's offset at hand, CatalogueAddItem can link a new item to
    // the end of the chain without walking it.
    current.incrementalItems = incrementalRecord.itemCount;
    current.lastIncrementalItem = incrementalRecord.lastItem;
  } else {
    // A group known only to the main index starts an empty chain in the incremental part.
    current.record = mainRecord;
    current.record.itemCount = 0;
    current.record.firstItem = 0;
    current.record.lastItem = 0;
  }
  current.items = ItemsOfGroup(catalogue, hit, inMain ? &mainRecord : nullptr,
                               inIncremental ? &incrementalRecord : nullptr);
  return S_OK;
}

// Gives a group found only in the main index its record in the incremental Groups table.
HRESULT CopyGroupToIncremental(Catalogue* catalogue) {
  CatalogueGroup& current = catalogue->current;
  GroupRecord copy = current.record;
  copy.itemCount = 0;
  // The next item appended will start at the table's present end. With 400 bytes in the items
  // table, firstItem is 400, and the first item added to this group lands there.
  copy.firstItem = CatalogueTableSize(*catalogue->items);
  copy.lastItem = 0;
  ULONG offset = 0;
  HRESULT hr = GroupsTableAppend(catalogue->groups.get(), copy, &offset);
  if (FAILED(hr)) return hr;
  hr = GroupHashAdd(&catalogue->groupHash, current.number, offset, copy.key);
  if (FAILED(hr)) return hr;
  // The copy keeps the group's number, so the counter must stay above it. With nextGroup at 5 and
  // a copied group numbered 9, the next new group gets 10; with nextGroup at 12 nothing changes.
  catalogue->nextGroup = std::max(catalogue->nextGroup, current.number + 1);
  current.record = copy;
  current.inIncremental = true;
  current.incrementalOffset = offset;
  return S_OK;
}

}  // namespace

// Writes the batch of items gathered by CatalogueAddItem into the group's record.
// GroupsTableUpdate adds to the stored count, so the batch is cleared at once, whatever the
// result, and a second call does nothing instead of counting the items twice.
HRESULT CatalogueCompleteGroup(Catalogue* catalogue) {
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  PendingGroupUpdate& pending = catalogue->pending;
  if (!pending.active) return S_OK;
  const HRESULT hr = GroupsTableUpdate(catalogue->groups.get(), pending.offset, pending.added,
                                       pending.firstItem, pending.lastItem);
  pending = PendingGroupUpdate{};
  return hr;
}

HRESULT CatalogueFindGroup(Catalogue* catalogue, const BYTE* key, std::size_t length) {
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  if (key == nullptr || length == 0) return CATALOGUE_E_NO_GROUP_KEY;
  // This has to come before the lookup, because MakeCurrent reads the item count and last item
  // back from the table. If the same group is found again with its batch unwritten, those values
  // would be stale and the next item would be linked behind the wrong one.
  HRESULT hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  catalogue->lastFind = LastItemFind{};
  GroupHashHit hit;
  const HRESULT found = GroupHashFind(&catalogue->groupHash, key, length, &hit);
  if (FAILED(found)) return found;
  if (found == FoundResult(kFoundNone)) {
    // A miss also drops the previous group, so that items meant for the missing key cannot be
    // filed under it.
    catalogue->current = CatalogueGroup{};
    return found;
  }
  hr = MakeCurrent(catalogue, hit);
  return FAILED(hr) ? hr : found;
}

HRESULT CatalogueAddGroup(Catalogue* catalogue, const std::vector<BYTE>& key,
                          const std::vector<BYTE>& data) {
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  HRESULT hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  if (key.empty()) return CATALOGUE_E_OUT_OF_MEMORY;
  catalogue->lastFind = LastItemFind{};
  GroupRecord record;
  record.number = catalogue->nextGroup;
  record.firstItem = CatalogueTableSize(*catalogue->items);
  record.key = key;
  record.data = data;
  ULONG offset = 0;
  hr = GroupsTableAppend(catalogue->groups.get(), record, &offset);
  if (FAILED(hr)) return hr;
  hr = GroupHashAdd(&catalogue->groupHash, record.number, offset, key);
  if (FAILED(hr)) return hr;
  // The number is used up once both the table and the hash hold the group.
  ++catalogue->nextGroup;

  // The new group becomes the current one, with an empty list of items of its own.
  GroupItems* items = &catalogue->itemsByGroup[record.number];
  // The list is empty here, so its visible count becomes 0. Items added to the new group stay
  // hidden from CatalogueFindItem until the group is found again.
  GroupItemsBeginPass(items);
  CatalogueGroup& current = catalogue->current;
  current = CatalogueGroup{};
  current.valid = true;
  current.number = record.number;
  current.foundKind = kFoundNone;
  current.state = kGroupPrepared;
  current.record = std::move(record);
  current.inIncremental = true;
  current.incrementalOffset = offset;
  current.items = items;
  return CATALOGUE_S_OK;
}

HRESULT CatalogueAddItem(Catalogue* catalogue, const std::vector<BYTE>& key,
                         const std::vector<BYTE>& data, ULONG* document) {
  if (catalogue == nullptr || !catalogue->current.valid) return CATALOGUE_E_MISSING;
  if (key.empty()) return CATALOGUE_E_MISSING;
  CatalogueGroup& current = catalogue->current;
  ItemRecord record;
  // Document numbers start at 1 within the incremental part, and document n has bit n - 1 in the
  // bitmap.
  record.document = catalogue->incremental.documents + 1;
  record.key = key;
  record.data = data;
  // The record is checked before anything of the group changes.
  std::vector<BYTE> encoded;
  // The encoded bytes serve as a check and are then dropped. ItemsTableAppend encodes the record
  // again, once groupOffset is known.
  HRESULT hr = EncodeItemRecord(record, &encoded);
  if (FAILED(hr)) return hr;

  if (!current.inIncremental) {
    hr = CopyGroupToIncremental(catalogue);
    if (FAILED(hr)) return hr;
  }
  current.state = kGroupPrepared;
  record.groupOffset = current.incrementalOffset;
  // Appends go to the table's end, so its size is the offset the new item will get. That lets the
  // previous item be linked to it before it is written.
  const ULONG itemOffset = CatalogueTableSize(*catalogue->items);
  if (current.incrementalItems > 0) {
    hr = ItemsTableSetLink(catalogue->items.get(), current.lastIncrementalItem, itemOffset);
    if (FAILED(hr)) return hr;
  }
  ULONG offset = 0;
  hr = ItemsTableAppend(catalogue->items.get(), record, &offset);
  if (FAILED(hr)) return hr;

  // The counters move after the append has succeeded, so a failed append leaves the document
  // number free for the next item.
  ++catalogue->incremental.documents;
  ++current.incrementalItems;
  current.lastIncrementalItem = offset;
  PendingGroupUpdate& pending = catalogue->pending;
  // The group's record is not rewritten for each item. Items at offsets 100, 140 and 190 give
  // added 3, firstItem 100 and lastItem 190, which CatalogueCompleteGroup writes in one update.
  if (!pending.active) pending = {true, current.incrementalOffset, 0, offset, 0};
  ++pending.added;
  pending.lastItem = offset;
  catalogue->changed = true;

  // A new document is live; refresh mode marks only the documents that were there at open.
  SparseArrayClearBit(&catalogue->incremental.bits, record.document - 1);
  GroupItemsAppend(current.items, {kItemIncremental, static_cast<WORD>(key.size()),
                                   KeyHash(key.data(), key.size()), offset, record.document, 0});
  if (document != nullptr) *document = record.document;
  return CATALOGUE_S_OK;
}

// Unlike CatalogueFindGroup, this leaves the current group, its pending batch and the last find
// alone. A null key asks about the current group and returns how it was found, which is kFoundNone
// for one just added.
HRESULT CatalogueLookupGroup(Catalogue* catalogue, const BYTE* key, std::size_t length) {
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  if (catalogue->openKind == kOpenNone) return CATALOGUE_E_NOT_OPEN;
  if (key == nullptr)
    return FoundResult(catalogue->current.valid ? catalogue->current.foundKind : kFoundNone);
  if (length == 0) return CATALOGUE_E_NO_GROUP_KEY;
  GroupHashHit hit;
  return GroupHashFind(&catalogue->groupHash, key, length, &hit);
}
