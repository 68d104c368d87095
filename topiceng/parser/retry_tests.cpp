// The two restart tests that look at the finished attempt: a determiner that opened a
// relative clause, and an adverb object before an auxiliary that was the clause verb.
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

bool SomeVerbInClause(PhraseParser& p, std::uint8_t clause) {
  for (int k = 0; k < p.ItemCount(); ++k) {
    if (p.At(p.Item(k).verb)->clauseId == clause) return true;
  }
  return false;
}

// t opens the clause of an item's verb, and the token before it belongs to no such clause.
bool IsRetryPoint(PhraseParser& p, Token t) {
  return SomeVerbInClause(p, t->clauseId) && !SomeVerbInClause(p, Prev(t)->clauseId);
}

Token FindRetryPoint(PhraseParser& p) {
  for (Token t = p.First(); PhraseParser::InRange(t);) {
    if (!t.Has(PB_REL_CLAUSE)) {
      t = Next(t);
      continue;
    }
    if (t.IsOnly(WC_DETERMINER) && IsRetryPoint(p, t)) return t;
    while (PhraseParser::InRange(t) && t.Has(PB_REL_CLAUSE)) t = Next(t);
  }
  return p.At(0);
}

// "the board that [most] members back": ho, the head of the object o, was the clause verb.
bool AdverbObjectQualifies(PhraseParser& p, const ClauseItem& item) {
  const Token verb = p.At(item.verb);
  if (!verb.Has(PB_REL_CLAUSE) || item.subject <= 0 || item.object <= 0) return false;
  const Token o = p.At(item.object);
  const Token hs = p.PhraseHead(p.At(item.subject));
  Token ho = p.PhraseHead(o);
  if (o->clauseId == hs->clauseId || !o.Lexical().Has(WC_ADVERB) || !ho.Lexical().Has(WC_AUX) ||
      CanBeClauseVerb(p, hs, verb)) {
    return false;
  }
  const WordClass before = ho->chosenClass;
  ho.Modify([](TokenRecord& r) { r.chosenClass = r.wordClass; });
  if (CanBeClauseVerb(p, hs, ho)) return true;
  ho.Modify([before](TokenRecord& r) { r.chosenClass = before; });
  return false;
}

}  // namespace

bool RetryDeterminer(PhraseParser& p) {
  Token t = FindRetryPoint(p);
  if (!t.Exists()) return false;
  for (int i = t.Index(); i <= p.tokens.last; ++i) RestoreToken(p, p.At(i));
  t.RemoveClass(WC_DETERMINER);
  for (int i = p.tokens.first; i <= p.tokens.last; ++i) {
    p.At(i).Modify([](TokenRecord& r) { r.phraseBits = PhraseBits{}; });
  }
  return true;
}

bool RetryAdverbObject(PhraseParser& p) {
  for (int k = 0; k < p.ItemCount(); ++k) {
    const ClauseItem item = p.Item(k);
    if (!AdverbObjectQualifies(p, item)) continue;
    Token o = p.At(item.object);
    Token ho = p.PhraseHead(o);
    ResetRange(p, p.First(), p.Last());
    o.Narrow(WC_ADVERB);
    ho.Narrow(WC_AUX);
    return true;
  }
  return false;
}
