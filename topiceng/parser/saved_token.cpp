// What a two-word trial saves of its second word, and the undo of the join.
#include "parser/possessive_adverb_rules.h"

SavedToken SaveToken(PhraseParser&, Token t) {
  return SavedToken{t->chosenClass, t->phraseBits, t->wordClass2, t->wordClass3};
}

void RestoreSavedToken(PhraseParser&, Token t, const SavedToken& saved) {
  Token first = t.Before();
  if (!first.IsHidden()) return;
  first.RemoveClass(INSERTED | WC_JOINED_PART);
  t.Modify([&saved](TokenRecord& r) {
    r.chosenClass = saved.chosen;
    r.phraseBits = saved.phrase;
    r.wordClass2 = saved.classes2;
    r.wordClass3 = saved.classes3;
  });
}
