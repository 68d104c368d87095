// The passes over one sentence, in their fixed order: the sentence filter, the tokenizer's
// preparation, the phrase parser, the term linker, the sentence marks, the rule base, the
// ranking's sentence record, the topic extraction and, in the query modes, the query output.
#include "analysis/phrase_parsing.h"
#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "analysis/topic_passes.h"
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

// Every mode whose topics are ranked keeps a record of each sentence: mode 5, and any mode
// that opens as it does, ranks them as modes 0 to 2 do.
bool RanksSentences(int mode) {
  return !CollectsKeyTerms(mode);
}

}  // namespace

int SentenceAnalyzer::RunPipeline(int code) {
  if (tokens.count <= 1 || At(tokens.first)->text[0] == '\r') return GQ_OK;
  TopicPasses* const passes = links.passes;
  if (passes != nullptr && passes->SkipSentence()) return GQ_OK;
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
  if (passes != nullptr) {
    passes->LinkTerms();
    passes->MarkSentenceStart();
  }
  if (links.ruleBase != nullptr) {
    if (const int status = links.ruleBase->ProcessSentence(mode, code); status != 0) {
      return status;
    }
  }
  if (passes == nullptr) return GQ_OK;
  if (RanksSentences(mode)) {
    if (const int status = passes->AddSentence(); status != GQ_OK) return status;
  }
  if (const int status = passes->ExtractTopics(); status != GQ_OK) return status;
  return CollectsKeyTerms(mode) ? passes->EmitQuery() : GQ_OK;
}
