// The class sets and small tests that the noun-phrase rules share: where a phrase starts, how
// far it extends and what joins it. Each set is named for what it picks out of a token.
#pragma once

#include "class_groups.h"
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"
#include "topiceng_api/token.h"

namespace noun_phrase {

// ---- Class sets (chosenClass and wordClass) ---------------------------------------------------

inline constexpr WordClass kAdjectiveOrAdverb = WC_ADJECTIVE | WC_ADVERB;
inline constexpr WordClass kModifier = WC_NOUN_OR_ADJECTIVE | WC_ADVERB;
inline constexpr WordClass kPossessiveOrModifier = WC_POSSESSIVE | kModifier;
using class_groups::kPronounOrNoun;
inline constexpr WordClass kPossessiveOrNoun = WC_POSSESSIVE | WC_NOUN;
inline constexpr WordClass kPossessivePronounOrNoun = WC_POSSESSIVE | WC_PRONOUN | WC_NOUN;
inline constexpr WordClass kNominalHead = WC_POSSESSIVE | WC_PRONOUN | WC_NOUN_OR_ADJECTIVE;
inline constexpr WordClass kPhraseOpener = WC_DETERMINER | WC_PRONOUN | kPossessiveOrModifier;
inline constexpr WordClass kIngOrParticiple = WC_VERB_ING | WC_VERB_PARTICIPLE;
inline constexpr WordClass kAdjectivalForm = WC_ADJECTIVE | kIngOrParticiple;
inline constexpr WordClass kPrepositionOrPronoun = WC_PREPOSITION | WC_PRONOUN;
inline constexpr WordClass kPrepositionOrConjunction = WC_PREPOSITION | WC_CONJUNCTION;
inline constexpr WordClass kDeterminerOrModal = WC_DETERMINER | WC_MODAL;
inline constexpr WordClass kAdverbOrBaseVerb = WC_ADVERB | WC_VERB_BASE;
inline constexpr WordClass kVerbNounOrAdjective = WC_VERB | WC_NOUN_OR_ADJECTIVE;
using class_groups::kAnyVerbReading;
inline constexpr WordClass kPronounOrPlural = WC_PRONOUN | WC_NOUN_PLURAL;
inline constexpr WordClass kSymbolOrNumeral = SYMBOL | WC_NUMERAL;
inline constexpr WordClass kAbbreviationOrNumeral = HAS_PERIOD | WC_NUMERAL;
// In wordClass: a quantifier ("few", "several") that may stand where a determiner does.
inline constexpr WordClass kQuantifierWord{0x80};
// In wordClass: a word that may form a two-word lexicon entry with its neighbour.
inline constexpr WordClass kTwoWordPart = WC_INFINITIVE_TO;
// In chosenClass of the array element after a word: the split "'s" read as an auxiliary.
inline constexpr WordClass kSplitAuxiliary = WC_AUX | APOS_TAIL;

// ---- Lexical detail (wordClass2) ---------------------------------------------------------------

// What a quantifier gains when it is read as a determiner.
inline constexpr WordClass2 kQuantifierDeterminer = WC2_QUANTIFIER | WC2_POSTDETERMINER |
                                                    WC2_DETERMINER_COUNT | WC2_DETERMINER_MASS |
                                                    WC2_DETERMINER_PLURAL | WC2_DETERMINER_SINGULAR;
// The number and position features of a determiner-like word.
inline constexpr WordClass2 kDeterminerNumber = WC2_POSTDETERMINER | WC2_DETERMINER_COUNT |
                                                WC2_DETERMINER_MASS | WC2_DETERMINER_PLURAL |
                                                WC2_DETERMINER_SINGULAR;
using class_groups::kObjectOrRelativePronoun;
inline constexpr WordClass2 kQuoteMarks = PK_DOUBLE_QUOTE | PK_SINGLE_QUOTE;
// The predeterminer bit as the lexicon sets it on a preposition: a preposition with it keeps a
// plural or mass noun before a verb inside its phrase.
inline constexpr WordClass2 kPhraseKeepingPreposition = WC2_PREDETERMINER;

// ---- Verb frames (wordClass3) ------------------------------------------------------------------

inline constexpr WordClass3 kObjectOrClauseFrames = WC3_TRANSITIVE | kClauseComplementFrames;
inline constexpr WordClass3 kLinkingFrames = WC3_LINKING | WC3_LINKING_USE;
inline constexpr WordClass3 kLinkingOrObjectAdjective = kLinkingFrames | WC3_OBJECT_ADJECTIVE;
inline constexpr WordClass3 kBareInfinitiveFrames = WC3_BARE_INFINITIVE | WC3_OBJECT_BARE;
// A verb that takes something after it besides a plain object.
inline constexpr WordClass3 kComplementFrames =
    WC3_TRANSITIVE | kLinkingOrObjectAdjective | kClauseComplementFrames;

// ---- Small tests -------------------------------------------------------------------------------

// A word written with a capital that is not the sentence's first token.
inline bool CapitalisedWord(const PhraseParser& p, Token t) {
  return Capitalised(t) && t.Index() != p.tokens.first;
}
// The word and the array element after it may form a two-word entry.
inline bool TwoWordPair(Token a, Token b) {
  return a.Lexical().Has(kTwoWordPart) && b.Lexical().Has(kTwoWordPart);
}
// A noun that names: "Smith", "London".
inline bool NameNoun(Token t) {
  return t.CanBe(WC_NOUN) && t.Has(WC2_NAME);
}
// "because", "if" as only a subordinating conjunction.
inline bool SubordinatingOnly(Token t) {
  return t.IsOnly(WC_CONJUNCTION) && t.Has(WC2_SUBORDINATING);
}
// A comma, or a word that is only a conjunction: what ends a list item.
inline bool CommaOrConjunction(Token t) {
  return Comma(t) || t.IsOnly(WC_CONJUNCTION);
}
// Some token after t, up to the sentence's last, can be a finite verb.
inline bool FiniteVerbAfter(Token t) {
  for (Token k = Next(t); PhraseParser::InRange(k); k = Next(k)) {
    if (k.CanBe(WC_FINITE)) return true;
  }
  return false;
}

}  // namespace noun_phrase
