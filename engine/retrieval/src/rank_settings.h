// The rank state of one search, shared by all its hit lists: the scratch accumulators of the
// position-level rank arithmetic, used one operation at a time, and the evidence mask.
#pragma once

#include "platform/types.h"

inline constexpr ULONG kEvidenceMask = 0xFF000;

struct DocumentRankAccumulator {
  ULONG count = 0;
  ULONG best = 0;
  ULONG base = 0;
};

struct EntryRankAccumulator {
  ULONG count = 0;
  ULONG best = 0;
};

struct RankSettings {
  DocumentRankAccumulator document;
  EntryRankAccumulator entry;
  ULONG andWithinSpan = 0;
  ULONG orderedWithinSpan = 0;
  ULONG evidenceMask = kEvidenceMask;
};
