// The rank evidence of position-level lists. A rank word carries, above its score, what the
// positions of its hits have shown:
//
//   bits 0-11   score 0-4095
//   bit  12     no-weight: the term has frequency class 0
//   bit  13     first operand (read with bits 14-15 as a 3-bit value)
//   bits 14-15  adjacency counter 0-3
//   bits 16-18  closeness class 1-7 (7 = nearest); the weakest class met is kept
//   bit  22     reduced (word-list entry flag 0x10000)
//   bits 23-25  weight b, bits 26-27 weight c, bits 28-29 frequency class d
#pragma once

#include "platform/types.h"
#include "rank_settings.h"

inline constexpr ULONG kNoWeightBit = 1u << 12;
inline constexpr ULONG kFirstOperandBit = 1u << 13;
inline constexpr ULONG kAdjacencyShift = 14;
inline constexpr ULONG kAdjacencyMask = 3u << kAdjacencyShift;
inline constexpr ULONG kMaxAdjacency = 3;
inline constexpr ULONG kClassShift = 16;
inline constexpr ULONG kClassMask = 7u << kClassShift;
inline constexpr ULONG kNearestClass = 7;
inline constexpr ULONG kReducedBit = 1u << 22;
inline constexpr ULONG kFrequencyShift = 28;
inline constexpr ULONG kFrequencyMask = 3u << kFrequencyShift;
inline constexpr ULONG kEvidenceBits = 0xFFFFF000;
// A gap at least this wide is no evidence at all.
inline constexpr LONG kNoGap = 10000;
// The rank of a document that a merge finds no entry for.
inline constexpr ULONG kEmptyDocumentRank = 82;

// Which operand's rank an updater was given decides bit 13 in the unordered operations only.
enum class OperandOrder { kEither, kOrdered };

// The rank word a term's hits start with, from the flags of its word-list entry.
ULONG InitialRankWord(ULONG entryFlags);
ULONG DistanceClass(LONG gap);
// The closeness and adjacency evidence of a rank word for a gap to the other operand.
ULONG UpdateEvidence(ULONG word, bool fromSecondOperand, LONG gap, OperandOrder order);

// The entry accumulator of a merge: the rank of one entry taken with its gap.
ULONG RankEntry(EntryRankAccumulator* accumulator, ULONG rankA, ULONG rankB, LONG gap,
                ULONG evidenceMask);
ULONG FinishDocumentRank(const EntryRankAccumulator& accumulator);

// A span accumulator of a proximity operation.
inline void ResetSpan(ULONG* span) {
  *span = 0;
}
void AddToSpan(ULONG* span, ULONG rankA, ULONG rankB, LONG gap, OperandOrder order);
ULONG FinishSpan(ULONG span);
