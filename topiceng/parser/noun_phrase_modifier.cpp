// The modifier at a noun phrase's current token: an attributive adjective, the noun reading of
// a noun, and a number before a number noun of time.
#include "noun_phrase_extension.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_closing.h"
#include "parser/possessive_adverb_rules.h"

namespace noun_phrase {

// "[main] street": an attributive adjective at the current token; the noun reading of a noun.
Pass ModifierAtCurrent(Extension& e) {
  PhraseParser& p = e.p;
  Token cur = e.cur;
  Token x = e.x;
  if (!cur.CanBe(WC_ADJECTIVE)) {
    if (e.second == cur && e.o.Index() != 0 && x.CanBe(WC_VERB) && e.o.CanBe(WC_NOUN) &&
        e.o.CanBe(WC_CONJUNCTION) && e.o.Has(WC2_SUBORDINATING) &&
        AgreesWithSubject(p, e.second, x)) {
      x.RemoveClass(WC_NOUN);
      return e.Found();
    }
    cur.Narrow(kPossessiveOrNoun);
    return Pass::kGoOn;
  }
  e.o = Next(x);
  e.pc = Prev(cur);
  Token o = e.o;
  Token pc = e.pc;
  if (p.clauseVerb != 0 && e.VerbFrames().Has(WC3_BE) && p.object1 == 0 && x.CanBe(WC_VERB_ING) &&
      (o.CanBe(WC_DETERMINER) || BarePronoun(o)))
    return e.Found();
  const bool attributive =
      (cur == e.s || pc.CanBe(WC_POSSESSIVE) || !pc.CanBe(WC_NOUN)) &&
      (cur != e.s || !cur.CanBe(WC_NOUN_PLURAL) || x.CanBe(WC_NOUN) || !x.CanBe(WC_ADVERB)) &&
      cur.Has(WC2_ATTRIBUTIVE);
  if (attributive) {
    const bool predicativeAfterVerb =
        cur == e.s && p.clauseVerb != 0 && p.object1 == 0 &&
        e.VerbFrames().Has(kLinkingOrObjectAdjective) &&
        (!x.CanBe(WC_NOUN_OR_ADJECTIVE) || (cur.IsOnly(WC_ADJECTIVE) && x.IsOnly(WC_ADJECTIVE)));
    if (predicativeAfterVerb) e.second = cur;
    if (cur.CanBe(WC_NOUN) && !x.CanBe(WC_NOUN)) e.second = cur;
    if (cur == e.s && !e.Attaching() && p.coordEnd == 0 && !x.IsOnly(WC_NOUN_OR_ADJECTIVE))
      e.second = cur;
    cur.Narrow(WC_ADJECTIVE);
    return Pass::kGoOn;
  }
  if (cur.CanBe(WC_NOUN)) {
    if (cur > e.s && pc.CanBe(WC_ADVERB) && pc.Lexical().Has(WC_ADJECTIVE)) pc.Force(WC_ADJECTIVE);
    cur.Narrow(kPossessiveOrNoun);
    if (cur == e.s && cur.CanBe(WC_NOUN_PLURAL) && x.CanBe(WC_VERB_BASE) && x.CanBe(WC_ADVERB))
      x.Narrow(WC_ADVERB);
  } else if (!cur.IsOnly(WC_ADJECTIVE)) {
    // The phrase ends before a word that is neither noun nor attributive adjective; at the
    // phrase's first token it ends there.
    return e.FoundAt(cur > e.s ? Prev(cur) : cur);
  }
  return Pass::kGoOn;
}

// "[1998] figures": a number before a number noun of time.
bool NumberBeforeTimeNumber(Extension& e) {
  return !e.Attaching() && e.p.complementClause == 0 && e.cur.Lexical().Has(WC_NUMERAL) &&
         e.x.CanBe(WC_NOUN) && e.x.Lexical().Has(WC_NUMERAL) && e.o.Has(WC2_TIME_WORD);
}

}  // namespace noun_phrase
