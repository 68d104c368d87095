// The catalogue of a purged index. The groups are walked in table order and each one's item
// chain followed; deleted documents are dropped, the kept ones numbered 1, 2, ... in the order
// of their old numbers, and the Items table is written in that order, so that a later merge
// finds its items numbered in table order. A group keeps its number in the first pass, where
// the main index beside it shares the numbers, and is numbered densely in the second.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/index_file_results.h"
#include "common/section_records.h"
#include "compact_work.h"
#include "compaction.h"
#include "merge_shared.h"

namespace {

// Progress ticks after every 20 items walked.
constexpr ULONG kItemTickPeriod = 20;

class CatalogueWalk {
 public:
  CatalogueWalk(CompactContext* context, IStatusSink* sink)
      : context_(context), work_(*context->work), sink_(sink) {}

  // Everything is placed before anything is written, because the links run both ways: a group
  // record holds the offsets of its first and last item, and an item record holds the offset of
  // its group. Renumber needs the sorted order, MakeRanges the new numbers, and both writers the
  // offsets from PlaceGroups and PlaceItems.
  HRESULT Run() {
    HRESULT hr = WalkGroups();
    if (FAILED(hr)) return hr;
    // The walk gathered the items group by group. Sorting them leaves each entry's group index
    // valid, since work_.groups itself is not reordered.
    std::sort(work_.items.begin(), work_.items.end(),
              [](const PurgeItem& a, const PurgeItem& b) { return a.oldDocument < b.oldDocument; });
    if (FAILED(hr = Renumber())) return hr;
    MakeRanges();
    if (FAILED(hr = PlaceGroups())) return hr;
    if (FAILED(hr = PlaceItems())) return hr;
    if (FAILED(hr = WriteGroups())) return hr;
    return WriteItems();
  }

 private:
  // Groups are read one after the other without a seek, which works because WalkChain moves only
  // the Items table.
  HRESULT WalkGroups() {
    const ULONG count = context_->descriptor.Value(PARAM_GROUPS);
    for (ULONG n = 0; n < count; ++n) {
      PurgeGroup group;
      // Taken before the read moves the cursor on: WalkChain compares it with each item's group
      // offset, and WriteGroups seeks back to it.
      group.inputOffset = CatalogueTableCursor(*work_.inputGroups);
      GroupRecord record;
      HRESULT hr = GroupsTableRead(work_.inputGroups.get(), &record);
      if (FAILED(hr)) return hr;
      group.number = record.number;
      group.recordSize =
          static_cast<ULONG>(kGroupHeaderSize + record.key.size() + record.data.size());
      // Must come before WalkChain, which takes the last group in the vector as its own.
      work_.groups.push_back(group);
      if (FAILED(hr = WalkChain(record))) return hr;
    }
    return S_OK;
  }

  // A chain that breaks, leaves its group, names a document outside the index or one already
  // met would lose or duplicate documents: the items do not match.
  HRESULT WalkChain(const GroupRecord& group) {
    const std::size_t groupIndex = work_.groups.size() - 1;
    const ULONG documents = context_->descriptor.Value(PARAM_ITEMS);
    ULONG offset = group.firstItem;
    // The group's item count ends the walk, not the link of the last item; a group with a count of
    // 0 reads nothing.
    for (ULONG k = 0; k < group.itemCount; ++k) {
      // Offset 0 is a real place for a first item, the start of the table, but as a link it marks
      // the end of a chain, here reached too early.
      if (k > 0 && offset == 0) return COMPACT_E_ITEMS_MISMATCH;
      HRESULT hr = CatalogueTableSeek(work_.inputItems.get(), offset, kSeekToOffset);
      if (FAILED(hr)) return hr;
      ItemRecord item;
      if (FAILED(hr = ItemsTableRead(work_.inputItems.get(), &item))) return hr;
      // The size test also bounds a chain that loops: no more entries are gathered than the index
      // has documents. A document met twice within that bound is found by Renumber.
      if (item.groupOffset != work_.groups[groupIndex].inputOffset || item.document == 0 ||
          item.document > documents || work_.items.size() >= documents) {
        return COMPACT_E_ITEMS_MISMATCH;
      }
      PurgeItem entry;
      entry.oldDocument = item.document;
      entry.inputOffset = offset;
      entry.group = groupIndex;
      entry.recordSize = static_cast<ULONG>(kItemHeaderSize + item.key.size() + item.data.size());
      entry.deleted = IsDocumentDeleted(
          context_->deleted.data(), static_cast<ULONG>(context_->deleted.size()), item.document);
      work_.items.push_back(entry);
      const auto walked = static_cast<ULONG>(work_.items.size());
      if (FAILED(hr = NotifyEvery(sink_, walked, kItemTickPeriod, kItemTickPeriod))) return hr;
      offset = item.nextItem;
    }
    return S_OK;
  }

  // Equal numbers are neighbours after the sort, so one comparison finds a duplicate; starting
  // from 0 is no clash, as WalkChain refuses document 0. With old documents 1, 2, 3, 4 and 2
  // deleted, the new numbers are 1, 0, 2, 3.
  HRESULT Renumber() {
    ULONG previous = 0;
    for (PurgeItem& item : work_.items) {
      if (item.oldDocument == previous) return COMPACT_E_ITEMS_MISMATCH;
      previous = item.oldDocument;
      if (item.deleted) continue;
      item.newDocument = ++work_.totals.itemsWritten;
      work_.groups[item.group].kept += 1;
    }
    return S_OK;
  }

  // Old documents 1 and 2 kept, 3 deleted, 4 and 5 kept give three ranges with newFirst 1, 0 and
  // 3. A gap in the old numbers also starts a new range, so inside a range the old number, the new
  // number of a kept document and the index in work_.items all rise by one together; CopyRange
  // relies on that.
  void MakeRanges() {
    for (std::size_t k = 0; k < work_.items.size(); ++k) {
      const PurgeItem& item = work_.items[k];
      PurgeRange* last = work_.ranges.empty() ? nullptr : &work_.ranges.back();
      if (last != nullptr && last->deleted == item.deleted &&
          last->lastOld + 1 == item.oldDocument) {
        last->lastOld = item.oldDocument;
        continue;
      }
      PurgeRange range;
      range.deleted = item.deleted;
      range.firstOld = range.lastOld = item.oldDocument;
      range.newFirst = item.newDocument;
      range.firstItem = k;
      work_.ranges.push_back(range);
    }
  }

  // Groups left without documents get no offset and are not written. Kept records of 40 and 30
  // bytes are placed at 0 and 40; a total that does not fit 32 bits fails the pass.
  HRESULT PlaceGroups() {
    const bool dense = (context_->passFlags & COMPACT_PASS_SECOND) != 0;
    ULONG offset = 0;
    for (PurgeGroup& group : work_.groups) {
      if (group.kept == 0) continue;
      work_.totals.groupsWritten += 1;
      if (dense) group.number = work_.totals.groupsWritten;
      group.outputOffset = offset;
      if (!AddWithin32Bits(&offset, group.recordSize)) return INDEX_E_INCONSISTENT;
    }
    return S_OK;
  }

  // Offsets in the new Items table, and each group's chain in the new order.
  HRESULT PlaceItems() {
    ULONG offset = 0;
    // These pointers into work_.items hold because the vector is neither resized nor sorted from
    // here on.
    std::vector<PurgeItem*> lastOfGroup(work_.groups.size(), nullptr);
    for (PurgeItem& item : work_.items) {
      if (item.deleted) continue;
      item.outputOffset = offset;
      if (!AddWithin32Bits(&offset, item.recordSize)) return INDEX_E_INCONSISTENT;
      PurgeGroup& group = work_.groups[item.group];
      // A reference to the group's slot, so the assignment at the end of the loop updates
      // lastOfGroup. If one group's items land at 0 and 80, the item at 0 links to 80 and the item
      // at 80 keeps the link 0, the end of the chain.
      PurgeItem*& previous = lastOfGroup[item.group];
      // The pointer tells whether this is the group's first item; firstOutput could not, since 0
      // is a valid offset.
      if (previous == nullptr) group.firstOutput = item.outputOffset;
      if (previous != nullptr) previous->nextOutput = item.outputOffset;
      group.lastOutput = item.outputOffset;
      previous = &item;
    }
    return S_OK;
  }

  // Key and data were not kept by the walk, so each record is read again from its old place and
  // only its number, count and links are replaced.
  HRESULT WriteGroups() {
    for (const PurgeGroup& group : work_.groups) {
      if (group.kept == 0) continue;
      HRESULT hr = CatalogueTableSeek(work_.inputGroups.get(), group.inputOffset, kSeekToOffset);
      if (FAILED(hr)) return hr;
      GroupRecord record;
      if (FAILED(hr = GroupsTableRead(work_.inputGroups.get(), &record))) return hr;
      record.number = group.number;
      record.itemCount = group.kept;
      record.firstItem = group.firstOutput;
      record.lastItem = group.lastOutput;
      ULONG offset = 0;
      if (FAILED(hr = GroupsTableAppend(work_.outputGroups.get(), record, &offset))) return hr;
      // Item records will carry the planned offset, so a record that landed elsewhere would leave
      // them pointing at the wrong group.
      if (offset != group.outputOffset) return INDEX_E_INCONSISTENT;
    }
    return S_OK;
  }

  // Follows the sorted order used by PlaceItems, so the input is read at scattered offsets while
  // the output grows in step with the planned ones.
  HRESULT WriteItems() {
    for (const PurgeItem& item : work_.items) {
      if (item.deleted) continue;
      HRESULT hr = CatalogueTableSeek(work_.inputItems.get(), item.inputOffset, kSeekToOffset);
      if (FAILED(hr)) return hr;
      ItemRecord record;
      if (FAILED(hr = ItemsTableRead(work_.inputItems.get(), &record))) return hr;
      record.document = item.newDocument;
      record.groupOffset = work_.groups[item.group].outputOffset;
      record.nextItem = item.nextOutput;
      ULONG offset = 0;
      if (FAILED(hr = ItemsTableAppend(work_.outputItems.get(), record, &offset))) return hr;
      if (offset != item.outputOffset) return INDEX_E_INCONSISTENT;
    }
    return S_OK;
  }

  CompactContext* context_;
  // Refers to the work owned by the context, which must not be replaced while the walk runs.
  CompactWork& work_;
  IStatusSink* sink_;
};

}  // namespace

HRESULT CompactCatalogue(CompactContext* context, IStatusSink* sink) {
  CatalogueWalk walk(context, sink);
  return walk.Run();
}
