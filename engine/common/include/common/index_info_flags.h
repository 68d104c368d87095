// How an IndexInfo is kept in an index: its unit flags, options and kind fold into the index
// flags (parameter value 5), the rest into values 4, 10, 12, 34 and the index text.
//
//   unit flag 0x1 or 0x2 -> 0x1      0x2 -> 0x8 more     0x4 -> 0x2     0x8 -> 0x6
//   no unit kind (a document-level index) -> 0x10000
//   option 0x2 -> 0x20    kind 0, 1, 2 -> 0x40, 0x80, 0x100    option 0x4 -> 0x2000
//   linguistic options (mask 0xFFF00000) as they are
//
// Reading back, index flag 0x1 gives unit flag 0x1, 0x8 gives 0x2, 0x2 gives 0x4 and 0x4
// gives 0x8, so unit flag 0x2 returns as 0x3 and 0x8 as 0xC.
#pragma once

#include "api/index_info.h"
#include "common/index_file_descriptor.h"

enum IndexFlags : ULONG {
  INDEX_FLAG_UNIT_A = 0x1,
  INDEX_FLAG_UNIT_B = 0x2,
  INDEX_FLAG_UNIT_B2 = 0x4,
  INDEX_FLAG_UNIT_A2 = 0x8,
  INDEX_FLAG_NUMBERS = 0x20,
  INDEX_FLAG_KIND_0 = 0x40,
  INDEX_FLAG_KIND_1 = 0x80,
  INDEX_FLAG_KIND_2 = 0x100,
  INDEX_FLAG_SETTING_4 = 0x2000,
  INDEX_FLAG_SETTING_8 = 0x4000,  // read back, never written
  INDEX_FLAG_DOCUMENT_LEVEL = 0x10000,
};

// Value 12 of an index that does not index numbers.
inline constexpr ULONG kNumberDigitsUnused = 4;

// Whether an index with these unit flags takes no unit kind, and so is document-level.
bool IsDocumentLevel(WORD unitFlags);

// The unit flags with the two that the indexer derives from them (INDEX_UNIT_BODY_ONLY,
// INDEX_UNIT_SUMMARY_ONLY).
WORD WithDerivedUnitFlags(WORD unitFlags);

// The unit level a build works at: 256 for a document-level index or a level of 0.
WORD EffectiveUnitLevel(const IndexInfo& info);

// Parameter value 5 of an index written with `info` (its linguistic options included).
ULONG IndexFlagsOf(const IndexInfo& info);

// Stores `info` in values 4, 5, 10, 12, 34 and 50 and the text of the descriptor.
void DescribeIndexInfo(const IndexInfo& info, IndexWriteDescriptor* descriptor);

// The IndexInfo that an index's parameter values describe (its title aside). The linguistic
// options are not read back.
IndexInfo IndexInfoOfValues(const std::array<ULONG, kParameterCount>& values);

// The linguistic options that an index was written with, for an indexer that reopens it.
ULONG LinguisticOptionsOf(ULONG indexFlags);

// What storing a record changes in it: a unit level that makes every word its own unit allows
// no sub-words longer than one.
void SettleStoredIndexInfo(IndexInfo* info);
