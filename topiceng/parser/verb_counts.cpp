// The passes at the start of every attempt: the count of words that may be finite verbs, and
// the chains of modal, auxiliary and participle that settle each other's classes.
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

// The token after a word whose classes a verb chain ignores between its members.
Token NextNonAdverb(Token t) {
  Token x = Next(t);
  while (x.Exists() && x.CanBe(WC_ADVERB)) x = Next(x);
  return x;
}

// "Can the plan be accepted?": the modal before "be" in a question keeps only its modal
// reading.
void QuestionModal(PhraseParser& p) {
  const int first = p.tokens.first;
  const int count = p.Count();
  if (count - first < 3) return;
  if (!IsPunctOf(p.At(count - 1), PK_QUESTION)) return;
  Token be = p.At(count - 2);
  while (be.Index() >= first && be.Exists() && !p.Is(be, BW_BE)) be = Prev(be);
  if (be.Index() <= first) return;
  for (Token m = Prev(be); m.Exists(); m = Prev(m)) {
    if (m.CanBe(WC_MODAL)) {
      m.Narrow(WC_MODAL);
      return;
    }
  }
}

}  // namespace

void CountFiniteVerbs(PhraseParser& p) {
  for (int index = p.tokens.first; index <= p.tokens.last; ++index) {
    const Token t = p.At(index);
    if (index == p.tokens.first) p.blockNextVerb = 0;
    if (p.blockNextVerb == 0 && !InVerbGroup(t) && t.CanBe(WC_FINITE) &&
        (index == p.tokens.first || !Capitalised(t))) {
      ++p.finiteVerbCount;
    }
    // After "to" + verb and after a bare determiner no finite verb is counted.
    p.blockNextVerb = (p.Is(t, BW_TO) && t.After().CanBe(WC_VERB_BASE)) || t.IsOnly(WC_DETERMINER);
  }
}

void MatchVerbTriple(PhraseParser& p, WordClass first, WordClass second, WordClass third) {
  for (Token d = p.First(); d.Exists();) {
    Token e = NextNonAdverb(d);
    Token f = NextNonAdverb(e);
    if (d < e && e < f && f.Index() < p.Count() && d.CanBe(first) && e.CanBe(second) &&
        f.CanBe(third)) {
      for (Token member : {d, e, f}) {
        if (member.CanBe(WC_VERB)) member.Narrow(WC_VERB);
      }
      d = Next(f);
    } else {
      d = Next(d);
    }
  }
}

void VerbChains(PhraseParser& p) {
  MatchVerbTriple(p, WC_MODAL, WC_AUX, WC_VERB_PARTICIPLE);
  QuestionModal(p);
}
