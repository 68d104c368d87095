// The class word of a token: `wordClass` as the lexicon and the scanner give it, and
// `chosenClass`, the candidates that the special-token passes and the parser narrow. Both use
// the same bits. Bits inside WC_MASK are word classes; the others are flags that narrowing
// keeps.
#pragma once

#include <cstdint>

#include "topiceng_api/flag_word.h"

struct WordClassTag {
  static constexpr std::uint32_t kClassMask = 0x48FF1E7E;
};
using WordClass = FlagWord<WordClassTag>;

// Verb forms and the verb-like classes.
inline constexpr WordClass WC_VERB_ENTRY{0x1};  // the reading belongs to a verb entry
inline constexpr WordClass WC_VERB_BASE{0x2};
inline constexpr WordClass WC_VERB_3SG{0x4};
inline constexpr WordClass WC_VERB_ING{0x8};
inline constexpr WordClass WC_VERB_PAST{0x10};
inline constexpr WordClass WC_VERB_PARTICIPLE{0x20};
inline constexpr WordClass WC_MODAL{0x40};
inline constexpr WordClass WC_NOUN_ENTRY{0x100};  // the reading belongs to a noun entry
inline constexpr WordClass WC_NOUN_PLURAL{0x200};
inline constexpr WordClass WC_NOUN_SINGULAR{0x400};
inline constexpr WordClass WC_ADJECTIVE{0x800};
inline constexpr WordClass WC_ADVERB{0x1000};
inline constexpr WordClass WC_NOUN_COUNT{0x2000};
inline constexpr WordClass WC_NOUN_MASS{0x4000};
inline constexpr WordClass WC_NUMERAL{0x8000};
inline constexpr WordClass WC_AUX{0x10000};
// "to" before an infinitive in `chosenClass`; in `wordClass` a word that can form a two-word
// entry with its neighbour.
inline constexpr WordClass WC_INFINITIVE_TO{0x20000};
inline constexpr WordClass WC_CONJUNCTION{0x40000};
// A class that ends phrase analysis when it is a token's only class.
inline constexpr WordClass WC_PHRASE_BREAK{0x80000};
inline constexpr WordClass WC_POSSESSIVE{0x100000};
inline constexpr WordClass WC_PRONOUN{0x200000};
inline constexpr WordClass WC_DETERMINER{0x400000};
inline constexpr WordClass WC_PREPOSITION{0x800000};
// A class that restoring `chosenClass` from `wordClass` never copies.
inline constexpr WordClass WC_UNRESTORED{0x40000000};

// Flags of the class word.
inline constexpr WordClass WC_PREFIX{0x01000000};       // wordClass: a prefix word
inline constexpr WordClass WC_JOINED_PART{0x01000000};  // chosenClass: part of a joined word
inline constexpr WordClass WC_JOINED_END{0x80000000};   // chosenClass: its last part
inline constexpr WordClass HAS_PERIOD{0x02000000};      // the text holds '.'
inline constexpr WordClass APOS_TAIL{0x04000000};       // an apostrophe tail still to look up
inline constexpr WordClass INSERTED{0x08000000};        // blank record, label, hidden token
inline constexpr WordClass PUNCT{0x10000000};
inline constexpr WordClass SYMBOL{0x20000000};  // other symbol, or a token cut at 80 characters

// Every class bit.
inline constexpr WordClass WC_MASK{WordClassTag::kClassMask};

// Groups.
inline constexpr WordClass WC_VERB{0x1007E};
inline constexpr WordClass WC_FINITE{0x56};  // base, third singular, past, modal
inline constexpr WordClass WC_NOUN{0x600};
inline constexpr WordClass WC_NOUN_OR_ADJECTIVE{0xE00};
