// The group table of the catalogue check: main groups by position, incremental groups by the
// number they carry, and the keys of each group compared where two of them might be equal.
#include <algorithm>
#include <unordered_map>

#include "catalogue_codes.h"
#include "catalogue_key_comparer.h"
#include "common/index_parameters.h"
#include "verify_catalog_parts.h"

namespace {

// A record with the offset it was read from. The lists of these last only while the group table is
// built; afterwards the offset lets ReadGroupAt fetch the key again.
struct ReadGroup {
  ULONG offset = 0;
  GroupRecord record;
};

// The part's value-18 group records in table order; a table failure ends the read.
HRESULT ReadGroups(CataloguePartCheck* part, std::vector<ReadGroup>* out) {
  // An absent part leaves the list empty and counts as success, so callers need no case for a
  // missing main or incremental index.
  if (!part->present) return S_OK;
  const ULONG count = part->descriptor.Value(PARAM_GROUPS);
  HRESULT hr = CatalogueTableSeek(part->groups.get(), 0, kSeekToStart);
  for (ULONG n = 0; SUCCEEDED(hr) && n < count; ++n) {
    ReadGroup group;
    // Taken before the read, because reading moves the cursor on to the next record.
    group.offset = CatalogueTableCursor(*part->groups);
    hr = GroupsTableRead(part->groups.get(), &group.record);
    if (SUCCEEDED(hr)) out->push_back(std::move(group));
  }
  return FAILED(hr) ? hr : S_OK;
}

ULONG HighestNumber(const std::vector<ReadGroup>& groups) {
  ULONG highest = 0;
  for (const ReadGroup& group : groups) highest = std::max(highest, group.record.number);
  return highest;
}

// Positions count from 1 and advance for skipped records too. With a table size of 5, a second
// record numbered 4 gets VERIFY_GROUP_NUMBER but is still entered under 4; numbered 6, it gets
// both findings and is left out.
HRESULT EnterMainGroups(CatalogueCheck* check, const std::vector<ReadGroup>& groups,
                        ULONG tableSize) {
  ULONG position = 0;
  for (const ReadGroup& group : groups) {
    ++position;
    const ULONG number = group.record.number;
    HRESULT hr = S_OK;
    if (number != position) hr = check->report->FindingAt(position, VERIFY_GROUP_NUMBER);
    if (hr != S_OK) return hr;
    if (number == 0 || number > tableSize) {
      hr = check->report->FindingAt(position, VERIFY_GROUP_BEYOND);
      if (hr != S_OK) return hr;
      continue;
    }
    GroupEntry& entry = check->groups[number];
    entry.markers |= kInMain;
    entry.keyLength = static_cast<ULONG>(group.record.key.size());
    entry.keyHash = KeyHash(group.record.key.data(), group.record.key.size());
    entry.mainOffset = group.offset;
  }
  return S_OK;
}

// Needs the main groups entered first, since a key can only be compared with what the main part
// has already stored. A number new to the table starts with no markers, so neither finding applies
// to it.
HRESULT EnterIncrementalGroups(CatalogueCheck* check, const std::vector<ReadGroup>& groups) {
  for (const ReadGroup& group : groups) {
    const ULONG number = group.record.number;
    const auto length = static_cast<ULONG>(group.record.key.size());
    const ULONG hash = KeyHash(group.record.key.data(), group.record.key.size());
    GroupEntry& entry = check->groups[number];
    HRESULT hr = S_OK;
    if ((entry.markers & kInIncremental) != 0) {
      hr = check->report->FindingAt(number, VERIFY_GROUP_REPEATED);
    } else if ((entry.markers & kInMain) != 0 &&
               (entry.keyLength != length || entry.keyHash != hash)) {
      hr = check->report->FindingAt(number, VERIFY_GROUP_PARTS_DIFFER);
    }
    if (hr != S_OK) return hr;
    // A group in both parts keeps the main part's length and hash; only a group without a main
    // record takes them from here.
    if ((entry.markers & kInMain) == 0) {
      entry.keyLength = length;
      entry.keyHash = hash;
    }
    entry.markers |= kInIncremental;
    entry.incrementalOffset = group.offset;
  }
  return S_OK;
}

// The key of a group as a search finds it: from the incremental part when it has a record
// there.
HRESULT GroupKey(CatalogueCheck* check, const GroupEntry& entry, std::vector<BYTE>* key) {
  const bool incremental = (entry.markers & kInIncremental) != 0;
  CataloguePartCheck* part = incremental ? &check->incremental : &check->main;
  GroupRecord record;
  const HRESULT hr =
      ReadGroupAt(part, incremental ? entry.incrementalOffset : entry.mainOffset, &record);
  if (FAILED(hr)) return hr;
  *key = std::move(record.key);
  return S_OK;
}

// S_OK when the keys differ, S_FALSE when they are equal, or the comparer's failure.
HRESULT CompareGroups(CatalogueCheck* check, const GroupEntry& a, const GroupEntry& b) {
  // Reached only for two groups with the same key hash, so a null comparer fails the check only
  // once such a pair turns up.
  if (check->comparer == nullptr) return CATALOGUE_E_MISSING;
  std::vector<BYTE> first;
  std::vector<BYTE> second;
  HRESULT hr = GroupKey(check, a, &first);
  if (SUCCEEDED(hr)) hr = GroupKey(check, b, &second);
  if (FAILED(hr)) return hr;
  // The blobs point into the two vectors, which must stay alive and unchanged until the comparer
  // has answered.
  KeyBlob left{static_cast<std::uint16_t>(first.size()), first.data()};
  KeyBlob right{static_cast<std::uint16_t>(second.size()), second.data()};
  switch (ClassifyKeyAnswer(check->comparer->CompareGroupKeys(&left, &right), &hr)) {
    case KeyComparison::kEqual:
      return S_FALSE;
    case KeyComparison::kFailed:
      return hr;
    case KeyComparison::kDifferent:
      break;
  }
  return S_OK;
}

}  // namespace

// Moves the cursor of the part's groups table, so a call must not fall between the sequential
// reads of ReadGroups.
HRESULT ReadGroupAt(CataloguePartCheck* part, ULONG offset, GroupRecord* record) {
  const HRESULT hr = CatalogueTableSeek(part->groups.get(), offset, kSeekToOffset);
  return FAILED(hr) ? hr : GroupsTableRead(part->groups.get(), record);
}

HRESULT BuildGroupTable(CatalogueCheck* check) {
  std::vector<ReadGroup> mainGroups;
  std::vector<ReadGroup> incrementalGroups;
  HRESULT hr = ReadGroups(&check->main, &mainGroups);
  if (SUCCEEDED(hr)) hr = ReadGroups(&check->incremental, &incrementalGroups);
  if (FAILED(hr)) return hr;
  const ULONG mainCount = check->main.present ? check->main.descriptor.Value(PARAM_GROUPS) : 0;
  // Main numbers may run up to the highest incremental number: with 4 main groups and an
  // incremental group 6, a main record numbered 6 is within the table. Both parts are therefore
  // read before any group is entered.
  const ULONG tableSize = std::max(mainCount, HighestNumber(incrementalGroups));
  hr = EnterMainGroups(check, mainGroups, tableSize);
  if (hr != S_OK) return hr;
  return EnterIncrementalGroups(check, incrementalGroups);
}

HRESULT CheckDuplicateGroups(CatalogueCheck* check) {
  // Only groups whose keys hash alike can be equal.
  std::unordered_map<ULONG, std::vector<ULONG>> byHash;
  for (const auto& [number, entry] : check->groups) byHash[entry.keyHash].push_back(number);
  for (const auto& [number, entry] : check->groups) {
    for (ULONG other : byHash[entry.keyHash]) {
      // Takes each pair once and never a group with itself: for 2, 5 and 9 under one hash, the
      // pairs are 2-5, 2-9 and 5-9.
      if (other <= number) continue;
      HRESULT hr = CompareGroups(check, entry, check->groups.at(other));
      if (FAILED(hr)) return hr;
      // S_FALSE has to become the sink's answer before the next test, which would otherwise end
      // the check at the first equal pair. The finding is located at the lower number.
      if (hr == S_FALSE) hr = check->report->FindingAt(number, VERIFY_GROUP_DUPLICATE);
      if (hr != S_OK) return hr;
    }
  }
  return S_OK;
}
