// The small tests and marks that the term linker's passes share, named for what they ask of a
// token, so that a pass reads as grammar: `if (EndsNounPhrase(p) && IsName(n)) ...`. Each is
// safe at the edges of the sentence, where the token handle reads blank.
#pragma once

#include "server/engine_modes.h"
#include "terms/term_linker.h"

// These tests live in a namespace of their own: other parts of this library keep tests of the
// same names in their own headers.
namespace linking {

// ---- Modes ------------------------------------------------------------------------------------

// Modes 0 to 4: the topic and query modes, which read numbers as modifiers.
inline bool TopicOrQueryMode(int mode) {
  return IsTopicMode(mode) || IsQueryMode(mode);
}
// Modes 3, 4, 6 and 7: the modes that write terms of each sentence.
inline bool SentenceTermMode(int mode) {
  return IsQueryMode(mode) || IsWordMode(mode);
}

// ---- Bits the linker reads and writes beyond the shared headers -------------------------------

// Every verb class, with the bit of a reading from a verb entry.
inline constexpr WordClass kAnyVerbClass = WC_VERB | WC_VERB_ENTRY;
// "make": base, third singular or past.
inline constexpr WordClass kFiniteForms = WC_VERB_BASE | WC_VERB_3SG | WC_VERB_PAST;
// The classes of a one-word verb group made by a repair, and of a noun made from a verb.
inline constexpr WordClass kPlainVerb = WC_VERB_ENTRY | WC_VERB_BASE;
inline constexpr WordClass kSingularNoun = WC_NOUN_ENTRY | WC_NOUN_SINGULAR;

// The marks of a verb group and of a one-word verb group.
inline constexpr PhraseBits kVerbGroupMarks = PB_VG_START | PB_VG | PB_VG_HEAD;
inline constexpr PhraseBits kOneWordVerbGroup = kVerbGroupMarks | PB_VG_END;
// The clause kinds that mark the first token of their clause.
inline constexpr PhraseBits kClauseKinds = PB_REL_CLAUSE | PB_SUB_CLAUSE | PB_COMPLEMENT_CLAUSE;
// What the parts of a joined word give up to its last part.
inline constexpr PhraseBits kEndPartOnly =
    PB_NP_HEAD | PB_VG_HEAD | PB_CLAUSE_CLOSED | PB_NP_END | PB_LINK_RUN_END | PB_VG_END;

// Role and clause marks of `wordFlags` that only the linker names.
inline constexpr WordFlags WF_ROLELESS_HEAD{0x100};  // a run member without a role of its own
inline constexpr WordFlags WF_RELATIVE_CLAUSE_START{0x200};
inline constexpr WordFlags WF_COMPLEMENT_CLAUSE_START{0x400};
inline constexpr WordFlags WF_SUB_CLAUSE_START{0x800};

// The advice bits that the class bits and the clause roles give.
inline constexpr AdviceFlags AF_NAME_OR_TIME{0x80000};  // a time word or a plural determiner
inline constexpr AdviceFlags AF_CLASS_NOTE{0x2};        // `wordClass3` WC3_ADVICE_NOTE
// A head that the topic and query passes treat apart: the last noun of a compound ("file
// server"), an -ing head after its noun, a time word.
inline constexpr AdviceFlags AF_MARKED_HEAD{0x800};
inline constexpr WordClass3 WC3_ADVICE_NOTE{0x800};

// The bit of `wordClass3` that marks a unit of measure on a noun ("kb", "meg").
inline constexpr WordClass3 kUnitWord = WC3_NAME_LIKE;
// Verb frames that take a complement; an -ing word without them reads as an adjective.
inline constexpr WordClass3 kComplementFrames = WC3_TRANSITIVE | WC3_THAT_COMPLEMENT |
                                                WC3_WH_COMPLEMENT | WC3_TO_COMPLEMENT |
                                                WC3_GERUND_COMPLEMENT;
// The characters of a plain word: letters only.
inline constexpr CharFlags kInnerCharacters{0xFFC};

// ---- Tokens -----------------------------------------------------------------------------------

inline bool Same(Token a, Token b) {
  return a.Index() == b.Index();
}
// The token that t's head link names.
inline Token HeadOf(TermLinker& linker, Token t) {
  return linker.At(t->phraseHead);
}
inline bool LinksTo(Token t, Token head) {
  return t->phraseHead == head.Index();
}
inline void LinkTo(Token t, Token head) {
  const auto index = static_cast<std::uint8_t>(head.Index() > 0 ? head.Index() : 0);
  t.Modify([index](TokenRecord& r) { r.phraseHead = index; });
}
inline bool Linked(Token t) {
  return t->phraseHead != 0;
}

// ---- Phrase membership ------------------------------------------------------------------------

inline bool InNounPhrase(Token t) {
  return t.Has(PB_NP);
}
inline bool StartsNounPhrase(Token t) {
  return t.Has(PB_NP_START);
}
inline bool EndsNounPhrase(Token t) {
  return t.Has(PB_NP_END);
}
inline bool HeadsNounPhrase(Token t) {
  return t.Has(PB_NP_HEAD);
}
inline bool InVerbGroup(Token t) {
  return t.Has(PB_VG);
}
inline bool StartsVerbGroup(Token t) {
  return t.Has(PB_VG_START);
}
inline bool EndsVerbGroup(Token t) {
  return t.Has(PB_VG_END);
}
inline bool HeadsVerbGroup(Token t) {
  return t.Has(PB_VG_HEAD);
}
// A run of `PB_RELATIVE_LINK` tokens: a prepositional phrase and what it carries.
inline bool InRun(Token t) {
  return t.Has(PB_RELATIVE_LINK);
}
inline bool StartsRun(Token t) {
  return t.Has(PB_LINK_RUN_START);
}
inline bool EndsRun(Token t) {
  return t.Has(PB_LINK_RUN_END);
}

// ---- Words ------------------------------------------------------------------------------------

inline bool IsPunct(Token t) {
  return t->chosenClass.Has(PUNCT);
}
inline bool IsComma(Token t) {
  return IsPunct(t) && t.Has(PK_COMMA);
}
// "and", "or": a conjunction that joins equals.
inline bool CoordinatingConjunction(Token t) {
  return t.CanBe(WC_CONJUNCTION) && t.Has(WC2_COORDINATING);
}
inline bool IsName(Token t) {
  return t.Has(WC2_NAME);
}
inline bool IsNumber(Token t) {
  return t.Has(CF_NUMBER) || t.Lexical().Has(WC_NUMERAL);
}
inline bool NounOrAdjective(Token t) {
  return t.CanBe(WC_NOUN_OR_ADJECTIVE);
}
// A verb form of the lexicon: any verb class of `wordClass`.
inline bool LexicalVerb(Token t) {
  return t.Lexical().Has(kAnyVerbClass);
}
// A part of a joined word that is not its last part.
inline bool InnerJoinedPart(Token t) {
  return t->chosenClass.Has(WC_JOINED_PART) && !t->chosenClass.Has(WC_JOINED_END);
}
inline bool JoinedEnd(Token t) {
  return t->chosenClass.Has(WC_JOINED_END);
}
// Can only read as a finite or auxiliary verb, or can be a modal or an auxiliary.
inline bool VerbLike(Token t) {
  constexpr WordClass kFiniteOrAux = WC_FINITE | WC_AUX;
  return t.IsOnly(kFiniteOrAux) || t.CanBe(WC_MODAL | WC_AUX);
}

}  // namespace linking
