// The phrase bits of a bracketed noun phrase.
#include "parser/noun_phrase_rules.h"

void MarkNounPhrase(PhraseParser& p, Token first, Token head, Token last) {
  first.Add(PB_NP_START | PB_NP);
  head.Add(PB_NP_HEAD);
  // Hidden tokens inside the range belong to the phrase too, so the walk is over the array.
  for (int k = first.Index() + 1; k <= last.Index(); ++k) p.At(k).Add(PB_NP);
}
