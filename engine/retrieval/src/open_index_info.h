// What the retriever takes from an index for one search: the readers of the index (and of its
// incremental part, when a pair is searched), the status sink, and the places and figures of
// the sections that the search reads.
#pragma once

#include "api/host.h"
#include "common/index_file_handles.h"
#include "common/index_parameters.h"
#include "platform/types.h"
#include "posting_section.h"

struct OpenIndexInfo {
  IndexFileReader* main = nullptr;
  IndexFileReader* second = nullptr;  // the incremental index, or null
  IStatusSink* sink = nullptr;        // not referenced: the search driver keeps it alive
  ULONG itemsOffset = 0;              // section 4
  ULONG groupsOffset = 0;             // section 3
  ULONG kind = 0;                     // parameter value 4: 1 position-level, 256 document-level
  ULONG flags = 0;                    // parameter value 5
  ULONG version = 0;                  // always 4 once read
  ULONG scramble = 0;                 // parameter value 34
  ULONG wordBlocksOffset = 0;         // section 8
  ULONG wordBlocks = 0;               // parameter value 6
  ULONG wordBlocksLength = 0;         // section 8
  ULONG documentRecordSize = 0;       // parameter value 29
  ULONG documentTableOffset = 0;      // section 5
  ULONG wordEntries = 0;              // parameter value 0
  ULONG wordListOffset = 0;           // section 7
  ULONG wordListLength = 0;
  ULONG postingsLength = 0;   // section 6
  ULONG documentRecords = 0;  // parameter value 3
  ULONG postingsOffset = 0;
  ULONG exclusionOffset = 0;  // section 20, of the second index when there is one
  ULONG exclusionLength = 0;
  ULONG ownBitmapOffset = 0;  // section 21 of the main index
  ULONG ownBitmapLength = 0;
  ULONG blockShift = 0;          // parameter value 17
  ULONG proximityThreshold = 0;  // parameter value 19
  ULONG documents = 0;           // parameter value 21
  ULONG ngramLength = 0;         // parameter value 10
};

// Fills `info` from the headers of `main` and, when given, `second`. 0, or INDEX_E_NOT_CURRENT
// when a header cannot be read or is not of the current version; `info` then holds only the
// readers and the sink.
HRESULT ReadOpenIndexInfo(IndexFileReader* main, IndexFileReader* second, IStatusSink* sink,
                          OpenIndexInfo* info);

// Whether the postings of the index are positions (one document-table record per block).
inline bool IsPositionLevel(const OpenIndexInfo& info) {
  return (info.kind & kUnitLevelBit) != 0;
}

// What posting decoding takes from the index.
PostingSection PostingSectionOf(const OpenIndexInfo& info);
