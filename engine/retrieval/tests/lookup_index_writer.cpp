/*
 * Writes a word index from a plan: the words are sorted, their postings encoded one after another,
 * and the word list and its blocks written through buffered streams; these sections then replace
 * those of a sample index. WriteWords collects the bytes and counts, and WriteWordIndex carries
 * the counts into the header parameters, which must describe the same sections.
 */
#include "lookup_index_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/word_collation.h"
#include "memory_streams.h"
#include "posting_test_lists.h"

namespace {

// Ties on the word fall to the field value and then to the field mask; entries equal in all three
// keep the plan's order through stable_sort.
bool WriterOrder(const TestWord& a, const TestWord& b) {
  const int byWord = CompareWords(a.text.c_str(), b.text.c_str());
  if (byWord != 0) return byWord < 0;
  if (a.fieldValue != b.fieldValue) return a.fieldValue < b.fieldValue;
  return FieldMaskOf(a.flags) < FieldMaskOf(b.flags);
}

BufferedStreamPtr Wrap(MemoryStream& stream) {
  BufferedStream* record = nullptr;
  EXPECT_EQ(BufferedStreamOpen(&stream, 0, &record), BSTREAM_S_OK);
  return BufferedStreamPtr(record);
}

struct WordSections {
  Bytes postings;
  Bytes words;
  Bytes blocks;
  ULONG blockCount = 0;
  ULONG postingTotal = 0;
};

WordSections WriteWords(const WordIndexPlan& plan) {
  std::vector<TestWord> words = plan.words;
  std::stable_sort(words.begin(), words.end(), WriterOrder);
  MemoryStream wordStream;
  MemoryStream blockStream;
  BufferedStreamPtr wordRecord = Wrap(wordStream);
  BufferedStreamPtr blockRecord = Wrap(blockStream);
  WordListState state;
  state.stream = wordRecord.get();
  state.blockStream = blockRecord.get();
  state.blockBudget = plan.blockBudget;
  state.scramble = plan.scramble;
  WordSections sections;
  for (const TestWord& word : words) {
    PostingBytes codes;
    EXPECT_EQ(EncodeList(word.postings, false, &codes), POSTING_S_OK);
    WordEntry& entry = state.entry;
    std::copy(word.text.begin(), word.text.end(), entry.word.begin());
    // The entry is reused for the next word, so the terminator cuts off what a longer word left
    // behind, as with ab after abcd. The word and its terminator must fit the array.
    entry.word[word.text.size()] = 0;
    entry.wordLength = static_cast<ULONG>(word.text.size());
    entry.flags = word.flags;
    entry.postingCount = static_cast<ULONG>(word.postings.size());
    // Taken before the codes are appended: lists of 5 and 7 bytes get the offsets 0 and 5.
    entry.postingOffset = static_cast<ULONG>(sections.postings.size());
    entry.postingLength = static_cast<ULONG>(codes.size());
    entry.fieldValue = word.fieldValue;
    EXPECT_EQ(WordListAddWord(&state), WORDLIST_S_OK);
    sections.postings.insert(sections.postings.end(), codes.begin(), codes.end());
    sections.postingTotal += entry.postingCount;
  }
  // Without the flush, bytes still held in the buffers would be absent from the copies taken next.
  EXPECT_EQ(BufferedStreamFlush(wordRecord.get()), BSTREAM_S_OK);
  EXPECT_EQ(BufferedStreamFlush(blockRecord.get()), BSTREAM_S_OK);
  sections.words = wordStream.Bytes();
  sections.blocks = blockStream.Bytes();
  sections.blockCount = state.blockEntriesWritten;
  return sections;
}

}  // namespace

WrittenWordIndex WriteWordIndex(const WordIndexPlan& plan) {
  const WordSections words = WriteWords(plan);
  SampleSections sections = FilledSections(plan.documents);
  sections.postings = words.postings;
  sections.words = words.words;
  sections.blocks = words.blocks;
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  auto& values = descriptor.values;
  values[PARAM_WORD_ENTRIES] = static_cast<ULONG>(plan.words.size());
  values[PARAM_WORD_BLOCKS] = words.blockCount;
  values[PARAM_POSTING_TOTAL] = words.postingTotal;
  values[PARAM_UNIT_LEVEL] = plan.kind;
  values[PARAM_ITEMS] = plan.documents;
  // The same plan flag sets the word list's scramble state and this parameter, so the header
  // agrees with the words.
  values[PARAM_SCRAMBLE] = plan.scramble ? 1 : 0;
  WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return {written.bytes, words.blockCount};
}
