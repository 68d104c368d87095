// Stand-ins for the rules of other parser files that the noun-phrase rules call. The class
// operations do what the rules rely on in the plainest way: restoring puts the lexicon's
// classes back and clears the marks, the dispatcher hands a phrase opener to the noun-phrase
// rules, and no two words form an entry.
#include "noun_phrase_collaborators.h"

#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/verb_group_rule.h"

namespace parser_test {

Collaborators& Scripted() {
  static Collaborators answers;
  return answers;
}

}  // namespace parser_test

using parser_test::Scripted;

namespace {

constexpr WordClass kPhraseOpeners = WC_DETERMINER | WC_PRONOUN | WC_NOUN_OR_ADJECTIVE;

}  // namespace

bool DeterminerAgrees(PhraseParser&, Token determiner, Token head) {
  return Scripted().determinerAgrees(determiner, head);
}
bool AgreesWithSubject(PhraseParser&, Token s, Token v) {
  return Scripted().agreesWithSubject(s, v);
}
bool CanBeClauseVerb(PhraseParser&, Token s, Token v) {
  return Scripted().canBeClauseVerb(s, v);
}
bool DeterminerChain(PhraseParser&, Token a) {
  return Scripted().determinerChain(a);
}
bool TrialClause(PhraseParser&, Token, int) {
  return Scripted().trialClause;
}

void RestoreToken(PhraseParser&, Token t) {
  t.Modify([](TokenRecord& r) { r.chosenClass = r.wordClass; });
}
void ResetRange(PhraseParser& p, Token first, Token last) {
  for (Token t = first; t <= last && PhraseParser::InRange(t); t = p.At(t.Index() + 1)) {
    RestoreToken(p, t);
    t.Modify([](TokenRecord& r) { r.phraseBits = PhraseBits{}; });
  }
}
Token Dispatch(PhraseParser& p, Token a) {
  return a.CanBe(kPhraseOpeners) ? NounPhraseRules(p, a) : a;
}
Token NextWithClass(PhraseParser& p, Token t, WordClass classes) {
  for (int k = t.Index() + 1; k <= p.tokens.last; ++k) {
    if (p.At(k).CanBe(classes)) return p.At(k);
  }
  return p.At(0);
}
Token TwoWordTrial(PhraseParser&, Token a) {
  return a;
}
Token TryTwoWordUnit(PhraseParser&, Token a, WordClass) {
  return a;
}
Token PossessiveRules(PhraseParser&, Token b) {
  return b;
}
Token PrepositionRule(PhraseParser&, Token t) {
  return t;
}
Token VerbGroupRule(PhraseParser&, Token t) {
  return t;
}
