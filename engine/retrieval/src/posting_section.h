// What a hit list takes from the index it is built over: the place of the postings section,
// the index kind and the two counts that bound a complement.
#pragma once

#include <algorithm>

#include "platform/types.h"

enum IndexKind : ULONG {
  INDEX_KIND_POSITION = 1,
  INDEX_KIND_DOCUMENT = 256,
};

struct PostingSection {
  ULONG kind = INDEX_KIND_DOCUMENT;
  ULONG postingsOffset = 0;   // of the postings section in the index stream
  ULONG documentRecords = 0;  // records of the document table
  ULONG documents = 0;        // documents of the index
  // Position-level: proximity distances at or above it keep both entries in one document.
  ULONG proximityThreshold = 0;
};

// The largest value a complement of a list of this index delivers: a document-level list
// counts document-table records, a position-level one documents. Every document of a
// position-level index holds a block of its own, so a document count above the record count is
// damage, and the complement then stops at the documents the table can hold.
inline ULONG ComplementBound(const PostingSection& section) {
  if (section.kind == INDEX_KIND_DOCUMENT) return section.documentRecords;
  return std::min(section.documents, section.documentRecords);
}
