#include "position_rank.h"

#include <cstdlib>

#include "rank_arithmetic.h"

namespace {

constexpr ULONG kFrequencyField = 3;  // entry flags bits 2-3
constexpr ULONG kFrequencyFlagShift = 2;
constexpr ULONG kWeightCFlagShift = 10;  // bits 10-11
constexpr ULONG kWeightBFlagShift = 12;  // bits 12-14
constexpr ULONG kReducedFlag = 0x10000;
constexpr ULONG kWeightCShift = 26;
constexpr ULONG kWeightBShift = 23;
constexpr ULONG kReducedScoreBits = 0xFF0;
constexpr ULONG kWeightCField = 3;  // 2 bits
constexpr ULONG kWeightBField = 7;  // 3 bits
constexpr ULONG kReducedScoreShift = 4;

// The score a term starts with: a base, and so much per step of each weight.
constexpr ULONG kBaseScore = 41;
constexpr ULONG kScorePerFrequencyClass = 615;
constexpr ULONG kScorePerWeightC = 205;
constexpr ULONG kScorePerWeightB = 82;

// The bonus of closeness class k above 2 is 205 x k - 410; class 2 earns 82, lower ones none.
constexpr ULONG kBonusPerClass = 205;
constexpr ULONG kClassBonusOffset = 410;
constexpr ULONG kWeakClass = 2;
constexpr ULONG kWeakClassBonus = 82;
// Bits 13-15, read as one 3-bit number, earn 205 a step; a term without weight earns 164.
constexpr ULONG kOperandFieldShift = 13;
constexpr ULONG kOperandField = 7;
constexpr ULONG kBonusPerOperandStep = 205;
constexpr ULONG kNoWeightBonus = 164;

// Weight b as the word list stores it and as it is scored: 0 -> 2, 1 -> 0, 2 -> 1.
ULONG RemapWeightB(ULONG b) {
  switch (b) {
    case 0:
      return 2;
    case 1:
      return 0;
    case 2:
      return 1;
    default:
      return b;
  }
}

// The bonus a document or span earns for its closeness, adjacency and missing weight.
ULONG EvidenceBonus(ULONG word) {
  const ULONG closeness = (word & kClassMask) >> kClassShift;
  ULONG bonus = 0;
  if (closeness > kWeakClass) {
    bonus = kBonusPerClass * closeness - kClassBonusOffset;
  } else if (closeness == kWeakClass) {
    bonus = kWeakClassBonus;
  }
  bonus += kBonusPerOperandStep * ((word >> kOperandFieldShift) & kOperandField);
  if ((word & kNoWeightBit) != 0) bonus += kNoWeightBonus;
  return bonus;
}

ULONG WithEvidenceBonus(ULONG word) {
  return CombineRankScores(word, EvidenceBonus(word)) | (word & kEvidenceBits);
}

}  // namespace

ULONG InitialRankWord(ULONG flags) {
  const ULONG d = (flags >> kFrequencyFlagShift) & kFrequencyField;
  const ULONG c = (flags >> kWeightCFlagShift) & kWeightCField;
  const ULONG b = RemapWeightB((flags >> kWeightBFlagShift) & kWeightBField);
  ULONG word = d << kFrequencyShift | c << kWeightCShift | b << kWeightBShift | kFirstOperandBit;
  if ((flags & kReducedFlag) != 0) word |= kReducedBit;
  word += kBaseScore + kScorePerFrequencyClass * d + kScorePerWeightC * c + kScorePerWeightB * b;
  if ((word & kReducedBit) != 0) word -= (word & kReducedScoreBits) >> kReducedScoreShift;
  return word;
}

ULONG DistanceClass(LONG gap) {
  const ULONG g = static_cast<ULONG>(std::labs(gap));
  if (g <= 1) return 7;
  if (g == 2) return 6;
  if (g <= 4) return 5;
  if (g <= 8) return 4;
  if (g <= 16) return 3;
  if (g <= 32) return 2;
  return 1;
}

ULONG UpdateEvidence(ULONG word, bool fromSecondOperand, LONG gap, OperandOrder order) {
  const ULONG g = static_cast<ULONG>(std::labs(gap));
  if (g >= static_cast<ULONG>(kNoGap)) return word;
  if (fromSecondOperand && order == OperandOrder::kEither) word &= ~kFirstOperandBit;
  if ((word & kFrequencyMask) == 0) word |= kNoWeightBit;
  ULONG counter = (word & kAdjacencyMask) >> kAdjacencyShift;
  ULONG closeness = 0;
  if (g == counter + 1 && counter < kMaxAdjacency) {
    ++counter;
    word = (word & ~kAdjacencyMask) | counter << kAdjacencyShift;
    closeness = kNearestClass;
  } else if (counter == kMaxAdjacency) {
    closeness = kNearestClass;
  } else {
    closeness = DistanceClass(gap);
  }
  const ULONG stored = (word & kClassMask) >> kClassShift;
  if (stored == 0 || closeness < stored) word = (word & ~kClassMask) | closeness << kClassShift;
  return word;
}

ULONG RankEntry(EntryRankAccumulator* accumulator, ULONG rankA, ULONG rankB, LONG gap,
                ULONG evidenceMask) {
  ULONG word = rankA != 0 ? rankA : rankB;
  ++accumulator->count;
  if (std::labs(gap) >= kNoGap) return word;
  word = UpdateEvidence(word, rankA == 0, gap, OperandOrder::kEither);
  if ((accumulator->best & evidenceMask) < (word & evidenceMask)) {
    accumulator->best = (accumulator->best & ~evidenceMask) | (word & evidenceMask);
  }
  return word;
}

ULONG FinishDocumentRank(const EntryRankAccumulator& accumulator) {
  if (accumulator.count == 0) return kEmptyDocumentRank;
  return WithEvidenceBonus(accumulator.best);
}

void AddToSpan(ULONG* span, ULONG rankA, ULONG rankB, LONG gap, OperandOrder order) {
  const ULONG word = UpdateEvidence(rankA != 0 ? rankA : rankB, rankA == 0, gap, order);
  *span = *span == 0 ? word : CombineRankScores(*span, word) | (*span & kEvidenceBits);
}

ULONG FinishSpan(ULONG span) {
  return WithEvidenceBonus(span);
}
