// The second class word of a token (`wordClass2`). For words it holds lexical detail from the
// lexicon: the kind of particle, adjective, conjunction, pronoun and determiner, and
// preferences between classes. For punctuation it holds the punctuation kind. The lexicon
// builder writes these bits into its tag sets, so both sides read them from here.
#pragma once

#include "topiceng_api/flag_word.h"

struct WordClass2Tag {};
using WordClass2 = FlagWord<WordClass2Tag>;

// Lexical bits of words.
inline constexpr WordClass2 WC2_PARTICLE{0x1};
inline constexpr WordClass2 WC2_STRONG_PREFERENCE{0x2};
inline constexpr WordClass2 WC2_TIME_WORD{0x4};
inline constexpr WordClass2 WC2_TAKES_CLAUSE{0x60};
inline constexpr WordClass2 WC2_ATTRIBUTIVE{0x100};  // adjective before its noun
inline constexpr WordClass2 WC2_PREDICATIVE{0x200};  // adjective after a linking verb
inline constexpr WordClass2 WC2_POSTPOSED{0x400};    // adjective after its noun
inline constexpr WordClass2 WC2_NOUN_OR_ADJECTIVE_PREFERRED{0x800};
inline constexpr WordClass2 WC2_SUBORDINATING{0x1000};
inline constexpr WordClass2 WC2_COORDINATING{0x2000};
inline constexpr WordClass2 WC2_DEGREE{0x8000};
inline constexpr WordClass2 WC2_PRONOUN_SUBJECT{0x10000};
inline constexpr WordClass2 WC2_PRONOUN_OBJECT{0x20000};
inline constexpr WordClass2 WC2_PRONOUN_REFLEXIVE{0x40000};
inline constexpr WordClass2 WC2_PRONOUN_PLURAL{0x80000};
inline constexpr WordClass2 WC2_PRONOUN_SINGULAR{0x100000};
inline constexpr WordClass2 WC2_PRONOUN_RELATIVE{0x200000};
inline constexpr WordClass2 WC2_DETERMINER_SINGULAR{0x400000};
inline constexpr WordClass2 WC2_DETERMINER_PLURAL{0x800000};
inline constexpr WordClass2 WC2_DETERMINER_MASS{0x1000000};
inline constexpr WordClass2 WC2_DETERMINER_COUNT{0x2000000};
inline constexpr WordClass2 WC2_PREDETERMINER{0x4000000};
inline constexpr WordClass2 WC2_CENTRAL_DETERMINER{0x8000000};
inline constexpr WordClass2 WC2_POSTDETERMINER{0x10000000};
inline constexpr WordClass2 WC2_QUANTIFIER{0x20000000};
inline constexpr WordClass2 WC2_WH_WORD{0x40000000};
inline constexpr WordClass2 WC2_NAME{0x80000000};

// Punctuation kinds, on tokens of class PUNCT.
inline constexpr WordClass2 PK_PERIOD{0x1};
inline constexpr WordClass2 PK_COMMA{0x2};
inline constexpr WordClass2 PK_SEMICOLON{0x4};
inline constexpr WordClass2 PK_COLON{0x8};
inline constexpr WordClass2 PK_DOUBLE_QUOTE{0x10};
inline constexpr WordClass2 PK_SINGLE_QUOTE{0x20};
inline constexpr WordClass2 PK_OPEN_BRACKET{0x40};
inline constexpr WordClass2 PK_CLOSE_BRACKET{0x80};
inline constexpr WordClass2 PK_EXCLAMATION{0x100};
inline constexpr WordClass2 PK_QUESTION{0x200};
inline constexpr WordClass2 PK_DASH{0x400};
inline constexpr WordClass2 PK_PARAGRAPH{0x800};
inline constexpr WordClass2 PK_DOUBLED{0x1000};  // the first two characters are equal
inline constexpr WordClass2 PK_SPACED_PERIODS{0x2000};
inline constexpr WordClass2 PK_ELLIPSIS{0x4000};
inline constexpr WordClass2 PK_PERIOD_RUN{0x8000};
inline constexpr WordClass2 PK_SLASH{0x100000};

// The token that ends the sentence.
inline constexpr WordClass2 SENTENCE_END{0x20000};
