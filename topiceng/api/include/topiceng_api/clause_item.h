// One clause of the current sentence as the phrase parser finds it: where its verb group and
// its three slots begin. The analyzer keeps 22 of them; the usable ones start at the fourth,
// so that the three before the first can be read as cleared guards.
#pragma once

#include <cstddef>
#include <cstdint>

struct ClauseItem {
  std::int16_t verb = 0;     // first token of the verb group, 0 none
  std::int16_t subject = 0;  // first token of the subject noun phrase, 0 none
  std::int16_t object = 0;
  std::int16_t complement = 0;
  std::uint16_t spare = 0;
  std::uint32_t verbConfirmed = 0;  // accepted as a finite verb
  std::uint32_t auxReread = 0;      // a past participle read after an auxiliary
  std::uint8_t particleFlags = 0;   // result bits of the verb-particle lookup
  std::uint8_t spare2 = 0;
};

inline constexpr std::size_t kClauseItemCount = 22;
inline constexpr std::size_t kClauseGuardItems = 3;
inline constexpr std::size_t kMaxClauseItems = 15;
