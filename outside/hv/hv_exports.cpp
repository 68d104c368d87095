// hv.dll: the outside search library's four factories, by ordinal. Each object is new, with one
// reference for the caller, or null when memory runs out.
#include "hv_collection_list.h"
#include "hv_index_set.h"
#include "hv_query.h"
#include "hv_search.h"
#include "platform/module.h"

TESSARY_EXPORT IHVCollectionList* HVCreateCollectionList() {
  return HVCollectionList::Create();
}

TESSARY_EXPORT IHVSearch* HVCreateSearch() {
  return HVSearch::Create();
}

TESSARY_EXPORT IHVIndexSet* HVCreateIndexSet() {
  return HVIndexSet::Create();
}

TESSARY_EXPORT IHVQuery* HVCreateQuery() {
  return HVQuery::Create();
}
