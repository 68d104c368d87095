// The prefix documents number some Greek, Hebrew and Cyrillic characters differently; each
// table gives the character number that a legacy number stands for here.
#include <span>

#include "char_codes.h"

namespace {

struct LegacyRange {
  std::uint32_t set;
  std::uint32_t first;
  std::span<const std::uint8_t> renumbered;
};

constexpr std::uint8_t kGreek[] = {53, 55, 57, 59, 61, 63, 65, 67, 69,
                                   70, 71, 72, 73, 74, 75, 76, 77, 78};
constexpr std::uint8_t kHebrew[] = {116, 114, 26, 85, 97, 110, 36, 37, 38, 43,
                                    40,  39,  32, 34, 33, 35,  44, 30, 0};
constexpr std::uint8_t kCyrillic[] = {
    70,  71,  74,  75,  68,  69,  78,  79,  82,  83,  88,  89,  90,  91,  94,  95,  104,
    105, 108, 109, 114, 115, 96,  97,  116, 117, 134, 135, 142, 143, 152, 153, 154, 155,
    146, 147, 84,  85,  140, 141, 92,  93,  144, 145, 156, 157, 158, 159, 162, 163, 168,
    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185,
    186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201};

constexpr LegacyRange kLegacyRanges[] = {
    {8, 52, kGreek},
    {9, 25, kHebrew},
    {10, 66, kCyrillic},
};

}  // namespace

void RemapLegacyCode(std::uint32_t set, std::uint32_t* character) {
  for (const LegacyRange& range : kLegacyRanges) {
    if (range.set != set) continue;
    const std::uint32_t offset = *character - range.first;
    if (*character >= range.first && offset < range.renumbered.size()) {
      *character = range.renumbered[offset];
    }
    return;
  }
}
