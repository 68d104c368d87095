// Sparse arrays: up to 2^32 bytes addressed through trees of fixed-size pages that come into
// existence, zero-filled, on first touch. They hold the deletion bitmaps of an index, byte
// tables indexed by document number, the batch's fixed-size records (a record pool) and the
// chunks of its document-id lists (a chunk pool).
//
// An index lives in the tree whose depth is the number of page-size digits it has beyond the
// first, so small indexes never pay for the levels that large ones need:
//
//   depth 0:  root = data page                      indexes [0, P)
//   depth 1:  root = index page -> data pages       indexes [P, P^2)
//   depth d:  d levels of index pages -> data pages indexes [P^d, P^(d+1)), d at most 7
//
// An index page holds P pointers to pages of the next lower depth; a data page holds P bytes.
// Pages are only ever freed all at once.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

inline constexpr HRESULT SPARSE_S_OK = S_OK;
inline constexpr HRESULT SPARSE_E_OUT_OF_MEMORY = MakeResult(0x8087F000);
inline constexpr HRESULT SPARSE_E_NULL_POINTER = MakeResult(0x8087F03A);
inline constexpr HRESULT SPARSE_E_PAGE_SIZE_SET = MakeResult(0x8087F03D);
// A record number beyond the pool, or a chunk of 0 bytes or of more than a page.
inline constexpr HRESULT SPARSE_E_OUT_OF_RANGE = MakeResult(0x8087F041);
inline constexpr HRESULT SPARSE_E_NOT_INITIALISED = MakeResult(0x8087F0C5);
inline constexpr HRESULT SPARSE_E_BAD_PAGE_SIZE = MakeResult(0x8087F0C6);
inline constexpr HRESULT SPARSE_E_BAD_RECORD_SIZE = MakeResult(0x8087F0C7);

inline constexpr std::uint32_t kSparseMinPageShift = 4;
inline constexpr std::uint32_t kSparseMaxPageShift = 28;
inline constexpr std::size_t kSparseTreeCount = 8;
// The page size that every index structure uses.
inline constexpr std::uint32_t kSparseIndexPageSize = 8192;
// The cached page's first index before anything is cached: never a page start.
inline constexpr std::uint32_t kSparseNoCachedPage = 3;
// A chunk pool's bytes left before SparseArrayInitPool.
inline constexpr std::uint32_t kSparsePoolNotInitialised = 0xFFFFFFFF;

// The byte and bit array: the page trees and a one-page cache for runs of nearby indexes.
struct SparseArray {
  SparseArray() = default;
  ~SparseArray();
  SparseArray(const SparseArray&) = delete;
  SparseArray& operator=(const SparseArray&) = delete;

  std::uint32_t pageSize = 0;  // 0 until set
  std::uint32_t indexPageBytes = 0;
  std::uint32_t mask = 0;
  std::uint8_t shift = 0;
  std::array<void*, kSparseTreeCount> roots{};  // by depth
  std::uint32_t accessPageSize = 0;             // 0 until SparseArrayInit
  BYTE* cachedPage = nullptr;
  std::uint32_t cachedFirst = kSparseNoCachedPage;
};

// Fixed-size records numbered by their user, none crossing a page.
struct SparseRecordPool : SparseArray {
  std::uint32_t recordSize = 0;
  std::uint32_t recordsPerPage = 0;
  std::uint32_t highestRecord = 0;
  std::uint32_t powerOfTwo = 0;  // 1 when the record size is a power of two
};

// Chunks handed out one after another, none crossing a page.
struct SparseChunkPool : SparseArray {
  // Wider than an index, so that a pool filled to its last byte cannot wrap to its first.
  std::uint64_t nextFree = 0;
  std::uint32_t bytesLeft = kSparsePoolNotInitialised;
};

// Frees any pages and returns every field to its state at construction.
void SparseArrayConstruct(SparseArray* array);
void SparseArrayConstruct(SparseRecordPool* pool);
void SparseArrayConstruct(SparseChunkPool* pool);
inline void SparseArrayCreate(SparseArray* array) {
  SparseArrayConstruct(array);
}
inline void SparseArrayCreate(SparseRecordPool* pool) {
  SparseArrayConstruct(pool);
}
inline void SparseArrayCreate(SparseChunkPool* pool) {
  SparseArrayConstruct(pool);
}

// Frees every page of every tree and drops the cached page; the settings stay, so the next
// touch makes fresh zero-filled pages.
void SparseArrayDestroy(SparseArray* array);
inline void SparseArrayRelease(SparseArray* array) {
  SparseArrayDestroy(array);
}

// `pageSize` must be 2^k with 4 <= k <= 28, and can be set once.
HRESULT SparseArraySetPageSize(SparseArray* array, std::uint32_t pageSize);
// The address of byte `index`, making the pages on its path that are missing.
HRESULT SparseArrayLocate(SparseArray* array, std::uint32_t index, BYTE** out);

// Byte and bit use.
HRESULT SparseArrayInit(SparseArray* array, std::uint32_t pageSize);
// The address of byte `index` through the one-page cache; the rest of its page follows it.
HRESULT SparseArrayBytePtr(SparseArray* array, std::uint32_t index, BYTE** out);
HRESULT SparseArrayGetByte(SparseArray* array, std::uint32_t index, BYTE* out);
HRESULT SparseArraySetByte(SparseArray* array, std::uint32_t index, BYTE value);
// Bit n is bit 0x80 >> (n & 7) of byte n >> 3.
HRESULT SparseArrayTestBit(SparseArray* array, std::uint32_t bit, int* out);
HRESULT SparseArraySetBit(SparseArray* array, std::uint32_t bit);
HRESULT SparseArrayClearBit(SparseArray* array, std::uint32_t bit);

// Record pool.
HRESULT SparseArrayInitRecords(SparseRecordPool* pool, std::uint32_t recordSize,
                               std::uint32_t pageSize);
HRESULT SparseArrayRecordPtr(SparseRecordPool* pool, std::uint32_t record, BYTE** out);

// Chunk pool.
HRESULT SparseArrayInitPool(SparseChunkPool* pool, std::uint32_t pageSize);
HRESULT SparseArrayAllocChunk(SparseChunkPool* pool, std::uint32_t count, BYTE** out);

// Read-only walks over the pages that exist: they make no pages and skip missing subtrees
// whole, so that a thinly set bitmap costs what it holds rather than what it spans.

// The first set bit at or after `from`: S_OK with its number in `*found`, S_FALSE when there
// is none.
HRESULT SparseArrayNextSetBit(const SparseArray& array, std::uint32_t from, std::uint32_t* found);
// The number of set bits among bits [first, first + count).
std::uint64_t SparseArrayCountBits(const SparseArray& array, std::uint32_t first,
                                   std::uint64_t count);
