#include "verify_word_walk.h"

#include "common/index_parameters.h"
#include "common/section_seek.h"

namespace {

// After an entry that broke a rule, the walk goes on behind it: the position follows the
// stream, which stands past the entry, and the next posting list is expected where this one
// would have ended had it begun in its place.
void ResumeAfter(WordListWalk* walk, std::int64_t expected) {
  WordListState& state = walk->state;
  const ULONG at = BufferedStreamTell(state.stream);
  if (at >= walk->sectionOffset) state.position = at - walk->sectionOffset;
  const WordEntry& entry = state.entry;
  const std::int64_t start = expected == kNoExpectedOffset ? entry.postingOffset : expected;
  state.expectedPostingOffset = start + entry.postingLength;
}

}  // namespace

bool IsWordListDamage(HRESULT hr) {
  return hr == WORDLIST_E_END || hr == WORDLIST_E_BAD_LENGTH || hr == WORDLIST_E_INCONSISTENT;
}

HRESULT StartWordListWalk(const IndexDescriptor& descriptor, BufferedStream* stream,
                          WordListWalk* walk) {
  const SectionExtent& words = descriptor.Role(ROLE_WORDS);
  const SectionExtent& postings = descriptor.Role(ROLE_POSTINGS);
  WordListState& state = walk->state;
  state.stream = stream;
  state.position = 0;
  state.wordListSize = words.size;
  state.postingSectionOffset = postings.offset;
  state.postingSectionSize = postings.size;
  state.version = descriptor.version;
  state.scramble = descriptor.Value(PARAM_SCRAMBLE) == 1;
  state.reducedFlags = (descriptor.Value(PARAM_INDEX_FLAGS) & kReducedFlagsBit) != 0;
  state.entryNumber = 1;
  state.previousWordLength = 0;
  state.expectedPostingOffset = 0;
  walk->sectionOffset = words.offset;
  return SeekToFileOffset(stream, words.offset);
}

HRESULT NextWordEntry(WordListWalk* walk, WordStep* step) {
  WordListState& state = walk->state;
  const ULONG number = state.entryNumber;
  const std::int64_t expected = state.expectedPostingOffset;
  const HRESULT hr = ReadWordEntry(&state);
  if (hr == WORDLIST_S_OK) {
    *step = WordStep::kRead;
    return S_OK;
  }
  if (!IsWordListDamage(hr)) return hr;
  // The reader counts an entry once it has decoded its word.
  if (state.entryNumber == number) {
    *step = WordStep::kLost;
    return S_OK;
  }
  ResumeAfter(walk, expected);
  *step = WordStep::kDamaged;
  return S_OK;
}
