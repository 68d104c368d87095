// The third class word of a token (`wordClass3`): the lexicon's verb frames (what a verb
// takes after it), the auxiliary a form belongs to, the preference for the verb reading, and
// a few bits of nominal words.
// The lexicon builder writes these bits into its tag sets, so both sides read them from here.
#pragma once

#include "topiceng_api/flag_word.h"

struct WordClass3Tag {};
using WordClass3 = FlagWord<WordClass3Tag>;

inline constexpr WordClass3 WC3_INTRANSITIVE{0x1};
inline constexpr WordClass3 WC3_TRANSITIVE{0x2};
inline constexpr WordClass3 WC3_LINKING{0x4};
inline constexpr WordClass3 WC3_DITRANSITIVE{0x8};
inline constexpr WordClass3 WC3_PHRASAL{0x10};
inline constexpr WordClass3 WC3_BARE_INFINITIVE{0x40};
inline constexpr WordClass3 WC3_INTRANSITIVE_USE{0x80};  // also used without an object
inline constexpr WordClass3 WC3_NEGATED{0x100};
inline constexpr WordClass3 WC3_BE{0x1000};
inline constexpr WordClass3 WC3_THAT_COMPLEMENT{0x2000};
inline constexpr WordClass3 WC3_WH_COMPLEMENT{0x8000};
inline constexpr WordClass3 WC3_TO_COMPLEMENT{0x10000};
inline constexpr WordClass3 WC3_GERUND_COMPLEMENT{0x20000};
inline constexpr WordClass3 WC3_OBJECT_ADJECTIVE{0x40000};  // object plus adjective
inline constexpr WordClass3 WC3_LINKING_USE{0x80000};       // also used as a linking verb
inline constexpr WordClass3 WC3_DO{0x100000};
inline constexpr WordClass3 WC3_HAVE{0x400000};
inline constexpr WordClass3 WC3_OBJECT_TO{0x800000};           // object plus to-infinitive
inline constexpr WordClass3 WC3_OBJECT_BARE{0x1000000};        // object plus bare infinitive
inline constexpr WordClass3 WC3_OBJECT_ING{0x2000000};         // object plus -ing form
inline constexpr WordClass3 WC3_OBJECT_PARTICIPLE{0x4000000};  // object plus participle
inline constexpr WordClass3 WC3_OBJECT_THAT{0x8000000};        // object plus that-clause
inline constexpr WordClass3 WC3_VERB_PREFERRED{0x40000000};
inline constexpr WordClass3 WC3_SUBJUNCTIVE{0x80000000};

// Bits of nouns, pronouns and determiners.
inline constexpr WordClass3 WC3_DETERMINER_LIKE{0x200};    // acts as a determiner before a noun
inline constexpr WordClass3 WC3_PLURAL_DETERMINER{0x400};  // rules out a singular noun after it
inline constexpr WordClass3 WC3_NAME_LIKE{0x4000};         // a capitalised word read as a name

// What a verb without known frames gets.
inline constexpr WordClass3 WC3_UNKNOWN_FRAMES{0x3};
