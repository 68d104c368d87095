// Class groups that the disambiguation rules share beyond those of the word tests.
#pragma once

#include "parser/word_tests.h"
#include "topiceng_api/word_class.h"
#include "topiceng_api/word_class2.h"
#include "topiceng_api/word_class3.h"

namespace class_groups {

// In the lexicon's class word, the mark of a word that can form a two-word entry with its
// neighbour; in the candidates the same bit is "to" before an infinitive.
inline constexpr WordClass kPairWord = WC_INFINITIVE_TO;
// The comparative or superlative form of an adjective, in the lexicon's class word.
inline constexpr WordClass kAdjectiveDegree{0x80};
inline constexpr WordClass kNounKinds = WC_NOUN_COUNT | WC_NOUN_MASS;
inline constexpr WordClass kModalOrAux = WC_MODAL | WC_AUX;
inline constexpr WordClass kPronounOrNoun = WC_PRONOUN | WC_NOUN;
inline constexpr WordClass kNominal = WC_PRONOUN | WC_NOUN_OR_ADJECTIVE;
// Any verb reading in the lexicon's class word, with the verb entry bit.
inline constexpr WordClass kAnyVerbReading = WC_VERB | WC_VERB_ENTRY;
// "whom", "which": a pronoun that can be an object or a relative.
inline constexpr WordClass2 kObjectOrRelativePronoun = WC2_PRONOUN_OBJECT | WC2_PRONOUN_RELATIVE;

// Frames of a verb that is complemented by more than a predicative: an object, a second
// complement or a clause.
inline constexpr WordClass3 kComplementedFrames = WC3_TRANSITIVE | kTwoComplementFrames |
                                                  kClauseComplementFrames | kObjectPlusFrames |
                                                  WC3_FRAME_OTHER_B | WC3_FRAME_OTHER_D;
static_assert(kComplementedFrames.Bits() == 0x2FA7A00A);

// A verb with an intransitive frame and none that complements it does not read as an
// adjective or an imperative.
inline bool CanHaveObject(WordClass3 frames) {
  return !frames.Has(kWithoutObjectFrames) || frames.Has(kComplementedFrames);
}

}  // namespace class_groups
