// Final passes over the clause items that test agreement: a later verb that shares the
// subject of an earlier clause, and the subject of an inverted clause after "be".
#include "parser/clause_rules.h"
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

// Forms that follow "be" in a verb group: -ing form and past participle.
constexpr WordClass kFormsAfterBe = WC_VERB_ING | WC_VERB_PARTICIPLE;

}  // namespace

bool SubjectAgrees(PhraseParser& p, int a, int b) {
  const ClauseItem first = p.Item(a);
  const ClauseItem second = p.Item(b);
  if (AgreesWithSubject(p, p.At(first.subject), p.At(second.verb))) return true;
  const Token ha = p.GroupHead(p.At(first.verb));
  const Token hb = p.GroupHead(p.At(second.verb));
  if (ha.Index() <= 0 || hb.Index() <= 0 || second.verb != hb.Index()) return false;
  if (ha.CanBe(WC_VERB_BASE)) return hb.CanBe(WC_VERB_BASE);
  if (p.At(first.verb)->wordClass3.Has(WC3_BE) && ha.CanBe(kFormsAfterBe)) {
    return hb.CanBe(kFormsAfterBe);
  }
  return false;
}

void MarkSharedSubjects(PhraseParser& p) {
  int remembered = -1;
  for (int k = 0; k < p.ItemCount(); ++k) {
    const ClauseItem item = p.Item(k);
    if (item.subject != 0 && item.verb != 0) {
      remembered = k;
      continue;
    }
    if (remembered < 0 || item.subject != 0 || item.verbConfirmed == 0) continue;
    Token verb = p.At(item.verb);
    const Token x = p.ClauseFirstToken(verb);
    if (x.CanBe(WC_CONJUNCTION) && x.Has(WC2_COORDINATING) && SubjectAgrees(p, remembered, k)) {
      verb.Add(PB_SHARED_SUBJECT);
    }
  }
}

void InvertedSubjects(PhraseParser& p) {
  for (int k = 0; k + 1 < p.ItemCount(); ++k) {
    ClauseItem& item = p.Item(k);
    const Token v = p.At(item.verb);
    const Token c = p.At(item.complement);
    if (item.subject != 0 || item.verb <= 0 || c != Next(v) || !v->wordClass3.Has(WC3_BE)) {
      continue;
    }
    if (!AgreesWithSubject(p, c, v)) continue;
    // A clause that has its subject already: the pass changes nothing more.
    if (p.ClauseHasSubject(v->clauseId)) return;
    item.subject = item.complement;
    item.complement = 0;
  }
}
