// A noun followed by a word that the lexicon gives every open class, which no phrase took:
// the two read as one noun whose visible token is the second word.
#include "parser/disambiguation.h"
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

// The lexical classes that the second word must all have: verb entry, noun entry, adjective,
// adverb and preposition.
constexpr WordClass kEveryOpenClass =
    WC_VERB_ENTRY | WC_NOUN_ENTRY | WC_ADJECTIVE | WC_ADVERB | WC_PREPOSITION;
// Lexical classes and flags of a first word that keep it apart.
constexpr WordClass kKeepsApart = HAS_PERIOD | WC_DETERMINER | WC_ADJECTIVE;

bool Absorbs(Token q, Token i) {
  return !JoinedPart(q) && !JoinedPart(i) && i.CanBe(WC_PREPOSITION | WC_ADVERB) &&
         i.Lexical().HasAll(kEveryOpenClass) && InNounPhrase(q) && !InNounPhrase(i) &&
         !i.Has(PB_RELATIVE_LINK) && q.CanBe(WC_NOUN) && q.Has(WC2_TIME_WORD) &&
         !q.Lexical().Has(kKeepsApart) &&
         (q.Lexical().Has(WC_INFINITIVE_TO) || q.CanBe(WC_NOUN_PLURAL)) &&
         q->clauseId == i->clauseId;
}

// i is no longer tied to a verb: neither is the nearest linked token before it.
void Unlink(Token i) {
  for (Token x = Prev(i); x.Exists(); x = Prev(x)) {
    if (!x.Has(PB_LINKED)) continue;
    x.Modify([](TokenRecord& r) {
      r.phraseBits.Remove(PB_LINKED);
      r.parseLink = 0;
    });
    break;
  }
  i.Modify([](TokenRecord& r) { r.parseLink = 0; });
}

}  // namespace

void AbsorbTrailingModifier(PhraseParser& p) {
  for (int index = p.tokens.first + 1; index <= p.tokens.last; ++index) {
    Token i = p.At(index);
    Token q = i.Before();
    if (!Absorbs(q, i)) continue;
    if (i.Has(PB_LINKED)) Unlink(i);
    const PhraseBits bits = q->phraseBits;
    i.Modify([bits](TokenRecord& r) { r.phraseBits = bits; });
    q.Remove(PB_NP_HEAD);
    JoinTwoWords(p, q, q->chosenClass, q->wordClass2, q->wordClass3);
  }
}
