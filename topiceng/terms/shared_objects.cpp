// Coordinated clauses share an object (modes 6 and 7): in "Sales prints and files the report"
// the first verb takes "the report" as well; in "Sales prints the report and files it" the
// pronoun gives way to the object it stands for.
#include <algorithm>

#include "linker_words.h"
#include "terms/linker_passes.h"
#include "topiceng_api/clause_item.h"

using namespace linking;

namespace {

// A coordinating conjunction or a comma between the two verbs.
bool JoinedClauses(TermLinker& linker, int earlierVerb, int laterVerb) {
  const int from = std::min(earlierVerb, laterVerb);
  const int to = std::max(earlierVerb, laterVerb);
  for (int i = from + 1; i < to; ++i) {
    Token t = linker.At(i);
    if (CoordinatingConjunction(t) || IsComma(t)) return true;
  }
  return false;
}

// Both clauses have a verb head, they are joined, and they read alike: both verbs confirmed
// or neither, and the same classes on both heads.
bool ParallelClauses(TermLinker& linker, const ClauseItem& earlier, const ClauseItem& later) {
  Token earlierHead = linker.VerbGroupHead(linker.At(earlier.verb));
  Token laterHead = linker.VerbGroupHead(linker.At(later.verb));
  if (earlier.verb == 0 || later.verb == 0) return false;
  if (!earlierHead.InSentence() || !laterHead.InSentence()) return false;
  return JoinedClauses(linker, earlier.verb, later.verb) &&
         earlier.verbConfirmed == later.verbConfirmed &&
         earlierHead->chosenClass == laterHead->chosenClass;
}

bool OnlyPronoun(Token t) {
  return t.IsOnly(WC_PRONOUN);
}

}  // namespace

void ShareObjects(TermLinker& linker) {
  if (!IsWordMode(linker.Mode())) return;
  for (int k = linker.ItemCount() - 1; k >= 1; --k) {
    const ClauseItem& earlier = linker.Item(k - 1);
    const ClauseItem& later = linker.Item(k);
    const bool transitive = linker.At(earlier.verb).Has(WC3_TRANSITIVE);
    if (later.object != 0 && earlier.object == 0 && transitive &&
        ParallelClauses(linker, earlier, later)) {
      linker.SetObject(k - 1, linker.At(later.object));
    }
  }
  for (int k = linker.ItemCount() - 1; k >= 1; --k) {
    const ClauseItem& earlier = linker.Item(k - 1);
    const ClauseItem& later = linker.Item(k);
    if (earlier.object != 0 && OnlyPronoun(linker.At(later.object)) &&
        !OnlyPronoun(linker.At(earlier.object)) && ParallelClauses(linker, earlier, later)) {
      linker.SetObject(k, linker.At(earlier.object));
    }
  }
}
