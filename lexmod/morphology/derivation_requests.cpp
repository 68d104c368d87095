// LXM_RQ_DERIVE (41) and LXM_RQ_DERIVE2 (43) with their next requests (42, 44): the words
// derived from a word, or the bases of a derived word. The rules of the data file come first,
// then the derivation links of the lexicon, each result handed out with its reading.
#include <cstring>

#include "derivation_engine.h"
#include "derivation_links.h"
#include "dispatch.h"
#include "ending_analysis.h"
#include "result_protocol.h"
#include "roots.h"
#include "tags.h"

namespace {

using Direction = DerivationDirection;

// Words shorter than this are left to the links.
constexpr std::size_t kForwardRuleMinimum = 3;
// Equal to the shortest candidate the forward rules build, so both directions agree on how short a
// derived word may be.
constexpr std::size_t kReverseRuleMinimum = 4;
constexpr std::uint16_t kCaseWordsOfRules = 1;  // case words 0 and 1

// The outputs of one request.
struct DeriveOutput {
  char16_t* output;
  std::uint16_t size;
  TagRecord* record;
  std::uint16_t* reply;
};

// Just the record and the next flag exist once per direction. The word, selectors, stage and list
// are shared, so a first call in one direction replaces the derivation under way in the other.
TagRecord& CallerRecord(DerivationState& derivation, Direction direction) {
  return direction == Direction::kForward ? derivation.forwardRecord : derivation.reverseRecord;
}

// While the flag is false the rule engine restarts; once true it resumes after the last result.
bool& RuleNext(DerivationState& derivation, Direction direction) {
  return direction == Direction::kForward ? derivation.forwardNext : derivation.reverseNext;
}

// Put together again at each step from the stored word and record, because a next request brings
// no word of its own.
DerivationWord WordOf(InstanceState& state, Direction direction) {
  DerivationState& derivation = state.derivation;
  return {derivation.word, derivation.length, CallerRecord(derivation, direction)};
}

// A text through the output step of the module, with the reading's capitals.
std::uint16_t WriteDerived(InstanceState& state, const std::uint8_t* text,
                           const LexiconItem& caseSource, const DeriveOutput& out) {
  RootsCall call;
  call.output = out.output;
  call.size = out.size;
  call.reply = out.reply;
  return WriteReading(state, text, caseSource, call);
}

// Decides whether the rule engine runs at all; on false the derivation goes straight to the links.
bool RulesApply(InstanceState& state, Direction direction) {
  const MorTables& tables = state.tables;
  const DerivationState& derivation = state.derivation;
  const TagRecord& record =
      direction == Direction::kForward ? derivation.forwardRecord : derivation.reverseRecord;
  const std::size_t minimum =
      direction == Direction::kForward ? kForwardRuleMinimum : kReverseRuleMinimum;
  // A word of 3 letters passes forward but not in reverse, and a case word of 2 or more is refused
  // in both directions.
  if (derivation.length < minimum || record.caseWord > kCaseWordsOfRules) return false;
  if (HasMask(tables, record.featureIndex, kResultDirect, derivation_mask::kNoRules)) {
    return false;
  }
  if (direction == Direction::kForward) {
    return !HasMask(tables, record.featureIndex, kResultDirect, derivation_mask::kNotBase);
  }
  // The derived side is tested with the record's own result value, whereas the base side is tested
  // as a direct reading.
  return !HasMask(tables, record.featureIndex, record.resultValue, derivation_mask::kNotDerived);
}

// The engine leaves its result in its state, the text in candidate and the reading in result, so
// this must run before the engine is called again.
std::uint16_t RuleResult(InstanceState& state, const DeriveOutput& out) {
  DerivationEngineState& engine = state.derivation.engine;
  if (out.record != nullptr) *out.record = engine.result;
  return WriteDerived(state, engine.candidate, ItemOf(engine.result), out);
}

std::uint16_t HandOutList(InstanceState& state, Direction direction, const DeriveOutput& out) {
  RootsState& list = state.analysis.roots;
  const std::uint16_t selector = direction == Direction::kForward ? state.derivation.derivedSelector
                                                                  : state.derivation.baseSelector;
  while (list.readIndex < list.found.records.size()) {
    // The index moves on before the selector test and the write, so the next request starts behind
    // this record whatever becomes of it.
    const ResultRecord record = list.found.records[list.readIndex++];
    // The list was filled by the code letters of the links; here the reading itself must also
    // satisfy the selector of the side being handed out.
    if (!SelectorTest(state.tables, record.tag.featureIndex, record.tag.resultValue, selector)) {
      continue;
    }
    const LexiconItem item = ItemOf(record.tag);
    // Makes this reading the one current item of the lexicon state, in place of whatever the last
    // lookup left there.
    state.lexicon.items.assign(1, item);
    state.lexicon.currentItem = 0;
    if (out.record != nullptr) *out.record = record.tag;
    return WriteDerived(state, record.text, item, out);
  }
  return LXM_ST_NO_MORE;
}

// Runs the derivation on from its stage until a result is written or none is left.
std::uint16_t Continue(InstanceState& state, Direction direction, const DeriveOutput& out) {
  DerivationState& derivation = state.derivation;
  // The stages run forward only: start, rules, links, list. Each pass either returns to the caller
  // or moves to a later stage, and the stage kept in the state is where the next request goes on.
  for (;;) {
    switch (derivation.stage) {
      case DerivationStage::kStart:
        derivation.stage =
            RulesApply(state, direction) ? DerivationStage::kRules : DerivationStage::kLinks;
        break;
      case DerivationStage::kRules: {
        // A reference into the state, so setting it below lasts until the next request.
        bool& next = RuleNext(derivation, direction);
        const DerivationWord word = WordOf(state, direction);
        const std::uint16_t status = direction == Direction::kForward
                                         ? DeriveByRules(state, word, next)
                                         : DeriveByRulesReverse(state, word, next);
        if (status == LXM_ST_OK) {
          // Set only after a result, so that the next request resumes the engine instead of
          // finding the same word again.
          next = true;
          return RuleResult(state, out);
        }
        // A failed read ends the derivation; it is not taken for the end of the rules.
        if (status != LXM_ST_NO_MORE) return status;
        derivation.stage = DerivationStage::kLinks;
        break;
      }
      case DerivationStage::kLinks: {
        // All links are collected in one go, and the list stage then hands them out one per
        // request.
        const std::uint16_t status =
            CollectDerivationLinks(state, WordOf(state, direction), direction);
        if (status != LXM_ST_OK) return status;
        if (state.analysis.roots.found.records.empty()) return LXM_ST_NO_MORE;
        derivation.stage = DerivationStage::kList;
        break;
      }
      case DerivationStage::kList:
        // The stage stays at the list; its read index alone tells the next request where to
        // continue.
        return HandOutList(state, direction, out);
    }
  }
}

std::uint16_t FirstCall(LxmRequest& request, InstanceBlock& block, Direction direction) {
  InstanceState& state = OpenState(block);
  // The parameters are copied before the reply is zeroed, so what is written into the request
  // afterwards cannot change them.
  const LxmSpanRecordParameters p = request.spanRecord;
  std::uint16_t& reply = request.reply.first;
  reply = 0;
  LxmDropPending(state);
  if (p.record == nullptr) return LXM_ST_BAD_REQUEST;
  DerivationState& derivation = state.derivation;
  // The caller's record is both input and output: results are written over it, so the reading to
  // derive from must be kept apart.
  const TagRecord record = *p.record;
  CallerRecord(derivation, direction) = record;
  derivation.baseSelector = p.selector;
  derivation.derivedSelector = p.derivedSelector;
  derivation.relationSelector = p.relationSelector;
  // The links are appended to this list, so results of an earlier request must be gone before they
  // are collected.
  state.analysis.roots.found.records.clear();
  state.analysis.roots.readIndex = 0;
  // The conversion gets the address of a local end, and the request gets its own end back before
  // the status is tested, on failure too.
  std::uint16_t end = p.end;
  RootsCall span;
  span.text = p.span.text;
  span.start = p.span.start;
  span.end = &end;
  const std::uint16_t converted = ConvertCallWord(state, span);
  request.spanRecord.end = p.end;
  if (converted != LXM_ST_OK) return converted;
  // The + 1 takes the terminator along. The stages work on this copy, since a next request no
  // longer has the caller's text.
  std::memcpy(derivation.word, state.word.internal, state.word.length + 1);
  derivation.length = state.word.length;
  RuleNext(derivation, direction) = false;
  derivation.stage = DerivationStage::kStart;

  const MorTables& tables = state.tables;
  // The checks run from dialect to flags to category, and the first that fails sets the status.
  if ((record.classWord & tables.dialectMask) == 0) return LXM_ST_OTHER_DIALECT;
  // Both flags must be clear; LinkValueOf relies on this when it compares the record with flagged
  // readings whose flags are masked off.
  if ((record.caseWord & mor::record::kCaseAnalysisOnly) != 0 ||
      (record.classWord & mor::record::kClassExcluded) != 0 ||
      record.entryValue >= tables.linkThreshold) {
    return LXM_ST_BAD_WORD;
  }
  // The given word is the base in a forward request and the derived word in a reverse one, so it
  // is tested against the selector of its own side.
  const std::uint16_t selector =
      direction == Direction::kForward ? derivation.baseSelector : derivation.derivedSelector;
  if (!SelectorTest(tables, record.featureIndex, record.resultValue, selector)) {
    return LXM_ST_OTHER_CATEGORY;
  }
  return Continue(state, direction, {p.output, p.size, p.record, &reply});
}

std::uint16_t NextCall(LxmRequest& request, InstanceBlock& block, Direction direction) {
  InstanceState& state = OpenState(block);
  const LxmNextParameters p = request.next;
  std::uint16_t& reply = request.reply.first;
  reply = 0;
  // Output still pending from the last result goes out first, and the derivation does not move on
  // until it is gone. Without a buffer the size is passed as 0.
  if (const auto answer = LxmHandOutPending(state, p.output, p.output != nullptr ? p.size : 0)) {
    return *answer;
  }
  return Continue(state, direction, {p.output, p.size, p.record, &reply});
}

std::uint16_t Derive(LxmRequest& request, InstanceBlock& block) {
  return FirstCall(request, block, Direction::kForward);
}
std::uint16_t DeriveNext(LxmRequest& request, InstanceBlock& block) {
  return NextCall(request, block, Direction::kForward);
}
// Takes the caller's word as the derived one and hands out its bases.
std::uint16_t DeriveReverse(LxmRequest& request, InstanceBlock& block) {
  return FirstCall(request, block, Direction::kReverse);
}
std::uint16_t DeriveReverseNext(LxmRequest& request, InstanceBlock& block) {
  return NextCall(request, block, Direction::kReverse);
}

}  // namespace

void AddAuxBlockHandlers(LxmDispatchTable& table);
void AddTagGenerationHandlers(LxmDispatchTable& table);

// Also adds the auxiliary block and tag generation handlers, so one call registers all three
// groups.
void AddDerivationHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_DERIVE, Derive);
  table.Add(LXM_RQ_DERIVE_NEXT, DeriveNext);
  table.Add(LXM_RQ_DERIVE2, DeriveReverse);
  table.Add(LXM_RQ_DERIVE2_NEXT, DeriveReverseNext);
  AddAuxBlockHandlers(table);
  AddTagGenerationHandlers(table);
}
