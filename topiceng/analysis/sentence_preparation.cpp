/*
 * Maintains the word cache, resetting it when needed, and clears the rule base's advice.
 */
#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"

namespace {
constexpr int kCacheNeedsReset = 2;
}

void SentenceAnalyzer::PrepareSentence() {
  if (MaintainWordCache() == kCacheNeedsReset) ResetWordCache();
  if (links.ruleBase != nullptr) links.ruleBase->ResetAdvice();
}
