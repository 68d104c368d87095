// The restricted two-word trial: a word and its neighbour read as one lexicon entry of the
// classes the caller allows ("in order", "as well", "no one's"), kept only when the
// dispatcher confirms the entry's classes, and undone otherwise.
#include <cstring>

#include "class_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/disambiguation.h"
#include "parser/possessive_adverb_rules.h"
#include "parser/word_tests.h"

namespace {

using namespace class_groups;

// "no one's": the second word carries an apostrophe tail.
bool HasApostrophe(Token r) {
  return r->text != nullptr && r->length != 0 && std::strchr(r->text, '\'') != nullptr;
}

// "someone else's": a joined pronoun read as possessive while its "'s" is hidden for the
// test; kept only when the possessive rules take the phrase further. Otherwise the "'s" is
// left as the test found it: the possessive reading clears its classes, and a tail that was
// hidden before would else become a visible token of no class.
Token JoinedPronounPossessive(PhraseParser& p, Token r) {
  Token tail = r.After();
  const WordClass tailBefore = tail->chosenClass;
  r.AddClass(WC_POSSESSIVE);
  tail.AddClass(INSERTED);
  const Token e = PossessiveRules(p, r);
  if (e > r) return e;
  r.RemoveClass(WC_POSSESSIVE);
  tail.Modify([tailBefore](TokenRecord& record) { record.chosenClass = tailBefore; });
  return r;
}

}  // namespace

Token TryTwoWordUnit(PhraseParser& p, Token a, WordClass classes) {
  if (!TwoWordCandidate(p, a, a.After())) return a;
  if (a.CanBe(WC_ADVERB)) {
    AdverbRule(p, a);
    if (InVerbGroup(a)) {
      a.Narrow(WC_ADVERB);
      return a;
    }
  }
  const TwoWordEntry entry = LookupTwoWords(p, a);
  Token r = entry.end;
  if (r == a || !entry.classes.Has(classes)) return a;

  const SavedToken saved = SaveToken(p, r);
  const bool possessiveTail = HasApostrophe(r);
  JoinTwoWords(p, a, entry.classes, entry.classes2, entry.classes3);
  if (possessiveTail) {
    if (r.CanBe(WC_NOUN)) return PossessiveRules(p, r);
    if (r.CanBe(WC_PRONOUN) && r.Has(WC3_NAME_LIKE)) return JoinedPronounPossessive(p, r);
  }

  const Token e = Dispatch(p, r);
  if (r->chosenClass == entry.classes) {
    a.AddClass(INSERTED);
    r.Modify([](TokenRecord& record) { record.wordClass.Add(kPairWord); });
    return e;
  }
  if (e != r && JoinedPart(r)) return e;
  const WordClass shared = r->chosenClass & entry.classes & ~WC_NUMERAL;
  if (!shared.Empty()) return e;
  RestoreSavedToken(p, r, saved);
  return a;
}
