// Clause roles: the heads that the clause slots link to learn their role (subject, object,
// complement, in the slot's own clause or another), clause verbs learn they are confirmed or
// main verbs, the first token of a relative, subordinate or complement clause is marked, and
// the tokens of a relative clause name the head of the slot the clause fills.
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

// The role bits of one slot: in the verb's own clause, and in another clause.
struct SlotRole {
  std::int16_t ClauseItem::*slot;
  WordFlags own;
  WordFlags other;
};

constexpr SlotRole kSlotRoles[] = {
    {&ClauseItem::subject, WF_SUBJECT_HEAD, WF_OTHER_SUBJECT_HEAD},
    {&ClauseItem::object, WF_OBJECT_HEAD, WF_OTHER_OBJECT_HEAD},
    {&ClauseItem::complement, WF_COMPLEMENT_HEAD, WF_OTHER_COMPLEMENT_HEAD},
};

void MarkItemRoles(TermLinker& linker, const ClauseItem& item) {
  Token verb = linker.At(item.verb);
  if (item.verbConfirmed != 0) verb.Add(WF_CONFIRMED_VERB);
  Token main = linker.MainVerb(verb);
  main.Add(WF_MAIN_VERB);
  if (item.auxReread != 0) main.Add(PB_AUX_REREAD);
  for (const SlotRole& role : kSlotRoles) {
    Token slot = linker.At(item.*role.slot);
    if (!slot.InSentence()) continue;
    HeadOf(linker, slot).Add(slot->clauseId == verb->clauseId ? role.own : role.other);
  }
}

// "the running": an -ing head that the noun before it links to.
bool IngHeadAfterNoun(TermLinker& linker, Token t) {
  Token before = linker.PrevWord(t);
  return HeadsNounPhrase(t) && t.Lexical().Has(WC_VERB_ING) && LinksTo(before, t) &&
         (before.CanBe(WC_NOUN) || IsName(before));
}

// "the file server": a noun head after two lower-case nouns of its own phrase.
bool CompoundHead(TermLinker& linker, Token t) {
  if (!HeadsNounPhrase(t) || !t.CanBe(WC_NOUN)) return false;
  Token b = linker.PrevTerm(t);
  if (b.Index() <= linker.First().Index()) return false;
  Token c = linker.PrevTerm(b);
  if (c.Index() < linker.First().Index() || c.Index() == 0) return false;
  for (Token x : {b, c}) {
    if (!NounOrAdjective(x) || !x.Lexical().Has(WC_NOUN) || !LinksTo(x, t)) return false;
  }
  return c->caseClass == CASE_LOWER;
}

// "to" that opens an infinitive in the query-list and word-check modes.
bool InfinitiveTo(TermLinker& linker, Token t) {
  const int mode = linker.Mode();
  return (mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK) && linker.IsWord(t, "to") &&
         StartsVerbGroup(t) && !t.Has(PB_SUB_CLAUSE);
}

// The start mark of each clause kind.
WordFlags ClauseStartMark(PhraseBits kind) {
  if (kind == PB_REL_CLAUSE) return WF_RELATIVE_CLAUSE_START;
  if (kind == PB_SUB_CLAUSE) return WF_SUB_CLAUSE_START;
  if (kind == PB_COMPLEMENT_CLAUSE) return WF_COMPLEMENT_CLAUSE_START;
  return WordFlags{};
}

// The first token of a clause of one kind, where the kind begins, is marked.
void MarkClauseStart(TermLinker& linker, Token t) {
  const PhraseBits kind = t->phraseBits & kClauseKinds;
  const WordFlags mark = ClauseStartMark(kind);
  if (mark.Empty()) return;
  Token before = t.Before();
  if (before.Has(kind) && before->clauseId == t->clauseId) return;
  Token start = t;
  while (start.Index() > linker.First().Index() && start.Before()->clauseId == t->clauseId) {
    start = start.Before();
  }
  start.Add(mark);
}

void MarkToken(TermLinker& linker, Token t) {
  if (t.Has(WF_UNKNOWN_CAPITALISED)) t.Add(WF_LOOKUP_FAILED);
  if (IngHeadAfterNoun(linker, t) || CompoundHead(linker, t)) t.Add(AF_MARKED_HEAD);
  if (InfinitiveTo(linker, t)) InfinitiveSubject(linker, t);
  MarkClauseStart(linker, t);
}

// Every word after a relative-clause start, in the same clause, belongs to it.
void SpreadRelativeClauses(TermLinker& linker) {
  for (Token w = linker.First(); w.InSentence(); w = linker.NextWord(w)) {
    if (!w.Has(WF_RELATIVE_CLAUSE_START)) continue;
    for (Token x = linker.NextWord(w); x.InSentence(); x = linker.NextWord(x)) {
      if (x->clauseId == w->clauseId) x.Add(WF_RELATIVE_CLAUSE_START);
    }
  }
}

// A head that links to itself links to the earliest head of its phrase: "the board and staff".
void LinkSelfHeads(TermLinker& linker) {
  for (int k = linker.Last().Index(); k >= linker.First().Index(); --k) {
    Token t = linker.At(k);
    if (!HeadsNounPhrase(t) || !LinksTo(t, t)) continue;
    t.Add(PB_SELF_HEAD);
    Token earliest = t;
    for (Token x = t; x.Index() >= linker.First().Index() && InNounPhrase(x); x = x.Before()) {
      if (HeadsNounPhrase(x)) earliest = x;
      if (StartsNounPhrase(x)) break;
    }
    LinkTo(t, earliest);
  }
}

// ---- The subject of an infinitive --------------------------------------------------------------

struct InfinitiveClause {
  ClauseItem& item;
  Token subjectHead;
};

// The subject and its head, from the noun phrase of x.
void TakeSubjectFrom(TermLinker& linker, InfinitiveClause& clause, Token x) {
  clause.item.subject = static_cast<std::int16_t>(linker.NounPhraseStart(x).Index());
  clause.subjectHead = linker.NounPhraseHead(x);
}

// "asked the user to ...", "want the user to ...": an object after "want".
bool ObjectOfWant(TermLinker& linker, Token x) {
  return x.Has(WF_OBJECT_HEAD) && HasLemma(linker, "want", linker.NounPhraseStart(x).Before());
}

}  // namespace

void InfinitiveSubject(TermLinker& linker, Token a) {
  Token g = linker.VerbGroupHead(a);
  if (g.Index() <= 0) return;
  int k = 0;
  for (int j = 0; j < linker.ItemCount(); ++j) {
    if (Same(linker.VerbGroupHead(linker.At(linker.Item(j).verb)), g)) k = j;
  }
  InfinitiveClause clause{linker.Item(k), linker.At(0)};
  Token before = a.Before();
  // The subject of the sentence, unless a nearer one is found.
  if (const int subject = linker.Item(0).subject; subject != 0) {
    clause.item.subject = static_cast<std::int16_t>(subject);
    clause.subjectHead = linker.NounPhraseHead(linker.At(subject));
  }
  if (ObjectOfWant(linker, before)) TakeSubjectFrom(linker, clause, before);
  if (InRun(before)) {
    Token x = before;
    while (x.Index() > linker.First().Index() && InRun(x)) x = x.Before();
    if (ObjectOfWant(linker, x)) TakeSubjectFrom(linker, clause, x);
  }
  // "users want to ...": the phrase before the wanting verb.
  if (HasLemma(linker, "want", before) || HasLemma(linker, "need", before)) {
    TakeSubjectFrom(linker, clause, linker.PhraseStart(before).Before());
  }
  // "the file to be deleted": the phrase before "to be" + participle.
  Token be = a.After();
  if (linker.IsWord(be, "be") && be.After().CanBe(WC_VERB_PARTICIPLE) && InNounPhrase(before)) {
    TakeSubjectFrom(linker, clause, linker.PhraseStart(before));
  }
  clause.subjectHead.Add(WF_OTHER_SUBJECT_HEAD);
}

void MarkClauseRoles(TermLinker& linker) {
  // An item without a verb (a repair may have taken it) still gives its slots their roles:
  // the blank verb has no clause of its own, so they are roles in another clause.
  for (int k = 0; k < linker.ItemCount(); ++k) MarkItemRoles(linker, linker.Item(k));
  for (int k = linker.First().Index(); k <= linker.Last().Index(); ++k) {
    MarkToken(linker, linker.At(k));
  }
  SpreadRelativeClauses(linker);
  LinkSelfHeads(linker);
}

void LinkClauseRoles(TermLinker& linker) {
  for (int k = 1; k <= linker.Last().Index(); ++k) {
    Token t = linker.At(k);
    if (!t.Has(WF_RELATIVE_CLAUSE_START)) continue;
    const int clause = t->clauseId;
    if (clause > linker.ItemCount()) return;
    const ClauseItem& item = linker.Item(clause - 1);
    for (const SlotRole& role : kSlotRoles) {
      Token slot = linker.At(item.*role.slot);
      if (item.*role.slot == 0 || slot->clauseId == clause) continue;
      const auto head = static_cast<std::uint8_t>(linker.NounPhraseHead(slot).Index());
      t.Modify([head](TokenRecord& r) { r.objectHead = head; });
      break;
    }
  }
}
