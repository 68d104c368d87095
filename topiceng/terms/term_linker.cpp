// The term linker object: its references to the engine's other parts and the clause items.
#include "terms/term_linker.h"

TermLinker::TermLinker(SentenceAnalyzer& owner) : analyzer(owner) {}

void TermLinker::Open() {
  core = analyzer.links.core;
  stream = analyzer.links.stream;
  topics = analyzer.links.topics;
  ruleBase = analyzer.links.ruleBase;
  tokens = &analyzer.tokens;
  clauseItems = analyzer.clauseItems.get();
  lemmaCopy = {};
  workValue = 0;
  secondHead = false;
}

// The parser keeps the sentence's items past the guard records; item k is the same record here.
ClauseItem& TermLinker::Item(int k) {
  constexpr int kUsableItems = static_cast<int>(kClauseItemCount - kClauseGuardItems);
  if (clauseItems != nullptr && k >= 0 && k <= ItemCount() && k < kUsableItems) {
    return (*clauseItems)[static_cast<std::size_t>(k) + kClauseGuardItems];
  }
  scratchItem_ = ClauseItem{};
  return scratchItem_;
}
