// The documents an index's catalogue holds, as the indexer enumerates them.
#pragma once

#include <string>
#include <vector>

#include "api/indexer.h"

struct CatalogueEntry {
  std::string folder;  // the group key
  std::string name;    // the item key
};

// Every live document of the open index, group by group. An indexer without an index gives none.
HRESULT WalkCatalogue(IIndexer* indexer, std::vector<CatalogueEntry>* out);
