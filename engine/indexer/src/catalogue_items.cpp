// Finding items of the current group and marking them deleted. A document's mark and its
// part's deleted count change together, and only when the mark itself changes, so that the
// counts are always the number of marks.
#include "catalogue.h"
#include "catalogue_codes.h"

namespace {

PartBitmap& PartOf(Catalogue* catalogue, ULONG kind) {
  return kind == kFoundIncremental ? catalogue->incremental : catalogue->main;
}

void MarkPresent(PartBitmap* part, ULONG document) {
  int set = 0;
  if (FAILED(SparseArrayTestBit(&part->bits, document - 1, &set)) || set == 0) return;
  if (SUCCEEDED(SparseArrayClearBit(&part->bits, document - 1)) && document <= part->documents) {
    --part->deleted;
  }
}

HRESULT MarkDeleted(PartBitmap* part, ULONG document) {
  int set = 0;
  HRESULT hr = SparseArrayTestBit(&part->bits, document - 1, &set);
  if (FAILED(hr) || set != 0) return hr;
  hr = SparseArraySetBit(&part->bits, document - 1);
  if (FAILED(hr)) return hr;
  if (document <= part->documents) ++part->deleted;
  return S_OK;
}

}  // namespace

HRESULT CatalogueFindItem(Catalogue* catalogue, const BYTE* key, std::size_t length) {
  if (catalogue == nullptr || !catalogue->current.valid || catalogue->current.items == nullptr) {
    return CATALOGUE_E_MISSING;
  }
  catalogue->lastFind = LastItemFind{};
  if (key == nullptr || length == 0) return CATALOGUE_E_MISSING;
  GroupItems* items = catalogue->current.items;
  ULONG index = 0;
  const HRESULT found =
      GroupItemsFind(items, {catalogue->mainItems.get(), catalogue->items.get()},
                     catalogue->comparer, catalogue->refresh, key, length, &index);
  if (FAILED(found) || found == FoundResult(kFoundNone)) return found;

  ItemEntry& entry = items->entries[index];
  const ULONG kind = (entry.flags & kItemIncremental) != 0 ? kFoundIncremental : kFoundMain;
  if (catalogue->refresh) {
    entry.flags |= kItemSeen;
    entry.seenPass = items->pass;
  }
  catalogue->lastFind = {true, kind, entry.document, items, index};
  if (entry.document != 0) MarkPresent(&PartOf(catalogue, kind), entry.document);
  return found;
}

HRESULT CatalogueRemove(Catalogue* catalogue, const BYTE* key, std::size_t length) {
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  if (catalogue->openKind == kOpenNone) return CATALOGUE_E_NOT_OPEN;
  if (key != nullptr) {
    const HRESULT found = CatalogueFindItem(catalogue, key, length);
    if (FAILED(found)) return found;
  }
  LastItemFind& last = catalogue->lastFind;
  if (!last.hit) return FoundResult(kFoundNone);
  // The hit is used up, so that a second removal cannot count the document again.
  const LastItemFind hit = last;
  last.hit = false;
  hit.items->entries[hit.index].flags |= kItemDeleted;
  if (hit.document != 0) {
    const HRESULT hr = MarkDeleted(&PartOf(catalogue, hit.kind), hit.document);
    if (FAILED(hr)) return hr;
  }
  return FoundResult(hit.kind);
}

ULONG CatalogueLastDocument(const Catalogue& catalogue) {
  return catalogue.lastFind.document;
}
