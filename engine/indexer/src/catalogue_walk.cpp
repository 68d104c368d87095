// The re-index walk: every record of the incremental Items table in order, deleted or not,
// with its group's key and data.
#include "catalogue.h"
#include "catalogue_codes.h"

// The open group is completed first; if that fails, the walk position and the cached group stay as
// they were.
HRESULT CatalogueRewind(Catalogue* catalogue) {
  if (catalogue == nullptr) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueCompleteGroup(catalogue);
  if (FAILED(hr)) return hr;
  catalogue->walkCursor = 0;
  catalogue->walkHasGroup = false;
  return S_OK;
}

// The cursor moves only in the last step, so after a failed call the next one tries the same
// record again.
HRESULT CatalogueNextDocument(Catalogue* catalogue, CatalogueDocument* document) {
  if (catalogue == nullptr || document == nullptr) return CATALOGUE_E_MISSING;
  CatalogueTable* items = catalogue->items.get();
  if (catalogue->walkCursor >= CatalogueTableSize(*items)) return CATALOGUE_S_END;
  HRESULT hr = CatalogueTableSeek(items, catalogue->walkCursor, kSeekToOffset);
  if (FAILED(hr)) return hr;
  ItemRecord item;
  hr = ItemsTableRead(items, &item);
  if (FAILED(hr)) return hr;
  // Neighbouring items of one group share the cached group record, which is read again only when
  // the group offset changes.
  if (!catalogue->walkHasGroup || item.groupOffset != catalogue->walkGroupOffset) {
    CatalogueTable* groups = catalogue->groups.get();
    hr = CatalogueTableSeek(groups, item.groupOffset, kSeekToOffset);
    if (FAILED(hr)) return hr;
    hr = GroupsTableRead(groups, &catalogue->walkGroup);
    if (FAILED(hr)) return hr;
    catalogue->walkGroupOffset = item.groupOffset;
    catalogue->walkHasGroup = true;
  }
  document->groupKey = catalogue->walkGroup.key;
  document->groupData = catalogue->walkGroup.data;
  document->itemKey = std::move(item.key);
  document->itemData = std::move(item.data);
  // The cursor has not moved yet, so this is the offset of the record just read.
  document->itemOffset = catalogue->walkCursor;
  document->document = item.document;
  // Records vary in length, so the next offset comes from where the read left the table.
  catalogue->walkCursor = CatalogueTableCursor(*items);
  return CATALOGUE_S_DOCUMENT;
}
