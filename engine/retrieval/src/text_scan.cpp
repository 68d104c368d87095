#include "text_scan.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "retrieval_results.h"
#include "scan_hit_ranges.h"
#include "scan_node_evaluation.h"
#include "scan_term_match.h"

namespace {

// The status sink's progress event, sent after every kProgressWords words read.
constexpr DWORD kNotifyProgress = 1;
constexpr ULONG kProgressWords = 8;
// The unit bits that a break after a word can end; the document's own unit is among them.
constexpr std::uint32_t kUnitBreakBits = 0x1FE;
// The bounds of the text length that a score is taken per.
constexpr ULONG kFewestScoredWords = 10;
constexpr ULONG kMostScoredWords = 10000;
constexpr ULONG kScorePerWords = 10000;

void ForEachSlot(CompiledQuery* query, void (*apply)(ScanSlot*)) {
  for (CompiledTerm* term = query->terms->First(); term != nullptr; term = term->next) {
    apply(&term->scan);
  }
  CompiledNode* nodes = query->nodes->Nodes();
  for (std::uint32_t i = 0; i < query->nodes->count; ++i) {
    if (!nodes[i].IsTerm()) apply(&nodes[i].scan.own);
  }
}

void ClearSlots(ScanSlotList* list) {
  if (list == nullptr) return;
  ScanSlot** slots = list->Slots();
  for (std::uint32_t i = 0; i < list->count; ++i) ClearSlot(slots[i]);
}

// The folded matching forms of the terms, made once per compiled block.
void PrepareFoldedTerms(ScanContext* context) {
  if (context->foldedFor == context->query &&
      context->foldedTerms.size() == context->query->terms->count) {
    return;
  }
  const CaseFolder folder(context->characters);
  context->foldedTerms.clear();
  context->foldedFirstCharacters.assign(kFirstCharacterEntries, 0);
  for (CompiledTerm* term = context->query->terms->First(); term != nullptr; term = term->next) {
    context->foldedTerms.push_back(folder.Fold(term->formA, term->lengthA));
    const std::u16string& folded = context->foldedTerms.back();
    if (!folded.empty()) context->foldedFirstCharacters[FirstCharacterEntry(folded[0])] = 1;
  }
  context->foldedFor = context->query;
}

class WordScan {
 public:
  WordScan(IWordStream* stream, TokenBuffer* token, ScanContext* context, ULONG forcedField)
      : stream_(stream),
        token_(token),
        context_(context),
        query_(context->query),
        flags_(query_->nodes->flags),
        forcedField_(forcedField),
        folder_(context->characters) {}

  HRESULT Run() {
    PrepareFoldedTerms(context_);
    for (;;) {
      HRESULT next = stream_->Next();
      const HRESULT progress = Progress();
      if (FAILED(progress)) return progress;
      if (next == E_FAIL && wordsRead_ == 1) next = EmptyDocument();
      // A stream that fails has no more words to give; its failure is the scan's answer.
      if (FAILED(next)) return next;
      const bool atEnd = next != S_OK || (token_->flags & TOKEN_DOCUMENT_END) != 0;
      const std::uint32_t breaks = BreaksOf(atEnd);
      bool evaluated = false;
      if (token_->length != 0 && TakeWord(&evaluated)) return Matched();
      const bool unitEnds = (breaks & UnitLevel()) != 0 && !evaluated;
      if ((unitEnds || atEnd) && UnitEnds(breaks)) return Matched();
      ClearEndedUnits(breaks);
      if (atEnd) return Finish();
    }
  }

 private:
  bool Has(std::uint32_t bits) const { return (flags_ & bits) != 0; }
  std::uint32_t UnitLevel() const {
    return context_->params == nullptr ? 0 : context_->params->unitLevel;
  }

  HRESULT Progress() {
    if (++wordsRead_ % kProgressWords != 0 || context_->sink == nullptr) return S_OK;
    const HRESULT answer = context_->sink->Notify(kNotifyProgress, 0, 0);
    return FAILED(answer) ? answer : S_OK;
  }

  // A compound document with nothing to read fails its first Next with E_FAIL, the indexer
  // takes that for the end of the document, and so does the scan: the record holds no word.
  HRESULT EmptyDocument() {
    token_->length = 0;
    token_->flags |= TOKEN_DOCUMENT_END;
    return WORDSTREAM_S_END;
  }

  // The break bits of the record. The end of one stream of a compound document is no end of
  // the document; the document's unit ends only where its last stream ends.
  std::uint32_t BreaksOf(bool atEnd) const {
    return atEnd ? (token_->flags | TOKEN_END) : (token_->flags & ~TOKEN_END);
  }

  // Marks the terms the word matches and, without NOT, evaluates the query at once. True
  // when the document is then known to match.
  bool TakeWord(bool* evaluated) {
    if (forcedField_ != 0) token_->fieldId = forcedField_;
    if (!MatchWordAgainstTerms()) return false;
    AskForExtraBreaks();
    if (Has(NODES_HAVE_NOT)) return false;
    *evaluated = true;
    if (!EvaluateNodes(query_)) return false;
    if (!Has(NODES_SCORE_BY_HIT_COUNT)) return true;
    remembered_ = true;
    return false;
  }

  bool MatchWordAgainstTerms() {
    word_.text = token_->text;
    word_.length = token_->length;
    word_.folded = folder_.Fold(token_->text, token_->length);
    word_.field = token_->fieldId;
    if (!FirstCharacterMayMatch(*query_, context_->foldedFirstCharacters, word_)) return false;
    const bool keepRanges = Has(NODES_HAVE_ORDERED_WITHIN);
    bool any = false;
    std::size_t index = 0;
    for (CompiledTerm* term = query_->terms->First(); term != nullptr; term = term->next) {
      const TermPattern pattern{term, context_->foldedTerms[index++]};
      if (!TermMatchesWord(word_, pattern)) continue;
      any = true;
      ++query_->terms->hitCount;
      term->scan.matched = 1;
      if (keepRanges || (term->flags & TERM_DISTANCE) != 0) {
        AppendRange(&term->scan, {token_->wordNumber, token_->wordNumber});
      }
    }
    return any;
  }

  // A NOT beside an ordered-within operator asks the stream for the extra breaks, from the
  // first match on.
  void AskForExtraBreaks() {
    if (!extraBreaks_) {
      extraBreaks_ = Has(NODES_HAVE_NOT) && query_->nodes->smallestDistance != 0;
      if (!extraBreaks_) return;
    }
    if (context_->params != nullptr) context_->params->unitLevel |= kScanExtraBreaks;
    stream_->Reserved(kScanExtraBreaks, 0, 0);
  }

  // A unit ends after the word: evaluates the query there. True when the evaluation counts as
  // a match of the document.
  bool UnitEnds(std::uint32_t breaks) {
    const bool notUnitEnds = Has(NODES_HAVE_NOT) && (breaks & query_->nodes->unitMask) != 0;
    if (notUnitEnds) ClearSlots(query_->unitGroups->notScope);
    if (!EvaluateNodes(query_)) return false;
    if (Has(NODES_HAVE_NOT) && !notUnitEnds) return false;
    if (!Has(NODES_SCORE_BY_HIT_COUNT)) return true;
    remembered_ = true;
    return false;
  }

  void ClearEndedUnits(std::uint32_t breaks) {
    if ((breaks & UnitLevel() & kUnitBreakBits) == 0) return;
    UnitGroupEntry* units = query_->unitGroups->Units();
    for (std::uint32_t i = 0; i < query_->unitGroups->unitCount; ++i) {
      if ((breaks & units[i].unitBit) != 0) ClearSlots(units[i].slots);
    }
  }

  HRESULT Matched() {
    ComputeScore(context_, *token_);
    return SCAN_S_MATCH;
  }

  HRESULT Finish() {
    ComputeScore(context_, *token_);
    return remembered_ ? SCAN_S_MATCH : SCAN_E_NO_MATCH;
  }

  IWordStream* stream_;
  TokenBuffer* token_;
  ScanContext* context_;
  CompiledQuery* query_;
  std::uint32_t flags_;
  ULONG forcedField_;
  CaseFolder folder_;
  ScannedWord word_;
  ULONG wordsRead_ = 0;
  bool remembered_ = false;
  bool extraBreaks_ = false;
};

}  // namespace

HRESULT ScanWordStream(IWordStream* stream, TokenBuffer* token, ScanContext* context,
                       ULONG forcedField) {
  try {
    return WordScan(stream, token, context, forcedField).Run();
  } catch (const std::bad_alloc&) {
    return RETR_E_OUT_OF_MEMORY;
  }
}

void ResetScanState(CompiledQuery* query) {
  ForEachSlot(query, ClearSlot);
  query->terms->hitCount = 0;
}

void FreeScanState(CompiledQuery* query) {
  ForEachSlot(query, FreeSlot);
}

void ComputeScore(ScanContext* context, const TokenBuffer& token) {
  const ULONG hits = context->query->terms->hitCount;
  if ((context->query->nodes->flags & NODES_SCORE_BY_HIT_COUNT) != 0) {
    context->score = hits;
    return;
  }
  const ULONG words = std::clamp<ULONG>(token.wordNumber, kFewestScoredWords, kMostScoredWords);
  context->score = static_cast<ULONG>(static_cast<std::uint64_t>(hits) * kScorePerWords / words);
}
