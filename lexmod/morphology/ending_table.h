// Readers of the ending tables of the data file (every index and offset is checked against
// the table it names):
//
//   EndingIndex      4 bytes   {last letter, 1 free, u16 first EndingEntry of the letter}
//   EndingTable      10 bytes  {u16 E @, u16 B @, u16 ClassRangeTable index, u16 ending value,
//                               s8 action code, u8 shared tail length}
//   EndingStrings    {length byte, letters}; behind E and B of an entry with a positive
//                    action code, the context patterns P_E and P_B
//   ContextClassTable 4 bytes  {u16 class string @ | 0x8000 more of the group, prefix letter, 1}
//   ClassRangeTable  4 bytes   {u16 low | 0x8000 another range follows, u16 high}
//   EndingTagTable   4 bytes   {u16 first FeatureTable record added, u16 record removed}
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "mor_tables.h"

struct EndingEntry {
  std::uint16_t ending = 0;  // EndingStrings offset of E
  std::uint16_t base = 0;    // of B
  std::uint16_t rangeIndex = 0;
  std::uint16_t value = 0;
  std::int8_t action = 0;
  std::uint8_t sharedTail = 0;
};

// A counted string of EndingStrings.
struct EndingString {
  const std::uint8_t* letters = nullptr;
  std::size_t length = 0;
};

std::size_t EndingRecordCount(const MorTables& tables, mor::ending::Table table);
std::optional<EndingEntry> EndingEntryAt(const MorTables& tables, std::size_t index);
// The string at `offset`; nothing when it runs past the pool.
std::optional<EndingString> EndingStringAt(const MorTables& tables, std::size_t offset);
// The string directly behind the one at `offset` (an entry's context pattern).
std::optional<EndingString> PatternBehind(const MorTables& tables, std::size_t offset);
// The first EndingTable index of the group of words ending in `letter`.
std::optional<std::uint16_t> EndingGroupOf(const MorTables& tables, std::uint8_t letter);
// True when `paradigmClass` lies in a range of the run that starts at `index`.
bool ClassInRanges(const MorTables& tables, std::uint16_t paradigmClass, std::uint16_t index);

struct ContextClass {
  EndingString letters;
  std::uint8_t prefix = 0;
  bool more = false;  // the next record belongs to the same group
};
std::optional<ContextClass> ContextClassAt(const MorTables& tables, std::size_t index);

// A feature record's four words; nothing past the table.
std::optional<LxmTagSet> FeatureRecordAt(const MorTables& tables, std::size_t index);

// How a reading's features classify it for the participle and infix rules: 0 no feature
// record, 1 no prefixed participle (mode 0), 2 no separable prefix, 4 (mode 1) without
// feature bit 17, else 3.
int FeatureClass(const MorTables& tables, std::uint16_t feature, int mode);
// The answers of FeatureClass.
enum FeatureClassValue : int {
  kFeatureClassNone = 0,
  kFeatureClassNoPrefixedParticiple = 1,
  kFeatureClassNoSeparablePrefix = 2,
  kFeatureClassSeparablePrefix = 3,
  kFeatureClassNoBit17 = 4,
};
