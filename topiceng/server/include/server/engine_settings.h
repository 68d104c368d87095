// The engine's settings word: switches derived from the mode, the option string of Initialize
// and SetOptions, read by the passes of the analysis.
#pragma once

#include "topiceng_api/flag_word.h"

struct EngineSettingsTag {};
using EngineSettings = FlagWord<EngineSettingsTag>;

inline constexpr EngineSettings SETTING_MARKUP{0x1};      // marker tokens; SetOptions 0x4
inline constexpr EngineSettings SETTING_WORD_CHECK{0x2};  // mode 6 asks IWordCheck; SetOptions 0x1
inline constexpr EngineSettings SETTING_CLASS_LETTERS{0x4};          // -DL
inline constexpr EngineSettings SETTING_QUOTED_TERMS{0x8};           // -NK clears it
inline constexpr EngineSettings SETTING_RULE_TERMS{0x10};            // -NY clears it
inline constexpr EngineSettings SETTING_TRACE_PHRASES{0x20};         // -DP
inline constexpr EngineSettings SETTING_QUERY_PATHS{0x40};           // -XP; SetOptions 0x8
inline constexpr EngineSettings SETTING_NUMBER_TERMS{0x80};          // -DM
inline constexpr EngineSettings SETTING_RULE_LOOKUP{0x100};          // -NL clears it
inline constexpr EngineSettings SETTING_QUERY_HINTS{0x200};          // -NH sets it
inline constexpr EngineSettings SETTING_TERM_WEIGHTS{0x400};         // -NX clears it
inline constexpr EngineSettings SETTING_TOPIC_DICTIONARY{0x800};     // -NW clears it
inline constexpr EngineSettings SETTING_VERB_TERMS{0x1000};          // -NV clears it
inline constexpr EngineSettings SETTING_CORRECTIONS{0x2000};         // -NZ clears it
inline constexpr EngineSettings SETTING_TRACE_CLAUSES{0x4000};       // -DC, -DD
inline constexpr EngineSettings SETTING_TRACE_DETAILS{0x8000};       // -DD
inline constexpr EngineSettings SETTING_QUERY_MERGE{0x10000};        // -XM
inline constexpr EngineSettings SETTING_SENTENCE_VARIANTS{0x20000};  // -DR; SetOptions 0x10
inline constexpr EngineSettings SETTING_RANKED_SENTENCES{0x40000};   // -DS; SetOptions 0x20
