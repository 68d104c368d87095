// Generation by tags: the work list from a source word's readings or from given tag sets,
// then the walk over the target word's roots and forms.
#include "tag_generation.h"

#include <cstring>

#include "ending_analysis.h"
#include "form_generation.h"
#include "instance_state.h"
#include "result_protocol.h"
#include "roots.h"

namespace {

// The tag sets of a reading as EntryTags gives them, one per call.
class ReadingTags {
 public:
  ReadingTags(InstanceState& state, const TagRecord& record) : state_(state) {
    EntryTagsState& entry = state.analysis.entryTags;
    entry.feature = record.featureIndex;
    entry.value = record.resultValue;
    entry.classWord = record.classWord;
  }

  bool Next(LxmTagSet& set) {
    const bool found = WriteEntryTags(state_, &set, next_) == LXM_ST_OK;
    next_ = true;
    return found;
  }

 private:
  InstanceState& state_;
  bool next_ = false;
};

// Adds every tag set of the reading; false when it has none. A failed addition is ignored
// here, so that one full list does not hide the other readings' pairs.
bool AddReading(InstanceState& state, const TagRecord& record) {
  ReadingTags tags(state, record);
  LxmTagSet set{};
  bool any = false;
  while (tags.Next(set)) {
    any = true;
    WorkListAdd(state, set);
  }
  return any;
}

bool RecordMatches(InstanceState& state, const TagRecord& record) {
  ReadingTags tags(state, record);
  LxmTagSet set{};
  while (tags.Next(set)) {
    if (WorkListMatch(state, set)) return true;
  }
  return false;
}

// The source word's readings into the work list: LXM_ST_OK, LXM_ST_NO_MORE when the first
// reading has no tags or there is none, or the status of a failed read.
std::uint16_t AddSourceReadings(InstanceState& state, const std::uint8_t* word) {
  LexiconContext lexicon = LexiconOf(state);
  bool first = true;
  for (std::uint16_t status = ReadingsOf(lexicon, word, false, false, EndingsOf(state));;
       status = ReadingsOf(lexicon, word, true, false, EndingsOf(state))) {
    if (status == LXM_ST_NO_MORE || status == LXM_ST_BAD_WORD) break;
    if (status != LXM_ST_OK) return status;
    const LexiconState& read = state.lexicon;
    LexiconItem item;
    std::uint16_t value = kResultDirect;
    if (read.readingsFromEndings) {
      item = EndingsOf(state)->Candidate();
      value = state.analysis.ending.endingValue;
    } else {
      item = read.items[static_cast<std::size_t>(read.currentItem)];
    }
    const bool tagged = AddReading(state, TagRecordOf(item, value));
    if (first && !tagged) return LXM_ST_NO_MORE;
    first = false;
  }
  return first ? LXM_ST_NO_MORE : LXM_ST_OK;
}

// The caller's target word, kept whole or refused.
std::uint16_t KeepTarget(TagGenerationState& generation, const char16_t* target) {
  if (target == nullptr) return LXM_ST_BAD_SPAN;
  std::size_t characters = 0;
  while (characters < kMaxWordLetters + 1 && target[characters] != 0) ++characters;
  if (characters == 0 || characters > kMaxWordLetters) return LXM_ST_BAD_SPAN;
  std::memset(generation.target, 0, sizeof generation.target);
  std::memcpy(generation.target, target, characters * sizeof(char16_t));
  generation.targetBytes = static_cast<std::uint16_t>(characters * sizeof(char16_t));
  return LXM_ST_OK;
}

// The walk over the target's roots and forms: the first whose tags the work list admits.
std::uint16_t Walk(InstanceState& state, const ByTagsCall& call, bool next) {
  TagGenerationState& generation = state.tagGeneration;
  std::uint16_t end = generation.targetBytes;
  for (;;) {
    WordFormsCall forms;
    forms.text = generation.target;
    forms.start = 0;
    forms.end = &end;
    forms.options = generation.options;
    forms.output = call.output;
    forms.size = call.size;
    forms.reply = call.reply;
    forms.selector = generation.selector;
    forms.filtered = generation.selector != kSelectAll;
    forms.next = next;
    next = true;
    const std::uint16_t status = FormsOfWord(state, forms);
    if (status != LXM_ST_OK && status != LXM_ST_BUFFER_TOO_SMALL) return LXM_ST_NO_MORE;
    if (RecordMatches(state, state.forms.wordForms.root)) return status;
    // A form that is not wanted does not wait for the next request either.
    if (status == LXM_ST_BUFFER_TOO_SMALL) LxmDropPending(state);
  }
}

std::uint16_t FirstByTags(InstanceState& state, const ByTagsCall& call) {
  TagGenerationState& generation = state.tagGeneration;
  if (state.pending.bytes) {
    LxmDropPending(state);
  } else if (call.reply != nullptr) {
    *call.reply = 0;
  }
  generation.selector = call.selector;
  generation.options = static_cast<std::uint8_t>(call.options & 0xFF);
  if (const std::uint16_t status = AcquireGenerationTables(state)) return status;
  generation.workList.clear();
  std::uint16_t end = call.end;
  RootsCall span;
  span.text = call.text;
  span.start = call.start;
  span.end = &end;
  const std::uint16_t converted = ConvertCallWord(state, span);
  // A word the alphabet cannot carry has no readings to agree with.
  if (converted == LXM_ST_BAD_WORD) return LXM_ST_NO_MORE;
  if (converted != LXM_ST_OK) return converted;
  std::uint8_t word[kSpanBufferBytes] = {};
  std::memcpy(word, state.word.internal, state.word.length + 1);
  if (const std::uint16_t status = AddSourceReadings(state, word)) return status;
  if (const std::uint16_t status = KeepTarget(generation, call.target)) return status;
  return Walk(state, call, false);
}

}  // namespace

std::uint16_t GenerateByTags(InstanceState& state, const ByTagsCall& call) {
  if (call.mode == ByTagsMode::kFirst) return FirstByTags(state, call);
  if (const auto answer =
          LxmHandOutPending(state, call.output, call.output != nullptr ? call.size : 0)) {
    return *answer;
  }
  if (call.mode == ByTagsMode::kRestartWalk) {
    state.tagGeneration.selector = call.selector;
    return Walk(state, call, false);
  }
  return Walk(state, call, !state.tagGeneration.workList.empty());
}

std::uint16_t InflectByTags(InstanceState& state, const InflectCall& call) {
  ByTagsCall walk;
  walk.output = call.output;
  walk.size = call.size;
  walk.reply = call.reply;
  walk.selector = kSelectAll;
  if (call.next) {
    walk.mode = ByTagsMode::kNext;
    return GenerateByTags(state, walk);
  }
  TagGenerationState& generation = state.tagGeneration;
  if (state.pending.bytes) {
    LxmDropPending(state);
  } else if (call.reply != nullptr) {
    *call.reply = 0;
  }
  if (const std::uint16_t status = AcquireGenerationTables(state)) return status;
  generation.workList.clear();
  if (call.sets == nullptr && call.count > 0) return LXM_ST_BAD_REQUEST;
  for (std::uint16_t k = 0; k < call.count; ++k) {
    if (const std::uint16_t status = WorkListAdd(state, call.sets[k])) return status;
  }
  if (const std::uint16_t status = KeepTarget(generation, call.target)) return status;
  generation.options = static_cast<std::uint8_t>(call.options & 0xFF);
  walk.mode = ByTagsMode::kRestartWalk;
  return GenerateByTags(state, walk);
}
