/*
 * Fixes the sort order of words in two stages. WordBucket maps the first two characters of a word
 * to a number, and CompareWords orders by that number first and by code units within a bucket. The
 * bucket numbers and the full ordering are spelled out here, so a change to either function that
 * moves a word shows up as a failure.
 */
#include "common/word_collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Up to 128, the bucket is 64 times the class of the first character plus the class of the second.
// The classes are 0 before the digits, 1 to 10 for the digits, 11 for ':' to '`', 12 to 37 for a
// to z, 38 up to 127 and, for a second character only, 39 above 128. So "ab" gives 12 * 64 + 13 =
// 781. From 129 to 1791 the bucket is the first character plus 2472, as in 233 + 2472 = 2705.
TEST(WordBucket, ClassifiesTheFirstTwoCharacters) {
  const struct {
    char16_t first;
    char16_t second;
    int bucket;
  } cases[] = {
      {u'\0', u'\0', 0},     {u'/', u'a', 12},      {u'0', u'\0', 64},     {u'9', u'9', 650},
      {u':', u'\0', 704},    {u'A', u'\0', 704},    {u'B', u'\0', 704},    {u'A', u'b', 717},
      {u'`', u'`', 715},     {u'a', u'\0', 768},    {u'a', u'b', 781},     {u'a', u'z', 805},
      {u'a', u'{', 806},     {u'a', 127, 806},      {u'a', 128, 768},      {u'a', 129, 807},
      {u'a', 0xFFFF, 807},   {u'b', u'\0', 832},    {u'z', u'z', 2405},    {u'{', u'\0', 2432},
      {127, 129, 2471},      {128, u'a', 12},       {129, u'a', 2601},     {0xE9, u'\0', 2705},
      {1791, u'\0', 4263},   {1792, u'\0', 4264},   {1823, u'\0', 4264},   {1824, u'\0', 4265},
      {0x2000, u'\0', 4464}, {0x3000, u'\0', 4264}, {0x3042, u'a', 4330},  {0x30FF, u'\0', 4519},
      {0x3100, u'\0', 4600}, {0x4E00, u'\0', 4832}, {0xFFFF, u'\0', 6255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordBucket(c.first, c.second), c.bucket)
        << std::hex << int{c.first} << " " << int{c.second};
  }
}

int Compare(const std::u16string& a, const std::u16string& b) {
  return CompareWords(a.c_str(), b.c_str());
}

TEST(CompareWords, OrdersByBucketThenByCodeUnit) {
  // Each word sorts strictly after the one before it; the buckets are in the comments.
  const std::vector<std::u16string> ordered = {
      u"",              // 0: the word that ends first sorts first
      u"!",             // 0
      u"!!",            // 0
      u"\u0080",        // 0: 128 is classed with what lies before the digits
      u"/a",            // 12
      u"\u0080a",       // 12
      u"10",            // 129: each digit is a class of its own
      u"9",             // 640
      u"99",            // 650
      u":",             // 704: ':' to '`', capitals included, share one class
      u"A",             // 704
      u"B",             // 704
      u"B1",            // 706
      u"Ab",            // 717: the second character outweighs the first code unit
      u"Zebra",         // 720
      u"Zz",            // 741
      u"a",             // 768
      u"a!",            // 768
      u"a\u0080",       // 768
      u"a0",            // 769
      u"ab",            // 781
      u"az",            // 805
      u"a{",            // 806
      u"a\u007F",       // 806
      u"a\u00E9",       // 807: every second character above 128 is one class
      u"a\u00FF",       // 807
      u"a\u4E00",       // 807
      u"b",             // 832
      u"z",             // 2368
      u"zz",            // 2405
      u"{",             // 2432
      u"\u007F\u00E9",  // 2471
      u"\u00E9",        // 2705: above 128 the first character alone decides
      u"\u00E9a",       // 2705
      u"\u0101",        // 2729
      u"\u06FF",        // 4263
      u"\u0700",        // 4264: groups of 32 from 1792 ...
      u"\u071F",        // 4264
      u"\u3000",        // 4264: ... and 0x3000-0x30FF one by one, from the same bucket
      u"\u0720",        // 4265
      u"\u3001",        // 4265
      u"\u3042",        // 4330
      u"\u2000",        // 4464
      u"\u30FF",        // 4519
      u"\u3100",        // 4600
      u"\u4E00",        // 4832
      u"\uFFFF",        // 6255
  };
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const std::u16string copy(ordered[i].begin(), ordered[i].end());  // a word of its own
    EXPECT_EQ(Compare(ordered[i], copy), 0) << i;
    // Comparing each word with all later ones, in both directions, also tests that the order is
    // transitive and antisymmetric, which sorting depends on.
    for (std::size_t j = i + 1; j < ordered.size(); ++j) {
      EXPECT_EQ(Compare(ordered[i], ordered[j]), -1) << i << " before " << j;
      EXPECT_EQ(Compare(ordered[j], ordered[i]), 1) << j << " after " << i;
    }
  }
}

// The limit counts units from the start of the word. After 255 equal units the 256th still
// decides, even when it is the terminator of the shorter word. After 256 equal units the words
// count as equal, whatever follows and however their lengths differ.
TEST(CompareWords, LooksAtNoMoreThan256Units) {
  const std::u16string head255(255, u'x');
  const std::u16string head256(256, u'x');
  const struct {
    std::u16string a;
    std::u16string b;
    int expected;
  } cases[] = {
      {head255 + u"a", head255 + u"b", -1},
      {head255, head255 + u"a", -1},
      {head256 + u"a", head256 + u"b", 0},
      {head256, head256 + u"zzzz", 0},
      {std::u16string(300, u'q'), std::u16string(300, u'q'), 0},
      {u"a" + head256, u"b", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compare(c.a, c.b), c.expected) << c.a.size() << " / " << c.b.size();
    EXPECT_EQ(Compare(c.b, c.a), -c.expected) << c.b.size() << " / " << c.a.size();
  }
}

TEST(CompareWords, PutsTheBatchWordsInBucketOrder) {
  std::vector<std::u16string> words = {u"b", u"a", u"ab", u"B"};
  std::sort(words.begin(), words.end(), [](const std::u16string& x, const std::u16string& y) {
    // std::sort needs a strict ordering, hence the test for below zero; equal words must give
    // false. The buckets here are 704, 768, 781 and 832.
    return CompareWords(x.c_str(), y.c_str()) < 0;
  });
  EXPECT_EQ(words, (std::vector<std::u16string>{u"B", u"a", u"ab", u"b"}));
}

}  // namespace
