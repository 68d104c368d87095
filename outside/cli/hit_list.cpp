/*
 * Drains a result enumerator into a list of hits and sorts such a list by score. CollectHits asks
 * for items in batches of 16, wraps each so that its reference is released on every way out, and
 * has TakeHit read the score, index number and path. A failure ends the collecting but leaves the
 * hits already appended in the caller's list.
 */
#include "hit_list.h"

#include <algorithm>
#include <array>

#include "api/data_item.h"
#include "file_document_source.h"
#include "platform/com_ptr.h"

namespace {

constexpr ULONG kItemsPerCall = 16;

// Appends only after all three reads succeeded, so the list never holds a half-filled hit.
HRESULT TakeHit(IDataItem* item, std::vector<Hit>* hits) {
  Hit hit{0, 0, {}};
  HRESULT result = item->GetScore(&hit.score);
  if (SUCCEEDED(result)) result = item->GetIndexNumber(&hit.indexNumber);
  if (SUCCEEDED(result)) result = FileDocumentSource::ReadFilePath(item, &hit.path);
  if (FAILED(result)) return result;
  hits->push_back(std::move(hit));
  return S_OK;
}

}  // namespace

HRESULT CollectHits(IQueryResultEnum* results, std::vector<Hit>* hits) {
  for (;;) {
    std::array<IDataItem*, kItemsPerCall> items{};
    ULONG fetched = 0;
    const HRESULT result = results->Next(kItemsPerCall, items.data(), &fetched);
    // Each item handed over carries a reference for this caller, also on a failure.
    std::array<ComPtr<IDataItem>, kItemsPerCall> owned;
    for (std::size_t i = 0; i < kItemsPerCall; ++i) owned[i] = ComPtr<IDataItem>::Attach(items[i]);
    if (FAILED(result)) return result;
    if (result != S_OK) return S_OK;
    for (ULONG i = 0; i < fetched && i < kItemsPerCall; ++i) {
      const HRESULT taken = TakeHit(owned[i].Get(), hits);
      if (FAILED(taken)) return taken;
    }
    if (fetched < kItemsPerCall) return S_OK;
  }
}

std::vector<Hit> MergeHitsByScore(std::vector<Hit> hits) {
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.score > b.score; });
  return hits;
}
