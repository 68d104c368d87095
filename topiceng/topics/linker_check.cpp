// The term linker's answers to the topic extraction, by check code: a small table of word
// tests over tokens a and b, some of them the term checks of the linker and of the builder.
#include "extraction_words.h"
#include "terms/term_checks.h"
#include "terms/term_linker.h"

using namespace extraction;

namespace {

// "is", "has", "does", auxiliaries and modals make no verb term.
bool CanBeVerbTerm(Token b) {
  if (b->chosenClass.Has(kAuxiliaryVerbs)) return false;
  const WordClass3 frames = b->wordClass3;
  return !frames.HasAll(kBeAndHave) && !frames.Has(WC3_DO);
}

// "quickly" as a term: named so by the rule base, or a head of its own inside its clause, or
// a name, not followed by a participle; no question word.
bool AdverbTerm(TermLinker& linker, Token b) {
  if (b.Has(WC2_WH_WORD)) return false;
  if (b.Has(AF_TERM)) return true;
  if (!LinksTo(b, b)) return false;
  const bool insideClause = Above(b, linker.First()) && b->clauseId == b.Before()->clauseId;
  if (!insideClause && !b.Has(WC2_NAME)) return false;
  return !b.After().CanBe(WC_VERB_PARTICIPLE);
}

// The phrase start of a post-modifier: the term after the head, or the modifier itself when
// there is none or it lies after the modifier.
Token PostModifierStart(TermLinker& linker, Token a, Token b) {
  const Token next = linker.NextTerm(b);
  return Found(next) && !Above(next, a) ? next : a;
}

}  // namespace

int TermLinker::Check(int a, int b, int code) {
  const Token ta = At(a);
  const Token tb = At(b);
  switch (code) {
    case CHECK_SHORT_SENTENCE:
      return topics != nullptr ? topics->ShortSentenceCheck() : 0;
    case CHECK_NOT_VERB:
      return CanBeVerbTerm(tb) ? 1 : 0;
    case CHECK_HEAD:
      return MayHeadTopic(*this, tb) ? 1 : 0;
    case CHECK_MODIFIER:
      return KeepModifier(*this, ta, tb) ? 1 : 0;
    case CHECK_POST_MODIFIER:
      if (topics == nullptr) return 0;
      return topics->PreModifierTest(ta, tb, PostModifierStart(*this, ta, tb)) ? 1 : 0;
    case CHECK_ING_FORM:
      return tb.CanBe(WC_VERB_ING) ? 1 : 0;
    case CHECK_ADVERB_TERM:
      return AdverbTerm(*this, tb) ? 1 : 0;
    default:
      return 0;
  }
}
