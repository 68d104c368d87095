/*
 * Hands out the known collections from a copy of the list. Open takes the copy and withdraws any
 * earlier Prepare, so the order is Open, Prepare, then Next until HV_S_END.
 */
#include "hv_collection_list.h"

#include <new>

#include "hv_collection.h"

HVCollectionList* HVCollectionList::Create() noexcept {
  return new (std::nothrow) HVCollectionList;
}

HRESULT HVCollectionList::Open(INT) {
  return GuardedCall([&] {
    entries_ = KnownCollections();
    next_ = 0;
    prepared_ = false;
    return S_OK;
  });
}

HRESULT HVCollectionList::Prepare() {
  prepared_ = true;
  next_ = 0;
  return S_OK;
}

HRESULT HVCollectionList::Next(IHVCollection** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!prepared_) return E_UNEXPECTED;
  if (next_ >= entries_.size()) return HV_S_END;
  return GuardedCall([&] {
    *out = HVCollection::Create(entries_[next_]);
    if (*out == nullptr) return E_OUTOFMEMORY;
    // Moves on only after success, so a failed call can be repeated for the same entry.
    ++next_;
    return S_OK;
  });
}
