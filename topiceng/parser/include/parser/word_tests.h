// The small tests that the parser's rules share, named for what they ask of a token, so that a
// rule reads as grammar: `if (StartsNounPhrase(n) && !Joined(t)) ...`. Each is safe at the
// edges of the sentence, where the token handle reads blank.
#pragma once

#include "topiceng_api/token.h"

// ---- Moving between tokens ---------------------------------------------------------------------

// The next visible token; the token count when none follows.
inline Token Next(Token t) {
  return t.Next();
}
// The previous visible token, not before the sentence's first; index 0 when none.
inline Token Prev(Token t) {
  return t.Prev();
}

// ---- Phrase membership -------------------------------------------------------------------------

inline bool StartsNounPhrase(Token t) {
  return t.Has(PB_NP_START);
}
inline bool InNounPhrase(Token t) {
  return t.Has(PB_NP);
}
inline bool HeadsNounPhrase(Token t) {
  return t.Has(PB_NP_HEAD);
}
inline bool StartsVerbGroup(Token t) {
  return t.Has(PB_VG_START);
}
inline bool InVerbGroup(Token t) {
  return t.Has(PB_VG);
}
inline bool HeadsVerbGroup(Token t) {
  return t.Has(PB_VG_HEAD);
}
// Inside a noun phrase or a verb group.
inline bool Bracketed(Token t) {
  return t.Has(PB_NP | PB_VG);
}

// ---- Punctuation -------------------------------------------------------------------------------

inline bool IsPunct(Token t) {
  return t->chosenClass.Has(PUNCT);
}
// Punctuation of one of the kinds given.
inline bool IsPunctOf(Token t, WordClass2 kinds) {
  return IsPunct(t) && t.Has(kinds);
}
// "the board, which met" : the comma.
inline bool Comma(Token t) {
  return IsPunctOf(t, PK_COMMA);
}

// ---- Words -------------------------------------------------------------------------------------

// Ends a two-word entry: the array element before it is the hidden first part of the pair.
inline bool Joined(Token t) {
  const Token before = t.Before();
  return before.Lexical().Has(WC_INFINITIVE_TO) && before.IsHidden();
}
// A part of a word that the lexical passes joined.
inline bool JoinedPart(Token t) {
  return t->chosenClass.Has(WC_JOINED_PART);
}
// Can only read as a verb form: a finite or auxiliary verb with no other class, or a modal or
// an auxiliary.
inline bool VerbLike(Token t) {
  constexpr WordClass kFiniteOrAux = WC_FINITE | WC_AUX;
  constexpr WordClass kOtherThanVerb = WC_MASK & ~kFiniteOrAux;
  static_assert(kOtherThanVerb.Bits() == 0x48FE1E28);
  return (t.CanBe(kFiniteOrAux) && !t->chosenClass.Has(kOtherThanVerb)) ||
         t.CanBe(WC_MODAL | WC_AUX);
}
// A pronoun that cannot be a noun: "it", "they".
inline bool BarePronoun(Token t) {
  return t.CanBe(WC_PRONOUN) && !t.CanBe(WC_NOUN);
}
// A determiner, or a bare pronoun.
inline bool Nominal(Token t) {
  return t.CanBe(WC_DETERMINER) || BarePronoun(t);
}
// A word that opens a noun phrase of its own: a determiner or a bare pronoun, a word that is
// only a noun or adjective, or only a noun or pronoun, or one that acts as a determiner: "the
// [two]", "[it]", "[old] ones".
inline bool OpensNounPhrase(Token t) {
  constexpr WordClass kPronounOrNoun = WC_PRONOUN | WC_NOUN;
  return Nominal(t) || t.IsOnly(WC_NOUN_OR_ADJECTIVE) || t.IsOnly(kPronounOrNoun) ||
         t.Has(WC3_DETERMINER_LIKE);
}
// "who", "which", "that" as pronouns.
inline bool RelativePronoun(Token t) {
  return t.CanBe(WC_PRONOUN) && t.Has(WC2_PRONOUN_RELATIVE);
}
// "and", "or": only a conjunction, of the coordinating kind.
inline bool JoiningConjunction(Token t) {
  return t.IsOnly(WC_CONJUNCTION) && t.Has(WC2_COORDINATING);
}
// A noun or adjective that takes a clause after it: "the fact that", "sure that".
inline bool TakesClause(Token t) {
  return t.CanBe(WC_NOUN_OR_ADJECTIVE) && t.Has(WC2_TAKES_CLAUSE);
}
// Begins a capitalised word.
inline bool Capitalised(Token t) {
  return t->caseClass == CASE_CAPITALISED;
}

// ---- Verb frames -------------------------------------------------------------------------------
// The groups of `wordClass3` frame bits that the clause rules test together.

// Frame bits that the lexicon sets and that rules only read within the groups below.
inline constexpr WordClass3 WC3_FRAME_OTHER_A{0x4000};
inline constexpr WordClass3 WC3_FRAME_OTHER_B{0x200000};
inline constexpr WordClass3 WC3_FRAME_OTHER_C{0x10000000};
inline constexpr WordClass3 WC3_FRAME_OTHER_D{0x20000000};

// Used without an object: "the board [met]".
inline constexpr WordClass3 kWithoutObjectFrames = WC3_INTRANSITIVE | WC3_INTRANSITIVE_USE;
// Complements that are clauses or verb forms rather than an object noun phrase.
inline constexpr WordClass3 kClauseComplementFrames =
    WC3_THAT_COMPLEMENT | WC3_WH_COMPLEMENT | WC3_TO_COMPLEMENT | WC3_GERUND_COMPLEMENT;
// Frames that need no object noun phrase after the verb.
inline constexpr WordClass3 kNoObjectFrames = kWithoutObjectFrames | kClauseComplementFrames;
// An object followed by a second complement.
inline constexpr WordClass3 kObjectPlusFrames =
    WC3_OBJECT_TO | WC3_OBJECT_BARE | WC3_OBJECT_ING | WC3_OBJECT_PARTICIPLE | WC3_OBJECT_THAT;
// Two complements: "gave [him] [the book]", "made [it] [clear]".
inline constexpr WordClass3 kTwoComplementFrames = WC3_DITRANSITIVE | WC3_OBJECT_ADJECTIVE;
// Frames with an object or a predicative after the verb.
inline constexpr WordClass3 kObjectFrames = WC3_TRANSITIVE | WC3_LINKING | WC3_LINKING_USE |
                                            WC3_FRAME_OTHER_B | kObjectPlusFrames |
                                            WC3_FRAME_OTHER_D;
// Every frame bit.
inline constexpr WordClass3 kAnyVerbFrame =
    kWithoutObjectFrames | WC3_TRANSITIVE | WC3_LINKING | kTwoComplementFrames |
    kClauseComplementFrames | WC3_FRAME_OTHER_A | WC3_LINKING_USE | WC3_FRAME_OTHER_B |
    kObjectPlusFrames | WC3_FRAME_OTHER_C | WC3_FRAME_OTHER_D;

// The lexicon knows no frame of the verb.
inline bool NoKnownFrame(WordClass3 frames) {
  return !frames.Has(kAnyVerbFrame);
}
// The verb may take two complements; a verb of unknown frames may.
inline bool MayTakeTwoComplements(WordClass3 frames) {
  return frames.Has(kTwoComplementFrames) || NoKnownFrame(frames);
}
// The verb needs an object noun phrase after it: its frames are known and none goes without.
inline bool NeedsObject(WordClass3 frames) {
  return frames.Has(kAnyVerbFrame) && !frames.Has(kNoObjectFrames);
}
