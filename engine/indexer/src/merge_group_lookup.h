// The groups of a merged catalogue by key, so that a group of the second index that the first
// already has gains its items rather than a second record. Keys are compared with the host's
// comparison, or byte by byte without one, only after their CRC and length agree.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "catalogue_key_comparer.h"

struct MergedGroup {
  ULONG offset = 0;  // in the merged Groups table
  ULONG itemCount = 0;
  ULONG lastItem = 0;  // offset in the merged Items table
  std::vector<BYTE> key;
};

class MergeGroupLookup {
 public:
  explicit MergeGroupLookup(IKeyComparer* comparer) : comparer_(comparer) {}

  void Add(MergedGroup group);
  // The group with this key in `*found` (null when there is none); a comparer's failure.
  HRESULT Find(const std::vector<BYTE>& key, MergedGroup** found);

 private:
  HRESULT Same(const std::vector<BYTE>& a, const std::vector<BYTE>& b, bool* same) const;

  IKeyComparer* comparer_;
  std::vector<MergedGroup> groups_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> buckets_;
};
