// Reading one sentence: tokens are scanned and stored until a token ends the sentence, and
// every word is classed as soon as it is stored.
#include "analysis/sentence_analyzer.h"
#include "server/mode_record.h"
#include "topiceng_runtime/char_stream.h"

void SentenceAnalyzer::WordTaken(std::uint16_t token) {
  if (!PreClassify(token)) {
    LookupWord(token);
    // The blank record takes the contraction's second part; a full sentence has no room.
    if (IsContraction(token) && tokens.count < kTokenCountLimit) {
      InsertBlankToken();
      SplitContraction(token);
    }
  }
  CheckPeriodAndTail(token);
}

int SentenceAnalyzer::ReadSentence() {
  for (;;) {
    const std::uint16_t before = tokens.count;
    const int r = ScanToken(static_cast<std::uint16_t>(tokens.count - 1));
    if (r < 1) {
      // A stream that could not take back what the scanner gave it has lost characters:
      // the text ends there rather than yielding the same failure as a sentence for ever.
      if (links.stream->Overflowed()) {
        return tokens.count > tokens.first ? FinishSentence(1) : SCAN_TEXT_END;
      }
      return FinishSentence(r);
    }
    if (current.kind == TK_CODE) {
      ApplyCode(r);
      continue;
    }
    if (current.kind == TK_MARKER) {
      ApplyMarker(r);
      continue;
    }
    const bool room = StoreToken() != 0;
    if (tokens.count == before) {
      if (!room) return FinishSentence(1);
      continue;  // dropped in a hidden region
    }
    const auto i = static_cast<std::uint16_t>(tokens.count - 1);
    // A word cut short by the length limit or a full ring stays a symbol.
    if (current.kind == TK_WORD && !Record(i).wordClass.Has(SYMBOL)) {
      WordTaken(i);
    } else if (current.kind == TK_PUNCT) {
      ClassifyPunctuation(i);
    }
    if (!room || tokens.count >= kTokenCountLimit) return FinishSentence(1);
    if (Record(i).wordClass.Has(PUNCT) && IsSentenceEnd(i)) {
      if (FollowedByCloser(i)) continue;
      return FinishSentence(r);
    }
    if (SplitAfterAbbreviation()) return FinishSentence(r);
    if (Mode() == MODE_INDEX_TOPICS && EndAtQuoteMarker()) return FinishSentence(r);
  }
}
