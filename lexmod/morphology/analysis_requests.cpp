// The requests of the analysis family: roots (15, 25), analysis (30, 31), entry tags (26, 27),
// result categories (53) and case masks (38).
#include <cstring>

#include "decompose.h"
#include "dispatch.h"
#include "ending_analysis.h"
#include "roots.h"
#include "tags.h"

namespace {

// The roots request adds the text option: roots always come with their text.
RootsCall RootsFirst(LxmRequest& request, std::uint16_t& end) {
  const LxmSpanRecordParameters& p = request.spanRecord;
  end = p.end;
  RootsCall call;
  call.text = p.span.text;
  call.start = p.span.start;
  call.options = static_cast<std::uint16_t>((p.span.options & kKeptOptions) | ROOTS_OPT_TEXT);
  call.end = &end;
  call.output = p.output;
  call.size = p.size;
  call.record = p.record;
  return call;
}

RootsCall AnalyzeFirst(LxmRequest& request, std::uint16_t& end) {
  const LxmAnalyzeParameters& p = request.analyze;
  end = p.end;
  RootsCall call;
  call.text = p.span.text;
  call.start = p.span.start;
  call.options = p.span.options;
  call.end = &end;
  call.output = p.output;
  call.size = p.size;
  call.record = p.record;
  call.analysis = true;
  return call;
}

RootsCall NextOf(const LxmNextParameters& p, bool analysis) {
  RootsCall call;
  call.output = p.output;
  call.size = p.size;
  call.record = p.record;
  call.next = true;
  call.analysis = analysis;
  return call;
}

// A first request: the roots, or when there are none the decomposition.
std::uint16_t FirstWithDecomposition(InstanceState& state, const RootsCall& call) {
  const std::uint16_t status = FindRoots(state, call);
  if (status != LXM_ST_BAD_WORD && status != LXM_ST_NO_MORE) return status;
  // A word that cannot be converted has no readings, whole or in parts.
  if (state.analysis.roots.unconvertible) return status;
  return Decompose(state, call);
}

std::uint16_t NextWithDecomposition(InstanceState& state, const RootsCall& call) {
  if (state.analysis.decomposition.active != 0) return Decompose(state, call);
  return FindRoots(state, call);
}

std::uint16_t Roots(LxmRequest& request, InstanceBlock& block) {
  std::uint16_t end = 0;
  RootsCall call = RootsFirst(request, end);
  std::uint16_t reply = request.reply.first;
  call.reply = &reply;
  const std::uint16_t status = FirstWithDecomposition(OpenState(block), call);
  request.spanRecord.end = end;
  request.reply.first = reply;
  return status;
}

// The next reading of a roots or an analysis sequence: both answer in the first reply word.
std::uint16_t NextReading(LxmRequest& request, InstanceBlock& block, bool analyzing) {
  RootsCall call = NextOf(request.next, analyzing);
  std::uint16_t reply = request.reply.first;
  call.reply = &reply;
  const std::uint16_t status = NextWithDecomposition(OpenState(block), call);
  request.reply.first = reply;
  return status;
}

std::uint16_t RootsNext(LxmRequest& request, InstanceBlock& block) {
  return NextReading(request, block, false);
}

std::uint16_t Analyze(LxmRequest& request, InstanceBlock& block) {
  std::uint16_t end = 0;
  RootsCall call = AnalyzeFirst(request, end);
  request.reply.first = end;
  std::uint16_t reply = request.reply.second;
  call.reply = &reply;
  const std::uint16_t status = FirstWithDecomposition(OpenState(block), call);
  request.analyze.end = end;
  request.reply.second = reply;
  return status;
}

std::uint16_t AnalyzeNext(LxmRequest& request, InstanceBlock& block) {
  return NextReading(request, block, true);
}

// Marks that tell the topic engine which decomposition gave the reading.
constexpr std::uint32_t kCliticMark = 1u << 31;    // word 3: Spanish and Italian clitics
constexpr std::uint32_t kCompoundMark = 1u << 25;  // word 3: a Dutch compound's final part

}  // namespace

std::uint16_t WriteEntryTags(InstanceState& state, LxmTagSet* output, bool next) {
  if (output == nullptr) return LXM_ST_BAD_REQUEST;
  EntryTagsState& e = state.analysis.entryTags;
  LxmTagSet set;
  if (TagSetOf(state.tables, e.cursor, e.feature, e.value, set, next) != 0) {
    *output = LxmTagSet{};
    return LXM_ST_NO_MORE;
  }
  const bool romance =
      state.language == LxmLetterPair('E', 'S') || state.language == LxmLetterPair('I', 'T');
  if (romance && e.classWord == kClassClitics) set.words[3] |= kCliticMark;
  if (state.language == LxmLetterPair('N', 'L') && e.classWord == kClassCompoundFinal) {
    set.words[3] |= kCompoundMark;
  }
  *output = set;
  return LXM_ST_OK;
}

namespace {

std::uint16_t EntryTags(LxmRequest& request, InstanceBlock& block) {
  InstanceState& state = OpenState(block);
  const LxmTagRecord* record = request.entryTags.record;
  if (record == nullptr) return LXM_ST_BAD_REQUEST;
  EntryTagsState& e = state.analysis.entryTags;
  e.feature = record->featureIndex;
  e.value = record->resultValue;
  e.classWord = record->classWord;
  return WriteEntryTags(state, request.entryTags.tags, false);
}

std::uint16_t EntryTagsNext(LxmRequest& request, InstanceBlock& block) {
  // The next request's one field, the output, sits where the first request has its record.
  return WriteEntryTags(OpenState(block), static_cast<LxmTagSet*>(request.aux.first), true);
}

std::uint16_t ResultTags(LxmRequest& request, InstanceBlock& block) {
  const LxmTagRecord* record = request.resultTags.record;
  std::uint16_t* output = request.resultTags.categories;
  if (record == nullptr || output == nullptr) return LXM_ST_BAD_REQUEST;
  *output = ResultCategories(OpenState(block).tables, record->featureIndex, record->resultValue);
  return *output != 0 ? LXM_ST_OK : LXM_ST_BAD_WORD;
}

std::uint16_t CaseMasksRequest(LxmRequest& request, InstanceBlock& block) {
  // Not bracketed, but the masks come from the open file.
  InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  std::uint32_t* masks = request.caseMasks.masks;
  if (masks == nullptr) return LXM_ST_BAD_REQUEST;
  const auto index = static_cast<std::int16_t>(request.caseMasks.caseCode);
  // Codes beyond the case-code field, or below 0, name no record of the table.
  if (index < 0 || index > mor::record::kCaseCodeMask) return LXM_ST_READ_ERROR;
  LexiconContext lexicon = LexiconOf(*state);
  if (CaseMasksOf(lexicon, static_cast<std::uint16_t>(index)) != LXM_ST_OK) {
    return LXM_ST_READ_ERROR;
  }
  masks[0] = state->lexicon.caseMasks.low;
  masks[1] = state->lexicon.caseMasks.high;
  return LXM_ST_OK;
}

}  // namespace

void AddAnalysisHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_ROOTS, Roots);
  table.Add(LXM_RQ_ROOTS_NEXT, RootsNext);
  table.Add(LXM_RQ_ANALYZE, Analyze);
  table.Add(LXM_RQ_ANALYZE_NEXT, AnalyzeNext);
  table.Add(LXM_RQ_ENTRY_TAGS, EntryTags);
  table.Add(LXM_RQ_ENTRY_TAGS_NEXT, EntryTagsNext);
  table.Add(LXM_RQ_RESULT_TAGS, ResultTags);
  table.Add(LXM_RQ_CASE_MASKS, CaseMasksRequest);
}
