// Closing a clause: a subordinate clause that turns out to be relative ("the plan [the board
// accepted]"), a relative clause whose verb still lacks its object or subject, and a complement
// or subordinate clause; each returns to the enclosing clause.
#include "parser/clause_rules.h"
#include "parser/noun_phrase_roles.h"
#include "parser/word_tests.h"

namespace {

// Frames of a verb that may stand without its object before a preposition.
constexpr WordClass3 kObjectOptionalFrames = WC3_FRAME_OTHER_B | WC3_INTRANSITIVE_USE;
// Frames of a verb that may take "that" after it.
constexpr WordClass3 kThatFrames = WC3_OBJECT_THAT | WC3_THAT_COMPLEMENT;

// ---- A subordinate clause read as relative ------------------------------------------------------

// The clause was pushed at a noun phrase, or the enclosing clause has an object: the record
// that saved the enclosing clause when this one opened holds both, and the pop below restores
// from it the phrase or object that the relative verb then takes.
bool OpenedAfterPhrase(PhraseParser& p) {
  if (p.clauseDepth <= 0 || p.clauseStack == nullptr) return false;
  const ClauseRecord& saved = (*p.clauseStack)[static_cast<std::size_t>(p.clauseDepth)];
  const Token push = p.At(saved.pushToken);
  if (saved.pushToken >= 0 && InNounPhrase(push) && p.PhraseStart(push).Index() >= 0) return true;
  return saved.clauseItem >= 0 && p.Item(saved.clauseItem).object >= 1;
}

// The first verb-group head from the clause start that ends its group.
Token FirstGroupHead(PhraseParser& p) {
  for (int i = p.clauseStart; i >= 1 && i < p.Count(); ++i) {
    if (p.At(i).Has(PB_VG_HEAD) && !p.At(i + 1).Has(PB_VG_START)) return p.At(i);
  }
  return p.At(0);
}

// The verb i lacks the object that the relative reading gives it: "the plan the board
// [accepted]".
bool VerbLacksObject(PhraseParser& p, Token t, Token i, int e) {
  const WordClass3 frames = i->wordClass3;
  if (p.Item(p.clauseItem).object >= 1 || p.Item(e).auxReread) return false;
  if (frames.Has(WC3_INTRANSITIVE) || !frames.Has(WC3_TRANSITIVE)) return false;
  if (frames.Has(kObjectOptionalFrames) && Next(i).CanBe(WC_PREPOSITION)) return false;
  if (frames.Has(kThatFrames) && p.Is(Next(t), BW_THAT)) return false;
  if (p.Item(e).object >= 1) return false;
  // Two participles, of the verb and of the word that closes the clause, read as one phrase.
  return !(t.Lexical().Has(WC_VERB_PARTICIPLE) && i.Lexical().Has(WC_VERB_PARTICIPLE));
}

// "the plan [that] the board accepted": the "that" before the clause becomes its pronoun.
void ThatOpensRelative(PhraseParser& p) {
  Token u = Prev(p.At(p.clauseStart));
  if (u->clauseId != p.clauseNumber || !p.Is(u, BW_THAT)) return;
  p.clauseStart = static_cast<std::int16_t>(u.Index());
  u.Modify([](TokenRecord& r) { r.chosenClass = WC_PRONOUN; });
  u.Add(PB_NP_START | PB_NP | PB_NP_HEAD | PB_CLAUSE_OPEN);
}

// The noun phrase that the relative clause describes becomes the object of its verb.
void ObjectOfRelativeVerb(PhraseParser& p, Token x) {
  const Token last = p.At(p.lastUnit);
  if (InNounPhrase(last)) {
    const Token b = p.At(p.Item(p.clauseItem).object);
    const bool sameClause = last < b && last->clauseId == b->clauseId;
    SetObject(p, p.closingItem, sameClause ? b : p.PhraseStart(last));
    return;
  }
  Token k = p.At(p.Item(p.clauseItem).object);
  if (k.Index() < 1) return;
  if (p.subClause && k->clauseId != p.clauseNumber && InNounPhrase(x)) k = p.PhraseStart(x);
  SetObject(p, p.closingItem, k);
}

bool SubordinateTurnedRelative(PhraseParser& p, Token t) {
  const Token end = Prev(t);
  if (!p.subClause || p.clauseDepth <= 0 || end.Index() < p.clauseStart || !OpenedAfterPhrase(p)) {
    return false;
  }
  const Token i = FirstGroupHead(p);
  if (!HeadsVerbGroup(i) || p.ItemCount() == 0) return false;
  const int e = p.ItemOfVerb(p.GroupStart(i));
  if (e < 0 || !VerbLacksObject(p, t, i, e)) return false;

  p.subClause = 0;
  p.relativeClause = 1;
  ThatOpensRelative(p);
  for (int k = p.clauseStart; k <= end.Index(); ++k) p.At(k).Remove(PB_SUB_CLAUSE);
  StampClause(p, p.At(p.clauseStart), end);
  p.closingItem = static_cast<std::int16_t>(e);
  const Token x = Prev(p.At(p.clauseStart));
  PopClause(p);
  ObjectOfRelativeVerb(p, x);
  return true;
}

// ---- A relative clause without a relative word ------------------------------------------------

// "the town he lived [in]": a preposition at the clause end.
bool EndsWithPreposition(Token b) {
  if (b.Index() == 0 || (InVerbGroup(b) && InVerbGroup(Prev(b)))) return false;
  return b.IsOnly(WC_PREPOSITION) || (b.CanBe(WC_ADVERB) && b.Lexical().Has(WC_PREPOSITION));
}

// What the relative verb of the closing item takes as its object: the noun phrase that the
// clause describes. True when the close is then marked; false when a pronoun showed that no
// relative clause opened there, and nothing more is done.
bool LinkRelativeObject(PhraseParser& p, Token t, bool moreEnds) {
  const int item = p.closingItem;
  const Token s = p.At(p.Item(item).verb);
  const Token o = p.At(p.Item(item + 1).verb);
  const Token w = p.GroupHead(s);
  const WordClass3 frames = w->wordClass3;
  if (p.Item(item).auxReread != 0 && !(MayTakeTwoComplements(frames) && p.Item(item).object == 0)) {
    return true;
  }
  const Token b = Prev(t);
  bool f = EndsWithPreposition(b);
  Token d = p.At(0);
  if (f) {
    const Token before = p.PrevBracketed(b);
    if (before.Index() != 0 && InNounPhrase(before) && before->clauseId == s->clauseId) {
      d = p.PhraseStart(before);
    }
  }
  const bool takesObjectOnly = frames.Has(WC3_TRANSITIVE) && !frames.Has(kWithoutObjectFrames);
  bool joined = false;
  if (item + 1 < p.ItemCount() && o.Index() > 0 && o->clauseId == s->clauseId) {
    const Token g = p.GroupHead(o);
    if (p.Item(item + 1).object >= 1 || takesObjectOnly || !InNounPhrase(g) ||
        Prev(g).CanBe(WC_MODAL | WC_AUX) || !InVerbGroup(Prev(o)) || !o.Has(PB_INFINITIVE)) {
      if (d.Index() == p.Item(item + 1).object) {
        d = p.At(0);
        joined = true;
      }
    } else {
      SetObject(p, item + 1, d.Index() != 0 ? d : p.PhraseStart(p.At(p.lastUnit)));
      f = true;
    }
  }
  if (d.Index() == 0) {
    const Token last = p.At(p.lastUnit);
    const bool plainPhrase =
        moreEnds || !last.CanBe(WC_NOUN_OR_ADJECTIVE) || !last.Has(WC2_TAKES_CLAUSE);
    if (InNounPhrase(last) && plainPhrase &&
        (!f || (joined && frames.Has(WC3_TRANSITIVE)) || takesObjectOnly)) {
      d = p.PhraseStart(last);
    }
    if (d.Index() == 0) return true;
  }
  // "the man [he] ...": a pronoun there opens no relative clause after all.
  if (d.IsOnly(WC_PRONOUN) && !d.Has(WC2_WH_WORD) && !frames.Has(WC3_TRANSITIVE)) {
    Token r = Next(d);
    if (r->clauseId == t->clauseId) {
      r.Remove(PB_CLAUSE_OPEN);
      for (; r.Exists() && r <= t; r = Next(r)) r.Remove(PB_REL_CLAUSE);
      return false;
    }
  }
  const Token g = p.At(p.Item(item).object);
  if (d.Index() != g.Index()) SetComplement(p, item, g);
  SetObject(p, item, d);
  return true;
}

// "the board [that] met": a relative pronoun subject stands for the phrase before it.
void LinkRelativeSubject(PhraseParser& p) {
  const int item = p.closingItem;
  const Token subject = p.At(p.Item(item).subject);
  if (!subject.IsOnly(WC_PRONOUN) || !subject.Has(WC2_PRONOUN_RELATIVE)) return;
  const Token s = p.At(p.Item(item).verb);
  const Token last = p.At(p.lastUnit);
  Token v = p.PhraseStart(last);
  if (last.Has(PB_RELATIVE_LINK) && !CanBeClauseVerb(p, last, s) &&
      last->clauseId == p.clauseNumber) {
    for (Token d = Prev(last); d.Index() != 0; d = Prev(d)) {
      if (HeadsNounPhrase(d) && CanBeClauseVerb(p, d, s)) {
        v = p.PhraseStart(d);
        break;
      }
    }
  }
  // "the engineers, [who] built": the clause opened at the comma, so no phrase stands at its
  // push token, and the pronoun stays the subject rather than leave the verb with none.
  if (v.Index() == 0) return;
  SetSubject(p, item, v);
}

// True when the close is to be marked and the relative state cleared.
bool CloseRelativeClause(PhraseParser& p, Token t) {
  if (p.closingItem < 0) return true;
  if (p.relativeNoLink) {
    const bool moreEnds = p.clauseEndCount < p.objectCount;
    PopClause(p);
    return LinkRelativeObject(p, t, moreEnds);
  }
  PopClause(p);
  LinkRelativeSubject(p);
  return true;
}

// ---- Complement and subordinate clauses ---------------------------------------------------------

bool CloseHowComplement(PhraseParser& p) {
  if (!p.complementClause || !p.relativeNoLink || !p.pendingHead || p.closingItem < 0) {
    return false;
  }
  if (p.Item(p.closingItem).object < 0) SetObject(p, p.closingItem, p.At(p.pendingHead));
  PopClause(p);
  p.complementClause = 0;
  return true;
}

void CloseComplementOrSubordinate(PhraseParser& p, Token t) {
  if (!p.subClause && !p.complementClause) return;
  const Token before = Prev(t);
  if (p.complementClause && p.relativeNoLink && before.Index() != 0) {
    const ClauseItem& item = p.Item(p.clauseItem);
    if (item.object < 1 && p.clauseStart < item.subject && !before.CanBe(WC_PREPOSITION)) {
      SetObject(p, p.clauseItem, p.At(p.clauseStart));
    }
  }
  PopClause(p);
  p.complementClause = 0;
  p.subClause = 0;
}

}  // namespace

void CloseClauses(PhraseParser& p, Token t) {
  if (SubordinateTurnedRelative(p, t)) return;
  if (p.relativeClause) {
    if (!CloseRelativeClause(p, t)) return;
    Prev(t).Add(PB_CLAUSE_CLOSED);
    p.closingItem = -1;
    p.relativeNoLink = 0;
    p.relativeClause = 0;
    return;
  }
  if (CloseHowComplement(p)) return;
  CloseComplementOrSubordinate(p, t);
}
