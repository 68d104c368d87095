// The passes over one sentence, in their fixed order. Passes of the analysis that this engine
// does not have yet (the term linker, the topic extraction, the ranking and the query output)
// take their places in this order when they are added.
#include "analysis/phrase_parsing.h"
#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "server/mode_record.h"

namespace {

constexpr std::int32_t kPendingKeyTermLimit = 4000;

bool CollectsKeyTerms(int mode) {
  return mode == MODE_QUERY_OUTPUT || mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK ||
         mode == MODE_KEY_TERMS;
}

// The modes that check words for the client parse only English text.
bool ParsesSentences(int mode, bool english) {
  return english || (mode != MODE_WORD_CHECK && mode != MODE_KEY_TERMS);
}

}  // namespace

int SentenceAnalyzer::RunPipeline(int code) {
  if (tokens.count <= 1 || At(tokens.first)->text[0] == '\r') return GQ_OK;
  const int mode = Mode();
  if (CollectsKeyTerms(mode) && links.mode != nullptr &&
      links.mode->lastKeyTerm > kPendingKeyTermLimit) {
    return GQ_NOMEMORY;
  }
  int complete = 0;
  int labelSkipped = 0;
  std::uint16_t first = FindBodyStart(complete, labelSkipped);
  if (first > tokens.last) first = 1;
  tokens.first = first;

  PrepareTokens();
  // The parser keeps the body's completeness for its rules; its own failure is not the
  // sentence's.
  if (links.parser != nullptr && ParsesSentences(mode, English())) {
    links.parser->ParseSentence(static_cast<std::int16_t>(complete));
  }
  if (mode == MODE_TOPIC_MERGE) MarkPhraseSpan();
  // The term linker's passes and the topic extraction's sentence pass run here.
  if (links.ruleBase != nullptr) {
    if (const int status = links.ruleBase->ProcessSentence(mode, code); status != 0) {
      return status;
    }
  }
  // The sentence list of the ranking, the topic extraction of the sentence and the query
  // output follow here.
  return GQ_OK;
}
