// Class groups, frame groups and small tests that the clause and attachment rules share: the
// infinitive rule, the particle and prepositional-phrase attachment, the verb's expectations
// and the second thoughts about an earlier verb.
#pragma once

#include <cstdint>

#include "parser/phrase_parser.h"
#include "parser/word_tests.h"
#include "topiceng_api/token.h"

namespace attachment {

// ---- Classes ----------------------------------------------------------------------------------

// The verb forms that "to" may take before the group is marked: base, third singular and past
// ("to [reports]" is tried as well, and refused later when nothing else fits).
inline constexpr WordClass kPlainVerbForms = WC_VERB_BASE | WC_VERB_3SG | WC_VERB_PAST;
inline constexpr WordClass kAdjectiveOrAdverb = WC_ADJECTIVE | WC_ADVERB;
inline constexpr WordClass kModifierWords = WC_NOUN_OR_ADJECTIVE | WC_ADVERB;
// What can open a noun phrase after a gerund: "by [accepting] [the] offer".
inline constexpr WordClass kPhraseOpeners = WC_PRONOUN | WC_DETERMINER | WC_NOUN_OR_ADJECTIVE;
inline constexpr WordClass kPronounNounOrAdjective = WC_PRONOUN | WC_NOUN_OR_ADJECTIVE;
// The words that stand for a determiner: "his", "it", "the".
inline constexpr WordClass kDeterminerWords = WC_POSSESSIVE | WC_PRONOUN | WC_DETERMINER;
inline constexpr WordClass kDeterminerOrPreposition = WC_DETERMINER | WC_PREPOSITION;
inline constexpr WordClass kPrepositionOrGerund = WC_PREPOSITION | WC_VERB_ING;
// The reading of a past form after an auxiliary that was held back: "has [accepted]".
inline constexpr WordClass kAuxiliaryParticiple = WC_VERB_PARTICIPLE | WC_AUX;
inline constexpr WordClass kModalOrAux = WC_MODAL | WC_AUX;
inline constexpr WordClass kVerbOtherThanIng{WC_VERB.Bits() & ~WC_VERB_ING.Bits()};
// In the lexicon's class word, a word that can form a two-word entry with its neighbour.
inline constexpr WordClass kPairWord = WC_INFINITIVE_TO;

// On an object after "so" + adverb: "made it [so] clearly that ...", the object takes a
// that-clause after it.
inline constexpr WordClass2 kTakesSoClause{0x20};

// ---- Verb frames ------------------------------------------------------------------------------

// Frames that make the verb link its subject to what follows: "seems [working]".
inline constexpr WordClass3 kLinkingFrames = WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;
// "have" and "be", whose group the verb-group rule builds: "to [have been] accepted".
inline constexpr WordClass3 kAuxiliaryVerbs = WC3_HAVE | WC3_BE;
// Frames followed by "to" + infinitive: "wants to go", "asked him to go".
inline constexpr WordClass3 kInfinitiveFrames = WC3_TO_COMPLEMENT | WC3_OBJECT_TO;
// Frames with an object or a predicative right after the verb.
inline constexpr WordClass3 kDirectObjectFrames = WC3_TRANSITIVE | WC3_LINKING;

// ---- Clause counters --------------------------------------------------------------------------

// clauseEndCount just after a relative clause opened with no relative word before its subject.
inline constexpr std::int16_t kRelativeJustOpened = -50;

// ---- Verb-particle lookup -----------------------------------------------------------------------
// The low byte of the phrasal entry's verb frames, as the lookup gives it.

inline constexpr std::uint8_t PARTICLE_INTRANSITIVE = 0x1;  // "the talks broke down"
inline constexpr std::uint8_t PARTICLE_TRANSITIVE = 0x2;    // "gave up the plan"
inline constexpr std::uint8_t PARTICLE_DOUBLE = 0x10;       // an object before the particle too
inline constexpr std::uint8_t PARTICLE_GERUND = 0x20;       // "gave up smoking"
inline constexpr std::uint8_t PARTICLE_THAT = 0x40;         // "found out that"

inline bool HasParticleFlag(std::uint8_t flags, std::uint8_t flag) {
  return (flags & flag) != 0;
}

// ---- Tests ------------------------------------------------------------------------------------

// "he", "she": a subject pronoun that is neither an object nor a relative word.
inline bool SubjectOnlyPronoun(Token x) {
  return x.CanBe(WC_PRONOUN) && x.Has(WC2_PRONOUN_SUBJECT) &&
         !x.Has(WC2_PRONOUN_OBJECT | WC2_PRONOUN_RELATIVE);
}

// "has been [accepted]", "[accepted]" opening its group: a past participle that takes one
// object less than its verb.
inline bool ParticipleAfterAuxiliary(PhraseParser& p, Token v) {
  if (!v.CanBe(WC_VERB_PARTICIPLE)) return false;
  if (StartsVerbGroup(v)) return true;
  const Token aux = p.GroupAuxiliary(v);
  return aux.CanBe(WC_VERB) && aux.Has(WC3_BE);
}

// A counter that goes down by one and stops at 0.
inline void LowerToZero(std::int16_t& counter) {
  if (counter > 0) --counter;
}

}  // namespace attachment
