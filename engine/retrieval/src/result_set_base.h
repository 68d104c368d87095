// What both result sets share: the compiled query of their search (owned, except by a
// verifying scan that borrows its index result set's block), the host's document source and
// status sink, and the filling of a caller's array of items by repeated NextItem.
#pragma once

#include <memory>

#include "api/compiled_query.h"
#include "api/data_item.h"
#include "api/host.h"
#include "framework/guarded.h"
#include "platform/com_ptr.h"
#include "retriever_results.h"

// A result set that runs out of memory while it reads on says so with the retriever's code.
inline constexpr EntryGuard GuardedResults{RETRIEVER_E_OUT_OF_MEMORY};

// Frees the hit ranges of a compiled block's scan state, then the block.
struct CompiledQueryFree {
  void operator()(CompiledQuery* query) const;
};
using CompiledQueryPtr = std::unique_ptr<CompiledQuery, CompiledQueryFree>;

struct ResultSetBase {
  CompiledQueryPtr ownedQuery;     // null in a verifier
  CompiledQuery* query = nullptr;  // the block scanned or evaluated
  ComPtr<IDocumentSource> source;
  ComPtr<IStatusSink> sink;
};

// Fills up to `count` items by calling `nextItem` (S_OK with an item, S_FALSE when none is
// left, or a failure). S_OK with the number stored in *fetched; S_FALSE with 0 when the first
// call finds nothing; a failure is returned at once, the items already stored staying in the
// array, and *fetched (when given) tells how many they are.
template <typename NextItem>
HRESULT FillResults(ULONG count, IDataItem** items, ULONG* fetched, NextItem nextItem) {
  if (items == nullptr && count != 0) return E_INVALIDARG;
  ULONG stored = 0;
  HRESULT result = S_OK;
  while (stored < count) {
    IDataItem* item = nullptr;
    result = nextItem(&item);
    if (result != S_OK) break;
    items[stored++] = item;
  }
  if (fetched != nullptr) *fetched = stored;
  if (FAILED(result)) return result;
  return stored == 0 && count != 0 ? S_FALSE : S_OK;
}
