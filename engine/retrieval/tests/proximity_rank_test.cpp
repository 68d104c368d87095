// The rank arithmetic of position-level lists, worked by hand from its rules.
#include <gtest/gtest.h>

#include "position_rank.h"
#include "rank_arithmetic.h"

namespace {

constexpr ULONG ClassOf(ULONG word) {
  return (word & kClassMask) >> kClassShift;
}
constexpr ULONG CounterOf(ULONG word) {
  return (word & kAdjacencyMask) >> kAdjacencyShift;
}

TEST(PositionRank, InitialRankWordFromEntryFlags) {
  struct Case {
    ULONG flags;
    ULONG word;
  };
  const Case cases[] = {
      // d = 0, c = 0, b stored 0 -> 2: 41 + 164.
      {0x0, 2u << 23 | 0x2000 | 205},
      // d = 2, c = 1, b stored 1 -> 0: 41 + 1230 + 205.
      {0x8 | 0x400 | 0x1000, 2u << 28 | 1u << 26 | 0x2000 | 1476},
      // d = 3, c = 3, b = 7: 41 + 1845 + 615 + 574 = 3075, the largest.
      {0xC | 0xC00 | 0x7000, 3u << 28 | 3u << 26 | 7u << 23 | 0x2000 | 3075},
      // Reduced, d = 1, b stored 2 -> 1: 41 + 615 + 82 = 738; then 738 - (0x2E0 >> 4).
      {0x10000 | 0x4 | 0x2000, 1u << 28 | 1u << 23 | 0x400000 | 0x2000 | (738 - 46)},
  };
  for (const Case& c : cases) EXPECT_EQ(InitialRankWord(c.flags), c.word) << std::hex << c.flags;
}

TEST(PositionRank, DistanceClasses) {
  const std::pair<LONG, ULONG> cases[] = {{0, 7},  {1, 7},   {-1, 7}, {2, 6},   {3, 5},
                                          {4, 5},  {5, 4},   {8, 4},  {9, 3},   {16, 3},
                                          {17, 2}, {-32, 2}, {33, 1}, {9999, 1}};
  for (const auto& [gap, closeness] : cases) EXPECT_EQ(DistanceClass(gap), closeness) << gap;
}

TEST(PositionRank, EvidenceUpdate) {
  // No class and counter 0 at gap 1: class 7 and counter 1.
  ULONG word = UpdateEvidence(0x2000 | 100, false, 1, OperandOrder::kEither);
  EXPECT_EQ(ClassOf(word), 7u);
  EXPECT_EQ(CounterOf(word), 1u);
  EXPECT_NE(word & kNoWeightBit, 0u);  // frequency class 0
  // Class 7 and counter 1, at gap 20: the weaker class 2 is kept.
  word = UpdateEvidence(word, false, 20, OperandOrder::kEither);
  EXPECT_EQ(ClassOf(word), 2u);
  EXPECT_EQ(CounterOf(word), 1u);
  // A nearer gap later does not raise the class again; gap 2 = counter + 1 counts on.
  word = UpdateEvidence(word, false, 2, OperandOrder::kEither);
  EXPECT_EQ(ClassOf(word), 2u);
  EXPECT_EQ(CounterOf(word), 2u);
  // A gap of 10000 or more changes nothing, not even bit 13 or the no-weight bit.
  EXPECT_EQ(UpdateEvidence(0x2000 | 7, true, 10000, OperandOrder::kEither), 0x2000u | 7);
  EXPECT_EQ(UpdateEvidence(0x2000 | 7, true, -10000, OperandOrder::kEither), 0x2000u | 7);
  // The second operand's rank loses bit 13 in the unordered operations only.
  EXPECT_EQ(UpdateEvidence(0x2000 | 1u << 28, true, 40, OperandOrder::kEither) & 0x3000, 0u);
  EXPECT_EQ(UpdateEvidence(0x2000 | 1u << 28, true, 40, OperandOrder::kOrdered) & 0x3000, 0x2000u);
  // A full counter takes class 7 at any gap.
  EXPECT_EQ(ClassOf(UpdateEvidence(kAdjacencyMask, false, 500, OperandOrder::kEither)), 7u);
}

TEST(PositionRank, EntryAccumulatorAndDocumentRank) {
  EntryRankAccumulator empty;
  EXPECT_EQ(FinishDocumentRank(empty), kEmptyDocumentRank);

  // A far entry counts but adds no evidence: the bonus is that of the best word as it stands.
  EntryRankAccumulator far{0, 1000};
  EXPECT_EQ(RankEntry(&far, 1u << 28 | 300, 0, kNoGap, kEvidenceMask), 1u << 28 | 300);
  EXPECT_EQ(far.count, 1u);
  EXPECT_EQ(far.best, 1000u);
  EXPECT_EQ(FinishDocumentRank(far), CombineRankScores(1000, 0));

  // An adjacent entry of frequency class 1: class 7, counter 1, bit 13 kept.
  EntryRankAccumulator near{0, 1000};
  const ULONG entry = RankEntry(&near, 1u << 28 | 0x2000 | 300, 0, 1, kEvidenceMask);
  EXPECT_EQ(entry, 1u << 28 | 7u << 16 | 1u << 14 | 0x2000 | 300);
  EXPECT_EQ(near.best, 7u << 16 | 1u << 14 | 0x2000 | 1000);
  // Bonus: class 7 -> 1025, bits 13-15 = 3 -> 615, no bit 12.
  EXPECT_EQ(FinishDocumentRank(near),
            (near.best & kEvidenceBits) | CombineRankScores(1000, 1025 + 615));
}

TEST(PositionRank, SpanKeepsItsFirstEntrysEvidence) {
  ULONG span = 0;
  ResetSpan(&span);
  AddToSpan(&span, 0x2000 | 400, 0, 1, OperandOrder::kEither);
  EXPECT_EQ(span, 0x1000u | 0x2000 | 7u << 16 | 1u << 14 | 400);
  const ULONG evidence = span & kEvidenceBits;
  AddToSpan(&span, 0, 0x2000 | 500, 30, OperandOrder::kEither);
  EXPECT_EQ(span & kEvidenceBits, evidence);
  EXPECT_EQ(span & kRankScoreMask, CombineRankScores(400, 500));
  // Class 7 -> 1025, bits 13-15 = 3 -> 615, bit 12 -> 164.
  EXPECT_EQ(FinishSpan(span), evidence | CombineRankScores(span, 1025 + 615 + 164));
}

}  // namespace
