// The state of one call that places a noun phrase in its clause, and the tests that the files
// placing it share. The call is a series of rounds: a rule that opens or closes a clause, or
// promotes a pending verb, starts another round over the changed clause state.
#pragma once

#include "parser/clause_rules.h"
#include "parser/noun_phrase_roles.h"
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"

namespace roles {

// Frames of a verb that takes an object or a clause after it: "accepted [the plan]", "said
// [the plan works]".
inline constexpr WordClass3 kObjectOrClauseFrames = WC3_TRANSITIVE | kClauseComplementFrames;
// Frames of a verb with a predicative after it: "is [ready]", "made it [clear]".
inline constexpr WordClass3 kPredicativeFrames =
    WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;
// Heads that never stand as a further object: "himself", "yesterday".
inline constexpr WordClass2 kNoObjectHeads = WC2_PRONOUN_REFLEXIVE | WC2_TIME_WORD;
// "how", "what", "which" and the relative pronouns: words that open a clause of their own.
inline constexpr WordClass2 kClauseWords = WC2_WH_WORD | WC2_PRONOUN_RELATIVE;
// The part of "takes a clause" that an adjective after "so" gets: "so [clear] that".
inline constexpr WordClass2 kTakesThatAfterSo{0x20};

// How a round ends.
enum class Round {
  kDone,   // the phrase is placed
  kAgain,  // the clause state changed: place the phrase again
};

// Where the clause-verb rules hand the phrase on to.
enum class AfterVerb {
  kDone,
  kAgain,
  kSubject,  // the phrase may still be the subject, or open a clause without a pronoun
  kObject,   // the phrase is the object of the clause verb
  kPass,     // the rule does not apply: the next one runs
};

struct Placing {
  PhraseParser& p;
  Token a;   // the unit's first token
  Token b;   // its last token
  Token h;   // the token before the unit
  Token pb;  // the nearest earlier bracketed token
  Token nb;  // the token after the unit
  // Kept over the rounds: the last next-finite-verb result, and the verb for which a relative
  // clause was opened last, so that the same verb does not open it twice.
  int v = 0;
  int last = -1;
};

// The token a parser field names. Index 0 is no token, so it never names the token before the
// first one.
inline bool Names(Token t, int field) {
  return field > 0 && t.Index() == field;
}
// "him", "them": a pronoun that can only be an object.
inline bool BareObjectPronoun(Token x) {
  return x.IsOnly(WC_PRONOUN) && !x.Has(WC2_PRONOUN_SUBJECT) && x.Has(WC2_PRONOUN_OBJECT);
}
// "who", "which" as pronouns.
inline bool RelativeWord(Token x) {
  return RelativePronoun(x);
}
// "he", "they": a pronoun that can be a subject and is neither an object nor relative.
inline bool SubjectPronoun(Token x) {
  return x.CanBe(WC_PRONOUN) && x.Has(WC2_PRONOUN_SUBJECT) &&
         !x.Has(WC2_PRONOUN_OBJECT | WC2_PRONOUN_RELATIVE);
}
// "the", "any", "those", "these": what follows a noun phrase and starts another.
inline bool DeterminerLikeFollower(Token x) {
  return x.CanBe(WC_DETERMINER) || BarePronoun(x) || x.IsOnly(WC_NOUN_OR_ADJECTIVE) ||
         x.IsOnly(WC_PRONOUN | WC_NOUN) || x.Has(WC3_DETERMINER_LIKE);
}
// "[what] the board wants", "[how] [long]": a wh-word opens the phrase.
inline bool WhOpening(Token a) {
  const Token before = Prev(a);
  return (a.Has(WC2_WH_WORD) && (a.IsOnly(WC_DETERMINER) || a.IsOnly(WC_PRONOUN))) ||
         (before.Has(WC2_WH_WORD) && before.IsOnly(WC_ADVERB) && a.IsOnly(WC_ADJECTIVE));
}
// Written with a capital where the sentence does not ask for one.
inline bool CapitalisedWord(PhraseParser& p, Token x) {
  return Capitalised(x) && x.Index() != p.tokens.first;
}

// Many rules end here: a wh-word at the phrase may open a clause after the verb.
inline Round Tail(Placing& u) {
  if (WhOpening(u.a)) OpenClauseAfterVerb(u.p, u.a, u.h);
  return Round::kDone;
}

// The rules for a clause that already has its verb.
AfterVerb PlaceAfterClauseVerb(Placing& u);
// The subject rules, and the relative clause that opens without a pronoun.
Round PlaceSubject(Placing& u);
// The phrase is the object of the clause verb; a relative clause may end with it.
Round PlaceObject(Placing& u);

}  // namespace roles
