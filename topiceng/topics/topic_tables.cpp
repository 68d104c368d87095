// The tuning table of the process and the markup classes of the ranking.
#include <array>
#include <atomic>

#include "topics/topic_ranking.h"

const std::array<std::int16_t, kTuningSlots> TopicTuning::kInitial = {
    5, 5, 20, 5, 5, 5, 10, 5, -10, 10, 5, 5, 7, 6, 4, -6, 30, 25, 15, 40, 50, 51};

// Slot 15 is reported as 4, though it starts as -6 and no value sets it.
const std::array<std::int16_t, kTuningSlots> TopicTuning::kDefaults = {
    5, 5, 20, 5, 5, 5, 10, 5, -10, 10, 5, 5, 7, 6, 4, 4, 30, 25, 15, 40, 50, 51};

// Value i of SetTuning: slot i up to value 14, slot i + 1 from value 15 on.
const std::array<TuningRange, kTuningValues> TopicTuning::kRanges = {{
    {0, 99}, {0, 99},  {0, 99}, {0, 99}, {0, 99},  {0, 99}, {0, 99},  // values 0-6
    {0, 99}, {-99, 0}, {0, 99}, {0, 99}, {0, 99},  {0, 99}, {0, 99},  // values 7-13
    {1, 9},                                                           // value 14
    {0, 99}, {0, 999}, {0, 99}, {0, 99}, {0, 999}, {0, 99},           // values 15-20
}};

// Each slot starts at its initial value when the module is loaded and is never reset.
std::array<std::atomic<std::int16_t>, kTuningSlots> TopicTuning::slots_ = {
    5, 5, 20, 5, 5, 5, 10, 5, -10, 10, 5, 5, 7, 6, 4, -6, 30, 25, 15, 40, 50, 51};

const std::array<MarkupClassInfo, kMarkupClasses> kMarkupClassTable = {{
    {"W_HT_HEAD1", 50, SN_HEAD1},
    {"W_HT_HEAD2", 40, SN_HEAD2},
    {"W_HT_HEAD3", 30, SN_HEAD3},
    {"W_HT_HEAD4", 20, SN_HEAD4},
    {"W_HT_HEAD5", 10, SN_HEAD5},
    {"W_HT_HEAD6", 5, SN_HEAD6},
    {"W_HT_BOLD", 30, SN_BOLD},
    {"W_HT_TITLE", 50, SN_TITLE},
    {"W_HT_ANCHOR", 10, SN_ANCHOR},
    {"W_HT_LIST", 5, SN_LIST},
    {"W_HT_OPTION", -20, SN_OPTION},
}};

const std::array<std::size_t, kMarkupClasses> kMarkupBonusOrder = {7, 8, 9, 6, 10, 0,
                                                                   1, 2, 3, 4, 5};
