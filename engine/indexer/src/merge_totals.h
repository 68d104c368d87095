// The figures of a new index that a merge or a purge pass gathers on the way, for its
// descriptor.
#pragma once

#include "common/index_file_descriptor.h"
#include "common/word_list.h"
#include "platform/types.h"

struct IndexTotals {
  ULONG groupsWritten = 0;
  ULONG itemsWritten = 0;
  ULONG recordsWritten = 0;
  ULONG legacyBytes = 0;  // section 2
  ULONG groupsSize = 0;
  ULONG itemsSize = 0;
  ULONG wordEntries = 0;
  ULONG postingTotal = 0;
  ULONG blockEntries = 0;
  ULONG postingsSize = 0;
  ULONG wordsSize = 0;
  ULONG blocksSize = 0;
  ULONG deletedSize = 0;
  ULONG deletedExtraSize = 0;
  ULONG deletedMain = 0;
  ULONG deletedIncremental = 0;
};

// Takes the word-list figures from the state that wrote the new list.
inline void TakeWordListTotals(const WordListState& writer, IndexTotals* totals) {
  totals->wordEntries = writer.entriesWritten;
  totals->postingTotal = writer.postingTotal;
  totals->blockEntries = writer.blockEntriesWritten;
  totals->wordsSize = writer.bytesWritten;
  totals->blocksSize = writer.blockBytesWritten;
}

// The parts of a new index's descriptor that come from the totals: sections 6, 7 and 8 with
// values 0, 1, 3, 6 and 30 (and value 9 cleared); sections 2, 3 and 4 with values 18 and 21;
// sections 20 and 21 with values 7, 8, 31 and 32.
void DescribeWordsAndRecords(const IndexTotals& totals, IndexWriteDescriptor* descriptor);
void DescribeCatalogue(const IndexTotals& totals, IndexWriteDescriptor* descriptor);
void DescribeBitmaps(const IndexTotals& totals, IndexWriteDescriptor* descriptor);
