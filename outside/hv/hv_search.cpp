/*
 * Runs a query over its collections and returns an enumerator of the hits. Execute checks its
 * arguments, then FindHits chooses the collections, opens one HitDetails for all of them and has
 * SearchCollection append the kept records to one shared vector. The first failure ends the
 * search, and the records gathered until then are not handed out. Highlight uses neither the index
 * set nor a query.
 */
#include "hv_search.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "collections.h"
#include "highlighted_copy.h"
#include "hit_details.h"
#include "hit_filters.h"
#include "hv_hits.h"
#include "hv_index_set.h"
#include "hv_query.h"
#include "index_searcher.h"

namespace {

// The collections to search, in order; HV_E_INDEX_NOT_FOUND for a name that is not known.
HRESULT ChooseCollections(const HVQuery& query, const HVIndexSet* indexSet,
                          std::vector<CollectionEntry>* chosen) {
  // The query's own names come first; the index set's name counts only when there are none. A name
  // given twice is searched twice, under two numbers.
  std::vector<std::string> names = query.Collections();
  if (names.empty() && indexSet != nullptr && indexSet->CollectionName()) {
    names.push_back(*indexSet->CollectionName());
  }
  if (names.empty()) {
    *chosen = KnownCollections();
    return S_OK;
  }
  for (const std::string& name : names) {
    std::optional<CollectionEntry> entry = FindCollection(name);
    if (!entry) return HV_E_INDEX_NOT_FOUND;
    chosen->push_back(std::move(*entry));
  }
  return S_OK;
}

HRESULT SearchCollection(const CollectionEntry& collection, INT number, const HVQuery& query,
                         HitDetails* details, std::vector<HitRecord>* records) {
  IndexSearcher searcher;
  HRESULT result = searcher.Open(collection.folder);
  std::vector<Hit> hits;
  if (SUCCEEDED(result)) result = searcher.Search(query.Text(), &hits);
  if (FAILED(result)) return result;
  for (const Hit& hit : hits) {
    HitRecord record = details->Describe(hit, number);
    // The filter must see the record before it is moved away. It also takes the hit's UTF-8 path,
    // since the record holds the path as UTF-16.
    if (KeepsHit(record, hit.path, query)) records->push_back(std::move(record));
  }
  return S_OK;
}

HRESULT FindHits(const HVQuery& query, const HVIndexSet* indexSet,
                 std::vector<HitRecord>* records) {
  // An empty query is refused before any collection is looked up or component made.
  if (query.Text().empty()) return E_INVALIDARG;
  std::vector<CollectionEntry> collections;
  HRESULT result = ChooseCollections(query, indexSet, &collections);
  HitDetails details;
  if (SUCCEEDED(result)) result = details.Open();
  // The position in the chosen list, from 0, becomes the collection number that HVHit::GetNumbers
  // reports.
  for (std::size_t i = 0; SUCCEEDED(result) && i < collections.size(); ++i) {
    result = SearchCollection(collections[i], static_cast<INT>(i), query, &details, records);
  }
  if (FAILED(result)) return result;
  if (query.Options().sortResults) {
    // Stable, so equal scores keep the collections' order: 50 and 30 from the first with 40 and 30
    // from the second give 50, 40, 30 (first), 30 (second). Unsorted, they stay 50, 30, 40, 30.
    std::stable_sort(records->begin(), records->end(),
                     [](const HitRecord& a, const HitRecord& b) { return a.score > b.score; });
  }
  return S_OK;
}

}  // namespace

HVSearch* HVSearch::Create() noexcept {
  return new (std::nothrow) HVSearch;
}

HRESULT HVSearch::SetIndexSet(IHVIndexSet* indexSet) {
  // This check is what makes the static_cast in Execute valid. Null is accepted and takes the
  // index set away.
  if (indexSet != nullptr && dynamic_cast<HVIndexSet*>(indexSet) == nullptr) return E_INVALIDARG;
  // The object is kept, not its name, so a collection set on it later still counts at the next
  // Execute.
  indexSet_ = ComPtr<IHVIndexSet>::Share(indexSet);
  return S_OK;
}

HRESULT HVSearch::Execute(IHVQuery* query, IHVHitEnum** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const auto* ours = dynamic_cast<const HVQuery*>(query);
  // The cast gives null both for a null query and for a foreign one; the codes tell them apart.
  if (ours == nullptr) return query == nullptr ? E_POINTER : E_INVALIDARG;
  return GuardedCall([&] {
    std::vector<HitRecord> records;
    const HRESULT result =
        FindHits(*ours, static_cast<const HVIndexSet*>(indexSet_.Get()), &records);
    if (FAILED(result)) return result;
    *out = HVHitEnum::Create(std::move(records));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT HVSearch::Highlight(const char* document, char* const* terms, INT termCount,
                            char* copyName) {
  if (document == nullptr || copyName == nullptr || (terms == nullptr && termCount > 0)) {
    return E_POINTER;
  }
  if (termCount < 0) return E_INVALIDARG;
  // Emptied before the work starts, so a later failure leaves an empty name.
  copyName[0] = '\0';
  return GuardedCall([&] {
    const std::string path = DocumentPathOf(document);
    if (path.empty()) return E_INVALIDARG;
    std::vector<std::string> wanted;
    for (INT i = 0; i < termCount; ++i) {
      // Null and empty terms are skipped without an error.
      if (terms[i] != nullptr && *terms[i] != '\0') wanted.emplace_back(terms[i]);
    }
    std::string copy;
    const HRESULT result = WriteHighlightedCopy(path, wanted, &copy);
    if (FAILED(result)) return result;
    // The terminator needs a byte too, so the longest name that fits has kHVFileNameSize - 1
    // bytes. A copy with a longer name is deleted, since the caller would not learn where it is.
    if (copy.size() >= kHVFileNameSize) {
      ::unlink(copy.c_str());
      return HV_E_NAME_TOO_LONG;
    }
    std::memcpy(copyName, copy.c_str(), copy.size() + 1);
    return S_OK;
  });
}
