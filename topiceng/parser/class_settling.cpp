// After the last attempt, the classes that phrase membership rules out are cleared: outside a
// verb group no verb reading is left, inside one no nominal reading; a word that would be left
// with no class keeps what it had.
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

constexpr WordClass kNominalClasses = WC_PRONOUN | WC_NOUN | WC_ADJECTIVE;

void SettleOutsideGroup(TokenRecord& r) {
  const WordClass before = r.chosenClass;
  r.chosenClass.Remove(WC_VERB);
  if (r.chosenClass.Empty()) r.chosenClass = before;
}

void SettleInsideGroup(TokenRecord& r) {
  r.chosenClass.Remove(WC_DETERMINER);
  const WordClass between = r.chosenClass;
  r.chosenClass.Remove(kNominalClasses);
  if (r.chosenClass.Empty()) r.chosenClass = between;
}

}  // namespace

void SettleClasses(PhraseParser& p) {
  for (Token t = p.First(); PhraseParser::InRange(t); t = Next(t)) {
    if (t.IsHidden()) continue;
    if (!InVerbGroup(t)) {
      t.Modify(SettleOutsideGroup);
    } else if (!InNounPhrase(t)) {
      t.Modify(SettleInsideGroup);
    }
  }
}
