#include "edit_match.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Internal words are bytes; the letters of a test string stand for themselves.
const std::uint8_t* W(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.c_str());
}

struct CloseCase {
  std::string typed;
  std::string candidate;
  bool close;
};

TEST(EditMatch, ToleranceGrowsWithTheTypedWordsLength) {
  const CloseCase cases[] = {
      {"hosue", "house", true},                // swapped pair
      {"hose", "house", true},                 // one letter missing
      {"housse", "house", true},               // one letter too many
      {"hoyse", "house", true},                // one replaced letter
      {"houses", "house", true},               // extra last letter
      {"house", "houses", true},               // missing last letter
      {"hsoue", "house", false},               // two edits in a short word
      {"hosuee", "house", false},              // swap and extra letter, 6 letters
      {"mouse", "house", false},               // the first letter is never edited
      {"accomodatin", "accommodation", true},  // two edits from 8 letters on
      {"acommodatoin", "accommodation", true},
      {"acomodatoin", "accommodation", false},  // three edits
      {"abcdefgh", "abxdefghi", true},          // a replaced and an added letter
      {"abcdefgh", "abcdefghij", false},        // two added letters at the end
      {"abcdefgh", "abcdefghijk", false},       // three letters longer
      {"abcdefg", "abcdefgij", false},          // 7 letters: one edit only
  };
  for (const CloseCase& c : cases) {
    EXPECT_EQ(CloseToTyped(W(c.typed), c.typed.size(), W(c.candidate), c.candidate.size()), c.close)
        << c.typed << " / " << c.candidate;
  }
}

TEST(EditMatch, OneEditNeedsTheRightLengthDifference) {
  EXPECT_TRUE(OneEditMatch(W("hose"), W("house"), -1));
  EXPECT_FALSE(OneEditMatch(W("hose"), W("house"), 0));
  EXPECT_FALSE(OneEditMatch(W("house"), W("hose"), -1));
  EXPECT_TRUE(OneEditMatch(W("house"), W("hose"), 1));
  EXPECT_TRUE(OneEditMatch(W("house"), W("house"), 0));
}

}  // namespace
