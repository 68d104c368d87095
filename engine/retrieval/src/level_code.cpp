#include "level_code.h"

#include <array>
#include <bit>

namespace {

// The level of a unit kind that is no single one of kinds 1 to 128.
constexpr WORD kOtherKindLevel = 8;
constexpr ULONG kHighestUnitKind = 128;

struct FlagLevelBit {
  ULONG indexFlags;  // any of these
  WORD levelBit;
};

constexpr std::array<FlagLevelBit, 5> kFlagLevelBits = {{
    {0x001 | 0x008, 0x0100},
    {0x002, 0x0200},
    {0x004, 0x0400},
    {0x080, 0x4000},
    {0x100, 0x8000},
}};

WORD KindLevel(ULONG indexKind) {
  if (indexKind == 0 || indexKind > kHighestUnitKind || !std::has_single_bit(indexKind)) {
    return kOtherKindLevel;
  }
  return static_cast<WORD>(std::countr_zero(indexKind));
}

}  // namespace

WORD MakeLevelCode(ULONG indexKind, ULONG indexFlags) {
  WORD code = KindLevel(indexKind);
  for (const FlagLevelBit& flag : kFlagLevelBits) {
    if ((indexFlags & flag.indexFlags) != 0) code |= flag.levelBit;
  }
  return code;
}
