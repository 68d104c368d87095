// Small walks over the sentence that the rules share: the next token of some classes, the
// marks after which a relative clause may open, and the verb of "neither ... nor".
#include <algorithm>

#include "parser/disambiguation.h"
#include "parser/word_tests.h"

Token NextWithClass(PhraseParser& p, Token t, WordClass classes) {
  for (int i = std::max(1, t.Index() + 1); i <= p.tokens.last && i < p.Count(); ++i) {
    if (p.At(i)->chosenClass.Has(classes)) return p.At(i);
  }
  return p.At(0);
}

void MarkRelativeLinks(PhraseParser& p, Token first, Token last) {
  const int end = last.Index() < p.Count() ? last.Index() : p.Count() - 1;
  for (int i = first.Index() < 1 ? 1 : first.Index(); i <= end; ++i) {
    p.At(i).Add(PB_RELATIVE_LINK);
  }
}

namespace {

// "either", "neither": a quantifier that is both a conjunction and a determiner.
bool EitherWord(Token t) {
  return t.Lexical().HasAll(WC_CONJUNCTION | WC_DETERMINER) && t.Has(WC2_QUANTIFIER);
}

}  // namespace

// "neither sings nor [dances]".
bool ConjoinedVerb(PhraseParser& p, Token t) {
  if (!EitherWord(t)) return false;
  Token b = Next(t);
  if (!PhraseParser::InRange(b) || !b.CanBe(WC_VERB)) return false;
  do {
    b = Next(b);
    if (!PhraseParser::InRange(b)) return false;
  } while (!Comma(b) && !b.IsOnly(WC_CONJUNCTION));
  if (!b.IsOnly(WC_CONJUNCTION) || !(p.Is(b, BW_OR) || p.Is(b, BW_NOR))) return false;
  Token verb = Next(b);
  if (!verb.CanBe(WC_VERB)) return false;
  verb.Narrow(WC_VERB);
  return true;
}
