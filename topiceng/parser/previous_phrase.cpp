// Second thoughts about the phrase before a verb group: a word taken as a verb may belong to
// the noun phrase before it ("the price [increases] fell", "the board [members] met"), and a
// unit may join that phrase; the driver then parses again from the phrase's start.
#include "attachment_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/disambiguation.h"

using namespace attachment;

namespace {

// ---- Whether the earlier verb was a noun ----------------------------------------------------

// The verb group before t, passing over words after which a relative clause could open.
Token EarlierGroup(PhraseParser& p, Token t) {
  Token l = p.PrevBracketed(t);
  while (l.Has(PB_RELATIVE_LINK) && l.Index() > p.tokens.first) l = p.PrevBracketed(l);
  return l;
}

// "the boards [meeting] members", "[may] go": a word that stays a verb.
bool StaysVerb(Token l) {
  if (l.CanBe(WC_VERB_ING) && Prev(l).CanBe(WC_NOUN_PLURAL)) return true;
  return l.CanBe(kModalOrAux) || !InVerbGroup(l) || !l.Lexical().Has(WC_NOUN);
}

// "who [reports] is": after "who", a third-singular verb before "be" is the relative
// clause's verb.
bool RelativeVerbBeforeBe(Token r, Token l, Token t) {
  return r->wordClass2.HasAll(WC2_PRONOUN_SUBJECT | WC2_WH_WORD) && l.CanBe(WC_VERB_3SG) &&
         t.Has(WC3_BE);
}

// Undoes the parse from the phrase's start r to the word l that joins it: roles, clause
// verb and phrase bits go, the tokens get their lexicon classes back, l without its verb
// readings, and l's clause item is dropped.
void UndoEarlierParse(PhraseParser& p, Token r, Token l, Token t, Token e) {
  for (int i = r.Index(); i <= l.Index(); ++i) {
    Token x = p.At(i);
    if (p.subjectHead == i) p.subjectHead = 0;
    if (p.clauseVerb == i) p.clauseVerb = 0;
    if (p.verbSeen == i) p.verbSeen = 0;
    if (p.relativeClause && RelativePronoun(x) && x.Has(PB_CLAUSE_OPEN)) p.relativeClause = 0;
    x.Modify([](TokenRecord& rec) { rec.phraseBits = PhraseBits{}; });
  }
  for (int i = t.Index(); i <= e.Index(); ++i) RestoreToken(p, p.At(i));
  const int from = p.Is(r, BW_THAT) ? r.Index() + 1 : r.Index();
  for (int i = from; i <= l.Index(); ++i) RestoreToken(p, p.At(i));
  l.RemoveClass(WC_VERB);
  p.DropItem();
  if (p.clauseItem > -1) --p.clauseItem;
}

// ---- Joining the phrase before ------------------------------------------------------------

// The last token of the phrase that t may join, passing back over a bracketed aside, an
// adverb or a quote; index 0 when there is none.
Token PhraseBefore(PhraseParser& p, Token t) {
  Token q = Prev(t);
  if (IsPunctOf(q, PK_CLOSE_BRACKET)) {
    Token x = Prev(q);
    while (x.Exists() && x.Index() > p.tokens.first && !IsPunctOf(x, PK_OPEN_BRACKET)) {
      x = Prev(x);
    }
    if (!IsPunctOf(x, PK_OPEN_BRACKET)) return p.At(0);
    q = Prev(x);
    if (!q.Exists()) return p.At(0);
  }
  if (q.CanBe(WC_ADVERB) || IsPunctOf(q, PK_DOUBLE_QUOTE)) q = Prev(q);
  return q;
}

// "the man [alone]": a lone adjective joins the phrase only before a noun or a preposition,
// and not after an object pronoun before a noun ("gave him [ready] cash").
bool LoneAdjectiveMisfits(Token t, Token last, Token q) {
  if (t != last || !last.IsOnly(WC_ADJECTIVE) || last.Lexical().Has(WC_NOUN) ||
      last.Has(WC2_POSTPOSED)) {
    return false;
  }
  const Token n = Next(last);
  if (!n.CanBe(WC_PREPOSITION) && !n.CanBe(WC_NOUN)) return true;
  return n.CanBe(WC_NOUN) && !n.CanBe(WC_PREPOSITION) && q.IsOnly(WC_PRONOUN) &&
         !q.Has(WC2_PRONOUN_SUBJECT) && q.Has(WC2_PRONOUN_OBJECT);
}

// "all [the] staff", "[that] one": a pronoun or determiner joins only a phrase whose head
// can be a determiner, which it then is; false when it cannot join.
bool JoinAsDeterminerChain(PhraseParser& p, Token t, Token d, Token last) {
  if (!d.Lexical().Has(WC_DETERMINER)) return false;
  if (!d.Has(WC2_PREDETERMINER) && d == Prev(t) && d.Has(WC2_CENTRAL_DETERMINER) &&
      t.CanBe(WC_DETERMINER) && t.Has(WC2_CENTRAL_DETERMINER)) {
    return false;
  }
  RestoreToken(p, d);
  d.Narrow(WC_DETERMINER);
  if (!t.CanBe(WC_DETERMINER) || DeterminerChain(p, d) || t == last) return true;
  // "the [little] money", "the [much] better plan": no chain, so t modifies what follows.
  if (t.Lexical().Has(WC_ADJECTIVE) && Next(t).CanBe(WC_NOUN_OR_ADJECTIVE)) {
    RestoreToken(p, d);
    t.Narrow(WC_ADJECTIVE);
  }
  if (t.Lexical().Has(WC_ADVERB) && Next(t).CanBe(WC_ADJECTIVE)) {
    RestoreToken(p, d);
    t.Narrow(WC_ADVERB);
  }
  return true;
}

// "[his] [own]", "these [few]": any other unit; a pronoun or plural head before it may be a
// determiner of the joined phrase. False when it cannot join.
bool JoinAsModifier(PhraseParser& p, Token t, Token q, Token d, Token last) {
  if (q < Prev(t)) {
    Token between = Next(q);
    if (between.CanBe(WC_ADVERB)) between.Add(PB_NP);
    q.Narrow(WC_ADVERB);
  }
  if (!(d.CanBe(WC_PRONOUN) || d.CanBe(WC_NOUN_PLURAL)) || !StartsNounPhrase(d)) return true;
  if (!d.Lexical().Has(WC_DETERMINER) && !last.IsOnly(WC_ADJECTIVE)) return false;
  const bool keepsHead =
      d.CanBe(WC_PRONOUN) && d.Has(WC2_PRONOUN_SUBJECT) && last.IsOnly(WC_ADJECTIVE) &&
      (!last.Has(WC2_POSTPOSED) || last.Has(WC2_ATTRIBUTIVE)) && !Capitalised(last);
  if (!keepsHead) {
    RestoreToken(p, d);
    d.Narrow(WC_DETERMINER);
  }
  return true;
}

}  // namespace

Token ReconsiderPreviousVerb(PhraseParser& p, Token t, Token e) {
  Token l = EarlierGroup(p, t);
  if (!l.Exists() || l.Has(PB_REL_CLAUSE) || l->clauseId != p.clauseNumber ||
      t.Has(PB_INFINITIVE) || StaysVerb(l)) {
    return t;
  }
  const Token q = p.PrevBracketed(l);
  if (q.IsOnly(WC_NOUN_PLURAL) || !InNounPhrase(q)) return t;
  Token r = p.PhraseStart(q);
  if (r.Has(PB_RELATIVE_LINK)) r = Prev(r);
  // A phrase whose start cannot be found is left as it is.
  if (!r.Exists() || RelativeVerbBeforeBe(r, l, t)) return t;

  const WordClass kept = l->chosenClass;
  RestoreToken(p, l);
  if (ExtendPreviousPhrase(p, l, l)) {
    UndoEarlierParse(p, r, l, t, e);
    if (Dispatch(p, r) >= l) return r;
  }
  l.Modify([kept](TokenRecord& rec) { rec.chosenClass = kept; });
  return t;
}

bool ExtendPreviousPhrase(PhraseParser& p, Token t, Token last) {
  const Token q = PhraseBefore(p, t);
  if (!InNounPhrase(q)) return false;
  const Token d = p.PhraseHead(q);
  if (LoneAdjectiveMisfits(t, last, q)) return false;
  const bool joins = t.CanBe(WC_PRONOUN | WC_DETERMINER) ? JoinAsDeterminerChain(p, t, d, last)
                                                         : JoinAsModifier(p, t, q, d, last);
  if (!joins) return false;
  JoinPhrase(p, t, d, last);
  return true;
}

void JoinPhrase(PhraseParser& p, Token t, Token head, Token last) {
  const Token h = p.PhraseHead(t);
  if (!h.CanBe(WC_ADVERB) && !(h.IsOnly(WC_ADJECTIVE) && head.CanBe(kPronounNounOrAdjective))) {
    head.Remove(PB_NP_HEAD);
  }
  t.Remove(PB_NP_START);
  // "the [stock] price": a last word that is only an adjective but can be a noun is the
  // joined phrase's noun.
  if (t == last && last.IsOnly(WC_ADJECTIVE) && last.Lexical().Has(WC_NOUN) &&
      !head.IsOnly(WC_NOUN_PLURAL)) {
    RestoreToken(p, last);
    last.Narrow(WC_NOUN);
  }
  if (head.Has(PB_RELATIVE_LINK)) MarkRelativeLinks(p, t, last);
}
