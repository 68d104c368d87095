#include "group_enumerator.h"

#include "catalogue_codes.h"

namespace {

inline constexpr HRESULT kEnumEnd = 1;

HRESULT ReadGroup(CatalogueTable* table, ULONG offset, GroupRecord* record) {
  const HRESULT hr = CatalogueTableSeek(table, offset, kSeekToOffset);
  return FAILED(hr) ? hr : GroupsTableRead(table, record);
}

bool IsMarked(SparseArray* bits, ULONG document) {
  int set = 0;
  return bits != nullptr && document != 0 &&
         SUCCEEDED(SparseArrayTestBit(bits, document - 1, &set)) && set != 0;
}

}  // namespace

void KeyDataSlot::Fill(const std::vector<BYTE>& key, const std::vector<BYTE>& data) {
  key_ = key;
  data_ = data;
  keyBlob_ = {static_cast<std::uint16_t>(key_.size()), key_.data()};
  dataBlob_ = {static_cast<std::uint16_t>(data_.size()), data_.data()};
}

HRESULT KeyDataSlot::Give(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched) {
  if (count != 1 && fetched == nullptr) return ENUM_E_MISSING;
  if (key != nullptr) *key = &keyBlob_;
  if (data != nullptr) *data = &dataBlob_;
  if (fetched != nullptr) *fetched = 1;
  // Only one element is handed out per call: asking for more is answered as a short count.
  return count == 1 ? S_OK : S_FALSE;
}

HRESULT GroupEnumerator::Next(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched) {
  if (fetched != nullptr) *fetched = 0;
  if (life_.expired()) return ENUM_E_MISSING;
  HRESULT hr = CatalogueCompleteGroup(catalogue_);
  if (FAILED(hr)) return hr;
  for (;;) {
    GroupRecord record;
    WORD flags = 0;
    // A damaged table may give a group any number: the numbers without a group are passed over at
    // once, so that a number near the top of the range costs no walk through the gap.
    position_ = GroupHashNextEntry(catalogue_->groupHash, position_);
    hr = GroupHashEnum(&catalogue_->groupHash, position_, &record, &flags);
    if (hr != S_OK) return FAILED(hr) ? hr : kEnumEnd;
    ++position_;
    // Group numbers a damaged or partial table skipped have no record.
    if (flags == 0) continue;
    slot_.Fill(record.key, record.data);
    return slot_.Give(count, key, data, fetched);
  }
}

HRESULT GroupItemEnumerator::ReadNext(GroupChain* chain, ItemRecord* item, bool* deleted) {
  if (chain->remaining == 0) return S_FALSE;
  HRESULT hr = CatalogueTableSeek(chain->table, chain->next, kSeekToOffset);
  if (FAILED(hr)) return hr;
  hr = ItemsTableRead(chain->table, item);
  if (FAILED(hr)) return hr;
  if (item->groupOffset != chain->groupOffset) return ENUM_E_ITEM_GROUP;
  --chain->remaining;
  if (chain->remaining > 0) {
    if (item->nextItem == 0) return ENUM_E_CHAIN_SHORT;
    if (item->nextItem <= chain->next) return ENUM_E_CHAIN_BACKWARDS;
  } else if (item->nextItem != 0 && item->nextItem > chain->next &&
             item->nextItem < CatalogueTableSize(*chain->table)) {
    // A link past the group's last item: the record counts fewer items than its chain holds.
    return ENUM_E_CHAIN_TOO_LONG;
  }
  chain->next = item->nextItem;
  *deleted = IsMarked(chain->deleted, item->document);
  return S_OK;
}

HRESULT GroupItemEnumerator::Next(ULONG count, KeyBlob** key, KeyBlob** data, ULONG* fetched) {
  if (fetched != nullptr) *fetched = 0;
  if (life_.expired()) return ENUM_E_MISSING;
  while (chain_ < chains_.size()) {
    ItemRecord item;
    bool deleted = false;
    const HRESULT hr = ReadNext(&chains_[chain_], &item, &deleted);
    if (FAILED(hr)) return hr;
    if (hr == S_FALSE) {
      ++chain_;
      continue;
    }
    if (deleted) continue;
    slot_.Fill(item.key, item.data);
    return slot_.Give(count, key, data, fetched);
  }
  return kEnumEnd;
}

HRESULT GroupChainsOf(Catalogue* catalogue, const BYTE* key, std::size_t length,
                      std::vector<GroupChain>* chains) {
  HRESULT hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  GroupHashHit hit;
  const HRESULT found = GroupHashFind(&catalogue->groupHash, key, length, &hit);
  if (FAILED(found) || found == FoundResult(kFoundNone)) return found;
  if ((hit.flags & kGroupInMain) != 0 && catalogue->mainGroups) {
    GroupRecord record;
    hr = ReadGroup(catalogue->mainGroups.get(), hit.mainOffset, &record);
    if (FAILED(hr)) return hr;
    chains->push_back({catalogue->mainItems.get(), &catalogue->main.bits, hit.mainOffset,
                       record.firstItem, record.itemCount});
  }
  if ((hit.flags & kGroupInIncremental) != 0) {
    GroupRecord record;
    hr = ReadGroup(catalogue->groups.get(), hit.incrementalOffset, &record);
    if (FAILED(hr)) return hr;
    if (record.number != hit.number) return ENUM_E_GROUP_RECORD;
    chains->push_back({catalogue->items.get(), &catalogue->incremental.bits, hit.incrementalOffset,
                       record.firstItem, record.itemCount});
  }
  return found;
}
