// Merging two catalogues. The first index's groups and items are copied as they stand, so
// their offsets do not change; the second index's items follow them, moved by the size of the
// first Items table, and each of its groups either continues the chain of the first index's
// group with the same key or is appended as a new group.
#include "catalogue_table.h"
#include "common/index_file_results.h"
#include "common/index_parameters.h"
#include "merge_group_lookup.h"
#include "merge_indexes.h"
#include "merge_shared.h"

namespace {

HRESULT OpenInputTable(const MergeInput& input, SectionRole role, CatalogueTablePtr* out) {
  const SectionExtent& extent = input.descriptor.Role(role);
  const BYTE flags = IsScrambled(input.descriptor) ? kTableScrambled : 0;
  return CatalogueTableOpen(input.stream, extent.offset, extent.size, kTableFormatVersion, flags,
                            out);
}

class CatalogueMerge {
 public:
  CatalogueMerge(MergeContext* context) : context_(context), groups_(context->groupKeys) {}

  HRESULT Run() {
    HRESULT hr = Open();
    if (FAILED(hr)) return hr;
    if (FAILED(hr = CopyFirstGroups())) return hr;
    if (FAILED(hr = CopyFirstItems())) return hr;
    if (FAILED(hr = MergeSecondGroups())) return hr;
    if (FAILED(hr = AppendSecondItems())) return hr;
    MergeTotals& totals = context_->totals;
    totals.groupsSize = CatalogueTableSize(*outGroups_);
    totals.itemsSize = CatalogueTableSize(*outItems_);
    return MERGE_S_OK;
  }

 private:
  HRESULT Open() {
    const BYTE flags = IsScrambled(context_->first.descriptor) ? kTableScrambled : 0;
    HRESULT hr = OpenInputTable(context_->first, ROLE_GROUPS, &firstGroups_);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = OpenInputTable(context_->first, ROLE_ITEMS, &firstItems_))) return hr;
    if (FAILED(hr = OpenInputTable(context_->second, ROLE_GROUPS, &secondGroups_))) return hr;
    if (FAILED(hr = OpenInputTable(context_->second, ROLE_ITEMS, &secondItems_))) return hr;
    // The merged Groups table follows the section-2 bytes in "xgr".
    hr = CatalogueTableOpen(context_->groups.get(), context_->totals.legacyBytes, 0,
                            kTableFormatVersion, flags, &outGroups_);
    if (FAILED(hr)) return hr;
    return CatalogueTableOpen(context_->items.get(), 0, 0, kTableFormatVersion, flags, &outItems_);
  }

  HRESULT CopyFirstGroups() {
    const ULONG count = context_->first.descriptor.Value(PARAM_GROUPS);
    for (ULONG n = 0; n < count; ++n) {
      GroupRecord record;
      HRESULT hr = GroupsTableRead(firstGroups_.get(), &record);
      if (FAILED(hr)) return hr;
      ULONG offset = 0;
      if (FAILED(hr = GroupsTableAppend(outGroups_.get(), record, &offset))) return hr;
      groups_.Add({offset, record.itemCount, record.lastItem, std::move(record.key)});
      context_->totals.groupsWritten += 1;
    }
    return S_OK;
  }

  // The first index's items keep their offsets, which its groups and document records name.
  HRESULT CopyFirstItems() {
    const ULONG count = context_->first.descriptor.Value(PARAM_ITEMS);
    for (ULONG n = 1; n <= count; ++n) {
      ItemRecord record;
      HRESULT hr = ItemsTableRead(firstItems_.get(), &record);
      if (FAILED(hr)) return hr;
      if (record.document != n) return MERGE_E_ITEM_ORDER;
      ULONG offset = 0;
      if (FAILED(hr = ItemsTableAppend(outItems_.get(), record, &offset))) return hr;
      context_->totals.itemsWritten += 1;
    }
    // The second index's document records are moved by the size of the first Items section;
    // its items must move by the same amount.
    if (CatalogueTableSize(*outItems_) != context_->itemOffsetShift) return INDEX_E_INCONSISTENT;
    return S_OK;
  }

  bool Moved(ULONG offset, ULONG* moved) const {
    *moved = offset;
    return AddWithin32Bits(moved, context_->itemOffsetShift);
  }

  HRESULT MergeSecondGroups() {
    const ULONG count = context_->second.descriptor.Value(PARAM_GROUPS);
    for (ULONG n = 0; n < count; ++n) {
      const ULONG inputOffset = CatalogueTableCursor(*secondGroups_);
      GroupRecord record;
      HRESULT hr = GroupsTableRead(secondGroups_.get(), &record);
      if (FAILED(hr)) return hr;
      ULONG first = 0;
      ULONG last = 0;
      if (!Moved(record.firstItem, &first) || !Moved(record.lastItem, &last)) {
        return INDEX_E_INCONSISTENT;
      }
      MergedGroup* known = nullptr;
      if (FAILED(hr = groups_.Find(record.key, &known))) return hr;
      ULONG outputOffset = 0;
      hr = known != nullptr ? ContinueGroup(known, record.itemCount, first, last, &outputOffset)
                            : AppendGroup(std::move(record), first, last, &outputOffset);
      if (FAILED(hr)) return hr;
      groupOffsets_[inputOffset] = outputOffset;
    }
    return S_OK;
  }

  // The second index's items of a group the first index has continue its chain.
  HRESULT ContinueGroup(MergedGroup* known, ULONG items, ULONG first, ULONG last, ULONG* offset) {
    *offset = known->offset;
    if (items == 0) return S_OK;
    HRESULT hr = S_OK;
    if (known->itemCount > 0 &&
        FAILED(hr = ItemsTableSetLink(outItems_.get(), known->lastItem, first))) {
      return hr;
    }
    if (FAILED(hr = GroupsTableUpdate(outGroups_.get(), known->offset, items, first, last))) {
      return hr;
    }
    known->itemCount += items;
    known->lastItem = last;
    return S_OK;
  }

  HRESULT AppendGroup(GroupRecord record, ULONG first, ULONG last, ULONG* offset) {
    record.number = context_->totals.groupsWritten + 1;
    // Offset 0 is the second table's first item, which moves like any other; only a group
    // without items keeps its zero links.
    const bool hasItems = record.itemCount != 0;
    record.firstItem = hasItems ? first : 0;
    record.lastItem = hasItems ? last : 0;
    const HRESULT hr = GroupsTableAppend(outGroups_.get(), record, offset);
    if (FAILED(hr)) return hr;
    groups_.Add({*offset, record.itemCount, record.lastItem, std::move(record.key)});
    context_->totals.groupsWritten += 1;
    return S_OK;
  }

  HRESULT AppendSecondItems() {
    const ULONG count = context_->second.descriptor.Value(PARAM_ITEMS);
    const bool renumber = (context_->options & MERGE_KEEP_DOCUMENT_NUMBERS) == 0;
    for (ULONG n = 0; n < count; ++n) {
      const ULONG inputOffset = CatalogueTableCursor(*secondItems_);
      ItemRecord record;
      HRESULT hr = ItemsTableRead(secondItems_.get(), &record);
      if (FAILED(hr)) return hr;
      const auto group = groupOffsets_.find(record.groupOffset);
      if (group == groupOffsets_.end()) return INDEX_E_INCONSISTENT;
      record.groupOffset = group->second;
      if (record.nextItem != 0 && !Moved(record.nextItem, &record.nextItem)) {
        return INDEX_E_INCONSISTENT;
      }
      if (renumber && !AddWithin32Bits(&record.document, context_->documentShift)) {
        return INDEX_E_INCONSISTENT;
      }
      ULONG offset = 0;
      ULONG expected = 0;
      if (FAILED(hr = ItemsTableAppend(outItems_.get(), record, &offset))) return hr;
      if (!Moved(inputOffset, &expected) || offset != expected) return INDEX_E_INCONSISTENT;
      context_->totals.itemsWritten += 1;
    }
    return S_OK;
  }

  MergeContext* context_;
  MergeGroupLookup groups_;
  std::unordered_map<ULONG, ULONG> groupOffsets_;  // second index's Groups offset -> merged
  CatalogueTablePtr firstGroups_;
  CatalogueTablePtr firstItems_;
  CatalogueTablePtr secondGroups_;
  CatalogueTablePtr secondItems_;
  CatalogueTablePtr outGroups_;
  CatalogueTablePtr outItems_;
};

}  // namespace

HRESULT MergeCatalogues(MergeContext* context, IStatusSink* /*sink*/) {
  CatalogueMerge merge(context);
  return merge.Run();
}
