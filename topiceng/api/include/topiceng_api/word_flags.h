// The flag word of later stages (`wordFlags`): what the tokenizer, the word lookup and the
// term linker learn about a token beyond its classes.
#pragma once

#include "topiceng_api/flag_word.h"

struct WordFlagsTag {};
using WordFlags = FlagWord<WordFlagsTag>;

// Roles that the term linker gives the head a clause slot links to: in the slot's own clause,
// and in another clause.
inline constexpr WordFlags WF_SUBJECT_HEAD{0x1};
inline constexpr WordFlags WF_OBJECT_HEAD{0x2};
inline constexpr WordFlags WF_COMPLEMENT_HEAD{0x4};
inline constexpr WordFlags WF_MAIN_VERB{0x20};       // main verb of a clause's verb group
inline constexpr WordFlags WF_CONFIRMED_VERB{0x40};  // clause verb accepted as finite
inline constexpr WordFlags WF_OTHER_SUBJECT_HEAD{0x10000};
inline constexpr WordFlags WF_OTHER_OBJECT_HEAD{0x20000};
inline constexpr WordFlags WF_OTHER_COMPLEMENT_HEAD{0x40000};

// Ends in apostrophe-s or s-apostrophe.
inline constexpr WordFlags WF_POSSESSIVE{0x02000000};
// Inside double quotes.
inline constexpr WordFlags WF_QUOTED{0x20000000};
// The morphology module knew no reading.
inline constexpr WordFlags WF_LOOKUP_FAILED{0x40000000};
// Set by the word lookup: a capitalised word that may be read as a noun, and an unknown
// capitalised word inside the sentence.
inline constexpr WordFlags WF_NOUN_CANDIDATE{0x8000000};
inline constexpr WordFlags WF_UNKNOWN_CAPITALISED{0x1000000};
