// The prepositional phrase: what follows a preposition is bracketed as its object, passing
// over adverbs ("in [almost] every case"), and a gerund after it is for a while the clause
// verb, so that its own objects are found ("by [giving] the staff a raise").
#include "attachment_groups.h"
#include "parser/candidate_rules.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"

using namespace attachment;

namespace {

// What the clause was before a gerund took the verb's place.
struct HeldClause {
  Token verb, object1, object2;
  bool itemAdded = false;
};

// "by [making] made ...", "for [sailing] boats": a gerund before a past form or a nominal
// reading is a noun when the past form stays a verb.
void GerundOrNoun(PhraseParser& p, Token u, Token h) {
  if (u->wordClass3.Has(kLinkingFrames) || u.CanBe(WC_AUX) || !h.CanBe(WC_VERB_PAST)) return;
  Dispatch(p, h);
  if (h.CanBe(WC_VERB_PAST)) u.Narrow(WC_NOUN);
}

// "by [giving] the staff a raise": the gerund becomes the clause verb with a clause item of
// its own, so that its objects are found; with no item left it stays a word of the phrase.
bool GerundAsVerb(PhraseParser& p, Token& t, Token& u, HeldClause& held) {
  const Token h = Next(u);
  if (!u.CanBe(WC_VERB_ING) || !h.CanBe(kPhraseOpeners)) return false;
  GerundOrNoun(p, u, h);
  if (p.ItemsFull()) return false;
  p.object1 = 0;
  p.object2 = 0;
  p.clauseVerb = static_cast<std::int16_t>(u.Index());
  p.AddItem();
  held.itemAdded = true;
  t = u;
  u = Next(u);
  return true;
}

// "[to] the point": a "to" that the infinitive rule took is a preposition after all.
void UndoInfinitive(PhraseParser& p, Token t, Token h) {
  if (!p.Is(t, BW_TO) || !InVerbGroup(t)) return;
  for (Token x = t; x <= h && x.Exists(); x = Next(x)) {
    x.Remove(PB_INFINITIVE | PB_VG_START | PB_VG | PB_VG_HEAD);
  }
}

// The object of a preposition is no verb: "in [place]", "of [interest]".
void NominalObject(Token u) {
  if (u.CanBe(WC_VERB) && !u.IsOnly(WC_VERB)) u.RemoveClass(WC_VERB);
  if (!u.CanBe(kDeterminerWords) && u.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) &&
      u.CanBe(kModifierWords)) {
    u.Narrow(kModifierWords);
  }
}

// An adverb between the preposition and its object: "in [almost] every case".
bool AdverbBeforeObject(Token m, Token o) {
  if (m.IsOnly(WC_ADVERB) || m.Has(PB_LINKED)) return true;
  return m.CanBe(WC_ADVERB) && !m.CanBe(kDeterminerOrPreposition) && o.CanBe(kAdjectiveOrAdverb);
}

// "in case [he] left": a subject pronoun with its own verb after it opens a clause.
bool SubjectOfNextClause(PhraseParser& p, Token m, Token o) {
  return SubjectOnlyPronoun(m) && o.CanBe(WC_FINITE) && CanBeClauseVerb(p, m, o);
}

// "by giving the staff [a raise]": the gerund takes a second complement.
bool SecondComplementFollows(PhraseParser& p, bool gerund, Token o) {
  if (!gerund || !MayTakeTwoComplements(p.At(p.clauseVerb)->wordClass3)) return false;
  if (RelativePronoun(o) || SubjectOnlyPronoun(o) || o.CanBe(kPrepositionOrGerund)) return false;
  return o.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) || o.IsOnly(WC_NOUN_OR_ADJECTIVE) ||
         (o.CanBe(WC_NOUN_PLURAL) && p.verbSeen != 0) || Nominal(o);
}

// "just [what] the board wanted": after an adverb, a wh-pronoun and a verb.
bool WhClauseAfterAdverb(Token t, Token m, Token o) {
  return t.Lexical().Has(WC_ADVERB) && m.CanBe(WC_PRONOUN) && m.Has(WC2_WH_WORD) &&
         !m.CanBe(WC_CONJUNCTION) && o.CanBe(WC_VERB);
}

}  // namespace

Token AttachPrepPhrase(PhraseParser& p, Token t) {
  Token u = Next(t);
  if (!PhraseParser::InRange(u) || u.IsOnly(WC_CONJUNCTION)) return t;
  HeldClause held{p.At(p.clauseVerb), p.At(p.object1), p.At(p.object2)};
  const Token afterObject = Next(u);

  const bool gerund = GerundAsVerb(p, t, u, held);
  if (!gerund) UndoInfinitive(p, t, afterObject);
  NominalObject(u);
  p.attaching = 1;

  Token m = u;
  Token o = Next(u);
  while (PhraseParser::InRange(u)) {
    m = Dispatch(p, u);
    o = Next(m);
    if (m != Next(t) || !AdverbBeforeObject(m, o)) break;
    t = u;
    u = Next(u);
  }

  Token result = m;
  if (!InNounPhrase(m) || SubjectOfNextClause(p, m, o)) {
    result = Prev(u);
  } else if (SecondComplementFollows(p, gerund, o)) {
    result = AttachPrepPhrase(p, m);
  } else if (WhClauseAfterAdverb(t, m, o)) {
    result = VerbCandidateRules(p, o, 1);
  }
  RestoreClause(p, held.verb, held.object1, held.object2, held.itemAdded);
  return result;
}

void RestoreClause(PhraseParser& p, Token verb, Token firstObject, Token secondObject,
                   bool itemAdded) {
  p.attaching = 0;
  if (p.clauseVerb == verb.Index()) return;
  p.At(p.clauseVerb).Narrow(WC_VERB);
  p.clauseVerb = static_cast<std::int16_t>(verb.Index());
  p.object1 = static_cast<std::int16_t>(firstObject.Index());
  p.object2 = static_cast<std::int16_t>(secondObject.Index());
  if (itemAdded) p.DropItem();
}
