// The rank word of a document in a hit list, and the arithmetic that combines rank words.
//
//   bits 0-11   score 0-4095
//   bits 12-31  evidence of position-level lists (closeness, adjacency, weights)
//
// The functions take the scores of their inputs (bits 0-11) and give a score with no higher
// bits.
#pragma once

#include "platform/types.h"

inline constexpr ULONG kRankScoreMask = 0xFFF;
inline constexpr ULONG kMaxRankScore = 4095;
// The rank of every document of a complemented list.
inline constexpr ULONG kComplementRank = 205;

// Both operands of an And hold the document.
ULONG CombineRankScores(ULONG a, ULONG b);
// An Or: the side that lacks the document gives 0.
ULONG CombineAlternativeScores(ULONG a, ULONG b);
// The score of a result, 0 to 100.
ULONG ResultScore(ULONG rankWord);
