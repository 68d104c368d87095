// The weights behind the engine's tuning calls, the markup classes, the sentence list of a
// document, and the routines of the ranking that turns the raw topic tree into a ranked one.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "topiceng_api/flag_word.h"

struct TopicNode;

// ---- The tuning table ------------------------------------------------------------------------

// 22 signed 16-bit slots, one table for the process. `SetTuning` takes 21 values: value i goes
// to slot i for i up to 14 and to slot i + 1 after that, so slot 15 is never written;
// `GetTuning` hands out all 22 in slot order.
inline constexpr std::size_t kTuningSlots = 22;
inline constexpr std::size_t kTuningValues = 21;
inline constexpr int kFirstShiftedValue = 15;  // from this value on, value i sets slot i + 1
// SetTuning needs at least this count; GetTuning at least kTuningValues.
inline constexpr int kTuningMinimumCount = 20;

// Slot roles.
inline constexpr std::size_t TUNE_MARKUP_TERM = 0;       // term flags bold, italic, underline
inline constexpr std::size_t TUNE_SCORE_STEP = 1;        // + score-up, - score-down
inline constexpr std::size_t TUNE_FIRST_SENTENCE = 2;    // sentence flag 0x1
inline constexpr std::size_t TUNE_LINE_MARKS = 3;        // sentence flag 0x4
inline constexpr std::size_t TUNE_OPENING = 4;           // opening paragraph
inline constexpr std::size_t TUNE_CLOSING = 5;           // closing paragraph
inline constexpr std::size_t TUNE_HEADING = 6;           // heading-like line, term flag 0x40
inline constexpr std::size_t TUNE_ADVICE_TERM = 7;       // term flag 0x800; name bonus; markup
inline constexpr std::size_t TUNE_PENALTY = 8;           // marked term, bracketed, head bonus
inline constexpr std::size_t TUNE_CHAIN_BONUS = 9;       // head bonus with a modifier chain
inline constexpr std::size_t TUNE_ADVICE_BONUS = 10;     // term flag 0x1000
inline constexpr std::size_t TUNE_ADVICE_SENTENCE = 11;  // sentence flag 0x8
inline constexpr std::size_t TUNE_COUNT_FACTOR = 12;
inline constexpr std::size_t TUNE_UNUSED_13 = 13;
inline constexpr std::size_t TUNE_BONUS_DIVISOR = 14;
inline constexpr std::size_t TUNE_UNUSED_15 = 15;
inline constexpr std::size_t TUNE_MARKUP_TARGET = 16;
inline constexpr std::size_t TUNE_TARGET_TOPICS = 17;
inline constexpr std::size_t TUNE_MODIFIER_THRESHOLD = 18;
inline constexpr std::size_t TUNE_DISPLAY_THRESHOLD = 19;
inline constexpr std::size_t TUNE_FREQUENCY_LIMIT = 20;
inline constexpr std::size_t TUNE_UNUSED_21 = 21;

struct TuningRange {
  std::int16_t low;
  std::int16_t high;
};

class TopicTuning {
 public:
  static const std::array<std::int16_t, kTuningSlots> kInitial;
  // What GetTuning reports on request: the initial values but slot 15.
  static const std::array<std::int16_t, kTuningSlots> kDefaults;
  // The range of each of the 21 values of SetTuning.
  static const std::array<TuningRange, kTuningValues> kRanges;

  static std::int16_t Slot(std::size_t slot) {
    return slots_[slot].load(std::memory_order_relaxed);
  }
  static void SetSlot(std::size_t slot, std::int16_t value) {
    slots_[slot].store(value, std::memory_order_relaxed);
  }

 private:
  // Shared by every engine without a lock: each slot is read and written whole, and a ranking
  // may see a table that another engine is half-way through setting.
  static std::array<std::atomic<std::int16_t>, kTuningSlots> slots_;
};

// Behind ITopicEngine::SetParameters: checks all values against their ranges before it stores
// any; GQ_BADINPUTBUFFER for a count below 20 or a value out of range. Reads no value past
// `count`; a slot whose value lies past it keeps its value.
int SetTuning(const std::int32_t* values, int count);
// Behind ITopicEngine::GetParameters: GQ_BADINPUTBUFFER for a count below 21; else the slots
// (the defaults when `defaults` is non-zero) as 32-bit values, no more than `count` of them.
int GetTuning(std::int32_t* values, int count, int defaults);

// 16-bit weights and scores saturate rather than wrap.
constexpr std::int16_t Saturate16(std::int32_t value) {
  if (value > std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  if (value < std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(value);
}
constexpr std::int16_t Add16(std::int16_t a, std::int32_t b) {
  return Saturate16(std::int32_t{a} + b);
}

// ---- Sentences -----------------------------------------------------------------------------

struct SentenceFlagsTag {};
using SentenceFlags = FlagWord<SentenceFlagsTag>;

inline constexpr SentenceFlags SN_FIRST{0x1};          // first sentence of the document
inline constexpr SentenceFlags SN_HEADING{0x2};        // heading-like line
inline constexpr SentenceFlags SN_NEW_LINE{0x4};       // markup 0x40 or 0x80 on the first token
inline constexpr SentenceFlags SN_ADVICE{0x8};         // advice 0x08, 0x20 or 0x40
inline constexpr SentenceFlags SN_ADVICE_START{0x10};  // advice 0x20
inline constexpr SentenceFlags SN_OPENING{0x20};       // opening paragraph
inline constexpr SentenceFlags SN_CLOSING{0x40};       // closing paragraph
// Markup classes (with marker tokens only).
inline constexpr SentenceFlags SN_MARKER_3{0x80};
inline constexpr SentenceFlags SN_TITLE{0x100};
inline constexpr SentenceFlags SN_BOLD{0x200};
inline constexpr SentenceFlags SN_ANCHOR{0x400};
inline constexpr SentenceFlags SN_MARKER_7{0x800};
inline constexpr SentenceFlags SN_HEAD1{0x1000};
inline constexpr SentenceFlags SN_HEAD2{0x2000};
inline constexpr SentenceFlags SN_HEAD3{0x4000};
inline constexpr SentenceFlags SN_HEAD4{0x8000};
inline constexpr SentenceFlags SN_HEAD5{0x10000};
inline constexpr SentenceFlags SN_HEAD6{0x20000};
inline constexpr SentenceFlags SN_LIST{0x40000};
inline constexpr SentenceFlags SN_OPTION{0x80000};
inline constexpr SentenceFlags SN_PRONOUN_START{0x100000};  // opens with a pronoun

// One sentence of the document (topic modes); the list is rooted in the mode record.
struct SentenceNode {
  std::int32_t offset = 0;  // document offset of the first token
  std::int16_t length = 0;  // up to the end of the last word
  SentenceFlags flags;
  std::int16_t score = 0;
  std::int16_t paragraph = 0;
  std::int16_t documentNumber = 0;  // mode 1
  SentenceNode* next = nullptr;
  SentenceNode* previous = nullptr;
};

// The best sentences that the sentence ranking keeps.
inline constexpr std::size_t kBestSentences = 7;

// ---- Markup classes ------------------------------------------------------------------------

inline constexpr std::size_t kMarkupClasses = 11;

struct MarkupClass {
  std::int16_t sentenceCount = 0;
  std::int16_t defaultWeight = 0;
  std::int16_t weight = 0;
  std::string name;
};

struct MarkupClassInfo {
  const char* name;
  std::int16_t defaultWeight;
  SentenceFlags flag;
};

// W_HT_HEAD1 .. W_HT_HEAD6, W_HT_BOLD, W_HT_TITLE, W_HT_ANCHOR, W_HT_LIST, W_HT_OPTION.
extern const std::array<MarkupClassInfo, kMarkupClasses> kMarkupClassTable;
// The order in which the markup bonus adds the class weights: TITLE, ANCHOR, LIST, BOLD,
// OPTION, HEAD1 .. HEAD6.
extern const std::array<std::size_t, kMarkupClasses> kMarkupBonusOrder;

// ---- Display flags of a node ---------------------------------------------------------------

inline constexpr std::uint32_t DISPLAY_NAME_STREET = 0x1;
inline constexpr std::uint32_t DISPLAY_ADVICE_2000 = 0x2;
inline constexpr std::uint32_t DISPLAY_ADVICE_4000 = 0x4;
inline constexpr std::uint32_t DISPLAY_ADVICE_8000 = 0x8;
inline constexpr std::uint32_t DISPLAY_ADVICE_800000 = 0x10;
inline constexpr std::uint32_t DISPLAY_ADVICE_100000 = 0x20;

// ---- Ranking routines -----------------------------------------------------------------------

// The ways of `TopicBuilder::PruneTopics`.
inline constexpr int PRUNE_TOP_LEVEL = 1;
inline constexpr int PRUNE_RAISED = 14;  // as PRUNE_MARKED with the threshold added at the top
inline constexpr int PRUNE_MARKED = 15;

// The cut-off weight for a target of n top-level nodes (0 for an empty tree, -1 out of memory).
std::int32_t CutOffWeight(const TopicNode* root, int n);
// Marks a node removed: weight -1, its references and those along their chains length -1.
void MarkRemoved(TopicNode& node);
