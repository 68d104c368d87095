// Does a verb-capable word take the noun phrase after it as its object? "[reports] the
// figures" does, "the [report] figures" reads better with "report" as a noun. Where the words
// after it decide nothing, the noun phrase is parsed on trial with the word as the clause's
// verb, and the trial is undone.
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"
#include "verb_candidate_terms.h"

namespace verb_candidate {

namespace {

// The word is a verb whatever follows: a non-finite or auxiliary form, a verb whose frames
// take no object, a clause that has its verb, or a verb reading the lexicon prefers.
bool VerbWithoutObjectTest(const Candidate& c) {
  Token a = c.a;
  const WordClass3 frames = a->wordClass3;
  return a.CanBe(kNonFiniteOrAuxiliary) ||
         (frames.Has(kAnyVerbFrame) && !frames.Has(kObjectFrames)) || c.p.verbSeen != 0 ||
         a.Has(WC3_VERB_PREFERRED);
}

// What follows is an object that needs no trial, or cannot begin a noun phrase at all.
bool ObjectSettledByNextWord(const Candidate& c) {
  const Token n = c.next;
  return n.CanBe(WC_DETERMINER) || BarePronoun(n) || SubjectPronoun(c.Subject()) ||
         !n.CanBe(WC_NOUN_OR_ADJECTIVE) || n.CanBe(kPrepositionOrAdverb);
}

// "found them [asleep]": an adjective that heads the phrase after a linking verb.
bool AdjectiveComplement(const Candidate& c, Token end) {
  return end.IsOnly(WC_ADJECTIVE) && HeadsNounPhrase(end) && c.a.Has(kLinkingOnlyFrames);
}

}  // namespace

Step Confirm(Candidate& c) {
  if (VerbWithoutObjectTest(c) || ObjectSettledByNextWord(c)) return Keep(c);
  PhraseParser& p = c.p;
  const Token n = c.next;
  p.verbSeen = static_cast<std::int16_t>(c.a.Index());
  c.next.Narrow(WC_NOUN_OR_ADJECTIVE);
  const Token end = NounPhraseRules(p, n);
  const bool object = AdjectiveComplement(c, end) || DeterminerAgrees(p, n, end);
  p.verbSeen = 0;
  // The trial ends where the phrase rules stopped, and never before the word they began at.
  ResetRange(p, n, end > n ? end : n);
  if (object) return Keep(c);
  // The driver's restart test may still take the word as the clause verb.
  p.verbCandidate = static_cast<std::int16_t>(c.a.Index());
  return Drop(c);
}

}  // namespace verb_candidate
