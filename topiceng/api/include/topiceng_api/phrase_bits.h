// The phrase and role bits of a token (`phraseBits`), owned by the phrase parser while a
// sentence is parsed and completed by the term linker.
#pragma once

#include "topiceng_api/flag_word.h"

struct PhraseBitsTag {};
using PhraseBits = FlagWord<PhraseBitsTag>;

inline constexpr PhraseBits PB_NP_START{0x1};
inline constexpr PhraseBits PB_NP{0x2};
inline constexpr PhraseBits PB_NP_HEAD{0x4};
inline constexpr PhraseBits PB_VG_START{0x8};
inline constexpr PhraseBits PB_VG{0x10};
inline constexpr PhraseBits PB_VG_HEAD{0x20};
inline constexpr PhraseBits PB_RELATIVE_LINK{0x40};
inline constexpr PhraseBits PB_INFINITIVE{0x80};
inline constexpr PhraseBits PB_SUBJECT{0x800};
inline constexpr PhraseBits PB_OBJECT{0x1000};
inline constexpr PhraseBits PB_COMPLEMENT{0x2000};
inline constexpr PhraseBits PB_CLAUSE_OPEN{0x4000};
inline constexpr PhraseBits PB_REL_CLAUSE{0x10000};
inline constexpr PhraseBits PB_LINKED{0x20000};
inline constexpr PhraseBits PB_SUB_CLAUSE{0x40000};
inline constexpr PhraseBits PB_COMPLEMENT_CLAUSE{0x80000};
inline constexpr PhraseBits PB_COORDINATED{0x100000};  // head and end of "X and Y"
inline constexpr PhraseBits PB_CLAUSE_CLOSED{0x8000};  // before it a relative clause ended
inline constexpr PhraseBits PB_ENCLOSED{0x200000};
inline constexpr PhraseBits PB_THAT_CLAUSE{0x400000};
inline constexpr PhraseBits PB_SHARED_SUBJECT{0x800000};

// Marks that the term linker adds.
inline constexpr PhraseBits PB_NP_END{0x1000000};
inline constexpr PhraseBits PB_VG_END{0x2000000};
inline constexpr PhraseBits PB_LINK_RUN_END{0x4000000};
inline constexpr PhraseBits PB_LINK_RUN_START{0x8000000};
inline constexpr PhraseBits PB_AUX_REREAD{
    0x10000000};  // main verb of a participle after an auxiliary
inline constexpr PhraseBits PB_SELF_HEAD{0x40000000};  // a head that linked to itself
// A link along `parseLink` from a verb-group head: a chain of verbs.
inline constexpr PhraseBits PB_VERB_CHAIN{0x20000000};

// A token of non-English text that is a noun phrase of its own.
inline constexpr PhraseBits PB_SINGLE_NP = PB_NP_START | PB_NP | PB_NP_END;
