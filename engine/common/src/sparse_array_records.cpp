// The record pool: fixed-size records numbered by their user, laid out so that none crosses a
// page. A power-of-two record size divides the page, so its records are simply packed.
#include <bit>

#include "common/sparse_array.h"

namespace {

// Byte offset of record `record` in the pool.
std::uint32_t RecordOffset(const SparseRecordPool& pool, std::uint32_t record) {
  if (pool.powerOfTwo != 0) return record * pool.recordSize;
  return pool.recordSize * (record % pool.recordsPerPage) +
         pool.pageSize * (record / pool.recordsPerPage);
}

}  // namespace

void SparseArrayConstruct(SparseRecordPool* pool) {
  SparseArrayConstruct(static_cast<SparseArray*>(pool));
  pool->recordSize = 0;
  pool->recordsPerPage = 0;
  pool->highestRecord = 0;
  pool->powerOfTwo = 0;
}

HRESULT SparseArrayInitRecords(SparseRecordPool* pool, std::uint32_t recordSize,
                               std::uint32_t pageSize) {
  if (recordSize == 0 || recordSize > pageSize) return SPARSE_E_BAD_RECORD_SIZE;
  const HRESULT hr = SparseArraySetPageSize(pool, pageSize);
  if (FAILED(hr)) return hr;
  pool->recordSize = recordSize;
  pool->recordsPerPage = pageSize / recordSize;
  // As many pages as fit in 2^32 bytes.
  const std::uint64_t pages = (std::uint64_t{1} << 31) / pageSize * 2;
  pool->highestRecord = static_cast<std::uint32_t>(pool->recordsPerPage * pages - 1);
  pool->powerOfTwo = std::has_single_bit(recordSize) ? 1 : 0;
  return SPARSE_S_OK;
}

HRESULT SparseArrayRecordPtr(SparseRecordPool* pool, std::uint32_t record, BYTE** out) {
  if (pool->recordSize == 0) return SPARSE_E_NOT_INITIALISED;
  if (record > pool->highestRecord) return SPARSE_E_OUT_OF_RANGE;
  return SparseArrayLocate(pool, RecordOffset(*pool, record), out);
}
