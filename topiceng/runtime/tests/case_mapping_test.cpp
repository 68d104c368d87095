/*
 * Checks the three case functions against one table of characters, chosen mostly at the edges of
 * the ranges that have case.
 */
#include "topiceng_runtime/case_mapping.h"

#include <gtest/gtest.h>

namespace {

// For a code without case, lower and upper both repeat the character and isUpper is false.
struct CaseRow {
  char16_t character;
  char16_t lower;
  char16_t upper;
  bool isUpper;
};

TEST(CaseMapping, MapsAsciiAndPairedSetsOnly) {
  // In set 1 the first pair starts at 0x011A and the last small letter is 0x01E9; the codes just
  // outside map to themselves. Set 2 is lopsided: 0x0200 lowers to 0x0201, which does not rise
  // back.
  const CaseRow rows[] = {
      {u'A', u'a', u'A', true},        {u'z', u'z', u'Z', false},
      {0x00C0, 0x00C0, 0x00C0, false},  // set 0 beyond ASCII has no case
      {0x0140, 0x0141, 0x0140, true},  {0x0141, 0x0141, 0x0140, false},
      {0x0119, 0x0119, 0x0119, false},  // below set 1's range
      {0x011A, 0x011B, 0x011A, true},  {0x01E9, 0x01E9, 0x01E8, false},
      {0x01EA, 0x01EA, 0x01EA, false},  // above set 1's range
      {0x0833, 0x0833, 0x0832, false}, {0x0834, 0x0834, 0x0834, false},
      {0x0A92, 0x0A93, 0x0A92, true},  {0x0200, 0x0201, 0x0200, true},
      {0x0201, 0x0201, 0x0201, false},  // beyond the one-code range of set 2
      {0x1000, 0x1000, 0x1000, false}, {0xA610, 0xA610, 0xA610, false},
  };
  for (const CaseRow& row : rows) {
    // Adds the character's code to a failure message, since the rows share the same three checks.
    SCOPED_TRACE(static_cast<unsigned>(row.character));
    EXPECT_EQ(CharToLower16(row.character), row.lower);
    EXPECT_EQ(CharToUpper16(row.character), row.upper);
    EXPECT_EQ(CharIsUpper16(row.character), row.isUpper);
  }
}

}  // namespace
