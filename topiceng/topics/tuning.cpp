// The tuning calls behind ITopicEngine::SetParameters and GetParameters. The caller's array
// has two layouts: SetTuning takes 21 values and skips slot 15, GetTuning reports all 22
// slots in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "api/topic_engine.h"
#include "topics/topic_ranking.h"

namespace {

// The slot that value i of SetTuning sets.
std::size_t SlotOfValue(std::size_t value) {
  return value < static_cast<std::size_t>(kFirstShiftedValue) ? value : value + 1;
}

bool InRange(std::int32_t value, const TuningRange& range) {
  return value >= range.low && value <= range.high;
}

}  // namespace

// Only the values within `count` are read: a count of 20 leaves the last slot as it was
// rather than reading past the caller's array.
int SetTuning(const std::int32_t* values, int count) {
  if (values == nullptr || count < kTuningMinimumCount) return GQ_BADINPUTBUFFER;
  const std::size_t given = std::min(static_cast<std::size_t>(count), kTuningValues);
  for (std::size_t i = 0; i < given; ++i) {
    if (!InRange(values[i], TopicTuning::kRanges[i])) return GQ_BADINPUTBUFFER;
  }
  for (std::size_t i = 0; i < given; ++i) {
    TopicTuning::SetSlot(SlotOfValue(i), static_cast<std::int16_t>(values[i]));
  }
  return GQ_OK;
}

// A count of 21 receives slots 0 to 20: the 22nd value would lie past the caller's array.
int GetTuning(std::int32_t* values, int count, int defaults) {
  if (values == nullptr || count < static_cast<int>(kTuningValues)) return GQ_BADINPUTBUFFER;
  const std::size_t room = std::min(static_cast<std::size_t>(count), kTuningSlots);
  for (std::size_t slot = 0; slot < room; ++slot) {
    values[slot] = defaults != 0 ? TopicTuning::kDefaults[slot] : TopicTuning::Slot(slot);
  }
  return GQ_OK;
}
