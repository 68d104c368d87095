// The walk over the determiners that open a noun phrase: "all the", "the few", "those three".
#include "noun_phrase_sets.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_rules.h"

using namespace noun_phrase;

namespace {

// "the [few]": a quantifier before a postdeterminer reads as a determiner itself.
bool QuantifierBeforeDeterminer(Token a, Token e) {
  return a.Lexical().Has(kQuantifierWord) && e.CanBe(WC_DETERMINER) && e.Has(WC2_POSTDETERMINER);
}

void MakeQuantifierDeterminer(Token a) {
  a.Modify([](TokenRecord& r) {
    r.wordClass.Add(WC_DETERMINER);
    r.chosenClass.Add(WC_DETERMINER);
    r.wordClass2.Add(kQuantifierDeterminer);
  });
}

// The word after a determiner-or-noun still reads as part of the phrase after it as a noun:
// "the [set] rules" rather than "the [set] ruled".
bool NounReadingFits(PhraseParser& p, Token a, Token e) {
  const bool notItsVerb = p.verbSeen != 0 || !e.CanBe(WC_FINITE) || !CanBeClauseVerb(p, a, e);
  const bool determinerAfter = e.CanBe(WC_DETERMINER) && !e.Lexical().Has(WC_NUMERAL) &&
                               !NameNoun(e) && a.CanBe(WC_DETERMINER) && a.Has(WC2_POSTDETERMINER);
  return notItsVerb && !e.CanBe(WC_PREPOSITION) && !determinerAfter;
}

// "those [three] left": a plural that can also be a determiner keeps the determiner reading
// only before a word that is not a verb or a preposition.
bool DeterminerReadingRuledOut(Token a, Token e) {
  return !a.CanBe(WC_NOUN_PLURAL) || VerbLike(e) || e.CanBe(WC_PREPOSITION);
}

// After the range was restored: the word is no determiner here.
bool NotADeterminerAfterAll(Token a, Token e) {
  return a.CanBe(WC_ADJECTIVE) || (a.CanBe(WC_ADVERB) && e.CanBe(WC_ADJECTIVE)) ||
         (a.CanBe(WC_NOUN) && !e.CanBe(WC_NOUN_OR_ADJECTIVE));
}

// The chain stops at a: it is not a determiner of this phrase.
Token StopAt(Token a) {
  a.RemoveClass(WC_DETERMINER);
  return a;
}

}  // namespace

Token SkipDeterminers(PhraseParser& p, Token t, Token phraseStart, Token& secondEnd) {
  for (Token a = Next(t);; a = Next(a)) {
    if (a.Index() >= p.Count()) return a;
    Token e = Next(a);
    if (!a.CanBe(WC_DETERMINER) && !QuantifierBeforeDeterminer(a, e)) return a;
    if (a.Lexical().Has(kQuantifierWord) && !a.CanBe(WC_DETERMINER)) MakeQuantifierDeterminer(a);
    if (a.IsOnly(WC_DETERMINER)) continue;
    if (!PhraseParser::InRange(e) || !e.CanBe(kPossessiveOrModifier)) return StopAt(a);

    if (a.CanBe(WC_NOUN)) {
      if (NounReadingFits(p, a, e)) {
        // "the [results] ...": the phrase may end here instead.
        if (!e.CanBe(WC_NOUN_OR_ADJECTIVE)) secondEnd = a;
      } else if (DeterminerReadingRuledOut(a, e)) {
        return StopAt(a);
      }
    }

    a.Narrow(WC_DETERMINER);
    const bool relativeOrWhAfter =
        (e.CanBe(WC_PRONOUN) && e.Has(WC2_PRONOUN_RELATIVE)) || e.Has(WC2_WH_WORD);
    if (DeterminerChain(p, phraseStart) && !relativeOrWhAfter) continue;

    ResetRange(p, a, a);
    if (NotADeterminerAfterAll(a, e)) return StopAt(a);
    a.Narrow(WC_DETERMINER);
  }
}
