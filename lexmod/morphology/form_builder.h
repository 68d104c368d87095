// The letters of one inflected form: the stem of the base form, the ending, and the inverse
// letter alternation that the entry's action code names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ending_table.h"

namespace form_building {

// Action codes, read in the building direction: each undoes the alternation that the ending
// analysis strips with the same code.
inline constexpr std::int8_t kAppendEnding = 0;
inline constexpr std::int8_t kLastContextClass = 127;
inline constexpr std::int8_t kUmlaut = -1;
inline constexpr std::int8_t kParticiple = -2;
inline constexpr std::int8_t kParticipleLong = -3;
inline constexpr std::int8_t kJointS = -4;
inline constexpr std::int8_t kJointX = -5;
inline constexpr std::int8_t kParticipleAccent = -6;
inline constexpr std::int8_t kParticipleLongAccent = -7;
inline constexpr std::int8_t kParticipleDoubled = -8;
inline constexpr std::int8_t kUndoubleVowel = -9;
inline constexpr std::int8_t kDoubleVowel = -10;
inline constexpr std::int8_t kShiftFromStart = -11;
inline constexpr std::int8_t kHarmonyBack = -12;
inline constexpr std::int8_t kAccentSecondGroup = -13;
inline constexpr std::int8_t kUnaccentLast = -14;
inline constexpr std::int8_t kShiftFromEnd = -15;
inline constexpr std::int8_t kHarmonyFront = -16;
inline constexpr std::int8_t kZuInfix2 = -17;
inline constexpr std::int8_t kZuInfix1 = -18;
inline constexpr std::int8_t kLastC1 = -20;

using Letters = std::vector<std::uint8_t>;

// Builds the form of `entry` for the base form `word` of `length` letters into `form`; false
// when the entry builds none. `appended` tells whether the form was finished by appending the
// ending (only those pass the letter filter of a suggestion search).
bool BuildForm(const MorTables& tables, const EndingEntry& entry, const EndingString& ending,
               const EndingString& base, const std::uint8_t* word, std::size_t length,
               std::uint16_t featureIndex, std::uint16_t prefixWord, Letters& form, bool& appended);

}  // namespace form_building
