/*
 * Tests the array's core: page size rules, the trees of pages, byte and bit access, failed
 * allocations and tear-down. An index goes to one of several trees according to its size, and a
 * lookup makes the pages missing on its path, so many checks count pages rather than values. Byte
 * and bit calls also go through a cached page, which has to survive a failed lookup and be dropped
 * when pages are freed. The expected counts build up from step to step, so the order of accesses
 * within a test matters.
 */
#include "common/sparse_array.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/sparse_array_bits.h"
#include "sparse_array_pages.h"

namespace {

constexpr std::uint32_t kPage = kSparseIndexPageSize;
constexpr std::size_t kPointer = sizeof(void*);

BYTE* Locate(SparseArray& array, std::uint32_t index) {
  BYTE* at = nullptr;
  EXPECT_EQ(SparseArrayLocate(&array, index, &at), S_OK) << index;
  return at;
}

BYTE GetByte(SparseArray& array, std::uint32_t index) {
  // Starts from a value other than zero, so an output left unfilled is not taken for a fresh
  // page's zero.
  BYTE value = 0xEE;
  EXPECT_EQ(SparseArrayGetByte(&array, index, &value), S_OK) << index;
  return value;
}

int TestBit(SparseArray& array, std::uint32_t bit) {
  int value = -1;
  EXPECT_EQ(SparseArrayTestBit(&array, bit, &value), S_OK) << bit;
  return value;
}

TEST(SparseArrayPageSize, AcceptsPowersOfTwoFrom16To2Pow28Once) {
  const struct {
    std::uint32_t size;
    HRESULT expected;
  } cases[] = {
      {16, S_OK},
      {8192, S_OK},
      {1u << 28, S_OK},
      {0, SPARSE_E_BAD_PAGE_SIZE},
      {8, SPARSE_E_BAD_PAGE_SIZE},
      {12, SPARSE_E_BAD_PAGE_SIZE},
      {8191, SPARSE_E_BAD_PAGE_SIZE},
      {1u << 29, SPARSE_E_BAD_PAGE_SIZE},
      {0x80000000, SPARSE_E_BAD_PAGE_SIZE},
  };
  for (const auto& c : cases) {
    SparseArray array;
    EXPECT_EQ(SparseArraySetPageSize(&array, c.size), c.expected) << c.size;
    // A refused size leaves the page size at 0.
    EXPECT_EQ(array.pageSize, c.expected == S_OK ? c.size : 0u) << c.size;
  }

  SparseArray array;
  ASSERT_EQ(SparseArraySetPageSize(&array, 8192), S_OK);
  // For 8192, which is 2^13, the mask keeps the offset and the shift gives the page: index 16383
  // is offset 8191 in page 1.
  EXPECT_EQ(array.mask, 8191u);
  EXPECT_EQ(array.shift, 13);
  EXPECT_EQ(SparseArraySetPageSize(&array, 8192), SPARSE_E_PAGE_SIZE_SET);
  // The check for an earlier setting comes before the check of the size, so even 12 is answered
  // with already set.
  EXPECT_EQ(SparseArraySetPageSize(&array, 12), SPARSE_E_PAGE_SIZE_SET);
  EXPECT_EQ(SparseArrayInit(&array, 4096), SPARSE_E_PAGE_SIZE_SET);
  EXPECT_EQ(array.pageSize, 8192u);
}

TEST(SparseArrayAccess, RefusesUseBeforeSetUpAndNullOutPointers) {
  SparseArray array;
  BYTE* at = nullptr;
  BYTE byte = 0;
  int bit = 0;
  EXPECT_EQ(SparseArrayLocate(&array, 0, &at), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(SparseArrayBytePtr(&array, 0, &at), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(SparseArrayGetByte(&array, 0, &byte), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(SparseArraySetByte(&array, 0, 1), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(SparseArrayTestBit(&array, 0, &bit), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(SparseArraySetBit(&array, 0), SPARSE_E_NOT_INITIALISED);
  EXPECT_EQ(SparseArrayClearBit(&array, 0), SPARSE_E_NOT_INITIALISED);

  // A page size alone serves the tree, not the cached byte access.
  ASSERT_EQ(SparseArraySetPageSize(&array, kPage), S_OK);
  EXPECT_EQ(SparseArrayLocate(&array, 0, &at), S_OK);
  EXPECT_EQ(SparseArrayBytePtr(&array, 0, &at), SPARSE_E_NOT_INITIALISED);

  SparseArray ready;
  ASSERT_EQ(SparseArrayInit(&ready, kPage), S_OK);
  EXPECT_EQ(SparseArrayGetByte(&ready, 0, nullptr), SPARSE_E_NULL_POINTER);
  EXPECT_EQ(SparseArrayTestBit(&ready, 0, nullptr), SPARSE_E_NULL_POINTER);
}

TEST(SparseArrayTrees, MakeOnlyThePagesOnThePath) {
  // The counter is declared outside the block so that it outlives the array; the final comparison
  // then includes the pages freed by the array's destructor.
  PageCounter pages;
  {
    SparseArray array;
    ASSERT_EQ(SparseArrayInit(&array, kPage), S_OK);
    EXPECT_EQ(GetByte(array, 5), 0);
    EXPECT_EQ(pages.allocated(), 1);  // the depth-0 root is the data page

    // Index 0 and index 8191 share that page; 8192 starts the depth-1 tree.
    EXPECT_EQ(Locate(array, 8191) - Locate(array, 0), 8191);
    EXPECT_EQ(pages.allocated(), 1);
    EXPECT_EQ(GetByte(array, 8192), 0);
    // This has to stop the test on failure, because the next lines index into the recorded sizes.
    ASSERT_EQ(pages.allocated(), 3);
    // The index page comes first and holds one pointer for each of 8192 slots; the data page
    // follows.
    EXPECT_EQ(pages.sizes()[1], kPage * kPointer);
    EXPECT_EQ(pages.sizes()[2], kPage);
    EXPECT_EQ(Locate(array, 16383) - Locate(array, 8192), 8191);
    EXPECT_EQ(pages.allocated(), 3);
    // Pages are separate allocations, so a pointer may be advanced only to the end of its own
    // page. Index 16384 needs one new data page, as the depth-1 index page is already there.
    EXPECT_NE(Locate(array, 16384), Locate(array, 16383) + 1);
    EXPECT_EQ(pages.allocated(), 4);

    // 2^26 needs the depth-2 tree: two index pages and a data page.
    EXPECT_EQ(GetByte(array, 1u << 26), 0);
    EXPECT_EQ(pages.allocated(), 7);
    // The depth-2 root picks its slot from the bits above 26, which gives 1 for 2^26 and 63 here,
    // so both a new index page and a new data page are needed.
    EXPECT_EQ(GetByte(array, 0xFFFFFFFF), 0);
    EXPECT_EQ(pages.allocated(), 9);  // a second index page under the same root
  }
  EXPECT_EQ(pages.freed(), pages.allocated());
}

TEST(SparseArrayTrees, Page16ReachesTheLastIndexThroughDepth7) {
  PageCounter pages;
  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, 16), S_OK);
  ASSERT_EQ(SparseArraySetByte(&array, 0xFFFFFFFF, 0x5A), S_OK);
  EXPECT_EQ(pages.allocated(), 8);  // seven index pages and the data page
  EXPECT_NE(array.roots[7], nullptr);
  for (unsigned depth = 0; depth < 7; ++depth) EXPECT_EQ(array.roots[depth], nullptr);
  EXPECT_EQ(GetByte(array, 0xFFFFFFFF), 0x5A);
  // This index shares the 16-byte page of 0xFFFFFFFF, so reading it makes nothing new.
  EXPECT_EQ(GetByte(array, 0xFFFFFFF0), 0);
  EXPECT_EQ(pages.allocated(), 8);

  // Each depth's first and last index lands in its own tree.
  for (unsigned depth = 1; depth < 7; ++depth) {
    // With pages of 16, the tree of depth d serves 16^d up to 16^(d+1) - 1. Depth 1 covers 16 to
    // 255, so index 16 goes there while index 15 stays in the depth-0 page.
    const std::uint32_t first = 1u << (4 * depth);
    ASSERT_EQ(SparseArraySetByte(&array, first, static_cast<BYTE>(depth)), S_OK);
    ASSERT_EQ(SparseArraySetByte(&array, first - 1, static_cast<BYTE>(0x80 | depth)), S_OK);
    EXPECT_NE(array.roots[depth], nullptr) << depth;
  }
  // Reading back in a second loop shows that writes in one tree did not spill into another.
  for (unsigned depth = 1; depth < 7; ++depth) {
    const std::uint32_t first = 1u << (4 * depth);
    EXPECT_EQ(GetByte(array, first), depth);
    EXPECT_EQ(GetByte(array, first - 1), 0x80 | depth);
  }
}

TEST(SparseArrayBits, NumberTheMostSignificantBitFirst) {
  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, kPage), S_OK);
  const struct {
    std::uint32_t bit;
    std::uint32_t byte;
    BYTE mask;
  } cases[] = {
      {0, 0, 0x80},        {7, 0, 0x01},        {8, 1, 0x80},
      {65535, 8191, 0x01}, {65536, 8192, 0x80}, {0xFFFFFFFF, 0x1FFFFFFF, 0x01},
  };
  // The byte is the bit number divided by 8 and the mask is 0x80 shifted right by the remainder:
  // 65535 gives byte 8191 and remainder 7, hence 0x01.
  for (const auto& c : cases) {
    ASSERT_EQ(SparseArraySetBit(&array, c.bit), S_OK);
    EXPECT_EQ(GetByte(array, c.byte), c.mask) << c.bit;
    EXPECT_EQ(TestBit(array, c.bit), 1) << c.bit;
    // All eight bits are set first, so a clear that touched a neighbour would show.
    ASSERT_EQ(SparseArraySetByte(&array, c.byte, 0xFF), S_OK);
    ASSERT_EQ(SparseArrayClearBit(&array, c.bit), S_OK);
    EXPECT_EQ(GetByte(array, c.byte), static_cast<BYTE>(~c.mask)) << c.bit;
    EXPECT_EQ(TestBit(array, c.bit), 0) << c.bit;
    // The byte goes back to zero because bits 0 and 7 share byte 0, and the next case expects to
    // see its own bit alone.
    ASSERT_EQ(SparseArraySetByte(&array, c.byte, 0), S_OK);
  }

  BYTE buffer[4] = {};
  SetBitMsb(buffer, 0);
  SetBitMsb(buffer, 13);
  // One-based bit 32 is bit 31 counted from zero, the last bit of byte 3. Bit 13 above is the
  // sixth bit of byte 1, so its mask is 0x04.
  SetBitOneBased(buffer, 32);
  EXPECT_EQ(buffer[0], 0x80);
  EXPECT_EQ(buffer[1], 0x04);
  EXPECT_EQ(buffer[3], 0x01);
  EXPECT_EQ(TestBitMsb(buffer, 13), 1);
  EXPECT_EQ(TestBitMsb(buffer, 12), 0);
  ClearBitMsb(buffer, 13);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(TestBitMsb(buffer, 31), 1);
}

TEST(SparseArrayFaults, AFailedPageIsMadeOnTheNextTouch) {
  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, kPage), S_OK);
  ASSERT_EQ(SparseArraySetByte(&array, 10, 7), S_OK);
  BYTE* cached = array.cachedPage;
  {
    PageFailure failure;
    BYTE value = 0;
    EXPECT_EQ(SparseArrayGetByte(&array, 9000, &value), SPARSE_E_OUT_OF_MEMORY);
    // Bit 9000 * 8 lies in byte 9000, so this needs the same missing page as the read above.
    EXPECT_EQ(SparseArraySetBit(&array, 9000 * 8), SPARSE_E_OUT_OF_MEMORY);
    EXPECT_EQ(array.roots[1], nullptr);
    // The cache still holds the page it had.
    EXPECT_EQ(array.cachedPage, cached);
    EXPECT_EQ(array.cachedFirst, 0u);
    // Index 10 can still be read while allocations fail, because its page already exists.
    EXPECT_EQ(GetByte(array, 10), 7);
  }
  {
    // The index page can be had, the data page under it cannot: the slot stays null.
    PageFailure failure(1);
    EXPECT_EQ(SparseArraySetByte(&array, 9000, 1), SPARSE_E_OUT_OF_MEMORY);
    ASSERT_NE(array.roots[1], nullptr);
    // Index 9000 belongs to page 1, so slot 1 is the one to look at. The index page made before
    // the failure is kept, and the retry below has only the data page to add.
    EXPECT_EQ(static_cast<void**>(array.roots[1])[1], nullptr);
  }
  ASSERT_EQ(SparseArraySetByte(&array, 9000, 3), S_OK);
  EXPECT_EQ(GetByte(array, 9000), 3);
  EXPECT_EQ(GetByte(array, 10), 7);
}

TEST(SparseArrayLifecycle, DestroyFreesEveryPageAndForgetsTheCache) {
  PageCounter pages;
  SparseArray array;
  ASSERT_EQ(SparseArrayInit(&array, 16), S_OK);
  // With pages of 16 these indexes fall in the trees of depth 0, 1, 2, 4 and 7, so freeing has to
  // work at several depths.
  for (std::uint32_t index : {0u, 15u, 16u, 300u, 70000u, 0xFFFFFFFFu}) {
    ASSERT_EQ(SparseArraySetByte(&array, index, 0xAB), S_OK);
  }
  const int made = pages.allocated();
  SparseArrayRelease(&array);
  EXPECT_EQ(pages.freed(), made);
  for (void* root : array.roots) EXPECT_EQ(root, nullptr);

  // The settings stay; the next read makes a fresh zero-filled page.
  EXPECT_EQ(GetByte(array, 0xFFFFFFFF), 0);
  EXPECT_EQ(GetByte(array, 300), 0);
  EXPECT_GT(pages.allocated(), made);

  // Unlike the release, this also forgets the page size, which is why the array can then be set up
  // again with a different one.
  SparseArrayConstruct(&array);
  EXPECT_EQ(pages.freed(), pages.allocated());
  EXPECT_EQ(array.pageSize, 0u);
  EXPECT_EQ(array.accessPageSize, 0u);
  EXPECT_EQ(array.cachedFirst, kSparseNoCachedPage);
  EXPECT_EQ(SparseArrayInit(&array, kPage), S_OK);
}

}  // namespace
