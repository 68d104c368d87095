// The end marks of noun phrases, verb groups and runs. The parser marks only where phrases
// start; the linker walks the sentence backwards, so that each end is seen before the start of
// the phrase that follows it.
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

// "the annual report": the last word of the phrase, before a word outside it or a new phrase.
void MarkNounPhraseEnd(TermLinker& linker, Token t) {
  Token next = linker.NextWord(t);
  if (InNounPhrase(t) && (!InNounPhrase(next) || StartsNounPhrase(next))) t.Add(PB_NP_END);
}

// "of the board": a preposition, or the first linked word after an unlinked one, starts a
// run; a run ends before a word outside it or a new run.
void MarkRunEnds(TermLinker& linker, Token t) {
  if (!InRun(t)) return;
  if (t.CanBe(WC_PREPOSITION) || !InRun(linker.PrevWord(t))) t.Add(PB_LINK_RUN_START);
  Token next = linker.NextWord(t);
  if (!InRun(next) || StartsRun(next)) t.Add(PB_LINK_RUN_END);
}

}  // namespace

void MarkPhraseEnds(TermLinker& linker) {
  // The first verb-group word met going back is the last of its group.
  bool groupEndPending = true;
  for (Token t = linker.Last(); t.InSentence() && t.Index() >= linker.First().Index();
       t = linker.PrevWord(t)) {
    MarkNounPhraseEnd(linker, t);
    if (InVerbGroup(t) && groupEndPending) {
      t.Add(PB_VG_END);
      groupEndPending = false;
    }
    if (StartsVerbGroup(t)) groupEndPending = true;
    MarkRunEnds(linker, t);
  }
}
