// The document tables of an index (section 5) as a search reads them. Each record is
//
//   u32 document number | u32 (not read here) | u32 item locator: offset of the document's
//                                               item record in the Items section
//
// A document-level index has one record per document, record n - 1 for document n. A
// position-level index has one record per block of 2^s positions, record b for positions
// b * 2^s + 1 to (b + 1) * 2^s, and a document takes one or more whole blocks in a row.
#pragma once

#include <memory>
#include <vector>

#include "common/global_memory.h"
#include "common/sparse_array.h"
#include "doc_table.h"
#include "open_index_info.h"

// What both kinds share: the main index's reader, the place of the table and one record's
// buffer. The reader is shared with the other readers of the search, so every read seeks first.
// A hit list asks for the record of every position it decodes, mostly of the same few blocks,
// so records are read a chunk at a time and kept.
class IndexDocTable : public DocTable {
 public:
  // Takes the table's place and figures from `info` and makes the record buffer.
  virtual HRESULT Init(const OpenIndexInfo& info);

 protected:
  // Record `index` (0-based) of the table, whose count the caller has checked.
  HRESULT ReadRecord(ULONG index, ULONG* documentNumber, ULONG* itemLocator);
  // Whether `documentNumber` can stand in a record of this index.
  bool IsDocumentNumber(ULONG documentNumber) const;

  struct CachedRecord {
    ULONG documentNumber;
    ULONG itemLocator;
  };
  // The chunk of records holding `index`, read when first asked for; null when it cannot be
  // read whole, and the record is then read alone.
  const CachedRecord* CachedChunk(ULONG index);
  HRESULT ReadChunk(ULONG chunk, std::unique_ptr<CachedRecord[]>* out);

  IndexFileReader* reader_ = nullptr;
  std::vector<std::unique_ptr<CachedRecord[]>> chunks_;
  ULONG recordSize_ = 0;
  ULONG tableOffset_ = 0;
  ULONG records_ = 0;
  ULONG documents_ = 0;
  GlobalBytes record_;
};

// Kind 256: n is a document number.
class DocumentDocTable final : public IndexDocTable {
 public:
  HRESULT Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) override;
};

// Kind 1: n is a position. A bit array marks the blocks where a document starts; it is built
// on first need, by reading the whole table once.
class BlockDocTable final : public IndexDocTable {
 public:
  HRESULT Init(const OpenIndexInfo& info) override;
  HRESULT Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) override;

  HRESULT BuildBoundaries();
  // 1 when positions `a` and `b` lie in different documents, 0 when in the same one.
  HRESULT CrossesBoundary(ULONG a, ULONG b) override;
  // The first position of document `n`.
  HRESULT FindDocumentStart(ULONG n, ULONG* position) override;

 private:
  // The block of `position`; READER_E_BEYOND_TABLE for position 0 or past the table.
  HRESULT BlockOf(ULONG position, ULONG* block) const;
  HRESULT MarkBoundaries();
  // The first record (0-based) of document `n` among records 0 to `end` - 1, searched in the
  // table itself; READER_E_NO_DOCUMENT_START when the document has none.
  HRESULT SearchDocumentStart(ULONG n, ULONG end, ULONG* record);
  ULONG FirstPositionOf(ULONG block) const { return (block << shift_) + 1; }

  // Bit b is set when record b starts a document.
  SparseArray starts_;
  ULONG shift_ = 0;
  bool built_ = false;
  // The last start found by counting: the `startOrdinal_`-th set bit is `startBit_`.
  ULONG startOrdinal_ = 0;
  ULONG startBit_ = 0;
};
