/*
 * Groups stay in one vector in the order added, and a map files each one's index under a bucket
 * made from its key's hash and length, so a lookup compares the key only with that bucket's
 * groups.
 */
#include "merge_group_lookup.h"

#include <algorithm>

namespace {

std::uint64_t BucketOf(const std::vector<BYTE>& key) {
  return KeyBucket(KeyHash(key.data(), key.size()), key.size());
}

// The blob borrows the vector's bytes, so the vector must outlive it unchanged; the length is held
// in 16 bits.
KeyBlob BlobOf(const std::vector<BYTE>& key) {
  return KeyBlob{static_cast<std::uint16_t>(key.size()), const_cast<BYTE*>(key.data())};
}

}  // namespace

void MergeGroupLookup::Add(MergedGroup group) {
  // The size before the push is the new group's index: with two groups held, the third is filed as
  // 2.
  buckets_[BucketOf(group.key)].push_back(groups_.size());
  groups_.push_back(std::move(group));
}

// The pointer found leads into the vector, so changes through it persist, but a later Add may
// reallocate and invalidate it.
HRESULT MergeGroupLookup::Find(const std::vector<BYTE>& key, MergedGroup** found) {
  *found = nullptr;
  const auto bucket = buckets_.find(BucketOf(key));
  if (bucket == buckets_.end()) return S_OK;
  for (std::size_t index : bucket->second) {
    bool same = false;
    const HRESULT hr = Same(key, groups_[index].key, &same);
    if (FAILED(hr)) return hr;
    if (same) {
      *found = &groups_[index];
      return S_OK;
    }
  }
  return S_OK;
}

HRESULT MergeGroupLookup::Same(const std::vector<BYTE>& a, const std::vector<BYTE>& b,
                               bool* same) const {
  if (comparer_ == nullptr) {
    *same = a == b;
    return S_OK;
  }
  KeyBlob wanted = BlobOf(a);
  KeyBlob stored = BlobOf(b);
  HRESULT failure = S_OK;
  switch (ClassifyKeyAnswer(comparer_->CompareGroupKeys(&wanted, &stored), &failure)) {
    case KeyComparison::kEqual:
      *same = true;
      return S_OK;
    case KeyComparison::kFailed:
      return failure;
    case KeyComparison::kDifferent:
      break;
  }
  *same = false;
  return S_OK;
}
