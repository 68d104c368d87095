/*
 * Copies the gathered totals into the descriptor from which a new index is written. The three
 * functions fill separate parts of it and share no state, so they may be called in any order once
 * the totals are final. They set section sizes and header values, not offsets.
 */
#include "merge_totals.h"

void DescribeWordsAndRecords(const IndexTotals& totals, IndexWriteDescriptor* descriptor) {
  descriptor->Section(ROLE_POSTINGS).size = totals.postingsSize;
  descriptor->Section(ROLE_WORDS).size = totals.wordsSize;
  // This size is stored twice, here and as PARAM_WORD_BLOCKS_SIZE below, and both must agree.
  descriptor->Section(ROLE_WORD_BLOCKS).size = totals.blocksSize;
  auto& values = descriptor->values;
  values[PARAM_WORD_ENTRIES] = totals.wordEntries;
  values[PARAM_POSTING_TOTAL] = totals.postingTotal;
  values[PARAM_WORD_BLOCKS] = totals.blockEntries;
  values[PARAM_WORD_BLOCKS_SIZE] = totals.blocksSize;
  values[PARAM_DOCUMENT_RECORDS] = totals.recordsWritten;
  values[PARAM_BUILD_COUNTER] = 0;
}

void DescribeCatalogue(const IndexTotals& totals, IndexWriteDescriptor* descriptor) {
  descriptor->Section(ROLE_LEGACY).size = totals.legacyBytes;
  descriptor->Section(ROLE_GROUPS).size = totals.groupsSize;
  descriptor->Section(ROLE_ITEMS).size = totals.itemsSize;
  descriptor->values[PARAM_GROUPS] = totals.groupsWritten;
  descriptor->values[PARAM_ITEMS] = totals.itemsWritten;
}

void DescribeBitmaps(const IndexTotals& totals, IndexWriteDescriptor* descriptor) {
  descriptor->Section(ROLE_DELETED).size = totals.deletedSize;
  descriptor->Section(ROLE_DELETED_EXTRA).size = totals.deletedExtraSize;
  auto& values = descriptor->values;
  // The bitmap sizes, too, are repeated as values beside their sections.
  values[PARAM_DELETED_SIZE] = totals.deletedSize;
  values[PARAM_DELETED_EXTRA_SIZE] = totals.deletedExtraSize;
  values[PARAM_DELETED_MAIN] = totals.deletedMain;
  values[PARAM_DELETED_INCREMENTAL] = totals.deletedIncremental;
}
