// The sentence loop: every sentence of the current text is read by the analyzer and run
// through its passes, until the text ends or a pass fails.
#include "server/engine_core.h"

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
    if (ChecksWords()) {
      const int checked = CheckSentenceWords();
      if (checked != GQ_OK) return checked;
    }
    const int status = analyzer_->RunPipeline(code);
    if (status != GQ_OK) return status;
    // The query items of the sentence move into the result list here once the query output
    // builds them; the sentence's key-term state ends with it.
    if (CollectsPerSentence()) mode_->lastKeyTerm = kNoKeyTerm;
  }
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
