#include <gtest/gtest.h>

#include "rank_arithmetic.h"

namespace {

struct RankCase {
  ULONG a, b, combined, alternative;
};

// Worked by hand from the formulas: a + b - (a b >> 12) - 1, and a + ((4096 - a) b >> 14)
// or the lone side less a sixteenth.
const RankCase kRankCases[] = {
    {0, 0, 0, 0},
    {4095, 4095, 4095, 4095},
    {2048, 2048, 3071, 2304},                   // 4096 - 1024 - 1; 2048 + 2048 * 2048 / 16384
    {1000, 205, 1154, 1038},                    // 1205 - 50 - 1; 1000 + 3096 * 205 >> 14 = 38
    {205, 0, 204, 193},                         // the lone side: 205 - 12
    {0, 1000, 999, 938},                        // 1000 - 62
    {0x7FF000 | 100, 0xF00000 | 50, 148, 112},  // only bits 0-11 count
};

TEST(RankArithmetic, CombinesScoresAsWorkedByHand) {
  for (const RankCase& c : kRankCases) {
    EXPECT_EQ(CombineRankScores(c.a, c.b), c.combined) << c.a << " " << c.b;
    EXPECT_EQ(CombineAlternativeScores(c.a, c.b), c.alternative) << c.a << " " << c.b;
  }
}

TEST(RankArithmetic, ScoresRunFrom0To100) {
  EXPECT_EQ(ResultScore(4095), 100u);
  EXPECT_EQ(ResultScore(0), 0u);
  EXPECT_EQ(ResultScore(kComplementRank), 5u);
  EXPECT_EQ(ResultScore(0xABC000 | 21), 1u);
  EXPECT_EQ(ResultScore(20), 0u);
}

}  // namespace
