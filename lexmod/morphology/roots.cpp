// FindRoots: direct readings, their linked entries and the ending analysis' candidates, all
// collected by the first call and handed out one per call.
#include "roots.h"

#include <cstring>

#include "ending_analysis.h"
#include "result_protocol.h"

namespace {

struct Roots {
  InstanceState& state;
  RootsState& r;
  const RootsCall& call;
  LexiconContext lexicon;
  bool lexiconOnly() const { return (r.options & ROOTS_OPT_LEXICON_ONLY) != 0; }
};

bool HasCaseAnalysisOnly(const LexiconItem& item) {
  return (item.caseWord & mor::record::kCaseAnalysisOnly) != 0;
}
bool IsExcluded(const LexiconItem& item) {
  return (item.classWord & mor::record::kClassExcluded) != 0;
}
bool IsLinked(const MorTables& tables, const LexiconItem& item) {
  return item.entryValue >= tables.linkThreshold;
}

// Roots mode passes over readings of another dialect (noting them) and excluded ones.
bool SkippedInRootsMode(Roots& a, const LexiconItem& item) {
  if (a.call.analysis) return false;
  if ((item.classWord & a.state.tables.dialectMask) == 0) {
    a.r.otherDialectSeen = true;
    return true;
  }
  return IsExcluded(item);
}

}  // namespace

std::uint16_t ConvertCallWord(InstanceState& state, const RootsCall& call) {
  CurrentWord& word = state.word;
  std::uint16_t bytes = 0;
  if (call.end == nullptr) return LXM_ST_BAD_SPAN;
  if (const std::uint16_t status =
          ExtractSpan(call.text, call.start, *call.end, bytes, word.span)) {
    return status;
  }
  std::memcpy(word.second, word.span, sizeof word.second);
  ConvertedWord converted;
  const std::uint16_t status =
      ConvertWord(word.second, bytes, AlphabetView::Of(state.tables), converted);
  std::memset(word.internal, 0, sizeof word.internal);
  std::memcpy(word.internal, word.second, std::min(converted.length, sizeof word.internal - 1));
  word.length = strnlen(reinterpret_cast<const char*>(word.internal), kMaxWordLetters + 1);
  word.capitals = converted.capitals;
  word.capitalization = converted.capitalization;
  if (status != LXM_ST_OK || word.length == 0 || word.length > kMaxWordLetters) {
    return LXM_ST_BAD_WORD;
  }
  return LXM_ST_OK;
}

namespace {

// Every linked entry of the reading, with `value`.
std::uint16_t AppendLinked(Roots& a, const LexiconItem& item, std::uint16_t value) {
  for (bool next = false; LinkedEntryNext(a.lexicon, item.entryValue, next) == 1; next = true) {
    if (const std::uint16_t status =
            AppendResult(a.state.lexicon.linkedWord, a.r.found, item, value)) {
      return status;
    }
  }
  return LXM_ST_OK;
}

enum class DirectEnd { kOutput, kEndings };

struct DirectAnswer {
  std::uint16_t status = LXM_ST_OK;
  DirectEnd next = DirectEnd::kEndings;
};

DirectAnswer DirectHits(Roots& a) {
  const std::uint16_t linkedValue = a.call.analysis ? kResultDirect : kResultLinked;
  // Linked-entry reads leave the item list alone.
  for (std::size_t i = 0; i < a.state.lexicon.items.size(); ++i) {
    const LexiconItem item = a.state.lexicon.items[i];
    if (SkippedInRootsMode(a, item)) continue;
    if (HasCaseAnalysisOnly(item)) {
      return {LXM_ST_OK, a.lexiconOnly() ? DirectEnd::kOutput : DirectEnd::kEndings};
    }
    std::uint16_t status = LXM_ST_OK;
    if (!IsLinked(a.state.tables, item) || a.lexiconOnly()) {
      status = AppendResult(a.state.word.internal, a.r.found, item, kResultDirect);
    } else {
      status = AppendLinked(a, item, linkedValue);
    }
    if (status != LXM_ST_OK) return {status, DirectEnd::kOutput};
  }
  return {LXM_ST_OK, a.lexiconOnly() ? DirectEnd::kOutput : DirectEnd::kEndings};
}

std::uint16_t EndingHits(Roots& a) {
  InstanceState& state = a.state;
  std::uint16_t status = EndingAnalysis(state, state.word.internal, state.word.length, false);
  for (; status == LXM_ST_OK;
       status = EndingAnalysis(state, state.word.internal, state.word.length, true)) {
    const LexiconItem item =
        state.lexicon.items[static_cast<std::size_t>(state.lexicon.currentItem)];
    if (SkippedInRootsMode(a, item) || HasCaseAnalysisOnly(item)) continue;
    const std::uint16_t value = a.call.analysis ? state.analysis.ending.endingValue : kResultDirect;
    std::uint16_t appended = LXM_ST_OK;
    if (!IsLinked(state.tables, item)) {
      appended = AppendResult(state.analysis.ending.stem, a.r.found, item, value);
    } else {
      appended = AppendLinked(a, item, a.call.analysis ? value : kResultLinked);
    }
    if (appended != LXM_ST_OK) return appended;
  }
  return status == LXM_ST_NO_MORE ? LXM_ST_OK : status;
}

// A linked entry found in roots mode is handed out with the reading of its own text that
// the instance's dialect has in the linked range; false when there is none.
std::uint16_t ValidateLinked(Roots& a, ResultRecord& record, bool& valid) {
  valid = false;
  const std::uint16_t status = LexiconFind(a.lexicon, record.text, LexiconFindMode::kReadings);
  if (status != LXM_ST_OK && status != LXM_ST_BAD_WORD) return status;
  const MorTables& t = a.state.tables;
  for (const LexiconItem& item : a.state.lexicon.items) {
    if ((item.classWord & t.dialectMask) == 0 || IsExcluded(item)) continue;
    if (item.entryValue < t.linkLowerBound || item.entryValue >= t.linkUpperBound) continue;
    const std::uint16_t value = record.tag.resultValue;
    record.tag = TagRecordOf(item, value);
    valid = true;
    break;
  }
  return LXM_ST_OK;
}

std::uint16_t HandOut(Roots& a, ResultRecord& record) {
  InstanceState& state = a.state;
  const LexiconItem item = ItemOf(record.tag);
  state.lexicon.items.assign(1, item);
  state.lexicon.currentItem = 0;
  if (a.call.record != nullptr) *a.call.record = record.tag;
  ++a.r.readIndex;
  if (a.call.analysis && (a.r.options & ROOTS_OPT_TEXT) == 0) return LXM_ST_OK;
  return WriteReading(state, record.text, item, a.call);
}

std::uint16_t Output(Roots& a) {
  std::vector<ResultRecord>& records = a.r.found.records;
  while (a.r.readIndex < records.size()) {
    ResultRecord& record = records[a.r.readIndex];
    if (record.tag.resultValue == kResultLinked) {
      bool valid = false;
      if (const std::uint16_t status = ValidateLinked(a, record, valid)) return status;
      if (!valid) {
        ++a.r.readIndex;
        continue;
      }
    }
    return HandOut(a, record);
  }
  if (!a.call.next && a.r.otherDialectSeen) return LXM_ST_OTHER_DIALECT;
  return LXM_ST_NO_MORE;
}

std::uint16_t Collect(Roots& a) {
  InstanceState& state = a.state;
  const std::uint16_t found =
      LexiconFind(a.lexicon, state.word.internal, LexiconFindMode::kReadings);
  if (found != LXM_ST_OK && found != LXM_ST_BAD_WORD) return found;
  if (found == LXM_ST_BAD_WORD) {
    if (a.lexiconOnly()) return LXM_ST_NO_MORE;
    a.r.stage = RootsStage::kEndings;
  }
  if (a.r.stage == RootsStage::kDirect) {
    const DirectAnswer direct = DirectHits(a);
    if (direct.status != LXM_ST_OK) return direct.status;
    if (direct.next == DirectEnd::kOutput) return LXM_ST_OK;
  }
  return EndingHits(a);
}

std::uint16_t FirstCall(Roots& a) {
  InstanceState& state = a.state;
  if (state.pending.bytes) {
    LxmDropPending(state);
  } else if (a.call.reply != nullptr) {
    *a.call.reply = 0;
  }
  a.r.options = static_cast<std::uint8_t>(a.call.options & kKeptOptions);
  state.analysis.decomposition.active = 0;
  state.analysis.decomposition.verification = false;
  a.r.found.records.clear();
  a.r.readIndex = 0;
  a.r.stage = RootsStage::kDirect;
  a.r.otherDialectSeen = false;
  // Only the lookup modes collect stems; roots take candidates by their paradigm classes.
  state.analysis.ending.collect = false;
  const std::uint16_t converted = ConvertCallWord(state, a.call);
  a.r.unconvertible = converted != LXM_ST_OK;
  if (converted != LXM_ST_OK) return converted;
  if (const std::uint16_t status = Collect(a)) {
    a.r.readIndex = 0;
    return status;
  }
  return Output(a);
}

}  // namespace

std::uint16_t WriteReading(InstanceState& state, const std::uint8_t* text, const LexiconItem& item,
                           const RootsCall& call) {
  LexiconContext lexicon = LexiconOf(state);
  LexiconItem caseSource = item;
  // Analysis hands the text out as stored.
  if (call.analysis) caseSource.caseWord = 0;
  ResultCase resultCase;
  if (const std::uint16_t status = ResultCaseOf(lexicon, caseSource, resultCase)) return status;
  const ResultContext context{state.tables, state.language, state.pending};
  char16_t* output = call.output;
  const std::size_t size = output != nullptr ? call.size : 0;
  std::uint16_t ignored = 0;
  std::uint16_t& reply = call.reply != nullptr ? *call.reply : ignored;
  return LxmAnswerWritten(WriteResult(context, text, output, size, resultCase), reply);
}

std::uint16_t FindRoots(InstanceState& state, const RootsCall& call) {
  Roots a{state, state.analysis.roots, call, LexiconOf(state)};
  if (!call.next) return FirstCall(a);
  if (const auto answer = LxmHandOutPending(state, call.output, call.output ? call.size : 0)) {
    return *answer;
  }
  return Output(a);
}
