// The walks that every rule uses to find the phrase and group around a token. Each walk moves
// one way only, with Next or Prev, so it ends at the edge of the sentence at the latest.
#include "parser/phrase_parser.h"
#include "parser/word_tests.h"

Token PhraseParser::PhraseStart(Token t) {
  for (Token x = t; x.Exists() && InNounPhrase(x); x = Prev(x)) {
    if (StartsNounPhrase(x)) return x;
  }
  return At(0);
}

Token PhraseParser::GroupStart(Token t) {
  for (Token x = t; x.Exists() && InVerbGroup(x); x = Prev(x)) {
    if (StartsVerbGroup(x)) return x;
  }
  return At(0);
}

Token PhraseParser::PhraseHead(Token t) {
  // Forward to the head or to the phrase's last token; a phrase that starts next ends here.
  Token last = t;
  for (Token x = t; InRange(x) && InNounPhrase(x); x = Next(x)) {
    if (HeadsNounPhrase(x)) return x;
    last = x;
    if (StartsNounPhrase(Next(x))) break;
  }
  // Back from there to the head, not past the phrase's first token.
  for (Token x = last; x.Exists() && InNounPhrase(x); x = Prev(x)) {
    if (HeadsNounPhrase(x)) return x;
    if (StartsNounPhrase(x)) break;
  }
  return At(0);
}

Token PhraseParser::GroupHead(Token t) {
  for (Token x = t; InRange(x); x = Next(x)) {
    if (!InVerbGroup(x)) return At(-1);
    if (HeadsVerbGroup(x)) return x;
  }
  return At(0);
}

Token PhraseParser::GroupAuxiliary(Token t) {
  if (!InVerbGroup(t)) return At(0);
  for (Token x = Prev(t); x.Exists() && InVerbGroup(x); x = Prev(x)) {
    if (HeadsVerbGroup(x)) return At(0);
    if (x.CanBe(WC_MODAL | WC_AUX)) return x;
  }
  return At(0);
}

Token PhraseParser::PrevBracketed(Token t) {
  for (Token x = Prev(t); x.Exists(); x = Prev(x)) {
    if (x.CanBe(WC_CONJUNCTION)) return At(0);
    if (Bracketed(x)) return x;
  }
  return At(0);
}

namespace {

// A word before which no finite verb of the same clause is looked for: a conjunction, a comma,
// a wh-word.
bool EndsVerbSearch(Token a) {
  return a.CanBe(WC_CONJUNCTION) || Comma(a) || a.Has(WC2_WH_WORD);
}

}  // namespace

Token PhraseParser::NextFiniteVerb(Token t) {
  for (Token a = Next(t); InRange(a); a = Next(a)) {
    const bool to = Is(a, BW_TO);
    Token c = Next(a);
    if (to) {
      while (InRange(c) && c.CanBe(WC_ADVERB)) c = Next(c);
    }
    if (EndsVerbSearch(a) || (to && c.CanBe(WC_VERB_BASE))) return At(0);
    // "in [making]", "the [report]": the word and the one after it cannot be the verb.
    if ((a.IsOnly(WC_PREPOSITION) && c.CanBe(WC_VERB)) || a.IsOnly(WC_DETERMINER)) {
      a = Next(a);
      continue;
    }
    if (a.CanBe(WC_FINITE) && !(a.CanBe(WC_PREPOSITION) && a.CanBe(WC_ADVERB))) return a;
  }
  return At(0);
}

Token PhraseParser::ClauseFirstToken(Token t) {
  Token x = t;
  while (x.Index() > tokens.first && x.Before()->clauseId == x->clauseId) x = x.Before();
  return x;
}
