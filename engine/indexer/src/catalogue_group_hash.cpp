/*
 * Finds a group by key or number without holding the keys in memory: an entry keeps a key's length
 * and CRC plus the offsets of its records. Building scans the incremental table, then the main
 * one, merges both into entries by number and fills the buckets last. A lookup picks a bucket by
 * CRC and length, then reads each candidate's record and lets the host's comparer decide. Reading
 * a record moves the cursor of the table it lies in, and the tables and comparer are borrowed, so
 * they must outlive the hash's use.
 */
#include "catalogue_group_hash.h"

#include <algorithm>

#include "catalogue_codes.h"
#include "common/crc32.h"

namespace {

struct ScannedGroup {
  ULONG number;
  ULONG offset;
  WORD keyLength;
  ULONG crc;
};

// The entry must already hold its CRC and length, which choose the bucket. Inserting in order
// keeps the bucket ascending for the binary search in GroupHashFind: 3 goes into {1, 7} as {1, 3,
// 7}. Duplicates are not checked, so an index may be added only once.
void AddToBucket(GroupHash* hash, ULONG index) {
  const GroupHashEntry& entry = hash->entries.at(index);
  auto& bucket = hash->buckets[KeyBucket(entry.crc, entry.keyLength)];
  bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), index), index);
}

HRESULT ScanGroup(CatalogueTable* table, ScannedGroup* scanned) {
  // Taken before the read, which moves the cursor on to the next record.
  const ULONG offset = CatalogueTableCursor(*table);
  GroupRecord record;
  const HRESULT hr = GroupsTableRead(table, &record);
  if (FAILED(hr)) return hr;
  *scanned = {record.number, offset, static_cast<WORD>(record.key.size()),
              KeyHash(record.key.data(), record.key.size())};
  return S_OK;
}

HRESULT ScanIncremental(CatalogueTable* table, std::vector<ScannedGroup>* groups) {
  CatalogueTableSeek(table, 0, kSeekToStart);
  while (CatalogueTableCursor(*table) < CatalogueTableSize(*table)) {
    ScannedGroup scanned{};
    const HRESULT hr = ScanGroup(table, &scanned);
    if (FAILED(hr)) return hr;
    groups->push_back(scanned);
  }
  return S_OK;
}

// Compares length and CRC only, which spares reading the other table's record again.
bool SameKey(const GroupHashEntry& entry, WORD keyLength, ULONG crc) {
  return entry.keyLength == keyLength && entry.crc == crc;
}

CatalogueTable* TableOf(const GroupHash& hash, const GroupHashEntry& entry, ULONG* offset) {
  // For a group in both tables the incremental record wins, as it is the current one.
  if ((entry.flags & kGroupInIncremental) != 0) {
    *offset = entry.incrementalOffset;
    return hash.incremental;
  }
  *offset = entry.mainOffset;
  return hash.main;
}

HRESULT ReadEntryRecord(GroupHash* hash, const GroupHashEntry& entry, GroupRecord* record) {
  ULONG offset = 0;
  CatalogueTable* table = TableOf(*hash, entry, &offset);
  if (table == nullptr) return CATALOGUE_E_MISSING;
  const HRESULT hr = CatalogueTableSeek(table, offset, kSeekToOffset);
  if (FAILED(hr)) return hr;
  return GroupsTableRead(table, record);
}

}  // namespace

KeyComparison ClassifyKeyAnswer(HRESULT answer, HRESULT* failure) {
  const auto bits = static_cast<ULONG>(answer);
  // Tested before the sign, so low bits of zero mean equal whatever the high bits are. An answer
  // of 1 means different, and 0x80070005 is a failure passed on as 0x80040005.
  if ((bits & 0xFFFF) == 0) return KeyComparison::kEqual;
  if (answer < 0) {
    *failure = MakeResult(kComparerFailureBase | (bits & 0xFFFF));
    return KeyComparison::kFailed;
  }
  return KeyComparison::kDifferent;
}

ULONG KeyHash(const BYTE* bytes, std::size_t length) {
  // Building, adding and finding must all hash with this one seed, or a key would land in
  // different buckets.
  return Crc32Update(bytes, length, kKeyHashSeed);
}

HRESULT GroupHashBuild(GroupHash* hash, CatalogueTable* main, ULONG mainGroups,
                       CatalogueTable* incremental, IKeyComparer* comparer) {
  GroupHashFree(hash);
  hash->comparer = comparer;
  hash->main = main;
  hash->incremental = incremental;
  std::vector<ScannedGroup> added;
  if (incremental != nullptr) {
    // Scanned ahead of the main table because its highest number helps set the limit for main
    // group numbers.
    const HRESULT hr = ScanIncremental(incremental, &added);
    if (FAILED(hr)) return hr;
  }
  ULONG highest = main != nullptr ? mainGroups : 0;
  for (const ScannedGroup& group : added) highest = std::max(highest, group.number);
  // The sum is 64-bit so that a highest number near 0xFFFFFFFF cannot wrap. With 10 main groups
  // and an incremental group 14 the limit is 34.
  const std::uint64_t capacity = std::uint64_t{highest} + kGroupHashSlack;

  if (main != nullptr) {
    CatalogueTableSeek(main, 0, kSeekToStart);
    for (ULONG i = 0; i < mainGroups; ++i) {
      ScannedGroup group{};
      const HRESULT hr = ScanGroup(main, &group);
      if (FAILED(hr)) return hr;
      if (group.number == 0 || group.number > capacity) {
        return CATALOGUE_E_GROUPS_DISAGREE;
      }
      GroupHashEntry& entry = hash->entries[group.number - 1];
      if ((entry.flags & kGroupInMain) != 0) return CATALOGUE_E_GROUPS_DISAGREE;
      entry = {kGroupInMain, group.keyLength, group.crc, group.offset, 0};
      hash->count = std::max(hash->count, group.number);
    }
  }
  for (const ScannedGroup& group : added) {
    if (group.number == 0) return CATALOGUE_E_GROUPS_DISAGREE;
    GroupHashEntry& entry = hash->entries[group.number - 1];
    if ((entry.flags & kGroupInIncremental) != 0) return CATALOGUE_E_GROUPS_DISAGREE;
    // A number may appear in both tables only for the same key; the entry then keeps its main
    // offset and gains the incremental one.
    if ((entry.flags & kGroupInMain) != 0 && !SameKey(entry, group.keyLength, group.crc)) {
      return CATALOGUE_E_GROUPS_DISAGREE;
    }
    entry.flags |= kGroupInIncremental;
    entry.keyLength = group.keyLength;
    entry.crc = group.crc;
    entry.incrementalOffset = group.offset;
    hash->count = std::max(hash->count, group.number);
  }
  // Buckets are filled after both passes so that a group in both tables is added once.
  for (const auto& [index, entry] : hash->entries) AddToBucket(hash, index);
  return S_OK;
}

HRESULT GroupHashAdd(GroupHash* hash, ULONG number, ULONG offset, const std::vector<BYTE>& key) {
  // Number 0 would wrap to entry 0xFFFFFFFF.
  if (number == 0) return CATALOGUE_E_GROUPS_DISAGREE;
  GroupHashEntry& entry = hash->entries[number - 1];
  const auto keyLength = static_cast<WORD>(key.size());
  const ULONG crc = KeyHash(key.data(), key.size());
  if ((entry.flags & kGroupInIncremental) != 0) return CATALOGUE_E_GROUPS_DISAGREE;
  if ((entry.flags & kGroupInMain) != 0) {
    if (!SameKey(entry, keyLength, crc)) return CATALOGUE_E_GROUPS_DISAGREE;
    // The entry is in its bucket already, and an equal length and CRC mean the same bucket, so it
    // is not added again.
    entry.flags |= kGroupInIncremental;
  } else {
    entry = {kGroupInIncremental, keyLength, crc, 0, 0};
    AddToBucket(hash, number - 1);
  }
  entry.incrementalOffset = offset;
  hash->count = std::max(hash->count, number);
  return S_OK;
}

HRESULT GroupHashFind(GroupHash* hash, const BYTE* key, std::size_t length, GroupHashHit* hit) {
  const auto found = hash->buckets.find(KeyBucket(KeyHash(key, length), length));
  if (found == hash->buckets.end()) return FoundResult(kFoundNone);
  const std::vector<ULONG>& candidates = found->second;
  // Candidates from the last hit onwards, then those before it.
  const auto start =
      std::lower_bound(candidates.begin(), candidates.end(), hash->lastHit) - candidates.begin();
  KeyBlob wanted{static_cast<std::uint16_t>(length), const_cast<BYTE*>(key)};
  for (std::size_t step = 0; step < candidates.size(); ++step) {
    // The modulo wraps the search round: with candidates {2, 5, 9} and a last hit of 5 the order
    // is 5, 9, 2. A last hit above all of them starts at 2.
    const ULONG index = candidates[(start + step) % candidates.size()];
    const GroupHashEntry& entry = hash->entries.at(index);
    GroupRecord record;
    HRESULT hr = ReadEntryRecord(hash, entry, &record);
    if (FAILED(hr)) return hr;
    KeyBlob stored{static_cast<std::uint16_t>(record.key.size()), record.key.data()};
    switch (ClassifyKeyAnswer(hash->comparer->CompareGroupKeys(&wanted, &stored), &hr)) {
      case KeyComparison::kEqual:
        hash->lastHit = index;
        *hit = {index + 1, entry.flags, entry.mainOffset, entry.incrementalOffset};
        // The flag bits have the values of the found kinds: 1 main, 2 incremental, 3 both.
        return FoundResult(entry.flags);
      case KeyComparison::kFailed:
        return hr;
      case KeyComparison::kDifferent:
        break;
    }
  }
  return FoundResult(kFoundNone);
}

// A gap in the numbering is no end: it gives S_OK with flags 0 and an empty record, so callers
// must look at the flags.
HRESULT GroupHashEnum(GroupHash* hash, ULONG n, GroupRecord* record, WORD* flags) {
  if (n >= hash->count) return S_FALSE;
  const auto found = hash->entries.find(n);
  if (found == hash->entries.end()) {
    *flags = 0;
    *record = GroupRecord{};
    return S_OK;
  }
  *flags = found->second.flags;
  return ReadEntryRecord(hash, found->second, record);
}

ULONG GroupHashNextEntry(const GroupHash& hash, ULONG n) {
  const auto next = hash.entries.lower_bound(n);
  // With groups 1, 2 and 5, entry 2 leads to entry 4, and 5 gives the count, 5. Taking the larger
  // value keeps the result from falling below `n`.
  return next == hash.entries.end() ? std::max(n, hash.count) : next->first;
}

// The comparer and table pointers stay set; GroupHashBuild replaces them right after calling this.
void GroupHashFree(GroupHash* hash) {
  hash->entries.clear();
  hash->buckets.clear();
  hash->count = 0;
  hash->lastHit = 0;
}
