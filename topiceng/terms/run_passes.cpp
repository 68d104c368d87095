// The order of the term linker's passes over one sentence, the two passes that only one mode
// group runs at the end, and the class bits that the rule base asks for before it applies
// its advice entries.
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

void TermLinker::RunPasses() {
  if (tokens == nullptr || tokens->records == nullptr) return;
  MergeJoinedWords(*this);
  NumberClauses(*this);
  ShareObjects(*this);
  MarkPhraseEnds(*this);
  LinkHeads(*this);
  ClearUnitWords(*this);
  RepairPhrases(*this);
  MarkClauseRoles(*this);
  LinkClauseRoles(*this);
  ChooseLemmas(*this);
  LinkRunsToPhrases(*this);
  MarkOneWordHeads(*this);
}

void LinkRunsToPhrases(TermLinker& linker) {
  if (linker.Mode() != MODE_TOPIC_MERGE) return;
  for (Token t = linker.First(); t.InSentence(); t = linker.NextWord(t)) {
    if (!StartsRun(t)) continue;
    Token p = linker.PrevTerm(t);
    if (p.Index() == 0 || !(EndsNounPhrase(p) || EndsRun(p))) continue;
    LinkTo(t, p);
    const auto runStart = static_cast<std::uint16_t>(t.Index());
    const auto phraseEnd = static_cast<std::uint16_t>(p.Index());
    t.Modify([phraseEnd](TokenRecord& r) { r.attachLink = phraseEnd; });
    p.Modify([runStart](TokenRecord& r) { r.attachLink = runStart; });
  }
}

void MarkOneWordHeads(TermLinker& linker) {
  if (!IsWordMode(linker.Mode()) || linker.analyzer.English()) return;
  for (int k = linker.First().Index(); k <= linker.Last().Index(); ++k) {
    Token t = linker.At(k);
    if (StartsNounPhrase(t) && EndsNounPhrase(t) && !HeadsNounPhrase(t)) t.Add(PB_NP_HEAD);
  }
}

void TermLinker::AdviceClassBits(Token t) {
  if (t.Has(WC2_TIME_WORD) || t.Has(WC3_PLURAL_DETERMINER)) t.Add(AF_NAME_OR_TIME);
  if (t.Has(WC3_ADVICE_NOTE)) t.Add(AF_CLASS_NOTE);
}

void TermLinker::HeadAdviceBits(Token t) {
  if (!HeadsNounPhrase(t)) return;
  if (t.Has(WC2_TIME_WORD)) t.Add(AF_MARKED_HEAD);
  if (!IsName(t) && t.Has(WC3_PLURAL_DETERMINER)) t.Add(AF_MARKED_HEAD);
}
