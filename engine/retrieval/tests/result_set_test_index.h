// Whole indexes for the result-set tests: words with their postings, one catalogue entry per
// document (all in one group), and the deletion bitmaps, written by the index writer into
// memory. In a position-level index each document takes one block of 256 positions: document
// n holds positions (n - 1) * 256 + 1 to n * 256.
#pragma once

#include <string>
#include <vector>

#include "index_file_fixtures.h"
#include "lookup_index_writer.h"

inline constexpr ULONG kTestBlockShift = 8;

// The position of the `word`-th word (from 1) of document `document` in a position-level
// test index.
constexpr ULONG PositionOf(ULONG document, ULONG word) {
  return ((document - 1) << kTestBlockShift) + word;
}

struct SearchIndexPlan {
  ULONG kind = kDocumentLevel;  // or 1, position-level
  // The item keys of documents 1, 2, ...; each item's data is "data:" and its key.
  std::vector<std::string> documents;
  std::vector<TestWord> words;       // postings are document numbers
  std::vector<ULONG> deleted;        // section 21: this index's own deleted documents
  std::vector<ULONG> mainDeletions;  // section 20: documents of the main index, deleted
};

inline constexpr const char* kTestGroupKey = "folder";
inline constexpr const char* kTestGroupData = "group data";

Bytes WriteSearchIndex(const SearchIndexPlan& plan);
