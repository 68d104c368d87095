/*
 * Checks the sort against hand-traced orders, against std::sort and on inputs at the edge of its
 * contract. Each element pairs a key with a tag; the comparison sees the key alone, so the tags
 * reveal how ties were moved. The context pointer carries a call counter, which serves both to
 * limit the work done and to prove that the pointer reaches the comparison.
 */
#include "common/quick_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A key and a tag that shows where tied keys end up.
struct Entry {
  int key;
  char tag;
};

// The context must point to an int, since the counter is raised through it on every call. Keys are
// compared rather than subtracted, so widely separated values cannot overflow.
int CompareKeys(const void* a, const void* b, void* context) {
  ++*static_cast<int*>(context);
  const int x = static_cast<const Entry*>(a)->key;
  const int y = static_cast<const Entry*>(b)->key;
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::string Tags(const std::vector<Entry>& entries) {
  std::string tags;
  for (const Entry& e : entries) tags += e.tag;
  return tags;
}

TEST(QuickSort, PlacesTiesInItsOwnOrder) {
  // Traced by hand through median of three, the three-way partition and the move of the
  // pivot-equal block: ties do not keep their input order.
  const struct {
    std::vector<Entry> input;
    const char* expected;
  } cases[] = {
      {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'd'}, {2, 'e'}, {1, 'f'}}, "bfecad"},
      {{{5, 'a'}, {9, 'b'}, {1, 'c'}, {5, 'd'}, {7, 'e'}, {5, 'f'}, {3, 'g'}}, "cgfdaeb"},
      {{{4, 'a'}, {6, 'b'}, {4, 'c'}, {2, 'd'}, {8, 'e'}}, "dcabe"},
      {{{3, 'a'}, {1, 'b'}, {2, 'c'}}, "bca"},
      {{{1, 'a'}, {1, 'b'}}, "ab"},
      {{{2, 'a'}, {1, 'b'}}, "ba"},
  };
  for (const auto& c : cases) {
    std::vector<Entry> entries = c.input;
    int calls = 0;
    QuickSort(entries.data(), entries.size(), sizeof(Entry), CompareKeys, &calls);
    // The tags pin one exact order, ties included. In the first case the three keys of 2 enter as
    // a, c, e and leave as e, c, a, so a change to pivot choice or swapping shows here even if the
    // keys stay sorted.
    EXPECT_EQ(Tags(entries), c.expected);
  }
}

TEST(QuickSort, SortsEveryArrangement) {
  std::mt19937 random(20240611);
  for (std::size_t count : {3u, 4u, 5u, 8u, 17u, 100u, 1000u, 5000u}) {
    for (int range : {2, 10, 1000000}) {
      std::vector<Entry> entries(count);
      // A range of 2 gives almost nothing but ties, while a million gives few. The tag is 0
      // because the order of ties is not examined here.
      for (Entry& e : entries) e = {static_cast<int>(random() % range), 0};
      std::vector<int> expected;
      expected.reserve(count);
      for (const Entry& e : entries) expected.push_back(e.key);
      std::sort(expected.begin(), expected.end());
      int calls = 0;
      QuickSort(entries.data(), entries.size(), sizeof(Entry), CompareKeys, &calls);
      std::vector<int> keys;
      keys.reserve(count);
      for (const Entry& e : entries) keys.push_back(e.key);
      EXPECT_EQ(keys, expected) << count << " keys below " << range;
    }
  }
}

TEST(QuickSort, SortedAndReversedInputs) {
  for (bool reversed : {false, true}) {
    std::vector<Entry> entries(300);
    for (int k = 0; k < 300; ++k) entries[k] = {reversed ? 300 - k : k, 0};
    int calls = 0;
    QuickSort(entries.data(), entries.size(), sizeof(Entry), CompareKeys, &calls);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const Entry& a, const Entry& b) { return a.key < b.key; }));
  }
}

TEST(QuickSort, AllEqualElementsAreComparedOnlyOnce) {
  // They all join the pivot's block in one pass and take part in no further comparison.
  std::vector<Entry> entries(64, Entry{7, 'x'});
  int calls = 0;
  QuickSort(entries.data(), entries.size(), sizeof(Entry), CompareKeys, &calls);
  // The limit is 68 calls for 64 elements, so one more pass over the equal block would break it.
  EXPECT_LE(calls, 3 + 64 + 1);
}

TEST(QuickSort, NothingToSortCallsNoComparison) {
  Entry one[] = {{1, 'a'}};
  Entry two[] = {{2, 'a'}, {1, 'b'}};
  int calls = 0;
  QuickSort(one, 1, sizeof(Entry), CompareKeys, &calls);
  // An element size of zero counts as nothing to sort, even with two elements out of order; the
  // check of two[0] shows they stayed put.
  QuickSort(two, 2, 0, CompareKeys, &calls);
  QuickSort(two, 0, sizeof(Entry), CompareKeys, &calls);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(two[0].key, 2);
}

TEST(QuickSort, HandsTheContextToEveryComparison) {
  std::vector<Entry> entries = {{3, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}};
  int calls = 0;
  QuickSortRange(entries.data(), entries.size(), sizeof(Entry), CompareKeys, &calls);
  EXPECT_GT(calls, 0);
  // Keys 3, 1, 2, 0 sort to 0, 1, 2, 3, which reads d, b, c, a in tags.
  EXPECT_EQ(Tags(entries), "dbca");
}

}  // namespace
