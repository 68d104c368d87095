// Whether two phrases of a query are linked: an object phrase and the verb whose object it
// is ("replace the battery"), or a head that links to an object head in the same clause.
#include "term_check_words.h"
#include "terms/term_checks.h"

using namespace term_checks;

bool PhrasesLinked(TermLinker& linker, const TopicNode& a, const TopicNode& b) {
  const TermRef& ra = FirstRef(&a);
  const TermRef& rb = FirstRef(&b);
  const Token ta = TokenOf(linker, &a);
  const Token tb = TokenOf(linker, &b);
  if (ra.flags3.Has(TF3_OBJECT_HEAD)) {
    const bool quotedQueries = linker.Mode() == 4 && linker.Setting(SETTING_QUOTED_TERMS);
    if (quotedQueries && rb.flags2.Has(TF2_VERB_CHAIN) && SameClause(ta, tb)) return false;
    if (rb.flags.Has(TF_VERB)) {
      if (SameClause(ta, tb)) return true;
      if (Names(linker.ClauseObject(tb), linker.NounPhraseStart(ta))) return true;
    }
  }
  return ta.Has(PB_SELF_HEAD) && HeadOf(linker, ta).Has(WF_OBJECT_HEAD) && rb.flags.Has(TF_VERB) &&
         SameClause(ta, tb);
}
