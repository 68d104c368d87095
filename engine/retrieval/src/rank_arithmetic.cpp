/*
 * Combines two 12-bit scores in integer arithmetic, masking off the evidence bits first, and
 * scales a score to the range 0 to 100.
 */
#include "rank_arithmetic.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr ULONG kScoreShift = 12;
constexpr ULONG kAlternativeShift = 14;
constexpr ULONG kLoneShift = 4;
constexpr ULONG kScoreRounding = 20;
constexpr ULONG kScoreDivisor = 41;

}  // namespace

ULONG CombineRankScores(ULONG a, ULONG b) {
  const auto x = static_cast<std::int64_t>(a & kRankScoreMask);
  const auto y = static_cast<std::int64_t>(b & kRankScoreMask);
  // Signed, because two zero scores give -1, which is clamped to 0; 2048 with 2048 gives 3071.
  const std::int64_t sum = x + y - ((x * y) >> kScoreShift) - 1;
  return static_cast<ULONG>(std::clamp<std::int64_t>(sum, 0, kMaxRankScore));
}

ULONG CombineAlternativeScores(ULONG a, ULONG b) {
  const ULONG x = a & kRankScoreMask;
  const ULONG y = b & kRankScoreMask;
  if (x != 0 && y != 0) {
    // 2048 with 2048 gives 2304.
    return std::min(kMaxRankScore, x + (((kMaxRankScore + 1 - x) * y) >> kAlternativeShift));
  }
  // A lone score loses a sixteenth: 1600 gives 1500.
  if (x != 0) return x - (x >> kLoneShift);
  if (y != 0) return y - (y >> kLoneShift);
  return 0;
}

ULONG ResultScore(ULONG rankWord) {
  // 4095 gives 100, 21 gives 1 and 20 gives 0.
  return ((rankWord & kRankScoreMask) + kScoreRounding) / kScoreDivisor;
}
