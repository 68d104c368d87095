// The catalogue of an index pair: the Groups and Items tables of both parts, the item chain of
// every group, the keys of the live items of each group, and the item counts of each part.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "catalogue_codes.h"
#include "catalogue_key_comparer.h"
#include "common/index_parameters.h"
#include "verify_catalog_parts.h"

namespace {

inline constexpr ULONG kWalkFirstProgress = 10;
inline constexpr ULONG kWalkProgressSpan = 60;
inline constexpr ULONG kWalkLastProgress = 70;
inline constexpr ULONG kItemsPerTick = 1000;

HRESULT OpenPart(IndexFileReader* index, const PartCodes* codes, CataloguePartCheck* part) {
  HRESULT hr = ReadCheckedHeader(index, &part->descriptor);
  if (FAILED(hr)) return hr;
  const IndexDescriptor& descriptor = part->descriptor;
  const BYTE flags = descriptor.Value(PARAM_SCRAMBLE) == 1 ? kTableScrambled : 0;
  const auto version = static_cast<WORD>(descriptor.version);
  const SectionExtent& groups = descriptor.Role(ROLE_GROUPS);
  const SectionExtent& items = descriptor.Role(ROLE_ITEMS);
  hr = CatalogueTableOpen(index->Record(), groups.offset, groups.size, version, flags,
                          &part->groups);
  if (SUCCEEDED(hr)) {
    hr =
        CatalogueTableOpen(index->Record(), items.offset, items.size, version, flags, &part->items);
  }
  if (FAILED(hr)) return hr;
  part->present = true;
  part->codes = codes;
  return S_OK;
}

// The deletion bitmaps come from the incremental index when there is one: its section 20 marks
// the main part's deleted documents and its section 21 its own. A main index alone keeps its
// own in section 21.
HRESULT LoadDeletions(IndexFileReader* main, IndexFileReader* incremental, CatalogueCheck* check) {
  IndexFileReader* source = incremental != nullptr ? incremental : main;
  CataloguePartCheck& part = incremental != nullptr ? check->incremental : check->main;
  const HRESULT hr = LoadSectionBitmaps(source->Record(), &part.descriptor, &check->bitmaps);
  if (FAILED(hr)) return hr;
  if (incremental != nullptr) {
    check->main.deleted = check->bitmaps.first.get();
    check->main.deletedBytes = check->bitmaps.firstBytes;
  }
  part.deleted = check->bitmaps.second.get();
  part.deletedBytes = check->bitmaps.secondBytes;
  return S_OK;
}

HRESULT IsDeleted(const CataloguePartCheck& part, ULONG document, bool* deleted) {
  *deleted = false;
  if (part.deleted == nullptr || document == 0 || (document - 1) / 8 >= part.deletedBytes) {
    return S_OK;
  }
  int bit = 0;
  const HRESULT hr = SparseArrayTestBit(part.deleted, document - 1, &bit);
  if (FAILED(hr)) return hr;
  *deleted = bit != 0;
  return S_OK;
}

// Progress rises with the items walked, with a tick every thousand.
HRESULT ItemWalked(CatalogueCheck* check) {
  check->itemsWalked += 1;
  if (check->itemsWalked % kItemsPerTick == 0) {
    const HRESULT hr = check->report->Tick();
    if (hr != S_OK) return hr;
  }
  if (check->itemsToWalk == 0) return S_OK;
  const std::uint64_t share =
      std::uint64_t{check->itemsWalked} * kWalkProgressSpan / check->itemsToWalk;
  const auto percent =
      static_cast<ULONG>(std::min<std::uint64_t>(kWalkFirstProgress + share, kWalkLastProgress));
  if (percent <= check->percent) return S_OK;
  check->percent = percent;
  return check->report->Progress(percent);
}

struct LiveItem {
  ULONG hash = 0;
  ULONG document = 0;
  std::vector<BYTE> key;
};

struct ChainWalk {
  ULONG walked = 0;
  bool broken = false;
};

// Follows the group's chain from its first item. Links only point forward, so a link that
// does not, or an item that cannot be read, breaks the chain.
HRESULT WalkChain(CatalogueCheck* check, CataloguePartCheck* part, ULONG groupOffset,
                  const GroupRecord& group, std::vector<LiveItem>* live, ChainWalk* chain) {
  ULONG offset = group.firstItem;
  while (true) {
    HRESULT hr = CatalogueTableSeek(part->items.get(), offset, kSeekToOffset);
    ItemRecord item;
    if (SUCCEEDED(hr)) hr = ItemsTableRead(part->items.get(), &item);
    if (hr == CATALOGUE_E_BAD_RECORD) {
      chain->broken = true;
      return S_OK;
    }
    if (FAILED(hr)) return hr;
    chain->walked += 1;
    if (item.groupOffset != groupOffset) {
      hr = check->report->FindingAt(item.document, VERIFY_ITEM_GROUP);
      if (hr != S_OK) return hr;
    }
    bool deleted = false;
    hr = IsDeleted(*part, item.document, &deleted);
    if (FAILED(hr)) return hr;
    (deleted ? part->deletedItems : part->liveItems) += 1;
    if (!deleted) {
      live->push_back(
          {KeyHash(item.key.data(), item.key.size()), item.document, std::move(item.key)});
    }
    hr = ItemWalked(check);
    if (hr != S_OK) return hr;
    if (item.nextItem == 0) return S_OK;
    if (item.nextItem <= offset) {
      chain->broken = true;
      return S_OK;
    }
    offset = item.nextItem;
  }
}

// One part's record of a group: where its items lie, and the chain that links them.
HRESULT CheckGroupInPart(CatalogueCheck* check, CataloguePartCheck* part, ULONG number,
                         ULONG groupOffset, std::vector<LiveItem>* live) {
  GroupRecord group;
  HRESULT hr = ReadGroupAt(part, groupOffset, &group);
  if (FAILED(hr)) return hr;
  const ULONG tableSize = CatalogueTableSize(*part->items);
  const PartCodes& codes = *part->codes;
  if (group.firstItem >= tableSize) {
    hr = check->report->FindingAt(number, codes.firstItem);
    if (hr != S_OK) return hr;
  }
  if (group.lastItem < group.firstItem || group.lastItem >= tableSize) {
    hr = check->report->FindingAt(number, codes.lastItem);
    if (hr != S_OK) return hr;
  }
  ChainWalk chain;
  if (group.firstItem < tableSize) {
    hr = WalkChain(check, part, groupOffset, group, live, &chain);
    if (hr != S_OK) return hr;
  }
  if (chain.broken || chain.walked != group.itemCount) {
    return check->report->FindingAt(number, codes.chainCount);
  }
  return S_OK;
}

// S_OK when the keys differ, S_FALSE when they are equal, or the comparer's failure.
HRESULT CompareItems(CatalogueCheck* check, LiveItem& a, LiveItem& b) {
  if (check->comparer == nullptr) return CATALOGUE_E_MISSING;
  KeyBlob left{static_cast<std::uint16_t>(a.key.size()), a.key.data()};
  KeyBlob right{static_cast<std::uint16_t>(b.key.size()), b.key.data()};
  HRESULT failure = S_OK;
  switch (ClassifyKeyAnswer(check->comparer->CompareItemKeys(&left, &right), &failure)) {
    case KeyComparison::kEqual:
      return S_FALSE;
    case KeyComparison::kFailed:
      return failure;
    case KeyComparison::kDifferent:
      break;
  }
  return S_OK;
}

// Two live items of one group with equal keys; only items whose keys hash alike are compared.
HRESULT CheckDuplicateItems(CatalogueCheck* check, std::vector<LiveItem>* live) {
  std::unordered_map<ULONG, std::vector<std::size_t>> byHash;
  for (std::size_t k = 0; k < live->size(); ++k) byHash[(*live)[k].hash].push_back(k);
  for (const auto& [hash, items] : byHash) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        LiveItem& later = (*live)[items[j]];
        HRESULT hr = CompareItems(check, (*live)[items[i]], later);
        if (FAILED(hr)) return hr;
        if (hr == S_FALSE) hr = check->report->FindingAt(later.document, VERIFY_ITEM_DUPLICATE);
        if (hr != S_OK) return hr;
      }
    }
  }
  return S_OK;
}

// The group's records in each part that holds one, then the keys of its live items.
HRESULT CheckGroup(CatalogueCheck* check, ULONG number, const GroupEntry& entry) {
  std::vector<LiveItem> live;
  HRESULT hr = S_OK;
  if ((entry.markers & kInMain) != 0 && check->main.present) {
    hr = CheckGroupInPart(check, &check->main, number, entry.mainOffset, &live);
    if (hr != S_OK) return hr;
  }
  if ((entry.markers & kInIncremental) != 0 && check->incremental.present) {
    hr = CheckGroupInPart(check, &check->incremental, number, entry.incrementalOffset, &live);
    if (hr != S_OK) return hr;
  }
  return CheckDuplicateItems(check, &live);
}

HRESULT CheckGroups(CatalogueCheck* check) {
  HRESULT hr = check->report->Progress(kWalkFirstProgress);
  if (hr != S_OK) return hr;
  check->percent = kWalkFirstProgress;
  for (const auto& [number, entry] : check->groups) {
    hr = CheckGroup(check, number, entry);
    if (hr != S_OK) return hr;
  }
  // Progress has reached its end already when every item was walked.
  if (check->percent == kWalkLastProgress) return S_OK;
  return check->report->Progress(kWalkLastProgress);
}

// The items walked against the part's item count.
HRESULT CheckItemCount(CatalogueCheck* check, const CataloguePartCheck& part) {
  if (!part.present) return S_OK;
  const std::uint64_t walked = std::uint64_t{part.liveItems} + part.deletedItems;
  const ULONG items = part.descriptor.Value(PARAM_ITEMS);
  if (walked > items) return check->report->Finding(part.codes->itemsMore);
  if (walked < items) return check->report->Finding(part.codes->itemsFewer);
  return S_OK;
}

ULONG ItemsOf(const CataloguePartCheck& part) {
  return part.present ? part.descriptor.Value(PARAM_ITEMS) : 0;
}

HRESULT CheckCatalog(IndexFileReader* main, IndexFileReader* incremental, IStatusSink* sink,
                     IKeyComparer* comparer, const VerifyOptions& options) {
  if (main == nullptr && incremental == nullptr) return INDEX_E_NO_STREAM;
  auto check = std::make_unique<CatalogueCheck>();
  HRESULT hr = S_OK;
  if (main != nullptr) hr = OpenPart(main, &kMainCodes, &check->main);
  if (SUCCEEDED(hr) && incremental != nullptr) {
    hr = OpenPart(incremental, &kIncrementalCodes, &check->incremental);
  }
  if (SUCCEEDED(hr)) hr = LoadDeletions(main, incremental, check.get());
  if (FAILED(hr)) return hr;
  VerificationReporter report(sink, VERIFY_PHASE_CATALOGUE, kFindingBaseContents,
                              kFindingClassContents, options.progressInterval);
  check->report = &report;
  check->comparer = comparer;
  check->itemsToWalk = std::uint64_t{ItemsOf(check->main)} + ItemsOf(check->incremental);
  hr = BuildGroupTable(check.get());
  if (hr != S_OK) return hr;
  if (check->groups.empty()) return VERIFY_S_DONE;
  hr = CheckDuplicateGroups(check.get());
  if (hr == S_OK) hr = CheckGroups(check.get());
  if (hr == S_OK) hr = CheckItemCount(check.get(), check->main);
  if (hr == S_OK) hr = CheckItemCount(check.get(), check->incremental);
  return hr == S_OK ? VERIFY_S_DONE : hr;
}

}  // namespace

HRESULT VerifyCatalog(IndexFileReader* main, IndexFileReader* incremental, IStatusSink* sink,
                      IKeyComparer* comparer, const VerifyOptions& options) {
  return GuardedCheck([&] { return CheckCatalog(main, incremental, sink, comparer, options); });
}
