// The elements of one storage as the caller walks them: a list taken when the enumerator is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/storage.h"

struct ElementEntry {
  std::string name;  // as the compound-file library spells it
  DWORD type;        // STGTY_STORAGE or STGTY_STREAM
  std::uint64_t size;
};

using ElementList = std::vector<ElementEntry>;

// A new enumerator (one reference) over `elements`, at the first of them.
IEnumSTATSTG* MakeElementEnumerator(std::shared_ptr<const ElementList> elements);
