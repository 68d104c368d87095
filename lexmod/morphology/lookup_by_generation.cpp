// The lookup modes that regenerate a word: the ending analysis collects every stem of the word
// that the lexicon holds, and each stem's forms that carry the tags of that stem's reading
// are handed out in turn.
#include "ending_analysis.h"
#include "instance_state.h"
#include "tag_generation.h"

namespace {

// The lookup writes whole words only: a buffer below this gets nothing.
constexpr std::uint16_t kLookupBufferBytes = 128;
// The walk's options: those of the lookup, with no option of the root requests.
constexpr std::uint16_t kLookupWalkOptions = 0x0800;

bool HasTables(const MorTables& tables) {
  return tables.groupCount != 0 && tables.ruleListCount != 0;
}

// Every stem of the word into list 2; false when none was found.
bool CollectStems(InstanceState& state, const std::uint8_t* word, std::size_t length) {
  EndingAnalysisState& analysis = state.analysis.ending;
  std::vector<ResultRecord>& collected = state.analysis.roots.collected.records;
  analysis.collect = true;
  collected.clear();
  for (bool next = false; EndingAnalysis(state, word, length, next) == LXM_ST_OK; next = true) {
  }
  analysis.collect = false;
  return !collected.empty();
}

// Each letter of the internal word as its character, terminated: the bytes written.
std::uint16_t InternalToText(const MorTables& tables, char16_t* output, const std::uint8_t* word,
                             std::size_t length) {
  const AlphabetView alphabet = AlphabetView::Of(tables);
  std::size_t n = 0;
  for (; n < length && word[n] != 0; ++n) output[n] = alphabet.CharacterOf(word[n]);
  output[n] = 0;
  return static_cast<std::uint16_t>(2 * n);
}

// The pairs of one candidate's reading: LXM_ST_OK or the status of a failed addition.
std::uint16_t AddCandidateTags(InstanceState& state, const TagRecord& record) {
  if (const std::uint16_t status = AcquireGenerationTables(state)) return status;
  state.tagGeneration.workList.clear();
  TagCursor cursor;
  LxmTagSet set{};
  for (bool next = false;
       TagSetOf(state.tables, cursor, record.featureIndex, record.resultValue, set, next) == 0;
       next = true) {
    if (const std::uint16_t status = WorkListAdd(state, set)) return status;
  }
  return LXM_ST_OK;
}

}  // namespace

int LookupByGeneration(InstanceState& state, const std::uint8_t* word, std::size_t length,
                       char16_t* output, std::uint16_t size, std::uint16_t& reply, bool next) {
  TagGenerationState& generation = state.tagGeneration;
  if (!HasTables(state.tables)) return kNoGeneration;
  if (size < kLookupBufferBytes) {
    reply = kLookupBufferBytes;
    generation.marker = next ? LookupMarker::kContinue : LookupMarker::kRestart;
    return LXM_ST_BUFFER_TOO_SMALL;
  }
  if (!next || generation.marker == LookupMarker::kRestart) {
    generation.marker = LookupMarker::kNone;
    if (!CollectStems(state, word, length)) return kNoGeneration;
    generation.candidate = 0;
    generation.phase = LookupPhase::kNextCandidate;
  }
  generation.marker = LookupMarker::kNone;
  const std::vector<ResultRecord>& candidates = state.analysis.roots.collected.records;
  ByTagsCall walk;
  walk.output = output;
  walk.size = size;
  walk.reply = &reply;
  walk.options = kLookupWalkOptions;
  walk.selector = kSelectAll;
  if (generation.phase == LookupPhase::kWalking) {
    walk.mode = ByTagsMode::kNext;
    const std::uint16_t status = GenerateByTags(state, walk);
    if (status != LXM_ST_NO_MORE) return status;
    ++generation.candidate;
    generation.phase = LookupPhase::kNextCandidate;
  }
  for (; generation.candidate < candidates.size(); ++generation.candidate) {
    const ResultRecord candidate = candidates[generation.candidate];
    if ((candidate.tag.classWord & mor::record::kClassExcluded) != 0) continue;
    if (const std::uint16_t status = AddCandidateTags(state, candidate.tag)) return status;
    generation.targetBytes = InternalToText(state.tables, generation.target, candidate.text,
                                            sizeof generation.target / 2 - 1);
    generation.options = static_cast<std::uint8_t>(kLookupWalkOptions & 0xFF);
    walk.mode = ByTagsMode::kRestartWalk;
    const std::uint16_t status = GenerateByTags(state, walk);
    if (status != LXM_ST_NO_MORE) {
      generation.phase = LookupPhase::kWalking;
      return status;
    }
  }
  return kNoGeneration;
}
