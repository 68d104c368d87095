// The marks and small tests that the term checks and the term features read beyond the shared
// headers, named for what they ask of a token or a reference. They live in their own namespace
// so that the linker's passes may name their own marks freely.
#pragma once

#include <cstring>

#include "server/engine_modes.h"
#include "server/engine_settings.h"
#include "terms/term_linker.h"
#include "topics/topic_tree.h"

namespace term_checks {

// ---- Marks of `wordFlags` --------------------------------------------------------------------

// A number that the candidate check has already joined to a run before the head.
inline constexpr WordFlags WF_NUMBER_RUN{0x4000};
// The first word of a subordinate clause and the words after it in the clause.
inline constexpr WordFlags WF_CLAUSE_START{0x200};
// A head that a slot of another clause links to, as subject or as object.
inline constexpr WordFlags WF_OTHER_CLAUSE_ROLE = WF_OTHER_SUBJECT_HEAD | WF_OTHER_OBJECT_HEAD;
// Any role that a slot of another clause gives, and the word after a clause opening.
inline constexpr WordFlags WF_OTHER_CLAUSE_MARKS{0xF0000};

// ---- Marks of the other words ----------------------------------------------------------------

// The candidate check's mark of a head and a last word that one run of names joins.
inline constexpr MarkupBits MK_NAME_RUN{0x8000000};

inline constexpr AdviceFlags AF_COMPOUND_HEAD{0x800};     // an advice term of its own
inline constexpr AdviceFlags AF_TITLE_WORD{0x40000};      // may begin a title or command
inline constexpr AdviceFlags AF_KEEPS_PHRASE{0x1000000};  // a head that keeps its phrases
inline constexpr AdviceFlags AF_TERM_WORD{0x4};
inline constexpr AdviceFlags AF_TERM_MARK{0x8};
inline constexpr AdviceFlags AF_ADVERB_STAYS{0x40000000};
// The advice bits that keep a modifier when the settings ask for advice terms.
inline constexpr AdviceFlags AF_MODIFIER_ADVICE{0x10100};

// Punctuation only: a comma.
inline bool IsComma(Token t) {
  return t->chosenClass.Has(PUNCT) && t.Has(PK_COMMA);
}

// ---- Tokens ----------------------------------------------------------------------------------

inline bool Same(Token a, Token b) {
  return a.Index() == b.Index();
}
// t's text is `word`, compared exactly.
inline bool Is(Token t, const char* word) {
  return t.Exists() && std::strcmp(t->text, word) == 0;
}
// ASCII letters compared without case.
inline bool EqualsIgnoringCase(const char* a, const char* b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (lower(*a) != lower(*b)) return false;
  }
  return *a == *b;
}
// One of the words, compared exactly.
template <std::size_t N>
bool IsOneOf(Token t, const char* const (&words)[N]) {
  for (const char* w : words) {
    if (Is(t, w)) return true;
  }
  return false;
}
// The token that t's head link names.
inline Token HeadOf(TermLinker& linker, Token t) {
  return linker.At(t->phraseHead);
}
// Between the sentence's first token and its last word.
inline bool InSentence(TermLinker& linker, Token t) {
  return t.InSentence() && t.Index() >= linker.First().Index();
}
inline bool IsJoinedPart(Token t) {
  return t->chosenClass.Has(WC_JOINED_PART);
}
// A part of a joined word that is not its last part.
inline bool InnerJoinedPart(Token t) {
  return IsJoinedPart(t) && !t->chosenClass.Has(WC_JOINED_END);
}
inline bool JoinedEnd(Token t) {
  return t->chosenClass.Has(WC_JOINED_END);
}
inline bool IsName(Token t) {
  return t.Has(WC2_NAME);
}
// A number as the scanner or the lexicon gives it.
inline bool IsNumber(Token t) {
  return t.Has(CF_NUMBER) || t.Lexical().Has(WC_NUMERAL);
}
// Any verb class of the lexicon, with the bit of a reading from a verb entry.
inline constexpr WordClass kAnyVerbClass = WC_VERB | WC_VERB_ENTRY;
inline bool LexicalVerb(Token t) {
  return t.Lexical().Has(kAnyVerbClass);
}
inline bool SameClause(Token a, Token b) {
  return a->clauseId == b->clauseId;
}
// A slot or walk result names the token: both stored, the same index.
inline bool Names(Token slot, Token t) {
  return slot.Index() > 0 && Same(slot, t);
}

// ---- Modes -----------------------------------------------------------------------------------

// Modes 0 to 2 are `IsTopicMode` and modes 6 and 7 `IsWordMode` (server/engine_modes.h).
constexpr bool IsQueryPhraseMode(int mode) {
  return mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK;
}

// ---- References ------------------------------------------------------------------------------

// The node's first reference; a blank one when the node has none (a node emptied by the
// merging of pre-modifiers).
inline const TermRef& FirstRef(const TopicNode* node) {
  static const TermRef blank{};
  return node != nullptr && node->references != nullptr ? *node->references : blank;
}
// The token of a query-mode node, whose count holds its token index.
inline Token TokenOf(TermLinker& linker, const TopicNode* node) {
  return linker.At(node != nullptr ? node->count : 0);
}

}  // namespace term_checks
