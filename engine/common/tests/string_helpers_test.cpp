/*
 * Pins down the exact results of the narrow and wide string helpers, mostly through tables of
 * inputs and expected values. For the wide comparisons the expected number is the difference of
 * the first unequal units, not merely its sign.
 */
#include "common/string_helpers.h"

#include <gtest/gtest.h>

#include "common/wide_string.h"

namespace {

// Byte 0x80 has to rank above 0x7F; read as signed chars they would be -128 and 127 and the order
// would flip. A zero or negative n compares nothing and gives 0.
TEST(CompareBytes, ComparesUnsignedBytesUpToN) {
  const struct {
    const char* a;
    const char* b;
    int n;
    int expected;
  } cases[] = {
      {"ab", "ac", 2, -1}, {"ac", "ab", 2, 1},     {"ab", "ac", 1, 0},   {"ab", "ac", 0, 0},
      {"ab", "ac", -3, 0}, {"\x80", "\x7f", 1, 1}, {"abc", "abc", 3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareBytes(c.a, c.b, c.n), c.expected) << c.a << c.b;
}

// In the -99 case "ab" ends where the other string has 'c', so the result is 0 - 99.
TEST(WideStrNCmp, StopsAtNOrAtTheEnd) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    int n;
    int expected;
  } cases[] = {
      {u"abc", u"abd", 2, 0},     {u"abc", u"abd", 3, -1}, {u"ab", u"abc", 5, -99},
      {u"abc", u"abc", 9, 0},     {u"abc", u"xyz", 0, 0},  {u"\xffff", u"a", 1, 0xffff - 'a'},
      {u"ab\0x", u"ab\0y", 4, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WideStrNCmp(c.a, c.b, c.n), c.expected);
}

TEST(WideStrLen, CountsUnitsAndToleratesNull) {
  EXPECT_EQ(WideStrLen(nullptr), 0);
  EXPECT_EQ(WideStrLen(u""), 0);
  EXPECT_EQ(WideStrLen(u"h\u00e9llo"), 5);
}

// 4294967296 is 2 to the 32nd, so the value wraps to 0 while the call still reports success.
TEST(ParseDecimal, ReadsLeadingDigitsWithinTheLength) {
  const struct {
    const char* text;
    int length;
    int result;
    std::uint32_t value;  // 7 when untouched
  } cases[] = {
      {"12ab", 4, 1, 12},
      {"12ab", 1, 1, 1},
      {"ab", 2, 0, 7},
      {"123", 0, 0, 7},
      {"4294967296", 10, 1, 0},
      {"42\0"
       "9",
       4, 1, 42},
      {"0007", 4, 1, 7},
  };
  for (const auto& c : cases) {
    std::uint32_t value = 7;
    EXPECT_EQ(ParseDecimal(c.text, &value, c.length), c.result) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(CopyWideString, CopiesWithTheTerminator) {
  char16_t out[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(CopyWideString(out, u"abc"), out);
  // Five units are compared so that the x after the terminator proves nothing further was written.
  EXPECT_EQ(std::u16string(out, 5), std::u16string(u"abc\0x", 5));
  EXPECT_EQ(CopyWideString(out, nullptr), out);
  // A null source writes just a terminator, which is why 'b' survives in out[1].
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], u'b');
  EXPECT_EQ(CopyWideString(nullptr, u"abc"), nullptr);
}

TEST(CompareWideStrings, GivesTheDifferenceOfTheFirstUnequalUnits) {
  EXPECT_EQ(CompareWideStrings(u"word", u"word"), 0);
  EXPECT_EQ(CompareWideStrings(u"", u"b"), -'b');
  EXPECT_EQ(CompareWideStrings(u"ab", u"abc"), -'c');
  EXPECT_EQ(CompareWideStrings(u"abd", u"abc"), 1);
  EXPECT_EQ(CompareWideStrings(u"A", u"a"), 'A' - 'a');
  EXPECT_EQ(CompareWideStrings(u"\xfffe", u"a"), 0xfffe - 'a');
}

}  // namespace
