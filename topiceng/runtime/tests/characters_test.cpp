/*
 * Tests the 8-bit string routines and the accent table's conversions and character classes. The
 * string checks concentrate on bounds, terminators and bytes above 0x7F; the table checks run the
 * same four functions over each row and then try single conversions.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "topiceng_runtime/accent_table.h"
#include "topiceng_runtime/counted_string.h"

namespace {

TEST(CountedString, ComparesAndBoundsTheirCounts) {
  EXPECT_EQ(StrCompareNoCase("abc", "ABC"), 0);
  // Small and capital accented letters stay different, as only ASCII folds.
  EXPECT_NE(StrCompareNoCase("\xE0", "\xC0"), 0);
  // 0xE0 is 224 against 97 for 'a'; as a signed char it would be -32 and sort first.
  EXPECT_GT(StrCompare("\xE0", "a"), 0);  // bytes compare unsigned
  EXPECT_EQ(StrCompareN("abcx", "abcy", 3), 0);
  EXPECT_EQ(StrCompareN("a", "b", 0), 0);
  // The shorter string ends at its zero byte, which is below 'c', before the count of 5 is
  // reached.
  EXPECT_LT(StrCompareN("ab", "abc", 5), 0);

  char bounded[8];
  // The filler shows which bytes a copy leaves alone: the fifth must still be 'z' after both
  // copies of 4.
  std::memset(bounded, 'z', sizeof bounded);
  StrCopyN(bounded, "hv40ir", 4);
  EXPECT_EQ(std::memcmp(bounded, "hv40z", 5), 0);  // no terminator
  StrCopyN(bounded, "ab", 4);
  EXPECT_EQ(std::memcmp(bounded, "ab\0\0z", 5), 0);  // zero-filled

  char joined[16] = "ab";
  // The count limits the characters appended, not the total: 2 + 2, then the terminator.
  StrAppendN(joined, "cdef", 2);
  EXPECT_STREQ(joined, "abcd");
  EXPECT_STREQ(StrFind("hello world", "wor"), "world");
  EXPECT_EQ(StrFind("hello", "xyz"), nullptr);
  EXPECT_EQ(StrFindChar("hello", 'q'), nullptr);
  // Three characters of two bytes each; the 16-bit zero is not counted.
  EXPECT_EQ(WideByteLength(u"abc"), 6);
}

struct CharRow {
  unsigned code;
  unsigned upperPlain;
  unsigned lower;
  bool upper;
  bool letter;
};

TEST(AccentTable, ConvertsAndClassifiesAnsiCodes) {
  // The columns do not follow from one another. 0xC0 keeps its accent in upperPlain while 0xE9
  // becomes 'E'; 0x8C has a lower form but does not count as upper; 0xD7 counts as upper without
  // being a letter.
  const CharRow rows[] = {
      {'a', 'A', 'a', false, true},     {'Q', 'Q', 'q', true, true},
      {0xC0, 0xC0, 0xE0, true, true},   {0xE9, 'E', 0xE9, false, true},
      {0xE6, 0xC6, 0xE6, false, true},  {0xFD, 'Y', 0xFD, false, true},
      {0x9C, 0x8C, 0x9C, false, true},  {0x8C, 0x8C, 0x9C, false, true},
      {0xA4, 0xA4, 0x20, false, true},  // general currency lowers to a blank
      {0xA3, 0xA3, 0xA3, false, false}, {0xAB, 0xAB, 0xAB, false, true},
      {0xD7, 0xD7, 0xD7, true, false},  {0xF7, 0xD7, 0xF7, false, false},
      {'5', '5', '5', false, false},
  };
  for (const CharRow& row : rows) {
    const auto code = static_cast<std::uint8_t>(row.code);
    EXPECT_EQ(CharToUpperPlain(code), row.upperPlain) << row.code;
    EXPECT_EQ(CharToLower(code), row.lower) << row.code;
    EXPECT_EQ(CharIsUpper(code), row.upper) << row.code;
    EXPECT_EQ(CharIsLetter(code), row.letter) << row.code;
  }
  // The default set reads its code as ANSI.
  EXPECT_EQ(CharConvert(0xC7, CHARSET_DEFAULT, CHARSET_CLASS), ACCENT_UPPER_CONSONANT);
  EXPECT_EQ(CharConvert(0xC7, CHARSET_ANSI, CHARSET_LOWER), 0xE7);
  // Plain 'a' has no letter class, so the conversion gives 0.
  EXPECT_EQ(CharConvert('a', CHARSET_ANSI, CHARSET_CLASS), 0);
  EXPECT_EQ(CharConvert('a', CHARSET_ANSI, CHARSET_DEFAULT), 'a');
  EXPECT_EQ(CharConvert(0, CHARSET_ANSI, CHARSET_CLASS), 0);
  EXPECT_TRUE(CharIsCurrency('$'));
  EXPECT_TRUE(CharIsCurrency(0xA3));
  EXPECT_TRUE(CharIsLower(0xFF));
  EXPECT_TRUE(CharIsDigit('0'));
}

}  // namespace
