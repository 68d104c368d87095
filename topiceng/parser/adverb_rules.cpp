// A word that can be an adverb and something else: "well", "early", "that", "all", "before".
// The rule either keeps only the adverb reading, drops it, or leaves the word to the later
// rows of the dispatcher.
#include "class_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/disambiguation.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/word_tests.h"

namespace {

using namespace class_groups;

// Frames of a verb after which a wh-word opens its complement.
constexpr WordClass3 kComplementFrames = kClauseComplementFrames | WC3_TRANSITIVE;
static_assert(kComplementFrames.Bits() == 0x3A002);
// Frames of a linking verb that an adjective may complete.
constexpr WordClass3 kLinkingFrames = WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;
static_assert(kLinkingFrames.Bits() == 0xC0004);

constexpr WordClass kModifier = WC_ADJECTIVE | WC_ADVERB;

Token Done(Token a) {
  a.RemoveClass(WC_ADVERB);
  return a;
}

Token Adverb(Token a) {
  a.Narrow(WC_ADVERB);
  return a;
}

// "When did ...?": a wh-word opening a question is no adverb of this clause.
bool WhWordMayOpenClause(PhraseParser& p, Token a, Token e) {
  if (a != p.First()) return true;
  const Token afterLast = p.At(p.tokens.last + 1);
  return !e.CanBe(kModalOrAux) && !IsPunctOf(afterLast, PK_QUESTION);
}

// "knows [when] the board met": right after a verb that takes a complement, or after the
// object of a verb that may take a second one, the wh-word is settled as an adverb; otherwise
// it is left to the clause rules, where it may open a clause.
Token WhWordRule(PhraseParser& p, Token a, Token e, Token before) {
  const Token verb = p.At(p.clauseVerb);
  const bool afterComplementVerb = InVerbGroup(before) && verb.Has(kComplementFrames);
  const bool objectDone =
      p.object1 == 0 || (!verb.Has(kTwoComplementFrames) && !NoKnownFrame(verb->wordClass3));
  if (WhWordMayOpenClause(p, a, e) && !afterComplementVerb && objectDone) return Done(a);
  return Adverb(a);
}

// "seems [still] young", "[this] report": the word is the adjective or determiner it can be.
bool NotAnAdverbHere(PhraseParser& p, Token a, Token e) {
  const Token verb = p.At(p.clauseVerb);
  const bool adjectiveComplement = a.CanBe(WC_ADJECTIVE) && p.clauseVerb != 0 &&
                                   p.objectCount < p.clauseEndCount && verb.Has(kLinkingFrames) &&
                                   !e.CanBe(WC_ADJECTIVE);
  return adjectiveComplement || (p.Is(a, BW_THIS) && !e.CanBe(WC_ADJECTIVE));
}

// "said [that] the board met": "that" before a clause is no adverb.
bool ThatOpensClause(PhraseParser& p, Token a, Token e, Token before) {
  return !Prev(before).IsOnly(WC_PREPOSITION) && p.Is(a, BW_THAT) && e.CanBe(WC_DETERMINER) &&
         !p.Is(e, BW_WHICH) && !e.CanBe(WC_NOUN) && TrialClause(p, e, 1);
}

// What follows leaves room for another reading.
bool OtherReadingPossible(Token a, Token e) {
  return (e.CanBe(WC_PRONOUN) && e.Lexical().Has(WC_VERB_PARTICIPLE)) || a.CanBe(WC_PREPOSITION) ||
         (!e.CanBe(WC_DETERMINER) && !e.IsOnly(WC_ADJECTIVE));
}

// No bare infinitive is expected after the object of the clause verb, or none follows.
bool NoBareInfinitiveExpected(PhraseParser& p, Token e) {
  const Token h = p.At(p.clauseVerb);
  if (p.clauseVerb == 0 || !h.Has(WC3_OBJECT_BARE) || p.object1 == 0) {
    return p.subjectHead == 0 || p.verbSeen != 0 || !e.CanBe(WC_VERB_BASE);
  }
  return !e.CanBe(WC_VERB_BASE);
}

// "very good", "so quickly": a degree adverb before an adjective or adverb.
bool DegreeBeforeModifier(PhraseParser& p, Token a, Token e) {
  return e <= p.Last() && e.Index() < p.Count() && a.CanBe(WC_ADVERB) && a.Has(WC2_DEGREE) &&
         e.CanBe(kModifier) && !e.CanBe(WC_PRONOUN) && !e.Has(WC2_WH_WORD);
}

// "all very old": a quantifier before an adverb and an adjective.
bool QuantifierBeforeModifier(Token a, Token e) {
  return a.Lexical().Has(WC_DETERMINER) && a.Has(WC2_QUANTIFIER) && e.CanBe(WC_ADVERB) &&
         Next(e).CanBe(WC_ADJECTIVE);
}

// The word stays as it is for a later pass: nothing after it decides yet.
bool LeftForLaterPass(PhraseParser& p, Token a, Token e, int pass) {
  const bool objectPending = p.clauseVerb != 0 && p.objectCount < p.clauseEndCount &&
                             p.Is(a, BW_ALL) && e.CanBe(WC_DETERMINER);
  return !DegreeBeforeModifier(p, a, e) && !Comma(e) &&
         (!e.CanBe(WC_CONJUNCTION) || !e.IsOnly(WC_CONJUNCTION)) &&
         (!a.CanBe(WC_NOUN_OR_ADJECTIVE) || a.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) &&
         (!a.CanBe(WC_VERB) || a.Has(WC3_VERB_PREFERRED)) && pass <= 1 && !objectPending &&
         !QuantifierBeforeModifier(a, e);
}

Token OtherAdverbRules(PhraseParser& p, Token a, Token e, Token before, int pass) {
  if (NotAnAdverbHere(p, a, e) || ThatOpensClause(p, a, e, before)) return Done(a);
  if (!OtherReadingPossible(a, e) || !NoBareInfinitiveExpected(p, e)) return Adverb(a);
  if (a == p.First()) {
    // "Before the meeting", "Early reports".
    if (a.CanBe(WC_CONJUNCTION) && a.Lexical().Has(WC_PREPOSITION)) return Done(a);
    if (e.CanBe(WC_VERB_BASE)) return Adverb(a);
  }
  if (LeftForLaterPass(p, a, e, pass)) return a;
  return Adverb(a);
}

}  // namespace

Token AdverbRules(PhraseParser& p, Token a, int pass) {
  if (a.IsOnly(WC_ADVERB)) return a;
  if (p.Is(a, BW_TO)) {
    const Token r = InfinitiveRule(p, a);
    if (r > a) return r;
  }
  const Token r = AttachParticle(p, a);
  if (a.Has(PB_LINKED)) {
    a.Narrow(WC_ADVERB);
    return r;
  }
  const Token e = Next(a);
  const Token before = Prev(a);
  if (a.Has(WC2_WH_WORD)) return WhWordRule(p, a, e, before);
  return OtherAdverbRules(p, a, e, before, pass);
}
