// The word-list, block-index and posting checks.
#include <gtest/gtest.h>

#include "common/index_parameters.h"
#include "common/varint.h"
#include "verify_fixtures.h"

namespace {

// The last two arguments stand in the other order than in Options, which takes the interval first;
// both are integers, so a swap would compile.
HRESULT WordOrder(const Bytes& bytes, RecordingSink* sink, BYTE checks, ULONG interval = 1) {
  OpenIndex index(bytes);
  return VerifyWordOrder(&index.reader, sink, Options(interval, checks));
}

HRESULT Blocks(const Bytes& bytes, RecordingSink* sink, ULONG interval = 1) {
  OpenIndex index(bytes);
  return VerifyWordEntries(&index.reader, &index.second, sink, Options(interval));
}

HRESULT Postings(const Bytes& bytes, RecordingSink* sink, ULONG interval = 1) {
  OpenIndex index(bytes);
  return VerifyPostings(&index.reader, &index.second, sink, Options(interval));
}

// The same words SampleBuild uses, so a test that changes one differs from the sample in that
// entry alone.
std::vector<std::u16string> SampleWords() {
  std::vector<std::u16string> words;
  for (ULONG k = 0; k < kSampleWords; ++k) words.push_back(SampleWord(k));
  return words;
}

// The offset of word-list entry `number` (1-based) in section 7.
ULONG EntryOffset(const Bytes& words, ULONG number) {
  // Skips number - 1 entries by their lengths and stops on the length field of the entry asked
  // for, not on its body; entry 1 gives 0.
  ULONG at = 0;
  for (ULONG n = 1; n < number; ++n) {
    ULONG length = 0;
    EXPECT_TRUE(ReadVarint(words.data(), static_cast<ULONG>(words.size()), &at,
                           kIndexVersionCurrent, &length));
    at += length;
  }
  return at;
}

// Where each entry's posting list ends in section 6: the byte count a posting finding about
// that list's last code carries as its location.
std::vector<ULONG> PostingListEnds(const Bytes& words) {
  std::vector<ULONG> ends;
  const auto size = static_cast<ULONG>(words.size());
  for (ULONG at = 0; at < size;) {
    ULONG length = 0;
    EXPECT_TRUE(ReadVarint(words.data(), size, &at, kIndexVersionCurrent, &length));
    // Fixed once the read has moved past the length field; it bounds the four reads below and
    // takes the loop past the rest of the entry, the word included.
    const ULONG next = at + length;
    ULONG flags = 0;
    ULONG count = 0;
    ULONG offset = 0;
    ULONG bytes = 0;
    EXPECT_TRUE(ReadVarint(words.data(), next, &at, kIndexVersionCurrent, &flags));
    EXPECT_TRUE(ReadVarint(words.data(), next, &at, kIndexVersionCurrent, &count));
    EXPECT_TRUE(ReadVarint(words.data(), next, &at, kIndexVersionCurrent, &offset));
    EXPECT_TRUE(ReadVarint(words.data(), next, &at, kIndexVersionCurrent, &bytes));
    // Both figures are in bytes: a list at offset 4 with 3 bytes ends at 7, where the next one
    // starts.
    ends.push_back(offset + bytes);
    at = next;
  }
  return ends;
}

TEST(VerifyWordOrder, AWrittenListPassesWithProgressEveryInterval) {
  IndexBuild build = SampleBuild();
  RecordingSink sink;
  EXPECT_EQ(WordOrder(WriteBuild(&build), &sink, VERIFY_WORD_LIST | VERIFY_WORD_ORDER, 5),
            VERIFY_S_DONE);
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_WORD_ORDER), (std::vector<ULONG>{25, 50, 75, 100}));
  EXPECT_TRUE(sink.Findings().empty());
}

TEST(VerifyWordOrder, TheOrderFlagComparesEachWordWithTheLastInOrder) {
  std::vector<std::u16string> words = SampleWords();
  // One word that sorts before both neighbours: only it is out of order, because the word
  // before it stays the one the next word is judged against.
  words[5] = u"word00";
  IndexBuild build = BuildWithWords(words);
  const Bytes bytes = WriteBuild(&build);
  RecordingSink ordered;
  EXPECT_EQ(WordOrder(bytes, &ordered, VERIFY_WORD_ORDER), VERIFY_S_DONE);
  // Index 5 is entry 6, as locations count from 1. Entry 7, "word12", is judged against entry 5,
  // "word08", and passes.
  EXPECT_EQ(ordered.Findings(), (std::vector<HRESULT>{VERIFY_WORD_ENTRY}));
  EXPECT_EQ(ordered.Locations(), (std::vector<ULONG>{6}));
  // The posting offsets still continue from list to list, so the list check alone finds nothing in
  // the same bytes.
  RecordingSink listOnly;
  EXPECT_EQ(WordOrder(bytes, &listOnly, VERIFY_WORD_LIST), VERIFY_S_DONE);
  EXPECT_TRUE(listOnly.Findings().empty());
}

TEST(VerifyWordOrder, APostingOffsetThatDoesNotContinueIsOneFinding) {
  IndexBuild build = SampleBuild();
  // Entry 2's posting offset, the fourth field of its body, moved on by one.
  Bytes& words = build.sections.words;
  ULONG at = EntryOffset(words, 2) + 1 + 1 + 1;
  // Keeps the sum at 0x3F or below, so that the edit changes the field's value and not its length.
  ASSERT_LT(words[at], 0x3F);
  words[at] += 1;
  RecordingSink sink;
  EXPECT_EQ(WordOrder(WriteBuild(&build), &sink, VERIFY_WORD_LIST), VERIFY_S_DONE);
  EXPECT_EQ(sink.Findings(), (std::vector<HRESULT>{VERIFY_WORD_ENTRY}));
  // Entry 3 is not reported, although its offset no longer continues from entry 2's changed one: a
  // damaged offset does not become the measure for the next entry.
  EXPECT_EQ(sink.Locations(), (std::vector<ULONG>{2}));
}

TEST(VerifyWordOrder, AnEntryUnreadableAndOutOfOrderIsOneFinding) {
  std::vector<std::u16string> words = SampleWords();
  words[5] = u"word00";
  IndexBuild build = BuildWithWords(words);
  Bytes& list = build.sections.words;
  ULONG at = EntryOffset(list, 6) + 1 + 1 + 1;
  ASSERT_LT(list[at], 0x3F);
  list[at] += 1;
  RecordingSink sink;
  EXPECT_EQ(WordOrder(WriteBuild(&build), &sink, VERIFY_WORD_ORDER), VERIFY_S_DONE);
  // The two faults of entry 6, its word and its posting offset, share one code and are reported
  // once.
  EXPECT_EQ(sink.Findings(), (std::vector<HRESULT>{VERIFY_WORD_ENTRY}));
  EXPECT_EQ(sink.Locations(), (std::vector<ULONG>{6}));
}

TEST(VerifyWordOrder, AListShorterThanItsCountEndsWithOneFinding) {
  IndexBuild build = SampleBuild();
  build.descriptor.values[PARAM_WORD_ENTRIES] = 1000000;
  RecordingSink sink;
  EXPECT_EQ(WordOrder(WriteBuild(&build), &sink, VERIFY_WORD_LIST), VERIFY_S_DONE);
  EXPECT_EQ(sink.Findings(), (std::vector<HRESULT>{VERIFY_WORD_ENTRY}));
  // The check gives up at the first entry it cannot read, entry 21, instead of reporting each one
  // the count still promises.
  EXPECT_EQ(sink.Locations(), (std::vector<ULONG>{kSampleWords + 1}));
}

TEST(VerifyWordOrder, AStoppingSinkEndsWithTheFindingsCode) {
  std::vector<std::u16string> words = SampleWords();
  words[3] = u"word00";
  // This second misplaced word would give another finding if the check went on after the first.
  words[7] = u"word00";
  IndexBuild build = BuildWithWords(words);
  RecordingSink sink;
  sink.stopAtFinding = true;
  EXPECT_EQ(WordOrder(WriteBuild(&build), &sink, VERIFY_WORD_ORDER), VERIFY_WORD_ENTRY);
  EXPECT_EQ(sink.Findings().size(), 1U);
}

TEST(VerifyWordEntries, AWrittenBlockIndexPasses) {
  IndexBuild build = SampleBuild();
  // The damage cases below cut the index to four blocks and reach into them by position, so they
  // need at least that many.
  ASSERT_GE(build.descriptor.values[PARAM_WORD_BLOCKS], 4U);
  RecordingSink sink;
  EXPECT_EQ(Blocks(WriteBuild(&build), &sink), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_BLOCK_INDEX).back(), 100U);
}

struct BlockCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing and work on the list
  // they are handed.
  void (*damage)(std::vector<BlockSpec>*);
  std::vector<HRESULT> findings;
  std::vector<ULONG> locations;
  HRESULT result;
};

TEST(VerifyWordEntries, DamagedBlocksGiveTheirFindings) {
  // Swapping blocks 2 and 3 leaves each pointing at its own word, so order alone is wrong, and it
  // shows at the third place. Raising the last character turns an even number such as "word08"
  // into the unused "word09", which still sorts before the next block, so the word differs but the
  // order holds. Offset 0x3FFF is 16383, far beyond twenty short entries.
  const std::vector<BlockCase> cases = {
      {"two blocks swapped",
       [](std::vector<BlockSpec>* b) { std::swap((*b)[1], (*b)[2]); },
       {VERIFY_BLOCK_ORDER},
       {3},
       VERIFY_S_DONE},
      {"a block's word differs from its entry",
       [](std::vector<BlockSpec>* b) { (*b)[1].word.back() += 1; },
       {VERIFY_BLOCK_WORD_DIFFERS},
       {2},
       VERIFY_E_BLOCK_WORD},
      {"a block's offset past the word list",
       [](std::vector<BlockSpec>* b) { b->back().offset = 0x3FFF; },
       {VERIFY_BLOCK_ENTRY_UNREADABLE},
       {4},
       VERIFY_S_DONE},
  };
  for (const BlockCase& c : cases) {
    IndexBuild build = SampleBuild();
    std::vector<BlockSpec> blocks = DecodeBlocks(build.sections.blocks);
    // With a fixed count the last block is number 4, the location the last case expects.
    blocks.resize(4);
    c.damage(&blocks);
    build.sections.blocks = EncodeBlocks(blocks);
    // Section size, block count and size parameter are set again from the new bytes, so that the
    // intended damage stays the one thing wrong.
    build.descriptor.Section(ROLE_WORD_BLOCKS).size =
        static_cast<ULONG>(build.sections.blocks.size());
    build.descriptor.values[PARAM_WORD_BLOCKS] = 4;
    build.descriptor.values[PARAM_WORD_BLOCKS_SIZE] =
        build.descriptor.Section(ROLE_WORD_BLOCKS).size;
    RecordingSink sink;
    EXPECT_EQ(Blocks(WriteBuild(&build), &sink), c.result) << c.name;
    EXPECT_EQ(sink.Findings(), c.findings) << c.name;
    EXPECT_EQ(sink.Locations(), c.locations) << c.name;
  }
}

TEST(VerifyWordEntries, MoreBlocksThanTheSectionHoldsEndWithOneFinding) {
  IndexBuild build = SampleBuild();
  // Kept before it is overwritten: the check should end at the first block it cannot read, one
  // past the real count.
  const ULONG blocks = build.descriptor.values[PARAM_WORD_BLOCKS];
  build.descriptor.values[PARAM_WORD_BLOCKS] = 0xFFFFFFFF;
  RecordingSink sink;
  EXPECT_EQ(Blocks(WriteBuild(&build), &sink), VERIFY_S_DONE);
  EXPECT_EQ(sink.Findings(), (std::vector<HRESULT>{VERIFY_BLOCK_UNREADABLE}));
  EXPECT_EQ(sink.Locations(), (std::vector<ULONG>{blocks + 1}));
}

TEST(VerifyPostings, WrittenListsPass) {
  IndexBuild build = SampleBuild();
  RecordingSink sink;
  EXPECT_EQ(Postings(WriteBuild(&build), &sink, 10), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_POSTINGS), (std::vector<ULONG>{50, 100}));
}

TEST(VerifyPostings, PostingsOutsideTheIndexAreFindings) {
  IndexBuild build = SampleBuild();
  // Every list ends at document 4, which an index of three records cannot hold: each list has
  // at least one code whose last number lies outside.
  build.descriptor.values[PARAM_DOCUMENT_RECORDS] = 3;
  build.sections.documents.resize(std::size_t{3} * kDocumentRecordSize);
  RecordingSink sink;
  // The error does not cut the check short: one finding for each of the twenty words arrives
  // before it is returned.
  EXPECT_EQ(Postings(WriteBuild(&build), &sink), VERIFY_E_POSTINGS);
  // That code is each list's last, so each finding is located at the end of its list.
  const std::vector<ULONG> ends = PostingListEnds(build.sections.words);
  ASSERT_EQ(ends.size(), kSampleWords);
  EXPECT_EQ(sink.Findings(), std::vector<HRESULT>(kSampleWords, VERIFY_POSTING_RANGE));
  EXPECT_EQ(sink.Locations(), ends);
}

TEST(VerifyPostings, APositionLevelIndexHoldsUnitsUpToItsRecordsTimesTheirUnits) {
  // Three records of 2^8 units each hold units up to 768, and so every posting of the sample;
  // document 4 lies beyond three records only where a record is one document.
  IndexBuild build = SampleBuild();
  // The test above has the same three records and fails; this value makes the difference, as the
  // limit becomes 3 * 256 = 768 and document 4 lies well below it.
  build.descriptor.values[PARAM_UNIT_LEVEL] = kUnitLevelBit;
  build.descriptor.values[PARAM_DOCUMENT_RECORDS] = 3;
  build.sections.documents.resize(std::size_t{3} * kDocumentRecordSize);
  RecordingSink sink;
  EXPECT_EQ(Postings(WriteBuild(&build), &sink), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
}

TEST(VerifyPostings, AListWithAnotherCountThanItsEntryIsAFinding) {
  // The fourth word (document 4 only) claims two postings.
  IndexBuild build = SampleBuild();
  Bytes& list = build.sections.words;
  const ULONG at = EntryOffset(list, 4) + 1 + 1;  // length, flags, then the count
  // Confirms that the sum above landed on the count: the fourth word has k = 3, so its list starts
  // at 3 % 4 + 1 = 4 and holds one posting.
  ASSERT_EQ(list[at], 1);
  list[at] = 2;
  RecordingSink sink;
  EXPECT_EQ(Postings(WriteBuild(&build), &sink), VERIFY_E_POSTINGS);
  EXPECT_EQ(sink.Findings(), (std::vector<HRESULT>{VERIFY_POSTING_COUNT}));
  // Located at the byte count reached: the end of that list.
  EXPECT_EQ(sink.Locations(), (std::vector<ULONG>{PostingListEnds(list)[3]}));
}

TEST(VerifyPostings, AStoppingSinkEndsWithTheFindingsCode) {
  IndexBuild build = SampleBuild();
  // Documents 1 to 4 all lie below 10, so a check that went on would report more than one finding.
  build.descriptor.values[PARAM_LOWEST_POSTING] = 10;
  RecordingSink sink;
  sink.stopAtFinding = true;
  EXPECT_EQ(Postings(WriteBuild(&build), &sink), VERIFY_POSTING_RANGE);
  EXPECT_EQ(sink.Findings().size(), 1U);
  // The finding is the last thing sent, so nothing follows a refusal. Its class is that of
  // contents, whereas the document-record check gives that of structure.
  ASSERT_EQ(sink.seen.back().event, VERIFY_EVENT_FINDING);
  EXPECT_EQ(sink.seen.back().finding.baseCode, kFindingBaseContents);
  EXPECT_EQ(sink.seen.back().finding.checkClass, kFindingClassContents);
}

}  // namespace
