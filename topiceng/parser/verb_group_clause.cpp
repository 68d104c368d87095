// The clause rules that the driver runs when a unit begins a verb group: the group becomes the
// clause verb with a clause item of its own, finished inner clauses are closed first, and a
// past form is read as a participle where the clause asks for one. Also the rule that opens a
// relative clause without a relative word.
#include "attachment_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_roles.h"

using namespace attachment;

namespace {

bool InInnerClause(const PhraseParser& p) {
  return p.relativeClause || p.complementClause || p.subClause;
}

// "the board that made the staff [leave]", "let them [go]": a bare infinitive that the verb
// of the inner clause still takes keeps that clause open.
bool InnerVerbTakesBareInfinitive(PhraseParser& p, Token t) {
  const Token v = p.At(p.clauseVerb);
  const Token n = Next(t);
  if (!t.CanBe(WC_VERB_BASE) || InVerbGroup(n)) return false;
  if (v.Has(WC3_OBJECT_BARE) && p.objectCount >= p.objectLimit && VerbLike(n)) return true;
  return v.Has(WC3_BARE_INFINITIVE);
}

// What closing a clause can change; a close that changes none of it ends the loop.
struct ClauseShape {
  std::int32_t relative, complement, sub;
  std::int16_t verbSeen, verb, depth;
  bool operator==(const ClauseShape&) const = default;
};

ClauseShape ShapeOf(const PhraseParser& p) {
  return {p.relativeClause, p.complementClause, p.subClause,
          p.verbSeen,       p.clauseVerb,       p.clauseDepth};
}

// "the report that the board accepted [was] late": a finite verb after a complete inner
// clause belongs to the clause around it.
void CloseFinishedClauses(PhraseParser& p, Token t) {
  while (InInnerClause(p) && p.verbSeen != 0 && t.CanBe(WC_FINITE)) {
    if (InnerVerbTakesBareInfinitive(p, t)) return;
    const ClauseShape before = ShapeOf(p);
    CloseClauses(p, t);
    if (ShapeOf(p) == before) return;
  }
}

// "the plan [devised] by the board", "which [fallen] ...": with no verb yet, a past form
// after a relative word is the participle; otherwise a one-word group is the past tense.
void FirstVerbOfClause(PhraseParser& p, Token t, Token e) {
  const Token s = p.At(p.subjectStart);
  const Token before = Prev(t);
  const bool afterRelativeSubject = p.subjectStart != 0 && s.CanBe(WC_PRONOUN) &&
                                    s->wordClass2.HasAll(WC2_PRONOUN_RELATIVE | WC2_WH_WORD) &&
                                    s.Lexical().Has(WC_CONJUNCTION);
  const bool afterRelativeConjunction = before.Exists() && before.CanBe(WC_CONJUNCTION) &&
                                        before.Has(WC2_WH_WORD) && before.Lexical().Has(WC_PRONOUN);
  if (t.Lexical().Has(WC_VERB_PARTICIPLE) && t.CanBe(WC_VERB_PAST) &&
      (afterRelativeSubject || afterRelativeConjunction)) {
    t.Force(WC_VERB_PARTICIPLE);
  } else if (t == e) {
    t.RemoveClass(WC_VERB_PARTICIPLE);
  }
}

// "the plan the board [approved] was ...": the accepted verb of the clause, read again as
// a participle now that a second finite verb has come, when its clause item lets it.
void RereadAcceptedVerb(PhraseParser& p) {
  const Token vs = p.At(p.verbSeen);
  const Token s = p.At(p.subjectHead);
  for (int k = p.clauseItem - 1; k >= 0; --k) {
    ClauseItem& item = p.Item(k);
    if (p.At(item.verb)->clauseId != p.clauseNumber) return;
    if (item.verb != p.verbSeen || p.subjectHead == 0 || SubjectOnlyPronoun(s) || item.object > 0) {
      continue;
    }
    RestoreToken(p, vs);
    p.At(p.verbSeen).Narrow(kAuxiliaryParticiple);
    item.auxReread = 1;
    item.verbConfirmed = 0;
    return;
  }
}

// The verb is accepted as the clause's finite verb, with the subject found before it.
void AcceptVerb(PhraseParser& p) {
  p.verbSeen = p.clauseVerb;
  if (!InInnerClause(p)) p.mainVerbFound = 1;
  --p.finiteVerbCount;
  p.Item(p.clauseItem).verbConfirmed = 1;
  if (p.relativeClause || p.complementClause) p.closingItem = p.clauseItem;
  SetSubject(p, p.clauseItem, p.At(p.subjectStart));
  // "it [seems] that ...": the clause after the verb is its real subject.
  Token vs = p.At(p.verbSeen);
  if (p.subjectStart != 0 && p.Is(p.At(p.subjectStart), BW_IT) && vs.Has(WC3_FRAME_OTHER_C)) {
    vs.Modify([](TokenRecord& r) { r.wordClass3.Add(WC3_OBJECT_THAT); });
  }
  p.subjectStart = 0;
}

// True when the verb was accepted; false when it is no finite verb of the clause (yet).
bool FiniteVerbOfClause(PhraseParser& p, Token t, Token e) {
  if (!t.CanBe(WC_FINITE)) return false;
  const Token vs = p.At(p.verbSeen);
  if (p.verbSeen == 0) {
    FirstVerbOfClause(p, t, e);
  } else if (vs.Lexical().Has(WC_VERB_PARTICIPLE) && vs.CanBe(WC_VERB_PAST)) {
    RereadAcceptedVerb(p);
  } else {
    Token v = p.At(p.clauseVerb);
    if (v.Lexical().Has(WC_VERB_PARTICIPLE) && v.CanBe(WC_FINITE)) {
      v.Force(WC_VERB_PARTICIPLE);
      return false;
    }
  }
  AcceptVerb(p);
  return true;
}

// "[he] [said]", "said [he]": a subject pronoun at the clause start is the subject of a verb
// that is no finite verb of its own.
void SubjectOfUnconfirmedVerb(PhraseParser& p, Token t) {
  const Token s = p.At(p.subjectHead);
  const ClauseItem& before = p.Item(p.clauseItem - 1);
  const bool firstOfClause = p.clauseItem == 0 || p.At(before.verb)->clauseId != p.clauseNumber;
  const bool pronounSubject = SubjectOnlyPronoun(s) && p.clauseVerb == t.Index() &&
                              s->clauseId == p.clauseNumber && p.subjectHead == p.clauseStart &&
                              t.IsOnly(WC_VERB) && firstOfClause;
  SetSubject(p, p.clauseItem, pronounSubject ? s : p.At(0));
  p.Item(p.clauseItem).verbConfirmed = 0;
}

// "the report was [accepted]": a participle after an auxiliary is read after it, unless the
// group is the rest of one whose "be" was held back; a first such verb with a subject may be
// the verb the sentence lacks.
void ParticipleAfterAux(PhraseParser& p, Token t, Token e) {
  Token v = p.At(p.clauseVerb);
  ClauseItem& item = p.Item(p.clauseItem);
  if (!ParticipleAfterAuxiliary(p, v)) {
    item.auxReread = 0;
    return;
  }
  const Token pending = p.At(p.pendingWord);
  if (p.pendingWord != 0 && !StartsVerbGroup(t) && t == e && pending.Has(WC3_BE)) {
    item.auxReread = 0;
  } else {
    item.auxReread = 1;
    if (v.Has(WC3_FRAME_OTHER_C)) {
      v.Modify([](TokenRecord& r) { r.wordClass3.Add(WC3_OBJECT_THAT); });
    }
  }
  const bool firstOrLower = t == p.First() || !Capitalised(t);
  if (p.subjectHead != 0 && p.verbSeen == 0 && t == e && firstOrLower &&
      t.Lexical().Has(WC_FINITE) && p.verbCandidate == 0 && p.mainVerbFound == 0) {
    p.verbCandidate = static_cast<std::int16_t>(t.Index());
  }
}

// "the staff that the board [thanked]": in a complement clause that opened without a
// relative word, the phrase at its start is the verb's object.
void ObjectAtClauseStart(PhraseParser& p, Token v) {
  const Token head = p.PhraseHead(p.At(p.clauseStart));
  if (!p.relativeNoLink || !p.complementClause || !v.Has(kDirectObjectFrames) ||
      head.Has(WC2_TIME_WORD)) {
    return;
  }
  p.relativeNoLink = 0;
  p.object1 = static_cast<std::int16_t>(head.Index());
  ++p.clauseEndCount;
  ++p.objectCount;
  SetObject(p, p.clauseItem, p.At(p.clauseStart));
}

// A verb group that waits for the rest of a held-back "be" is no clause verb yet; any other
// starts counting its objects.
void ExpectationsOfVerb(PhraseParser& p, Token t) {
  if (!StartsVerbGroup(t)) p.pendingWord = 0;
  if (p.pendingWord != 0) {
    p.verbSeen = 0;
    p.clauseVerb = 0;
    return;
  }
  p.objectCount = 0;
  p.object1 = 0;
  p.object2 = 0;
  const Token v = p.At(p.clauseVerb);
  SetVerbExpectations(p, v);
  ObjectAtClauseStart(p, v);
}

}  // namespace

void VerbGroupClause(PhraseParser& p, Token t, Token e) {
  CloseFinishedClauses(p, t);
  const Token earlier = p.At(p.clauseVerb);
  p.clauseVerb = static_cast<std::int16_t>(e.Index());
  // At most 15 clauses of a sentence get an item; a later one keeps only its verb.
  if (p.ItemsFull()) return;
  p.clauseItem = static_cast<std::int16_t>(p.ItemCount());
  p.Item(p.clauseItem).verb = static_cast<std::int16_t>(t.Index());

  // "made them [leave]": the bare infinitive after a verb that takes one.
  const bool bareInfinitive =
      earlier.Exists() && earlier.Has(WC3_OBJECT_BARE) && t.CanBe(WC_VERB_BASE) && t == e;
  if (bareInfinitive) t.Add(PB_INFINITIVE);
  if (bareInfinitive || !FiniteVerbOfClause(p, t, e)) SubjectOfUnconfirmedVerb(p, t);

  if (p.relativeClause && p.relativeNoLink && p.closingItem < p.clauseItem &&
      p.objectCount > p.clauseEndCount) {
    p.closingItem = p.clauseItem;
  }
  ParticipleAfterAux(p, t, e);
  ExpectationsOfVerb(p, t);
  p.AddItem();
}

// "the man [who] came": after a noun phrase, a relative wh-word opens a relative clause.
void RelativeLinkRule(PhraseParser& p, Token t) {
  const Token n = Next(t);
  if (!n->wordClass2.HasAll(WC2_WH_WORD | WC2_PRONOUN_RELATIVE) || t.Index() <= p.tokens.first ||
      !InNounPhrase(Prev(t))) {
    return;
  }
  t.Add(PB_CLAUSE_OPEN);
  PushClause(p, t);
  // A trial whose push was refused leaves the clause as it was.
  if (p.trialOverflow) return;
  p.relativeClause = 1;
  p.clauseEndCount = kRelativeJustOpened;
  p.clauseStart = static_cast<std::int16_t>(n.Index());
}
