// Indexes for the index-reader tests: document tables, catalogue tables and bitmaps made up by
// the test, written by the index writer into memory and opened through IndexFileReaders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/index_file_handles.h"
#include "common/section_records.h"
#include "index_file_fixtures.h"
#include "memory_streams.h"
#include "open_index_info.h"

struct CatalogueEntry {
  std::string key;
  std::string data;
};

// A record of either catalogue table: the header fields after the first four u16, then key and
// data. `fields` holds the table's u32s (three for an item, four for a group).
Bytes CatalogueRecord(const std::vector<ULONG>& fields, const CatalogueEntry& entry);

// What a test index holds; the rest of its sections are FilledSections' few bytes.
struct IndexPlan {
  ULONG kind = kDocumentLevel;
  ULONG documents = 0;  // parameter value 21; 0 takes the record count
  std::vector<DocumentRecord> records;
  Bytes groups;
  Bytes items;
  Bytes deleted;       // section 20
  Bytes deletedExtra;  // section 21
};

// Records for documents 1, 2, ... with the number of blocks each takes, item locators 100 per
// document.
std::vector<DocumentRecord> BlockRecords(const std::vector<ULONG>& blocksPerDocument);

// The index file of the plan.
Bytes WritePlan(const IndexPlan& plan);

// An index file in a memory stream, read through an IndexFileReader. Fault tests give a small
// buffer, so that what they read is not still in the buffer from the header.
class OpenedIndex {
 public:
  static constexpr ULONG kSmallBuffer = 64;
  explicit OpenedIndex(const Bytes& bytes, ULONG bufferSize = 0);
  MemoryStream& stream() { return *stream_; }
  IndexFileReader& reader() { return reader_; }

 private:
  std::unique_ptr<MemoryStream> stream_;
  IndexFileReader reader_;
};

// The OpenIndexInfo of `main` (and `second`), which must read.
OpenIndexInfo InfoOf(OpenedIndex& main, OpenedIndex* second = nullptr);
