// Two tests of what follows a word: whether a range reads as "to" and an infinitive, and
// whether a finite verb comes next.
#include "parser/disambiguation.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/word_tests.h"

// "to [accept]", not "to [water]" when the word is rather a mass noun.
bool InfinitiveTest(PhraseParser& p, Token first, Token last) {
  for (int i = first.Index() < 1 ? 1 : first.Index(); i <= last.Index() && i < p.Count(); ++i) {
    RestoreToken(p, p.At(i));
  }
  const Token n = Next(first);
  const bool massNoun =
      n.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED) && n.CanBe(WC_NOUN) && n.Lexical().Has(WC_NOUN_MASS);
  return n.CanBe(WC_VERB_BASE) && !massNoun;
}

// "[the board] accepted", "[the board] quickly accepted".
bool FiniteFollows(PhraseParser&, Token x) {
  const Token y = Next(x);
  if (y.Index() == 0) return false;
  if (y.CanBe(WC_FINITE)) return true;
  if (!y.CanBe(WC_ADVERB)) return false;
  const Token z = Next(y);
  return z.Index() != 0 && z.CanBe(WC_FINITE);
}
