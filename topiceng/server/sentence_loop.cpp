// The sentence loop: every sentence of the current text is read by the analyzer and run
// through its passes, until the text ends or a pass fails.
#include "server/engine_core.h"
#include "server/topic_pass.h"

namespace {

// The read codes the analyzer's passes are given: the first sentence of a text, and every
// later one.
constexpr int kFirstSentence = 9100;
constexpr int kNextSentence = 9102;

constexpr int kSentenceRead = 1;

}  // namespace

bool EngineCore::CollectsPerSentence() const {
  const int mode = mode_->mode;
  return mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK;
}

int EngineCore::RunSentences() {
  span_ = {};
  stream_.Reset();
  for (int code = kFirstSentence;; code = kNextSentence) {
    analyzer_->PrepareSentence();
    analyzer_->BeginSentence();
    if (analyzer_->ReadSentence() != kSentenceRead) return GQ_OK;
    RecordSentenceSpan();
    const int status = analyzer_->RunPipeline(code);
    if (status != GQ_OK) return status;
    // The words to check are those the rule base and the topic passes marked as candidates,
    // so the check follows them; a sentence with unknown words gives only those words.
    if (ChecksWords()) {
      if (const int checked = CheckSentenceWords(); checked != GQ_OK) {
        DropSentenceQueries();
        return checked;
      }
    }
    if (CollectsPerSentence()) {
      if (const int collected = CollectQueries(); collected != GQ_OK) return collected;
    }
  }
}

void EngineCore::DropSentenceQueries() {
  topics_->builder.FreeKeyTerms();
  topics_->builder.FreeTree();
}

// The span runs to the end of the sentence's last token, its closing punctuation included, so
// that a client feeding a text in pieces starts the next piece after the sentence's end.
void EngineCore::RecordSentenceSpan() {
  SentenceTokens& tokens = analyzer_->tokens;
  const Token first(tokens, tokens.first);
  const Token last(tokens, tokens.count - 1);
  const auto start = static_cast<std::int32_t>(first->offset);
  span_.start = start;
  span_.length = static_cast<std::int32_t>(last->offset + last->length) - start;
  span_.read = true;
}
