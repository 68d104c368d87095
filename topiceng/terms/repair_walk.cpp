// The phrase repairs: one walk over the sentence that tries every repair rule on every token,
// in a fixed order, each rule seeing what the earlier ones changed. The order is part of the
// behaviour: a head moved by one rule is the head that the next rules test.
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

using RepairRule = bool (*)(TermLinker&, Token);

constexpr RepairRule kRepairRules[] = {
    VerbBetweenNames,
    NumberAndVerbAfterName,
    MakeWithAdjective,
    HeadWithPeriod,
    AmpersandInPhrase,
    PlainSymbolWord,
    RunEndBeforeConjunction,
    HeadGivesWay,
    AdjectiveObjectBeforeClause,
    LeadingIngWord,
    SplitTwoNouns,
    MarkVerbChain,
    AdjectiveAfterHead,
    CapitalIt,
    AdverbBeforeNoun,
    IngBeforeNoun,
    HeadBeforeConjunction,
    VerbNounInShortSentence,
};

}  // namespace

void RepairPhrases(TermLinker& linker) {
  for (int i = linker.First().Index(); i <= linker.Last().Index(); ++i) {
    for (RepairRule rule : kRepairRules) rule(linker, linker.At(i));
  }
}
