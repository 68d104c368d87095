/*
 * Tests the two allocators built on the sparse array: fixed-size records found by number, and
 * chunks handed out one after another. Both must keep each piece inside one page, since a caller
 * gets a plain pointer and writes straight through it. The expected places are worked out as byte
 * indexes and turned into addresses by the array's own lookup, then compared with what the pool
 * returned. Set-up must come before use, and limits, page failures and the end of the 32-bit space
 * are covered as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "common/sparse_array.h"
#include "sparse_array_pages.h"

namespace {

constexpr std::uint32_t kPage = kSparseIndexPageSize;

// Accepts the pools too, as they convert to the array beneath them. The lookup may itself make the
// page, so the order of the two calls in a comparison does not matter.
BYTE* Locate(SparseArray& array, std::uint32_t index) {
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayLocate(&array, index, &at), S_OK) << index;
  return at;
}

BYTE* Record(SparseRecordPool& pool, std::uint32_t record) {
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayRecordPtr(&pool, record, &at), S_OK) << record;
  return at;
}

BYTE* Chunk(SparseChunkPool& pool, std::uint32_t count) {
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayAllocChunk(&pool, count, &at), S_OK) << count;
  return at;
}

TEST(SparseRecordPool, SetUpChecksTheRecordSizeAndGivesTheLimits) {
  const struct {
    std::uint32_t recordSize;
    std::uint32_t pageSize;
    HRESULT expected;
    std::uint32_t perPage;
    std::uint32_t highest;
  } cases[] = {
      {44, 8192, S_OK, 186, 186u * (1u << 19) - 1},
      {16, 8192, S_OK, 512, 0x0FFFFFFF},
      {8, 8192, S_OK, 1024, 0x1FFFFFFF},
      {8192, 8192, S_OK, 1, (1u << 19) - 1},
      {1, 16, S_OK, 16, 0xFFFFFFFF},
      {0, 8192, SPARSE_E_BAD_RECORD_SIZE, 0, 0},
      {8193, 8192, SPARSE_E_BAD_RECORD_SIZE, 0, 0},
      {8, 12, SPARSE_E_BAD_PAGE_SIZE, 0, 0},
  };
  // For 44-byte records, 186 fit in 8192 bytes with 8 left over, and 2^32 bytes hold 2^19 such
  // pages, so the highest number is 186 * 2^19 - 1. One-byte records use up all 32-bit numbers.
  for (const auto& c : cases) {
    SparseRecordPool pool;
    EXPECT_EQ(SparseArrayInitRecords(&pool, c.recordSize, c.pageSize), c.expected)
        << c.recordSize << " in " << c.pageSize;
    // A refused set-up must leave both limits at zero.
    EXPECT_EQ(pool.recordsPerPage, c.perPage) << c.recordSize;
    EXPECT_EQ(pool.highestRecord, c.highest) << c.recordSize;
  }

  SparseRecordPool pool;
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayRecordPtr(&pool, 0, &at), SPARSE_E_NOT_INITIALISED);
  ASSERT_EQ(SparseArrayInitRecords(&pool, 44, kPage), S_OK);
  EXPECT_EQ(SparseArrayInitRecords(&pool, 44, kPage), SPARSE_E_PAGE_SIZE_SET);
  EXPECT_EQ(SparseArrayRecordPtr(&pool, pool.highestRecord + 1, &at), SPARSE_E_OUT_OF_RANGE);
  EXPECT_EQ(SparseArrayRecordPtr(&pool, 0xFFFFFFFF, &at), SPARSE_E_OUT_OF_RANGE);
}

TEST(SparseRecordPool, RecordsNeverCrossAPage) {
  SparseRecordPool pool;
  ASSERT_EQ(SparseArrayInitRecords(&pool, 44, kPage), S_OK);
  EXPECT_EQ(Record(pool, 0), Locate(pool, 0));
  // Record 185 takes bytes 8140 to 8183. Record 186 would start at 8184 and cross the boundary, so
  // it moves to 8192.
  EXPECT_EQ(Record(pool, 185), Locate(pool, 185 * 44));
  EXPECT_EQ(Record(pool, 186), Locate(pool, kPage));
  EXPECT_EQ(Record(pool, 187), Locate(pool, kPage + 44));
  // The last record sits in the last page that 2^32 bytes hold.
  EXPECT_EQ(Record(pool, pool.highestRecord), Locate(pool, 0xFFFFE000u + 185 * 44));

  SparseRecordPool packed;
  ASSERT_EQ(SparseArrayInitRecords(&packed, 16, kPage), S_OK);
  EXPECT_EQ(packed.powerOfTwo, 1u);
  // Sixteen divides the page evenly, so there are no gaps and a record's byte index is simply its
  // number times 16.
  EXPECT_EQ(Record(packed, 511), Locate(packed, 511 * 16));
  EXPECT_EQ(Record(packed, 512), Locate(packed, kPage));
  EXPECT_EQ(Record(packed, packed.highestRecord), Locate(packed, 0xFFFFFFF0));
}

TEST(SparseRecordPool, RecordsKeepTheirContentsApart) {
  for (const std::uint32_t size : {3u, 8u, 16u, 44u, 100u}) {
    SparseRecordPool pool;
    ASSERT_EQ(SparseArrayInitRecords(&pool, size, 128), S_OK);
    std::vector<std::uint32_t> numbers;
    std::mt19937 random(size);
    for (std::uint32_t n = 0; n < 3000; ++n) numbers.push_back(n);
    // Adding one cannot wrap, because even the smallest size here, 3, keeps the highest number
    // well below 0xFFFFFFFF. A number drawn twice does no harm, as its fill depends on the number
    // alone.
    for (int n = 0; n < 200; ++n) numbers.push_back(random() % (pool.highestRecord + 1));
    for (std::uint32_t n : numbers) std::memset(Record(pool, n), static_cast<int>(n % 251), size);
    // Checking starts only after every record is written, so a later record that overlapped an
    // earlier one would show.
    for (std::uint32_t n : numbers) {
      const BYTE* at = Record(pool, n);
      for (std::uint32_t i = 0; i < size; ++i) {
        ASSERT_EQ(at[i], n % 251) << "record " << n << " of " << size << " bytes";
      }
    }
  }
}

TEST(SparseChunkPool, ChunksSkipTheRestOfAPageThatCannotHoldThem) {
  SparseChunkPool pool;
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayAllocChunk(&pool, 1, &at), SPARSE_E_NOT_INITIALISED);
  ASSERT_EQ(SparseArrayInitPool(&pool, kPage), S_OK);
  EXPECT_EQ(SparseArrayAllocChunk(&pool, 0, &at), SPARSE_E_OUT_OF_RANGE);
  EXPECT_EQ(SparseArrayAllocChunk(&pool, kPage + 1, &at), SPARSE_E_OUT_OF_RANGE);

  EXPECT_EQ(Chunk(pool, 5000), Locate(pool, 0));
  // Only 3192 bytes are left in the first page, so this chunk starts the second and that remainder
  // is given up.
  EXPECT_EQ(Chunk(pool, 5000), Locate(pool, kPage));
  EXPECT_EQ(Chunk(pool, 3192), Locate(pool, kPage + 5000));  // fills the page exactly
  EXPECT_EQ(Chunk(pool, kPage), Locate(pool, 2 * kPage));
  EXPECT_EQ(Chunk(pool, 1), Locate(pool, 3 * kPage));
}

TEST(SparseChunkPool, RandomChunksStayInsideOnePageAndApart) {
  constexpr std::uint32_t kSmallPage = 256;
  SparseChunkPool pool;
  ASSERT_EQ(SparseArrayInitPool(&pool, kSmallPage), S_OK);
  std::mt19937 random(7);
  struct Handed {
    BYTE* at;
    std::uint32_t count;
    BYTE fill;
  };
  std::vector<Handed> chunks;
  std::uint64_t expected = 0;
  for (int n = 0; n < 5000; ++n) {
    const std::uint32_t count = 1 + random() % kSmallPage;
    // Repeats the pool's rule in plain arithmetic: at 200 in a 256-byte page, a chunk of 100 would
    // end at 300, so it starts at 256 instead. At a page start no skip is needed, as no count
    // exceeds the page.
    if (expected % kSmallPage + count > kSmallPage) expected += kSmallPage - expected % kSmallPage;
    BYTE* at = Chunk(pool, count);
    ASSERT_EQ(at, Locate(pool, static_cast<std::uint32_t>(expected))) << n;
    expected += count;
    // The fill is the low byte of n, so neighbouring chunks always differ and an overrun into the
    // next one is visible.
    chunks.push_back({at, count, static_cast<BYTE>(n)});
    std::memset(at, chunks.back().fill, count);
  }
  for (const Handed& chunk : chunks) {
    for (std::uint32_t i = 0; i < chunk.count; ++i) ASSERT_EQ(chunk.at[i], chunk.fill);
  }
}

TEST(SparseChunkPool, AFailedPageIsRetriedAndTheEndOfTheSpaceIsNotWrapped) {
  SparseChunkPool pool;
  ASSERT_EQ(SparseArrayInitPool(&pool, 16), S_OK);
  {
    PageFailure failure;
    BYTE* at = nullptr;
    EXPECT_EQ(SparseArrayAllocChunk(&pool, 10, &at), SPARSE_E_OUT_OF_MEMORY);
    // A failed page uses up no space: the pool still has nothing left to give, and the next chunk
    // starts at byte 0.
    EXPECT_EQ(pool.bytesLeft, 0u);
  }
  EXPECT_EQ(Chunk(pool, 10), Locate(pool, 0));
  EXPECT_EQ(Chunk(pool, 6), Locate(pool, 10));

  // Put the pool at the start of its last page.
  pool.nextFree = 0xFFFFFFF0;
  // The two fields must agree: 16 bytes from 0xFFFFFFF0 end exactly at 2^32. They are set directly
  // because reaching this page by allocation would take 2^28 pages.
  pool.bytesLeft = 16;
  EXPECT_EQ(Chunk(pool, 8), Locate(pool, 0xFFFFFFF0));
  EXPECT_EQ(Chunk(pool, 8), Locate(pool, 0xFFFFFFF8));
  BYTE* at = nullptr;
  // With the last page full, the next position would wrap to 0 and hand out the first chunk's
  // bytes again, so both a small and a full-page request must fail.
  EXPECT_EQ(SparseArrayAllocChunk(&pool, 1, &at), SPARSE_E_OUT_OF_MEMORY);
  EXPECT_EQ(SparseArrayAllocChunk(&pool, 16, &at), SPARSE_E_OUT_OF_MEMORY);
}

TEST(SparseChunkPool, ConstructReturnsToTheUninitialisedState) {
  SparseChunkPool pool;
  ASSERT_EQ(SparseArrayInitPool(&pool, kPage), S_OK);
  Chunk(pool, 100);
  SparseArrayCreate(&pool);
  EXPECT_EQ(pool.nextFree, 0u);
  // The marker is distinct from zero, which means a pool that is set up but has no room in its
  // current page.
  EXPECT_EQ(pool.bytesLeft, kSparsePoolNotInitialised);
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayAllocChunk(&pool, 1, &at), SPARSE_E_NOT_INITIALISED);

  SparseRecordPool records;
  ASSERT_EQ(SparseArrayInitRecords(&records, 44, kPage), S_OK);
  SparseArrayConstruct(&records);
  EXPECT_EQ(records.recordSize, 0u);
  EXPECT_EQ(SparseArrayRecordPtr(&records, 0, &at), SPARSE_E_NOT_INITIALISED);
}

}  // namespace
