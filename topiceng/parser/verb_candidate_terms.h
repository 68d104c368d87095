// The terms that the rules for a verb-capable word share: the word with its neighbours, the
// three outcomes (the verb readings go, they stay alone, or the object trial decides) and the
// class groups the rules name.
#pragma once

#include <cstddef>

#include "class_groups.h"
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"
#include "topiceng_api/token.h"

namespace verb_candidate {

using namespace class_groups;

// A rule acted and the call ends; it did not apply, or said to go on; or the rules for a word
// that can be a noun or a verb are passed over.
enum class Step { kGoOn, kDone, kSkipNounOrVerb };

// The word being decided and the words around it. `prev2` is the word before `prev` until a
// rule moves it back over adverbs; the rules after that one read the moved value.
struct Candidate {
  PhraseParser& p;
  Token a;
  Token next;
  Token next2;
  Token prev;
  Token prev2;
  int mode;

  Token ClauseVerb() const { return p.At(p.clauseVerb); }
  Token VerbSeen() const { return p.At(p.verbSeen); }
  Token Subject() const { return p.At(p.subjectHead); }
  Token PendingWord() const { return p.At(p.pendingWord); }
  bool ObjectsOutstanding() const { return p.objectCount < p.clauseEndCount; }
};

using Rule = Step (*)(Candidate&);

// The first rule of `rules` that does not say go on decides.
template <std::size_t N>
Step FirstThatActs(Candidate& c, Rule const (&rules)[N]) {
  for (Rule rule : rules) {
    const Step s = rule(c);
    if (s != Step::kGoOn) return s;
  }
  return Step::kGoOn;
}

// ---- Outcomes ----------------------------------------------------------------------------------

// The word is no verb here.
inline Step Drop(Candidate& c) {
  c.a.RemoveClass(WC_VERB);
  return Step::kDone;
}
// The word is only a verb here.
inline Step Keep(Candidate& c) {
  c.a.Narrow(WC_VERB);
  return Step::kDone;
}
// The word settles on the readings given.
inline Step Settle(Candidate& c, WordClass classes) {
  c.a.Narrow(classes);
  return Step::kDone;
}
// Whether the word takes the noun phrase after it as its object decides: Keep or Drop.
Step Confirm(Candidate& c);

// ---- Class groups ------------------------------------------------------------------------------

inline constexpr WordClass kVerbOnlyForms = WC_FINITE | WC_AUX;
inline constexpr WordClass kThirdOrModal = WC_VERB_3SG | WC_MODAL;
inline constexpr WordClass kModifier = WC_ADJECTIVE | WC_ADVERB;
inline constexpr WordClass kPrepositionOrAdverb = WC_PREPOSITION | WC_ADVERB;
// The forms that need no object to be a verb: "[running]", "[taken]", "[can]", "[is]".
inline constexpr WordClass kNonFiniteOrAuxiliary = WC_VERB_ING | WC_VERB_PARTICIPLE | kModalOrAux;
inline constexpr WordClass kPluralOrAdjective = WC_NOUN_PLURAL | WC_ADJECTIVE;
inline constexpr WordClass kBaseOrThird = WC_VERB_BASE | WC_VERB_3SG;
static_assert(kNonFiniteOrAuxiliary.Bits() == 0x10068);

// The frames of a verb that an adjective may complete, and of a verb that only links.
inline constexpr WordClass3 kLinkingFrames = WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;
inline constexpr WordClass3 kLinkingOnlyFrames = WC3_LINKING | WC3_LINKING_USE;
inline constexpr WordClass3 kHaveOrBe = WC3_HAVE | WC3_BE;
static_assert(kLinkingFrames.Bits() == 0xC0004 && kLinkingOnlyFrames.Bits() == 0x80004);
static_assert(kNoObjectFrames.Bits() == 0x3A081 && kAnyVerbFrame.Bits() == 0x3FAFE08F);
static_assert(kObjectFrames.Bits() == 0x2FA80006);

// ---- Word tests --------------------------------------------------------------------------------

// A subject pronoun that is neither an object nor a relative: "they", "we".
inline bool SubjectPronoun(Token t) {
  return t.CanBe(WC_PRONOUN) && t.Has(WC2_PRONOUN_SUBJECT) &&
         !t.Has(WC2_PRONOUN_OBJECT | WC2_PRONOUN_RELATIVE);
}
// Only an object pronoun, not reflexive: "them", "him".
inline bool ObjectPronoun(Token t) {
  return t.IsOnly(WC_PRONOUN) && t.Has(WC2_PRONOUN_OBJECT) &&
         !t.Has(WC2_PRONOUN_SUBJECT | WC2_PRONOUN_REFLEXIVE);
}
// The lexicon knows the word only as an adverb: the class word is the adverb bit and no other.
inline bool PlainAdverb(Token t) {
  return t.Lexical() == WC_ADVERB;
}
inline bool Period(Token t) {
  return IsPunctOf(t, PK_PERIOD);
}
// "it, [however], ...": the word stands between commas or before the end.
inline bool CommaOrPeriod(Token t) {
  return Comma(t) || Period(t);
}
// The verb frames call for an object.
inline bool TakesObject(Token t) {
  return NeedsObject(t->wordClass3);
}
// "the [report], [copies]" : a name, a mass noun.
inline bool NameNoun(Token t) {
  return t.CanBe(WC_NOUN) && t.Has(WC2_NAME);
}
inline bool MassNoun(Token t) {
  return t.CanBe(WC_NOUN) && t.Lexical().Has(WC_NOUN_MASS);
}
// Can be an adverb, a conjunction and a determiner: "both", "either".
inline bool AdverbConjunctionDeterminer(Token t) {
  return t.CanBe(WC_ADVERB) && t.CanBe(WC_CONJUNCTION) && t.CanBe(WC_DETERMINER);
}
// A text the tokenizer left empty: a blank record.
inline bool EmptyText(Token t) {
  return t->text == nullptr || t->text[0] == '\0';
}

// "the adjective test": "the [very] [closed] door" after a noun-phrase head that is no noun.
bool AdjectiveBeforeNoun(const Candidate& c);

// The rules after the first twenty, in the order they are tried.
Step NounOrVerbRules(Candidate& c);
Step LateRules(Candidate& c);

}  // namespace verb_candidate
