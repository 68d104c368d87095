// A noun phrase after the clause verb: it may close the clause it is in, open a relative or a
// complement clause, take the second object slot, or turn the particle before it into a
// preposition; what is left goes on to the object or the subject rules.
#include "noun_phrase_placing.h"
#include "parser/clause_attachment_rules.h"
#include "parser/disambiguation.h"

namespace roles {
namespace {

bool InAnyClause(const PhraseParser& p) {
  return p.relativeClause || p.complementClause || p.subClause;
}

// "the plan [the board] accepted": the token before the phrase may open a relative clause, and
// a verb the phrase can be subject of follows.
AfterVerb RelativeAfterLink(Placing& u) {
  PhraseParser& p = u.p;
  if (!u.h.Has(PB_RELATIVE_LINK)) return AfterVerb::kPass;
  u.v = p.NextFiniteVerb(u.a).Index();
  if (u.v <= 0 || !CanBeClauseVerb(p, p.At(p.unitHead), p.At(u.v))) return AfterVerb::kPass;
  if (!p.relativeClause) {
    OpenRelativeClause(p, u.a, u.h);
    return AfterVerb::kAgain;
  }
  // The phrase already opens this relative clause: closing would change nothing, and placing
  // it again would meet the same state.
  if (RelativeWord(u.a) && u.a.Has(PB_CLAUSE_OPEN)) return AfterVerb::kDone;
  CloseClauses(p, u.a);
  return AfterVerb::kAgain;
}

// The inner clause has all it takes, or the enclosing clause still waits for an object.
bool InnerClauseComplete(PhraseParser& p) {
  const ClauseRecord& outer = EnclosingClause(p);
  return p.objectCount == p.clauseEndCount ||
         (p.objectCount >= p.objectLimit && outer.objectCount < outer.objectLimit);
}

// A relative clause without its pronoun stays open while the clause around it has its verb
// and its objects.
bool KeepsRelativeOpen(Placing& u) {
  PhraseParser& p = u.p;
  const ClauseRecord& outer = EnclosingClause(p);
  return outer.clauseVerb != 0 && outer.objectCount >= outer.clauseEndCount && p.relativeClause &&
         !RelativeWord(p.At(p.clauseStart)) && p.relativeNoLink && !u.a.Has(WC2_WH_WORD);
}

// The phrase cannot belong to the inner clause: only an object pronoun may, and not after a
// wh-word or a verb of two objects.
bool EndsInnerClause(Placing& u) {
  PhraseParser& p = u.p;
  return p.At(p.clauseStart).Has(WC2_WH_WORD) || !u.a.IsOnly(WC_PRONOUN) ||
         u.a.Has(WC2_PRONOUN_SUBJECT) || !u.a.Has(WC2_PRONOUN_OBJECT) ||
         p.At(p.clauseVerb).Has(WC3_DITRANSITIVE);
}

// "the plan the board accepted [the members] said": the relative clause ends before the
// phrase, and a verb that takes a that-clause may open one at it.
AfterVerb SubClauseAfterRelative(Placing& u) {
  PhraseParser& p = u.p;
  if (u.nb.CanBe(WC_PREPOSITION) && Dispatch(p, u.nb) == u.nb &&
      (u.nb.IsOnly(WC_PREPOSITION) || u.nb.IsOnly(WC_ADVERB))) {
    return AfterVerb::kDone;
  }
  if (!p.relativeClause) return AfterVerb::kPass;
  EndRelativeClause(p, p.At(p.clauseStart), u.a);
  const Token verb = p.At(p.clauseVerb);
  if (p.clauseVerb != 0 && !verb.CanBe(WC_AUX) && !u.a.CanBe(WC_ADJECTIVE) &&
      !BareObjectPronoun(u.a) && verb.CanBe(WC_VERB) && verb.Has(WC3_THAT_COMPLEMENT)) {
    OpenSubClause(p, u.a, u.h);
    return AfterVerb::kAgain;
  }
  return AfterVerb::kPass;
}

// The clause that the phrase is in has what it takes: the phrase closes it, or, before "to" +
// verb, stays in it.
AfterVerb InnerClauseDone(Placing& u, Token n) {
  PhraseParser& p = u.p;
  if (!InAnyClause(p) || !InnerClauseComplete(p)) return AfterVerb::kPass;
  if (p.Is(n, BW_TO)) {
    // "asked the board [to] meet": the infinitive is tried and undone.
    const Token o = InfinitiveRule(p, n);
    if (o > u.a) {
      ResetRange(p, n, o);
      return AfterVerb::kPass;
    }
  }
  if (!KeepsRelativeOpen(u) && EndsInnerClause(u)) {
    CloseClauses(p, u.a);
    return AfterVerb::kAgain;
  }
  return SubClauseAfterRelative(u);
}

// "the board accepted the plan [the members] who ...": an object and a relative clause.
bool OpensRelativeAfterObject(Placing& u) {
  PhraseParser& p = u.p;
  const Token head = p.At(p.unitHead);
  return p.object1 == 0 && u.h.Has(PB_RELATIVE_LINK) && !head.Has(WC2_TIME_WORD) &&
         !BareObjectPronoun(head);
}

// "told him [the board] met": after an object, a phrase with a verb of its own opens a
// clause: relative after a noun, complement after a pronoun object or an adjective.
AfterVerb ClauseAfterObject(Placing& u) {
  PhraseParser& p = u.p;
  const Token head = p.At(p.unitHead);
  if (!Names(u.h, p.object1) || BareObjectPronoun(head) || !u.nb.CanBe(WC_FINITE) ||
      !CanBeClauseVerb(p, head, u.nb) || u.a.Has(WC2_WH_WORD)) {
    return AfterVerb::kPass;
  }
  if (p.verbSeen != 0 && u.h.CanBe(WC_PRONOUN) && Names(u.h, p.Item(p.clauseItem).object) &&
      (!u.h.Has(WC2_PRONOUN_SUBJECT) || p.complementClause)) {
    OpenComplementClause(p, u.a, u.h);
    return AfterVerb::kAgain;
  }
  const bool firstClauseOfRelative = p.clauseItem == 0 || p.Item(p.clauseItem - 1).verb < 1;
  if (p.objectCount < p.clauseEndCount && p.relativeClause && firstClauseOfRelative) {
    return AfterVerb::kPass;
  }
  if (!u.h.CanBe(WC_ADJECTIVE) || TakesClause(u.h) || p.Is(Prev(u.h), BW_SO)) {
    OpenRelativeClause(p, u.a, u.h);
  } else {
    OpenComplementClause(p, u.a, u.h);
  }
  return AfterVerb::kAgain;
}

// A verb the phrase can be subject of follows it.
bool SubjectOfNextVerb(Placing& u) {
  PhraseParser& p = u.p;
  const Token head = p.At(p.unitHead);
  const bool pronounSubject = SubjectPronoun(head);
  const Token verb = p.At(p.clauseVerb);
  if (VerbLike(u.nb) && CanBeClauseVerb(p, head, u.nb) &&
      (u.nb.CanBe(WC_MODAL | WC_AUX) || !verb.Has(WC3_OBJECT_BARE)) &&
      (pronounSubject || !p.relativeClause || EnclosingClause(p).verbSeen != 0)) {
    return true;
  }
  if (pronounSubject && CanBeClauseVerb(p, head, u.nb)) return true;
  if (p.objectCount < p.clauseEndCount) return false;
  u.v = p.NextFiniteVerb(u.b).Index();
  const Token v = p.At(u.v);
  return u.v > 0 &&
         (VerbLike(v) || (CanBeClauseVerb(p, head, v) && !DeterminerLikeFollower(Next(u.b))));
}

// "the plan [the board] accepted", "said [the board] met": a phrase with a verb of its own
// after the clause verb opens a relative clause after a noun, else a complement clause.
AfterVerb ClauseWithItsOwnVerb(Placing& u) {
  PhraseParser& p = u.p;
  const Token head = p.At(p.unitHead);
  if (Names(u.h, p.object1) && BareObjectPronoun(u.h) && p.objectCount < p.clauseEndCount) {
    return AfterVerb::kPass;
  }
  if ((p.subClause && !(u.a.CanBe(WC_PRONOUN) && u.a.Has(WC2_PRONOUN_SUBJECT))) ||
      head.IsOnly(WC_ADJECTIVE) || BareObjectPronoun(head)) {
    return AfterVerb::kPass;
  }
  if (!SubjectOfNextVerb(u)) return AfterVerb::kPass;
  if (!u.h.IsOnly(WC_ADJECTIVE) && HeadsNounPhrase(u.h) && !u.a.Has(WC2_WH_WORD)) {
    if (u.v == u.last) return AfterVerb::kDone;
    u.last = u.v;
    OpenRelativeClause(p, u.a, u.h);
  } else {
    OpenComplementClause(p, u.a, u.h);
  }
  return AfterVerb::kAgain;
}

// The phrase joins the phrase before it, or lies too far from the verb or in another clause to
// be its object.
bool NoFurtherObject(Placing& u) {
  PhraseParser& p = u.p;
  if (p.objectCount < p.clauseEndCount) return false;
  const Token head = p.At(p.unitHead);
  if ((!p.At(p.clauseVerb).Has(WC3_OBJECT_ADJECTIVE) || !head.IsOnly(WC_ADJECTIVE)) &&
      ExtendPreviousPhrase(p, u.a, u.b)) {
    return true;
  }
  // A verb more than this many tokens before the phrase does not reach it.
  constexpr int kObjectReach = 10;
  return p.clauseVerb < u.a.Index() - kObjectReach || Comma(u.h) || u.h->clauseId != p.clauseNumber;
}

// "gave him [the book]": a second object; the first moves to the third slot. After "so" the
// object may take a that-clause: "made it so [clear] that".
void SecondObject(Placing& u) {
  PhraseParser& p = u.p;
  const Token second = p.At(p.object2);
  if (p.object2 != 0 && second.Has(kNoObjectHeads)) {
    SetObject(p, p.clauseItem, u.a);
    p.object2 = p.unitHead;
  } else if (p.object2 == 0) {
    SetComplement(p, p.clauseItem, p.At(p.Item(p.clauseItem).object));
    ++p.objectCount;
    SetObject(p, p.clauseItem, u.a);
    p.object2 = p.unitHead;
  }
  if (u.h.IsOnly(WC_ADVERB) && p.Is(u.h, BW_SO)) {
    p.At(p.object2).Modify([](TokenRecord& r) { r.wordClass2.Add(kTakesThatAfterSo); });
  }
  Tail(u);
}

// The first token after a's phrase, passing over its words up to a plural determiner.
Token AfterPhrase(PhraseParser& p, Token a) {
  Token t = Next(a);
  while (t.Index() < p.Count() && InNounPhrase(t) && !StartsNounPhrase(t) &&
         !t.Has(WC3_PLURAL_DETERMINER)) {
    t = Next(t);
  }
  return t;
}

// "looked [up] the number" read as "looked [up the street]": an adverb that the lexicon also
// gives as a preposition, right after the verb, becomes the preposition of the phrase.
bool ParticleIsPreposition(Placing& u) {
  PhraseParser& p = u.p;
  const Token h = u.h;
  const bool subjectPronounAfterPredeterminer =
      u.a.IsOnly(WC_PRONOUN) && u.a.Has(WC2_PRONOUN_SUBJECT) && !u.a.Has(WC2_PRONOUN_OBJECT) &&
      h.Has(WC2_PREDETERMINER);
  if (h.Has(PB_LINKED) || subjectPronounAfterPredeterminer || !h.IsOnly(WC_ADVERB) ||
      !h.Lexical().Has(WC_PREPOSITION) || !Names(Prev(h), p.Item(p.clauseItem).verb)) {
    return false;
  }
  if (!h.Has(WC2_PREDETERMINER)) return true;
  return !u.a.Lexical().Has(WC_NUMERAL) && !u.a.Has(WC3_PLURAL_DETERMINER) &&
         !AfterPhrase(p, u.a).Has(WC3_PLURAL_DETERMINER);
}

// The clause is far enough along for its verb to take the phrase: it has a subject, an accepted
// verb or an ended clause, or its verb is a participle after an auxiliary read earlier.
bool ObjectOfVerb(PhraseParser& p) {
  if (p.subjectHead != 0 || p.verbSeen != 0 || p.clauseEndCount != 0) return true;
  return p.clauseItem > 0 && p.At(p.Item(p.clauseItem).verb).CanBe(WC_VERB_PARTICIPLE) &&
         p.Item(p.clauseItem - 1).auxReread;
}

// The object slots, then what a phrase that fills none of them may be.
AfterVerb ObjectsOfClauseVerb(Placing& u) {
  PhraseParser& p = u.p;
  if (p.object1 != 0) {
    SecondObject(u);
    return AfterVerb::kDone;
  }
  // Three clauses have been made since this one: the phrase is no longer its object.
  constexpr int kItemsAhead = 4;
  if (p.ItemCount() >= p.clauseItem + kItemsAhead) {
    Tail(u);
    return AfterVerb::kDone;
  }
  if (ParticleIsPreposition(u)) {
    u.h.Modify([](TokenRecord& r) { r.chosenClass = WC_PREPOSITION; });
    MarkRelativeLinks(p, u.h, u.b);
    return AfterVerb::kDone;
  }
  return ObjectOfVerb(p) ? AfterVerb::kObject : AfterVerb::kSubject;
}

}  // namespace

AfterVerb PlaceAfterClauseVerb(Placing& u) {
  PhraseParser& p = u.p;
  if (const AfterVerb r = RelativeAfterLink(u); r != AfterVerb::kPass) return r;
  if (p.objectCount < p.objectLimit) return ObjectsOfClauseVerb(u);

  const Token n = Next(u.b);
  const Token head = p.At(p.unitHead);
  if (p.objectCount >= p.clauseEndCount &&
      (head.Has(kNoObjectHeads) || head.Lexical().Has(WC_NUMERAL))) {
    return AfterVerb::kDone;
  }
  if (const AfterVerb r = InnerClauseDone(u, n); r != AfterVerb::kPass) return r;
  // "knew [the board] who met": a relative pronoun after the phrase.
  if (p.objectCount >= p.clauseEndCount && RelativeWord(n)) {
    OpenComplementClause(p, u.a, u.h);
    return AfterVerb::kAgain;
  }
  if (OpensRelativeAfterObject(u)) {
    OpenRelativeClause(p, u.a, u.h);
    return AfterVerb::kAgain;
  }
  if (const AfterVerb r = ClauseAfterObject(u); r != AfterVerb::kPass) return r;
  if (const AfterVerb r = ClauseWithItsOwnVerb(u); r != AfterVerb::kPass) return r;
  if (NoFurtherObject(u)) return AfterVerb::kDone;
  return ObjectsOfClauseVerb(u);
}

}  // namespace roles
