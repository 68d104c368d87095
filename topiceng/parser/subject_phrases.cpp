// Final passes over the clause items that need no agreement test: a participle before the
// object read as an adjective, two noun phrases of one subject merged, and a gerund made the
// subject of the clause after it.
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

// Verb frames of an auxiliary after which a participle may describe the object.
constexpr WordClass3 kLinkingFrames = WC3_LINKING | WC3_LINKING_USE;
// Verb frames of a clause verb after which a gerund before it may be its subject.
constexpr WordClass3 kGerundSubjectFrames = WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;

// "is [finished] work": h, the group's head after a linking auxiliary, stands right before the
// object.
bool ParticipleBeforeObject(PhraseParser& p, const ClauseItem& item) {
  const Token o = p.At(item.object);
  const Token verb = p.At(item.verb);
  const Token h = p.GroupHead(verb);
  const Token before = Prev(h);
  const Token n = p.PhraseStart(o);
  return item.object != 0 && !n.CanBe(WC_DETERMINER) && !n.Has(WC2_PRONOUN_SUBJECT) &&
         !n.Lexical().Has(WC_VERB_ING) && h != verb && !StartsVerbGroup(before) &&
         before.CanBe(WC_AUX) && before->wordClass3.Has(kLinkingFrames) &&
         !h->wordClass3.Has(WC3_DITRANSITIVE) && item.subject != 0 && Next(h) == o &&
         h.CanBe(WC_VERB_PARTICIPLE);
}

// The phrase before the subject belongs to it: "the board [members]".
bool MergeOnce(PhraseParser& p, ClauseItem& item) {
  Token a = p.At(item.subject);
  const Token b = p.PhraseStart(a);
  if (a.Index() <= p.tokens.first || a.CanBe(WC_PRONOUN) || b.Has(WC2_PRONOUN_SUBJECT) ||
      b.CanBe(WC_DETERMINER)) {
    return false;
  }
  Token d = Prev(a);
  if (d.Index() <= p.tokens.first || !(d < a) || d->clauseId != a->clauseId || !InNounPhrase(d) ||
      d.Has(PB_RELATIVE_LINK)) {
    return false;
  }
  const Token e = p.PhraseStart(d);
  if (RelativePronoun(e) || (e.CanBe(WC_PRONOUN) && !e.CanBe(WC_DETERMINER))) return false;
  d.Remove(PB_NP_HEAD);
  a.Remove(PB_NP_START);
  item.subject = static_cast<std::int16_t>(e.Index());
  return true;
}

bool GerundBeforeVerb(PhraseParser& p, const ClauseItem& gerund, const ClauseItem& next) {
  const Token g = p.At(gerund.verb);
  const Token v = p.At(next.verb);
  return gerund.subject == 0 && next.subject == 0 && gerund.verb > 0 && next.verb > 0 &&
         g->clauseId == v->clauseId && (g.Has(PB_INFINITIVE) || g.CanBe(WC_VERB_ING)) &&
         v->wordClass3.Has(kGerundSubjectFrames);
}

}  // namespace

void ParticipleToAdjective(PhraseParser& p) {
  for (int k = 0; k < p.ItemCount(); ++k) {
    ClauseItem& item = p.Item(k);
    if (!ParticipleBeforeObject(p, item)) continue;
    Token h = p.GroupHead(p.At(item.verb));
    Token o = p.At(item.object);
    h.Remove(PB_VG | PB_VG_HEAD);
    h.Add(PB_NP_START | PB_NP);
    h.Force(WC_ADJECTIVE);
    o.Remove(PB_NP_START);
    item.object = static_cast<std::int16_t>(h.Index());
    item.auxReread = 0;
    Prev(h).Add(PB_VG_HEAD);
  }
}

void MergeSubjectPhrases(PhraseParser& p) {
  for (int k = 0; k < p.ItemCount(); ++k) {
    while (MergeOnce(p, p.Item(k))) {
    }
  }
}

void GerundSubjects(PhraseParser& p) {
  for (int k = 0; k + 1 < p.ItemCount(); ++k) {
    const ClauseItem& gerund = p.Item(k);
    ClauseItem& next = p.Item(k + 1);
    if (!GerundBeforeVerb(p, gerund, next)) continue;
    // A clause that has its subject already: the pass changes nothing more.
    if (p.ClauseHasSubject(p.At(gerund.verb)->clauseId)) return;
    next.subject = gerund.verb;
    ++k;
  }
}
