// What the generation-5 documents (formats 2 and 3) and the documents of file type 58 share:
// the open, the summary pass over the fields of the summary packet, and the order of the passes
// (sub-documents when due, then the summary, then the body). Each filter brings its own text
// reader and its own list of summary fields.
#pragma once

#include <cstdint>

#include "kvz_passes.h"
#include "prefix_header.h"

enum class KvzSummaryStep { kLocate, kNextField, kReadField };

struct KvzV0Summary {
  std::uint32_t documentArea;
  KvzSummaryStep step;
  int fieldIndex;  // -1 before the first field
  std::uint32_t fieldEnd;
  KvzPacketRange packet;
};

// The private block of these filters.
struct KvzV0DocumentState {
  KvzV0Summary summary;
  KvzSubDocumentPass subDocuments;
};

// One filter's reading of its document.
struct KvzV0DocumentText {
  // Sets the word's field id and the field's end for the next field, the reader at its start;
  // false when no field is left.
  bool (*nextField)(FilterContext* context, KvzV0Summary* summary);
  KvzRangeReader readRange;
  // Reads the body; true at the end of the data.
  bool (*readBody)(FilterContext* context);
  BreakReporter report;
};

// Starts the passes the unit flags ask for and moves to the document area: FILTER_OPENED, or
// FILTER_UNREADABLE_HEADER when the document area cannot be reached.
int KvzV0OpenDocument(FilterContext* context);
void KvzV0DocumentMain(FilterContext* context, const KvzV0DocumentText& text);
void KvzV0CloseDocument(FilterContext* context);
