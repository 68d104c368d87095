// Placing a noun phrase in the clause being built: the rounds of the call, and the rules that
// come before the clause verb is looked at: "what" before a determiner, a participle after
// "being", and a relative pronoun.
#include "noun_phrase_placing.h"

namespace roles {
namespace {

// Every round closes, opens or promotes something. Closing goes down the saved clauses one at
// a time, and an opened clause has no verb, so one close and one open per saved clause and a
// promotion or two is all that a phrase can need; beyond that the rules go round in circles.
constexpr int kMaxRounds = 2 * kClauseStackDepth + 4;

// "the report [what] the board wants" is no object that "what" could begin unless "what" was
// the object of the last clause.
bool WhatBeforeDeterminer(Placing& u) {
  PhraseParser& p = u.p;
  if (u.pb != u.h || u.pb.Has(PB_RELATIVE_LINK) || !p.Is(u.pb, BW_WHAT) ||
      !u.a.CanBe(WC_DETERMINER)) {
    return false;
  }
  return p.ItemCount() == 0 || !Names(u.pb, p.Item(p.ItemCount() - 1).object);
}

// "is being [tested]": an -ing adjective after a form of "be" is part of the verb group when a
// participle follows in the group.
bool ParticipleAfterBeing(Placing& u) {
  PhraseParser& p = u.p;
  if (!u.a.Lexical().Has(WC_VERB_ING) || !u.a.CanBe(WC_ADJECTIVE)) return false;
  const Token verb = p.At(p.Item(p.clauseItem).verb);
  // A clause without its verb has no group to walk.
  if (!verb.Exists()) return false;
  Token s = Next(verb);
  while (InVerbGroup(s) && !s.Has(WC3_BE)) s = Next(s);
  if (!s.Has(WC3_BE)) return false;
  s = Next(s);
  while (InVerbGroup(s) && !s.CanBe(WC_VERB_PARTICIPLE)) s = Next(s);
  return s.CanBe(WC_VERB_PARTICIPLE);
}

// "the board, [who] met": a relative pronoun after a phrase, inside a relative clause, or after
// a subordinating conjunction of a clause with subject and verb.
bool OpensWithRelativePronoun(Placing& u) {
  PhraseParser& p = u.p;
  const Token a = u.a;
  if (!a.IsOnly(WC_PRONOUN) || !a.Has(WC2_PRONOUN_RELATIVE) || a.Index() <= p.tokens.first) {
    return false;
  }
  const Token k = Prev(p.At(p.clauseStart));
  const bool afterConjunction = k.CanBe(WC_CONJUNCTION) && k.Has(WC2_SUBORDINATING) &&
                                !k.Has(WC2_PRONOUN_RELATIVE) && p.subjectHead != 0 &&
                                p.verbSeen != 0;
  return InNounPhrase(u.pb) || u.h.Has(PB_REL_CLAUSE) || afterConjunction;
}

// "the board [which] met": the relative clause opens at the pronoun; after a comma it goes on
// in the clause that the comma opened.
Round RelativePronounClause(Placing& u) {
  PhraseParser& p = u.p;
  if (u.a.Index() > p.tokens.first && !Comma(u.h)) {
    PushClause(p, u.h);
    p.clauseStart = static_cast<std::int16_t>(u.a.Index());
  }
  u.a.Add(PB_CLAUSE_OPEN);
  p.relativeClause = 1;
  return Tail(u);
}

Round PlaceOnce(Placing& u) {
  PhraseParser& p = u.p;
  p.unitHead = static_cast<std::int16_t>(p.PhraseHead(u.a).Index());
  u.pb = p.PrevBracketed(u.a);
  u.h = Prev(u.a);
  if (WhatBeforeDeterminer(u)) return Round::kDone;
  u.nb = Next(u.b);
  if (ParticipleAfterBeing(u)) return Round::kDone;
  if (OpensWithRelativePronoun(u)) return RelativePronounClause(u);

  AfterVerb next = AfterVerb::kSubject;
  if (p.clauseVerb != 0) next = PlaceAfterClauseVerb(u);
  switch (next) {
    case AfterVerb::kDone:
      return Round::kDone;
    case AfterVerb::kAgain:
      return Round::kAgain;
    case AfterVerb::kObject:
      return PlaceObject(u);
    case AfterVerb::kSubject:
    case AfterVerb::kPass:
      break;
  }
  return PlaceSubject(u);
}

}  // namespace
}  // namespace roles

void NounPhraseUnit(PhraseParser& p, Token a, Token b) {
  roles::Placing u{p, a, b, p.At(0), p.At(0), p.At(0)};
  for (int round = 0; round < roles::kMaxRounds; ++round) {
    if (roles::PlaceOnce(u) == roles::Round::kDone) return;
  }
}
