// The block index of section 8 against the word list: blocks in rising order, each pointing
// at a word entry that holds the block's word.
#include <algorithm>
#include <memory>

#include "common/index_parameters.h"
#include "common/section_seek.h"
#include "common/word_collation.h"
#include "common/word_list.h"
#include "verification.h"
#include "verify_report.h"
#include "verify_word_walk.h"

namespace {

// A block must begin after the block before it in every respect.
bool FollowsBlock(const WordBlockEntry& previous, const WordBlockEntry& block) {
  return block.entryNumber > previous.entryNumber && block.blockOffset > previous.blockOffset &&
         CompareWords(previous.word.data(), block.word.data()) < 0;
}

bool SameWord(const WordBlockEntry& block, const WordEntry& entry) {
  return block.wordLength == entry.wordLength &&
         std::equal(block.word.begin(), block.word.begin() + block.wordLength, entry.word.begin());
}

HRESULT StartBlockReader(const IndexDescriptor& descriptor, BufferedStream* stream,
                         WordBlockReader* reader) {
  const SectionExtent& blocks = descriptor.Role(ROLE_WORD_BLOCKS);
  reader->stream = stream;
  reader->position = 0;
  reader->indexSize = blocks.size;
  reader->version = descriptor.version;
  reader->scramble = descriptor.Value(PARAM_SCRAMBLE) == 1;
  return SeekToFileOffset(stream, blocks.offset);
}

struct BlockCheck {
  WordListWalk words;
  WordBlockReader blocks;
  WordBlockEntry previous;
  ULONG wordListOffset = 0;
};

// The word entry at the block's offset, read without the continuity test: S_OK with the
// entry in the walk, S_FALSE when there is none to read, or a stream failure.
HRESULT ReadEntryAtBlock(BlockCheck* check) {
  const WordBlockEntry& block = check->blocks.entry;
  HRESULT hr = SeekWordBlock(&check->words.state, check->wordListOffset, block.blockOffset,
                             block.entryNumber);
  if (SUCCEEDED(hr)) hr = ReadWordEntry(&check->words.state);
  if (IsWordListDamage(hr)) return S_FALSE;
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CheckWordEntries(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                         const VerifyOptions& options) {
  IndexDescriptor descriptor;
  HRESULT hr = ReadCheckedHeader(index, &descriptor);
  if (FAILED(hr)) return hr;
  if (second == nullptr || second->Record() == nullptr) return INDEX_E_NO_STREAM;
  auto check = std::make_unique<BlockCheck>();
  check->wordListOffset = descriptor.Role(ROLE_WORDS).offset;
  hr = StartWordListWalk(descriptor, index->Record(), &check->words);
  if (SUCCEEDED(hr)) hr = StartBlockReader(descriptor, second->Record(), &check->blocks);
  if (FAILED(hr)) return hr;
  VerificationReporter report(sink, VERIFY_PHASE_BLOCK_INDEX, kFindingBaseStructure,
                              kFindingClassStructure, options.progressInterval);
  HRESULT result = VERIFY_S_DONE;
  const ULONG blocks = descriptor.Value(PARAM_WORD_BLOCKS);
  for (ULONG number = 1; number != 0 && number <= blocks; ++number) {
    hr = report.ProgressOf(number, blocks);
    if (hr != S_OK) return hr;
    hr = ReadWordBlockEntry(&check->blocks);
    if (IsWordListDamage(hr)) {
      // Block entries carry no marks to resynchronise on: the rest cannot be read.
      hr = report.FindingAt(number, VERIFY_BLOCK_UNREADABLE);
      return hr != S_OK ? hr : result;
    }
    if (FAILED(hr)) return hr;
    const WordBlockEntry& block = check->blocks.entry;
    if (number > 1 && !FollowsBlock(check->previous, block)) {
      hr = report.FindingAt(number, VERIFY_BLOCK_ORDER);
      if (hr != S_OK) return hr;
    }
    check->previous = block;
    hr = ReadEntryAtBlock(check.get());
    if (FAILED(hr)) return hr;
    if (hr == S_FALSE) {
      hr = report.FindingAt(number, VERIFY_BLOCK_ENTRY_UNREADABLE);
    } else if (!SameWord(block, check->words.state.entry)) {
      result = VERIFY_E_BLOCK_WORD;
      hr = report.FindingAt(number, VERIFY_BLOCK_WORD_DIFFERS);
    }
    if (hr != S_OK) return hr;
  }
  return result;
}

}  // namespace

HRESULT VerifyWordEntries(IndexFileReader* index, IndexFileReader* second, IStatusSink* sink,
                          const VerifyOptions& options) {
  return GuardedCheck([&] { return CheckWordEntries(index, second, sink, options); });
}
