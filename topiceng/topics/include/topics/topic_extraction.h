// The marks that the topic extraction writes on the tokens of a sentence besides the candidate
// marks of topic_tree.h, and the word tests its routines share. The routines themselves are
// members of the topic builder (topic_builder.h, the extraction group).
#pragma once

#include "topiceng_api/advice_flags.h"
#include "topiceng_api/markup_bits.h"
#include "topiceng_api/token.h"
#include "topiceng_api/word_class2.h"
#include "topiceng_api/word_flags.h"

inline constexpr MarkupBits MK_LINE_START{0x2};       // the token begins a line
inline constexpr MarkupBits MK_FIRST_SENTENCE{0x8};   // first token: first sentence
inline constexpr MarkupBits MK_HEADING_LINE{0x10};    // first token: heading-like line
inline constexpr MarkupBits MK_NEW_LINE_START{0x80};  // first token: after a punctuated line end
inline constexpr MarkupBits MK_BRACKETED{0x100};      // inside brackets
inline constexpr MarkupBits MK_NAME_HEAD{0x2000000};  // an accepted name head

// Where a sentence begins: a line start, a paragraph start or a start after a punctuated line
// end. Only such a sentence can be a heading cut short by its line end.
inline constexpr MarkupBits kLineBeginnings = MK_LINE_START | MK_PARAGRAPH | MK_NEW_LINE_START;

// The advice bits that the extraction reads.
inline constexpr AdviceFlags AF_WEAK_HEAD{0x2};     // a word that heads only with support
inline constexpr AdviceFlags AF_TERM{0x4};          // the rule base names the word a term
inline constexpr AdviceFlags AF_CLAUSE_NOTE{0x10};  // passed on to every token of a clause
inline constexpr AdviceFlags AF_HEAD_REFUSED{0x1000};
inline constexpr AdviceFlags AF_JOIN_RUN{0x20000};  // adjacent words that form one term
inline constexpr AdviceFlags AF_NAME_CLASS{0x80000};
inline constexpr AdviceFlags AF_COMPOUND{0x800};  // head of a compound ("file server")
inline constexpr AdviceFlags AF_NEEDS_LEFT_MODIFIER{0x40000000};
// Advice that keeps a two-letter word from heading even when the rule base names it a term.
inline constexpr AdviceFlags kTwoLetterRefusals{0x280002};

// A joint between two phrases: a coordinating conjunction or a comma.
bool IsJoint(Token t);
// A name word: capitalised name without the determiner-name mark, or a marked name.
bool IsNameWord(Token t);
