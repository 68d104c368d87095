// The advice word of a token (`adviceFlags`): flags that the lexicon's fourth tag word and the
// rule base's advice entries give, read by the term and topic passes.
#pragma once

#include "topiceng_api/flag_word.h"

struct AdviceFlagsTag {};
using AdviceFlags = FlagWord<AdviceFlagsTag>;

inline constexpr AdviceFlags AF_FUNCTION_WORD{0x1};
inline constexpr AdviceFlags AF_SHORT_TOPIC{0x4000000};  // a word of a short-sentence topic
