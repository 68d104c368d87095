#include "index_reader_doc_tables.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "common/section_records.h"
#include "common/section_seek.h"
#include "index_reader_results.h"

namespace {

// The records that one read of the table brings into the cache.
constexpr ULONG kRecordsPerChunk = 256;

HRESULT ReadExactly(IndexFileReader* reader, BYTE* bytes, ULONG count) {
  ULONG got = 0;
  HRESULT hr = reader->Read(bytes, count, &got);
  if (FAILED(hr)) return hr;
  return got == count ? S_OK : BSTREAM_E_END_OF_DATA;
}

}  // namespace

HRESULT IndexDocTable::Init(const OpenIndexInfo& info) {
  reader_ = info.main;
  recordSize_ = info.documentRecordSize;
  tableOffset_ = info.documentTableOffset;
  records_ = info.documentRecords;
  documents_ = info.documents;
  if (reader_ == nullptr) return INDEX_E_NO_STREAM;
  // The header reader has checked the size against the section for a table with records.
  if (records_ > 0 && !IsDocumentRecordSize(recordSize_, kIndexVersionCurrent)) {
    return READER_E_DAMAGED_TABLE;
  }
  record_ = AllocateGlobalBytes(kDocumentRecordSize);
  chunks_.clear();
  if (!record_) return READER_E_OUT_OF_MEMORY;
  chunks_.resize((std::uint64_t{records_} + kRecordsPerChunk - 1) / kRecordsPerChunk);
  return S_OK;
}

HRESULT IndexDocTable::ReadChunk(ULONG chunk, std::unique_ptr<CachedRecord[]>* out) {
  const ULONG first = chunk * kRecordsPerChunk;
  const ULONG count = std::min(kRecordsPerChunk, records_ - first);
  const std::uint64_t at = tableOffset_ + std::uint64_t{first} * recordSize_;
  const std::uint64_t bytes = std::uint64_t{count} * recordSize_;
  if (at + bytes > UINT32_MAX) return READER_E_BEYOND_TABLE;
  std::unique_ptr<BYTE[]> raw(new (std::nothrow) BYTE[bytes]);
  std::unique_ptr<CachedRecord[]> records(new (std::nothrow) CachedRecord[count]);
  if (!raw || !records) return READER_E_OUT_OF_MEMORY;
  HRESULT hr = SeekToFileOffset(reader_->Record(), static_cast<ULONG>(at));
  if (FAILED(hr)) return hr;
  hr = ReadExactly(reader_, raw.get(), static_cast<ULONG>(bytes));
  if (FAILED(hr)) return hr;
  for (ULONG i = 0; i < count; ++i) {
    const DocumentRecord record = DecodeDocumentRecord(raw.get() + std::size_t{i} * recordSize_);
    records[i] = {record.documentNumber, record.itemOffset};
  }
  *out = std::move(records);
  return S_OK;
}

const IndexDocTable::CachedRecord* IndexDocTable::CachedChunk(ULONG index) {
  const ULONG chunk = index / kRecordsPerChunk;
  if (chunk >= chunks_.size()) return nullptr;
  if (!chunks_[chunk] && FAILED(ReadChunk(chunk, &chunks_[chunk]))) return nullptr;
  return chunks_[chunk].get();
}

bool IndexDocTable::IsDocumentNumber(ULONG documentNumber) const {
  // An index written without its catalogue stores no document count to bound the numbers.
  return documentNumber != 0 && (documents_ == 0 || documentNumber <= documents_);
}

HRESULT IndexDocTable::ReadRecord(ULONG index, ULONG* documentNumber, ULONG* itemLocator) {
  if (!record_) return INDEX_E_NO_STREAM;
  if (const CachedRecord* chunk = CachedChunk(index)) {
    const CachedRecord& cached = chunk[index % kRecordsPerChunk];
    if (!IsDocumentNumber(cached.documentNumber)) return READER_E_DAMAGED_TABLE;
    *documentNumber = cached.documentNumber;
    *itemLocator = cached.itemLocator;
    return S_OK;
  }
  const std::uint64_t at = tableOffset_ + std::uint64_t{index} * recordSize_;
  if (at > UINT32_MAX) return READER_E_BEYOND_TABLE;
  HRESULT hr = SeekToFileOffset(reader_->Record(), static_cast<ULONG>(at));
  if (FAILED(hr)) return hr;
  hr = ReadExactly(reader_, record_.get(), recordSize_);
  if (FAILED(hr)) return hr;
  const DocumentRecord record = DecodeDocumentRecord(record_.get());
  if (!IsDocumentNumber(record.documentNumber)) return READER_E_DAMAGED_TABLE;
  *documentNumber = record.documentNumber;
  *itemLocator = record.itemOffset;
  return S_OK;
}

HRESULT DocumentDocTable::Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) {
  if (n == 0 || n > records_) return READER_E_BEYOND_TABLE;
  return ReadRecord(n - 1, documentNumber, itemLocator);
}

HRESULT BlockDocTable::Init(const OpenIndexInfo& info) {
  HRESULT hr = IndexDocTable::Init(info);
  if (FAILED(hr)) return hr;
  shift_ = info.blockShift;
  ULONG lastPosition = 0;
  if (!LastUnitOfRecords(records_, shift_, &lastPosition)) return READER_E_DAMAGED_TABLE;
  built_ = false;
  startOrdinal_ = 0;
  SparseArrayConstruct(&starts_);
  return SparseArrayInit(&starts_, kSparseIndexPageSize);
}

HRESULT BlockDocTable::BlockOf(ULONG position, ULONG* block) const {
  if (position == 0) return READER_E_BEYOND_TABLE;
  *block = (position - 1) >> shift_;
  return *block < records_ ? S_OK : READER_E_BEYOND_TABLE;
}

HRESULT BlockDocTable::Read(ULONG n, ULONG* documentNumber, ULONG* itemLocator) {
  ULONG block = 0;
  HRESULT hr = BlockOf(n, &block);
  if (FAILED(hr)) return hr;
  return ReadRecord(block, documentNumber, itemLocator);
}

HRESULT BlockDocTable::BuildBoundaries() {
  if (built_) return S_OK;
  HRESULT hr = MarkBoundaries();
  // A table that could not be read whole is read again at the next need.
  if (FAILED(hr)) {
    SparseArrayDestroy(&starts_);
    return hr;
  }
  built_ = true;
  return S_OK;
}

// Reads the table once, in order: a document starts where the document number changes, and
// the numbers never fall.
HRESULT BlockDocTable::MarkBoundaries() {
  if (records_ == 0) return S_OK;
  if (!record_) return INDEX_E_NO_STREAM;
  HRESULT hr = SeekToFileOffset(reader_->Record(), tableOffset_);
  if (FAILED(hr)) return hr;
  ULONG previous = 0;
  for (ULONG block = 0; block < records_; ++block) {
    hr = ReadExactly(reader_, record_.get(), recordSize_);
    if (FAILED(hr)) return hr;
    const ULONG document = DecodeDocumentRecord(record_.get()).documentNumber;
    if (!IsDocumentNumber(document) || document < previous) return READER_E_DAMAGED_TABLE;
    if (document != previous) {
      hr = SparseArraySetBit(&starts_, block);
      if (FAILED(hr)) return hr;
    }
    previous = document;
  }
  return S_OK;
}

HRESULT BlockDocTable::CrossesBoundary(ULONG a, ULONG b) {
  ULONG first = 0;
  ULONG second = 0;
  HRESULT hr = BlockOf(a, &first);
  if (SUCCEEDED(hr)) hr = BlockOf(b, &second);
  if (FAILED(hr)) return hr;
  if (first == second) return 0;
  if (first > second) std::swap(first, second);
  hr = BuildBoundaries();
  if (FAILED(hr)) return hr;
  // A document starts in one of the blocks after the first, up to and with the second.
  ULONG start = 0;
  hr = SparseArrayNextSetBit(starts_, first + 1, &start);
  if (FAILED(hr)) return hr;
  return hr == S_OK && start <= second ? 1 : 0;
}

HRESULT BlockDocTable::FindDocumentStart(ULONG n, ULONG* position) {
  if (n == 0) return READER_E_NO_DOCUMENT_START;
  HRESULT hr = BuildBoundaries();
  if (FAILED(hr)) return hr;
  // The n-th start is document n's when every document has a block; counting goes on from the
  // last start found, so walking the documents in order reads no bit twice.
  if (n < startOrdinal_ || startOrdinal_ == 0) {
    startOrdinal_ = 0;
    startBit_ = 0;
  }
  while (startOrdinal_ < n) {
    ULONG from = startOrdinal_ == 0 ? 0 : startBit_ + 1;
    ULONG found = 0;
    hr = SparseArrayNextSetBit(starts_, from, &found);
    if (FAILED(hr)) return hr;
    if (hr != S_OK || found >= records_) break;
    startBit_ = found;
    ++startOrdinal_;
  }
  ULONG block = startBit_;
  if (startOrdinal_ == n) {
    ULONG document = 0;
    ULONG locator = 0;
    hr = ReadRecord(block, &document, &locator);
    if (FAILED(hr)) return hr;
    if (document != n) hr = SearchDocumentStart(n, records_, &block);
  } else {
    hr = SearchDocumentStart(n, records_, &block);
  }
  if (FAILED(hr)) return hr;
  *position = FirstPositionOf(block);
  return S_OK;
}

// The numbers never fall (MarkBoundaries has checked), so the first record of document n is
// the first whose number is at least n, when that number is n.
HRESULT BlockDocTable::SearchDocumentStart(ULONG n, ULONG end, ULONG* record) {
  ULONG low = 0;
  ULONG high = end;
  ULONG document = 0;
  ULONG locator = 0;
  while (low < high) {
    const ULONG middle = low + (high - low) / 2;
    HRESULT hr = ReadRecord(middle, &document, &locator);
    if (FAILED(hr)) return hr;
    if (document < n) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == end) return READER_E_NO_DOCUMENT_START;
  HRESULT hr = ReadRecord(low, &document, &locator);
  if (FAILED(hr)) return hr;
  if (document != n) return READER_E_NO_DOCUMENT_START;
  *record = low;
  return S_OK;
}
