// The three flag words of one occurrence of a term (`TermRef` flags, flags2 and flags3). The
// term linker fills them from the token's classes and marks when the topic tree records the
// occurrence; the insertion, the ranking and the query output add and read further bits.
#pragma once

#include "topiceng_api/flag_word.h"

struct TermFlagsTag {};
struct TermFlags2Tag {};
struct TermFlags3Tag {};
using TermFlags = FlagWord<TermFlagsTag>;
using TermFlags2 = FlagWord<TermFlags2Tag>;
using TermFlags3 = FlagWord<TermFlags3Tag>;

// ---- flags ---------------------------------------------------------------------------------

// Markup of the occurrence.
inline constexpr TermFlags TF_BOLD{0x1};       // markup: bold
inline constexpr TermFlags TF_ITALIC{0x2};     // markup: italic
inline constexpr TermFlags TF_UNDERLINE{0x4};  // markup: underline
inline constexpr TermFlags TF_MARKED{0x8};     // markup 0x1000 with marker tokens; markup bonus
// Read by the term score, set by no pass of the term linker.
inline constexpr TermFlags TF_SCORE_UP{0x10};
inline constexpr TermFlags TF_SCORE_DOWN{0x20};
inline constexpr TermFlags TF_SCORE_HEADING{0x40};
// From the advice word.
inline constexpr TermFlags TF_ADVICE_10000{0x80};    // adviceFlags 0x10000
inline constexpr TermFlags TF_ADVICE_NAME{0x100};    // adviceFlags 0x80000
inline constexpr TermFlags TF_ADVICE_CLASS{0x200};   // adviceFlags 0x2
inline constexpr TermFlags TF_ADVICE_TERM{0x800};    // adviceFlags 0x4
inline constexpr TermFlags TF_ADVICE_BONUS{0x1000};  // adviceFlags 0x10
inline constexpr TermFlags TF_UNKNOWN_WORD{0x2000};  // lookup failed, not a capitalised noun
// The merging of pre-modifiers: a pre-modifier that its linked lexicon entries join to another,
// a part of a name that joins the name's other parts, and the lead word of a name.
inline constexpr TermFlags TF_LINKED_MODIFIER{0x800000};  // adviceFlags 0x20000000
inline constexpr TermFlags TF_NAME_PART{0x400000};        // adviceFlags 0x100
inline constexpr TermFlags TF_NAME_LEAD{0x200000};        // adviceFlags 0x10000000
inline constexpr TermFlags TF_ADVICE_4000000{0x4000000};  // adviceFlags 0x80000000
inline constexpr TermFlags TF_ADVICE_8000000{0x8000000};  // adviceFlags 0x80
// From the chosen classes.
inline constexpr TermFlags TF_VERB{0x4000};
inline constexpr TermFlags TF_NOUN{0x8000};
inline constexpr TermFlags TF_ADJECTIVE{0x10000};
inline constexpr TermFlags TF_ADVERB{0x20000};
inline constexpr TermFlags TF_PREPOSITION{0x40000};  // chosenClass WC_PREPOSITION
inline constexpr TermFlags TF_NAME{0x80000};         // wordClass2 0x80000000: a name word
inline constexpr TermFlags TF_JOINED_PART{0x100000};
inline constexpr TermFlags TF_PLURAL{0x1000000};    // chosenClass WC_NOUN_PLURAL
inline constexpr TermFlags TF_SINGULAR{0x2000000};  // chosenClass WC_NOUN_SINGULAR
// Case of the occurrence (modes 0, 1, 2 and 5).
inline constexpr TermFlags TF_CAPITALISED{0x20000000};
inline constexpr TermFlags TF_CAPITALS{0x40000000};
inline constexpr TermFlags TF_LOWER{0x80000000};

// ---- flags2 --------------------------------------------------------------------------------

inline constexpr TermFlags2 TF2_JOINED_TEXT{0x2};     // the joined-word text was built
inline constexpr TermFlags2 TF2_ADVICE_8000000{0x8};  // adviceFlags 0x8000000
inline constexpr TermFlags2 TF2_SHORT_TOPIC{0x10};    // adviceFlags 0x4000000: short-sentence topic
inline constexpr TermFlags2 TF2_VERB_CHAIN{0x20};     // phraseBits 0x20000000: a verb chain
inline constexpr TermFlags2 TF2_PARTICIPLE{0x40};     // wordClass participle or -ing
inline constexpr TermFlags2 TF2_ADVICE_SUBSTITUTED{0x80};  // the node's text is advice text
inline constexpr TermFlags2 TF2_ADVICE_EXPANDED{0x100};
inline constexpr TermFlags2 TF2_SUB_CLAUSE_START{0x200};    // wordFlags 0x200
inline constexpr TermFlags2 TF2_SUB_CLAUSE{0x400};          // phraseBits PB_SUB_CLAUSE
inline constexpr TermFlags2 TF2_THAT_CLAUSE{0x800};         // phraseBits PB_THAT_CLAUSE
inline constexpr TermFlags2 TF2_COMPLEMENT_CLAUSE{0x1000};  // phraseBits PB_COMPLEMENT_CLAUSE
inline constexpr TermFlags2 TF2_INFINITIVE{0x2000};         // phraseBits PB_INFINITIVE
inline constexpr TermFlags2 TF2_HEAD_OF{0x4000};            // a head followed by "of" linked to it
inline constexpr TermFlags2 TF2_ADVICE_200{0x8000};
// A head before "of" whose advice 0x400 asks that the "of" phrase follow it in a query.
inline constexpr TermFlags2 TF2_OF_PHRASE_NEEDED{0x20000};
inline constexpr TermFlags2 TF2_NAME_HEAD{0x10000};       // markup 0x2000000: accepted name head
inline constexpr TermFlags2 TF2_COMPOUND_HEAD{0x40000};   // adviceFlags 0x800: an advice term
inline constexpr TermFlags2 TF2_HEAD_LINK{0x80000};       // set by the insertion of a head
inline constexpr TermFlags2 TF2_POST_MODIFIER{0x200000};  // set by the insertion
inline constexpr TermFlags2 TF2_SAME_ADVICE{0x400000};    // same advice entry as its neighbour
inline constexpr TermFlags2 TF2_SECOND_HEAD{0x800000};    // wordFlags 0x10000000: a secondary head
inline constexpr TermFlags2 TF2_STREET{0x1000000};
inline constexpr TermFlags2 TF2_ADVICE_2000{0x2000000};
inline constexpr TermFlags2 TF2_ADVICE_4000{0x4000000};
inline constexpr TermFlags2 TF2_ADVICE_800000{0x10000000};
inline constexpr TermFlags2 TF2_ADVICE_100000{0x20000000};
inline constexpr TermFlags2 TF2_IN_BRACKETS{0x40000000};  // markup 0x100: inside brackets
inline constexpr TermFlags2 TF2_ADVICE_8000{0x80000000};

// ---- flags3 --------------------------------------------------------------------------------

inline constexpr TermFlags3 TF3_SCAN_1{0x1};
inline constexpr TermFlags3 TF3_SCAN_2{0x2};
inline constexpr TermFlags3 TF3_SCAN_4{0x4};
inline constexpr TermFlags3 TF3_SCAN_8{0x8};
inline constexpr TermFlags3 TF3_SCAN_10{0x10};
inline constexpr TermFlags3 TF3_SCAN_20{0x20};
inline constexpr TermFlags3 TF3_SUBJECT_HEAD{0x8000000};      // wordFlags 0x1
inline constexpr TermFlags3 TF3_OBJECT_HEAD{0x10000000};      // wordFlags 0x2
inline constexpr TermFlags3 TF3_COMPLEMENT_HEAD{0x20000000};  // wordFlags 0x4 or 0x8
inline constexpr TermFlags3 TF3_PHRASE_HEAD{
    0x40000000};                                        // a head with no role bit; wordFlags 0x100
inline constexpr TermFlags3 TF3_MAIN_VERB{0x80000000};  // wordFlags 0x20
