// Checked readers of the ending tables.
#include "ending_table.h"

#include <algorithm>

namespace {

namespace end = mor::ending;

// ClassRangeTable and ContextClassTable: bit 15 of the first word joins the next record.
constexpr std::uint16_t kJoinsNext = 0x8000;

// Fields of an EndingEntry, a ClassRangeTable record and a ContextClassTable record.
namespace entry_at {
constexpr std::size_t kEnding = 0, kBase = 2, kRangeIndex = 4, kValue = 6, kAction = 8,
                      kSharedTail = 9;
}  // namespace entry_at
constexpr std::size_t kRangeHighOffset = 2;
constexpr std::size_t kClassPrefixOffset = 2;
constexpr std::size_t kGroupFirstEntryOffset = 2;  // of an EndingIndex record
constexpr std::size_t kFeatureWords = 4;

// Past the checked record count the answer is null, so callers test the pointer before they read.
// Otherwise it points straight into the table's own bytes.
const std::uint8_t* RecordOf(const MorTables& tables, end::Table table, std::size_t index) {
  if (index >= EndingRecordCount(tables, table)) return nullptr;
  return tables.endingTables[table].data() + index * end::kRecordSize[table];
}

}  // namespace

// The smaller of the declared count and the whole records that the bytes hold, so a cut-off last
// record is not counted. With 10-byte records, 95 bytes and a declared count of 12 the answer is
// 9.
std::size_t EndingRecordCount(const MorTables& tables, mor::ending::Table table) {
  const std::size_t bytes = tables.endingTables[table].size();
  const std::size_t size = end::kRecordSize[table];
  // A table with no fixed record size has no records to count; the test must come before the
  // division below.
  if (size == 0 || !tables.endingTables[table]) return 0;
  return std::min<std::size_t>(tables.endingCounts[table], bytes / size);
}

std::optional<EndingEntry> EndingEntryAt(const MorTables& tables, std::size_t index) {
  const std::uint8_t* record = RecordOf(tables, end::kEndingTable, index);
  if (record == nullptr) return std::nullopt;
  EndingEntry entry;
  entry.ending = mor::Load16(record + entry_at::kEnding);
  entry.base = mor::Load16(record + entry_at::kBase);
  entry.rangeIndex = mor::Load16(record + entry_at::kRangeIndex);
  entry.value = mor::Load16(record + entry_at::kValue);
  entry.action = static_cast<std::int8_t>(record[entry_at::kAction]);
  entry.sharedTail = record[entry_at::kSharedTail];
  return entry;
}

std::optional<EndingString> EndingStringAt(const MorTables& tables, std::size_t offset) {
  const LxmBytes& pool = tables.endingTables[end::kEndingStrings];
  // For the string pool the declared count is a number of bytes, not of records.
  const std::size_t size =
      std::min<std::size_t>(pool.size(), tables.endingCounts[end::kEndingStrings]);
  if (!pool || offset >= size) return std::nullopt;
  const std::size_t length = pool.data()[offset];
  // The letters must fit as well as the length byte: at offset 7 of a 10-byte pool a string of 2
  // letters fits (7 + 1 + 2 = 10), one of 3 does not. A length of zero is a valid, empty string.
  if (offset + 1 + length > size) return std::nullopt;
  return EndingString{pool.data() + offset + 1, length};
}

std::optional<EndingString> PatternBehind(const MorTables& tables, std::size_t offset) {
  const auto first = EndingStringAt(tables, offset);
  if (!first) return std::nullopt;
  // Strings lie back to back, each behind its own length byte: with 3 letters at offset 20, the
  // next string starts at 24.
  return EndingStringAt(tables, offset + 1 + first->length);
}

// A linear scan in which the first record for the letter wins. The returned index is not checked
// against EndingTable here; EndingEntryAt does that.
std::optional<std::uint16_t> EndingGroupOf(const MorTables& tables, std::uint8_t letter) {
  const std::size_t count = EndingRecordCount(tables, end::kEndingIndex);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = RecordOf(tables, end::kEndingIndex, i);
    if (record[0] == letter) return mor::Load16(record + kGroupFirstEntryOffset);
  }
  return std::nullopt;
}

// Both bounds belong to a range. With the records {0x8010, 0x0012} and {0x0020, 0x0025}, class
// 0x0011 lies in the first, 0x0021 in the second and 0x0030 in neither. A run whose join bit is
// still set in the table's last record ends with false, because RecordOf then answers null.
bool ClassInRanges(const MorTables& tables, std::uint16_t paradigmClass, std::uint16_t index) {
  for (std::size_t i = index;; ++i) {
    const std::uint8_t* record = RecordOf(tables, end::kClassRangeTable, i);
    if (record == nullptr) return false;
    const std::uint16_t first = mor::Load16(record);
    const std::uint16_t low = first & static_cast<std::uint16_t>(~kJoinsNext);
    if (low <= paradigmClass && paradigmClass <= mor::Load16(record + kRangeHighOffset)) {
      return true;
    }
    if ((first & kJoinsNext) == 0) return false;
  }
}

std::optional<ContextClass> ContextClassAt(const MorTables& tables, std::size_t index) {
  const std::uint8_t* record = RecordOf(tables, end::kContextClassTable, index);
  if (record == nullptr) return std::nullopt;
  const std::uint16_t first = mor::Load16(record);
  // The low 15 bits are the offset of the class letters; bit 15 goes out separately as `more`. If
  // the string does not fit the pool, the whole record counts as absent.
  const auto letters = EndingStringAt(tables, first & static_cast<std::uint16_t>(~kJoinsNext));
  if (!letters) return std::nullopt;
  return ContextClass{*letters, record[kClassPrefixOffset], (first & kJoinsNext) != 0};
}

std::optional<LxmTagSet> FeatureRecordAt(const MorTables& tables, std::size_t index) {
  const std::size_t count = std::min<std::size_t>(
      tables.featureCount, tables.featureTable.size() / end::kFeatureRecordSize);
  if (!tables.featureTable || index >= count) return std::nullopt;
  const std::uint8_t* record = tables.featureTable.data() + index * end::kFeatureRecordSize;
  LxmTagSet set;
  for (std::size_t k = 0; k < kFeatureWords; ++k) {
    set.words[k] = mor::Load32(record + sizeof(std::uint32_t) * k);
  }
  return set;
}

// The first record of the run with the reading bit decides, and the order of the tests matters. In
// mode 0, bit 19 alone gives 1, bit 23 alone gives 2 and both give 3. In mode 1, bit 19 alone
// gives 4, and bits 17 and 19 together give 3. Mode 2 asks for the separable prefix bits only.
int FeatureClass(const MorTables& tables, std::uint16_t feature, int mode) {
  constexpr std::uint32_t kReadingRecord = 1u;
  constexpr std::uint32_t kPrefixedParticiple = 1u << 23;
  constexpr std::uint32_t kSeparablePrefix = (1u << 19) | (1u << 20);
  constexpr std::uint32_t kBit17 = 1u << 17;
  constexpr std::uint32_t kRunContinues = 1u << 31;
  constexpr std::size_t kFeatureBitsWord = 2;  // the third word of a record
  for (std::size_t i = feature;; ++i) {
    const auto record = FeatureRecordAt(tables, i);
    if (!record) return kFeatureClassNone;
    if ((record->words[0] & kReadingRecord) == 0) {
      // Records without the reading bit are stepped over while their bit 31 says that the run goes
      // on.
      if ((record->words[0] & kRunContinues) == 0) return kFeatureClassNone;
      continue;
    }
    const std::uint32_t f = record->words[kFeatureBitsWord];
    if ((f & kPrefixedParticiple) == 0 && mode == 0) return kFeatureClassNoPrefixedParticiple;
    if ((f & kSeparablePrefix) == 0) return kFeatureClassNoSeparablePrefix;
    if (mode == 1 && (f & kBit17) == 0) return kFeatureClassNoBit17;
    return kFeatureClassSeparablePrefix;
  }
}
