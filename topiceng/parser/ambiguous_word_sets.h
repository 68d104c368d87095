// The class groups, frame groups and small tests that the rules for ambiguous conjunctions,
// prepositions and determiners share.
#pragma once

#include "class_groups.h"
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"

namespace ambiguous_words {

using namespace class_groups;

// ---- Class groups ------------------------------------------------------------------------------

inline constexpr WordClass kModifier = WC_ADJECTIVE | WC_ADVERB;
// What may follow a preposition inside its phrase: "before [running]", "after [the] meeting".
inline constexpr WordClass kDeterminerOrGerund = WC_DETERMINER | WC_VERB_ING;
inline constexpr WordClass kNominalOrAdverb = WC_NOUN_OR_ADJECTIVE | WC_ADVERB;
// "before", "after", "like": a preposition that is also an adverb and nothing else.
inline constexpr WordClass kPrepositionOrAdverb = WC_PREPOSITION | WC_ADVERB;
inline constexpr WordClass kConjunctionOrNominal = WC_CONJUNCTION | WC_NOUN_OR_ADJECTIVE;
inline constexpr WordClass kVerbOrPreposition = WC_VERB | WC_PREPOSITION;
// What a determiner may stand before: another determiner, a possessive, a noun, an adjective
// or an adverb.
inline constexpr WordClass kDeterminerFollower =
    WC_DETERMINER | WC_POSSESSIVE | WC_NOUN_OR_ADJECTIVE | WC_ADVERB;
inline constexpr WordClass kDeterminerOrModifiedNoun = WC_DETERMINER | kNominalOrAdverb;
// The verb forms other than the third singular and the modal.
inline constexpr WordClass kNonThirdVerbForms =
    WC_VERB_BASE | WC_VERB_ING | WC_VERB_PAST | WC_VERB_PARTICIPLE;
inline constexpr WordClass kThirdOrModal = WC_VERB_3SG | WC_MODAL;
// The comparative or superlative form of an adjective, in the lexicon's class word.
inline constexpr WordClass kComparative = kAdjectiveDegree;

static_assert(kDeterminerOrGerund.Bits() == 0x400008);
static_assert(kNominalOrAdverb.Bits() == 0x1E00);
static_assert(kPrepositionOrAdverb.Bits() == 0x801000);
static_assert(kConjunctionOrNominal.Bits() == 0x40E00);
static_assert(kVerbOrPreposition.Bits() == 0x81007E);
static_assert(kDeterminerFollower.Bits() == 0x501E00);
static_assert(kDeterminerOrModifiedNoun.Bits() == 0x401E00);
static_assert(kNonThirdVerbForms.Bits() == 0x3A);
static_assert(kAnyVerbReading.Bits() == 0x1007F);

// ---- Lexical groups ----------------------------------------------------------------------------

inline constexpr WordClass2 kPreferenceMarks =
    WC2_NOUN_OR_ADJECTIVE_PREFERRED | WC2_STRONG_PREFERENCE;
inline constexpr WordClass2 kSingularSubjectPronoun = WC2_PRONOUN_SUBJECT | WC2_PRONOUN_SINGULAR;
inline constexpr WordClass2 kWhSubjectPronoun = WC2_PRONOUN_SUBJECT | WC2_WH_WORD;
inline constexpr WordClass2 kWhSubordinator = WC2_SUBORDINATING | WC2_WH_WORD;

// Frames of a linking verb that an adjective may complete.
inline constexpr WordClass3 kLinkingFrames = WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;
static_assert(kLinkingFrames.Bits() == 0xC0004);
// Frames that take an object or a predicative directly: "made [it]", "became [clear]".
inline constexpr WordClass3 kDirectComplementFrames =
    WC3_TRANSITIVE | WC3_LINKING | kTwoComplementFrames | WC3_LINKING_USE;
static_assert(kDirectComplementFrames.Bits() == 0xC000E);
inline constexpr WordClass3 kPreferredLinking = WC3_VERB_PREFERRED | kLinkingFrames;

// The clause bits of a token that a relative, sub- or complement clause gave it.
inline constexpr PhraseBits kClauseKindBits = PB_REL_CLAUSE | PB_SUB_CLAUSE | PB_COMPLEMENT_CLAUSE;
static_assert(kClauseKindBits.Bits() == 0xD0000);

// ---- Tests -------------------------------------------------------------------------------------

inline bool Set(std::int16_t token) {
  return token != 0;
}

// The verb's frames are known and none of them takes an object or two complements: "the
// board [met] that ...", "[wondered] what".
inline bool TakesNoObject(WordClass3 frames) {
  return frames.Has(kAnyVerbFrame) && !frames.Has(kObjectFrames) &&
         !frames.Has(kTwoComplementFrames);
}

// The verb's frames are known and none of them goes without a complement.
inline bool NeedsComplement(WordClass3 frames) {
  return frames.Has(kAnyVerbFrame) && !frames.Has(kNoObjectFrames);
}

// A verb that takes a that-clause, or a noun or adjective that takes a clause: "said",
// "the fact", "sure".
inline bool TakesThatClause(Token x) {
  return (x.CanBe(WC_VERB) && x.Has(WC3_THAT_COMPLEMENT)) || TakesClause(x);
}

// The verb after which an object is no longer awaited: it takes none, or its frames are not
// known.
inline bool ObjectNotAwaited(WordClass3 frames) {
  return frames.Has(kNoObjectFrames) || NoKnownFrame(frames);
}

inline bool ManyOrMuch(const PhraseParser& p, Token t) {
  return p.Is(t, BW_MANY) || p.Is(t, BW_MUCH);
}

inline bool ModalOrAux(Token t) {
  return t.CanBe(kModalOrAux);
}

}  // namespace ambiguous_words
