// What a hit list takes from the index it is built over: the place of the postings section,
// the index kind and the two counts that bound a complement.
#pragma once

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
// counts document-table records, a position-level one documents.
inline ULONG ComplementBound(const PostingSection& section) {
  return section.kind == INDEX_KIND_DOCUMENT ? section.documentRecords : section.documents;
}
