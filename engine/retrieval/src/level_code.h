// The level code of a compile: what the query compiler is told of the index it compiles for,
// so that it can refuse what the index cannot answer.
//
//   bits 0-3   the index's unit kind: kind 1, 2, 4 ... 128 gives 0 to 7, any other kind (256,
//              a document-level index) 8
//   bit 8      index flag 0x1 or 0x8       bit 9    index flag 0x2
//   bit 10     index flag 0x4              bit 14   index flag 0x80
//   bit 15     index flag 0x100
//
// A search without an index compiles with level code 0.
#pragma once

#include "platform/types.h"

inline constexpr WORD kNoIndexLevelCode = 0;

WORD MakeLevelCode(ULONG indexKind, ULONG indexFlags);
