/*
 * Merges indexes built in memory and reads the output back to check document numbers, groups,
 * words, posting bytes, catalogue sections and deletion bitmaps. MergeRun takes one context
 * through MergeIndexPair, MergeIndexTables and the close, while its provider records the items
 * requested and its sink can refuse to go on. The tests build their inputs with BuildIndex, in
 * places patch single fields of the bytes, and compare the ReadBackIndex result or the returned
 * code. The last test calls MergeIndexes over open readers instead and expects no bytes to be
 * written.
 */
#include "merge_indexes.h"

#include <gtest/gtest.h>

#include "common/index_file_handles.h"
#include "common/posting_list_cursor.h"
#include "merge_fixtures.h"
#include "testing/allocation_faults.h"

namespace {

// One pair merge and what it leaves behind. Provider, sink and attachments are members, so a test
// can set them before Run and look at requests, deletions and output afterwards. Another Run on
// the same object uses the same provider and sink again, with a new context.
struct MergeRun {
  MemoryProvider provider;
  CountingSink sink;
  MergeAttachments attached;
  HRESULT result = S_OK;
  Bytes output;

  // The tables are merged only if MergeIndexPair succeeded, but the context is closed on either
  // path, so deletions can be counted after a failed merge too. The output is whatever the
  // provider's mdx item then holds.
  HRESULT Run(const Bytes& first, const Bytes& second, DWORD options = 0) {
    WrappedBytes a(first);
    WrappedBytes b(second);
    MergeContext context;
    context.attached = attached;
    result = MergeIndexPair(&context, a.record.get(), b.record.get(), &provider, nullptr, options,
                            kCreateNewItem);
    BufferedStream* out = nullptr;
    if (SUCCEEDED(result)) result = MergeIndexTables(&context, &sink, &out);
    const HRESULT closed = CloseMergeContext(&context, &sink);
    // The first failure wins: a failing close is reported only when the merge itself succeeded, so
    // it cannot hide an earlier code such as the sink's E_ABORT.
    if (FAILED(closed) && SUCCEEDED(result)) result = closed;
    output = ItemBytes(provider, "mdx");
    return result;
  }
};

// Each pair is a group key and an item key, and its position gives the document number: A owns
// documents 1 and 3, B owns 2. In the second index B and C own 1 and 2, which become 4 and 5 in
// the merged index.
const std::vector<TestDocument> kFirstDocuments = {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}};
const std::vector<TestDocument> kSecondDocuments = {{"B", "b2"}, {"C", "c1"}};

TestIndex FirstIndex() {
  TestIndex index;
  index.documents = kFirstDocuments;
  index.words = KeyWords(index.documents);
  index.words.push_back({u"apple", 0, 0, {1, 3}});
  index.words.push_back({u"berry", 0, 0, {2}});
  index.legacy = {1, 2, 3};
  return index;
}

TestIndex SecondIndex() {
  TestIndex index;
  index.documents = kSecondDocuments;
  index.words = KeyWords(index.documents);
  index.words.push_back({u"apple", 0, 0, {1, 2}});
  // The same word and field in a title: weight class 7.
  index.words.push_back({u"apple", 0, 0x7000, {2}});
  index.words.push_back({u"cherry", 0, 0, {1}});
  return index;
}

TEST(MergeIndexPair, NumbersTheSecondIndexAfterTheFirstThroughout) {
  MergeRun run;
  ASSERT_EQ(run.Run(BuildIndex(FirstIndex()), BuildIndex(SecondIndex())), MERGE_S_OK);
  const ReadIndex merged = ReadBackIndex(run.output);
  ASSERT_EQ(merged.result, S_OK);

  const std::vector<TestDocument> documents = {
      {"A", "a1"}, {"B", "b1"}, {"A", "a2"}, {"B", "b2"}, {"C", "c1"}};
  EXPECT_EQ(merged.documents, documents);
  // B is in both inputs, so it keeps number 2 and its items grow from {2} to {2, 4}. C is new and
  // takes the next free number, 3.
  const std::vector<TestGroup> groups = {{1, "A", {1, 3}}, {2, "B", {2, 4}}, {3, "C", {5}}};
  EXPECT_EQ(merged.groups, groups);
  ExpectConsistent(merged);
  // Entries that differ only in weight class are not fused.
  const std::vector<TestWord> expected = {
      {u"a1", 0, 0, {1}},         {u"a2", 0, 0, {3}}, {u"apple", 0, 0, {1, 3, 4, 5}},
      {u"apple", 0, 0x7000, {5}}, {u"b1", 0, 0, {2}}, {u"b2", 0, 0, {4}},
      {u"berry", 0, 0, {2}},      {u"c1", 0, 0, {5}}, {u"cherry", 0, 0, {4}}};
  EXPECT_EQ(merged.words, expected);
  EXPECT_EQ(merged.Value(PARAM_DOCUMENT_RECORDS), 5U);
  EXPECT_EQ(merged.Value(PARAM_ITEMS), 5U);
  EXPECT_EQ(merged.Value(PARAM_GROUPS), 3U);
  // Each input has five entries. The two plain apple entries become one, which leaves nine, and
  // the merged apple list holds four postings beside eight lists of one: 12 in all.
  EXPECT_EQ(merged.Value(PARAM_WORD_ENTRIES), 9U);
  EXPECT_EQ(merged.Value(PARAM_POSTING_TOTAL), 12U);
  EXPECT_EQ(merged.Value(PARAM_MERGED_COUNT), 10U);
  EXPECT_EQ(merged.Value(PARAM_BUILD_VALUE_33), 0x33U);
  // Section 2 travels with the first index's catalogue.
  EXPECT_EQ(merged.descriptor.Role(ROLE_LEGACY).size, 3U);
  // Every temporary is deleted; the output is kept.
  for (std::size_t k = 0; k < run.provider.items.size(); ++k) {
    // Items and requests run in parallel, so request k tells which extension item k was made for.
    EXPECT_EQ(run.provider.items[k]->deletes, run.provider.requests[k].extension == "mdx" ? 0 : 1)
        << run.provider.requests[k].extension;
  }
}

TEST(MergeIndexPair, AnEmptySecondIndexLeavesTheFirstUnchanged) {
  TestIndex empty;
  MergeRun run;
  ASSERT_EQ(run.Run(BuildIndex(FirstIndex()), BuildIndex(empty)), MERGE_S_OK);
  const ReadIndex merged = ReadBackIndex(run.output);
  const ReadIndex first = ReadBackIndex(BuildIndex(FirstIndex()));
  EXPECT_EQ(merged.words, first.words);
  // Equal bytes, not just equal numbers, show that no join codes were added to lists without a
  // partner in the second index.
  EXPECT_EQ(merged.postingBytes, first.postingBytes);
  EXPECT_EQ(merged.records, first.records);
  EXPECT_EQ(merged.groups, first.groups);
}

TEST(MergeIndexPair, ANewGroupWhoseLastItemOpensTheSecondTableKeepsItsChainEnd) {
  TestIndex first;
  first.documents = {{"A", "a1"}};
  first.words = KeyWords(first.documents);
  TestIndex second;
  // C is new, and its only item is the very first record of the second Items table, so its chain
  // begins and ends there. A's second item follows it, which puts C's item at document 2 and
  // extends A to {1, 3}.
  second.documents = {{"C", "c1"}, {"A", "a2"}};
  second.words = KeyWords(second.documents);
  MergeRun run;
  ASSERT_EQ(run.Run(BuildIndex(first), BuildIndex(second)), MERGE_S_OK);
  const ReadIndex merged = ReadBackIndex(run.output);
  const std::vector<TestGroup> groups = {{1, "A", {1, 3}}, {2, "C", {2}}};
  EXPECT_EQ(merged.groups, groups);
  ExpectConsistent(merged);
}

// The codes between a first list and the second: a step back out of a final bitmap, and a
// jump to the base (here 12, the first index's records) unless the list already ends there.
struct JoinCase {
  const char* name;
  std::vector<ULONG> first;
  // The byte after POSTING_JUMP is the distance left to the base of 12: 2 after a last posting of
  // 10, 0x0A after 2, 0x0C when there is no first list. A list that ends at 12 needs no code.
  Bytes join;
};

TEST(MergeIndexPair, JoinsPostingListsWithStepBacksAndJumps) {
  const JoinCase cases[] = {
      {"bitmap with tail 3", {1, 3, 5, 7, 10}, {0xB2, POSTING_JUMP, 0x02}},
      {"last posting is the base", {1, 12}, {}},
      {"plain end", {2}, {POSTING_JUMP, 0x0A}},
      {"only in the second", {}, {POSTING_JUMP, 0x0C}},
  };
  for (const JoinCase& c : cases) {
    TestIndex first;
    // Twelve records with the same keys will do, because only their number matters: it sets the
    // base.
    first.documents.assign(12, {"G", "k"});
    // An empty list leaves the word out of the first index altogether, so that case merges an
    // entry that has no partner.
    if (!c.first.empty()) first.words.push_back({u"w", 0, 0, c.first});
    TestIndex second;
    second.documents = {{"G", "k"}};
    second.words.push_back({u"w", 0, 0, {1}});
    MergeRun run;
    ASSERT_EQ(run.Run(BuildIndex(first), BuildIndex(second)), MERGE_S_OK) << c.name;
    const ReadIndex merged = ReadBackIndex(run.output);
    ASSERT_EQ(merged.words.size(), 1U) << c.name;
    // The expected bytes are the first list's encoding, the join, then the second list's encoding
    // unchanged. Posting 1 keeps its own code and still reads back as 13, because the join has
    // already moved the position to 12.
    Bytes expected = EncodePostings(c.first);
    expected.insert(expected.end(), c.join.begin(), c.join.end());
    const Bytes second_ = EncodePostings({1});
    expected.insert(expected.end(), second_.begin(), second_.end());
    EXPECT_EQ(merged.postingBytes[0], expected) << c.name;
    std::vector<ULONG> postings = c.first;
    postings.push_back(13);
    EXPECT_EQ(merged.words[0].postings, postings) << c.name;
  }
}

TEST(MergeIndexPair, PositionLevelSecondListsFollowTheFirstIndexsUnits) {
  TestIndex first;
  first.positionLevel = true;
  first.documents = {{"G", "a"}, {"G", "b"}};
  first.words.push_back({u"w", 0, 0, {3, 300}});
  // The copy takes over the position level flag and both documents, and only the words are
  // replaced. At position level the base is counted in units, not records, so posting 7 lands at
  // two records' worth of units plus 7.
  TestIndex second = first;
  second.words = {{u"w", 0, 0, {7}}};
  MergeRun run;
  ASSERT_EQ(run.Run(BuildIndex(first), BuildIndex(second)), MERGE_S_OK);
  const ReadIndex merged = ReadBackIndex(run.output);
  ASSERT_EQ(merged.words.size(), 1U);
  EXPECT_EQ(merged.words[0].postings, (std::vector<ULONG>{3, 300, 2 * kTestUnitsPerRecord + 7}));
}

TEST(MergeIndexPair, CommitMergesKeepNumbersAndTakeTheAttachedCatalogue) {
  TestIndex first;
  first.documents = {{"G", "a"}, {"G", "b"}};
  first.words = {{u"w", 0, 0, {2}}};
  TestIndex second;
  second.documents = {{"G", "c"}};
  second.words = {{u"w", 0, 0, {1}}};
  const Bytes groups = {0x10, 0x11};
  const Bytes items = {0x20, 0x21, 0x22};
  const Bytes bitmaps = {0x80, 0x40};
  const Bytes stored = {0x55, 0x56, 0x57, 0x58};
  // The two bitmaps share one stream; the lengths 1 and 1 in the attachments split it into 0x80
  // for ROLE_DELETED and 0x40 for ROLE_DELETED_EXTRA.
  WrappedBytes groupStream(groups), itemStream(items), bitmapStream(bitmaps), storedStream(stored);
  MergeRun run;
  // Beside the streams stand their lengths, 2 and 3, then the group and item counts, 4 and 5, and
  // the deletion counts, 6 and 7. The inputs really hold one group and three records, so a count
  // taken from them instead of from here would fail the checks below.
  run.attached = {groupStream.record.get(),
                  2,
                  itemStream.record.get(),
                  3,
                  4,
                  5,
                  bitmapStream.record.get(),
                  1,
                  1,
                  6,
                  7,
                  storedStream.record.get()};
  ASSERT_EQ(run.Run(BuildIndex(first), BuildIndex(second),
                    MERGE_SKIP_CATALOGUE | MERGE_KEEP_DOCUMENT_NUMBERS | MERGE_SKIP_BITMAPS),
            MERGE_S_OK);
  const ReadIndex merged = ReadBackIndex(run.output);
  // The second index's record is copied as it stands; its postings still follow the first's.
  ASSERT_EQ(merged.records.size(), 3U);
  EXPECT_EQ(merged.records[2].document, 1U);
  EXPECT_EQ(merged.words[0].postings, (std::vector<ULONG>{2, 3}));
  // Cuts a section out of the raw output by its extent, since the attached bytes are arbitrary and
  // can only be compared as they are.
  const auto section = [&](SectionRole role) {
    const SectionExtent& extent = merged.descriptor.Role(role);
    return Bytes(run.output.begin() + extent.offset,
                 run.output.begin() + extent.offset + extent.size);
  };
  EXPECT_EQ(section(ROLE_LEGACY), Bytes{});
  EXPECT_EQ(section(ROLE_GROUPS), groups);
  EXPECT_EQ(section(ROLE_ITEMS), items);
  EXPECT_EQ(section(ROLE_DELETED), Bytes{0x80});
  EXPECT_EQ(section(ROLE_DELETED_EXTRA), Bytes{0x40});
  EXPECT_EQ(section(ROLE_STORED_STREAM), stored);
  EXPECT_EQ(merged.Value(PARAM_GROUPS), 4U);
  EXPECT_EQ(merged.Value(PARAM_ITEMS), 5U);
  EXPECT_EQ(merged.Value(PARAM_DELETED_MAIN), 6U);
  EXPECT_EQ(merged.Value(PARAM_DELETED_INCREMENTAL), 7U);
  // Nothing of the catalogue or bitmaps was made for this merge.
  for (const auto& request : run.provider.requests) {
    EXPECT_NE(request.extension, "xgr");
    EXPECT_NE(request.extension, "xde");
  }
}

// The second index's section 20 covers the first index's documents; section 21 continues at
// the bit after the first index's last document.
struct BitmapCase {
  ULONG firstDocuments;
  ULONG headBytes;
  HRESULT result;
};

TEST(MergeIndexPair, FoldsBothBitmapsIntoOne) {
  // The head must end where section 21 takes over. Three documents need one byte and nine need
  // two, while eight fill a byte exactly and may have one or two. Two bytes are too many for 3
  // documents and too few for 17, so both are refused.
  const BitmapCase cases[] = {
      {3, 1, MERGE_S_OK},
      {8, 1, MERGE_S_OK},
      {8, 2, MERGE_S_OK},
      {9, 2, MERGE_S_OK},
      {3, 2, MERGE_E_BITMAP_ALIGNMENT},
      {17, 2, MERGE_E_BITMAP_ALIGNMENT},
  };
  for (const BitmapCase& c : cases) {
    TestIndex first;
    first.documents.assign(c.firstDocuments, {"G", "k"});
    TestIndex second;
    second.documents.assign(4, {"G", "k"});
    second.deleted = BitmapOf({1, 3}, c.headBytes);
    second.deletedExtra = BitmapOf({2, 4}, 1);
    second.deletedMain = 2;
    second.deletedIncremental = 2;
    MergeRun run;
    ASSERT_EQ(run.Run(BuildIndex(first), BuildIndex(second)), c.result) << c.firstDocuments;
    // A refused merge has no index to read back.
    if (c.result != MERGE_S_OK) continue;
    const ReadIndex merged = ReadBackIndex(run.output);
    const ULONG d = c.firstDocuments;
    // Bits 2 and 4 of section 21 move up by the first index's document count. With d = 9 they
    // become 11 and 13, and the size is (9 + 7) / 8 + 1 = 3 bytes: two for the head and one for
    // the other bitmap.
    EXPECT_EQ(merged.deleted, BitmapOf({1, 3, d + 2, d + 4}, (d + 7) / 8 + 1)) << d;
    EXPECT_TRUE(merged.deletedExtra.empty());
    // Once the bitmaps are one, both counts belong to the main part: 2 + 2 = 4, and none is left
    // as incremental.
    EXPECT_EQ(merged.Value(PARAM_DELETED_MAIN), 4U);
    EXPECT_EQ(merged.Value(PARAM_DELETED_INCREMENTAL), 0U);
    EXPECT_EQ(merged.Value(PARAM_DELETED_SIZE), (d + 7) / 8 + 1);
  }
}

TEST(MergeIndexPair, RefusesDamagedInputs) {
  const Bytes first = BuildIndex(FirstIndex());
  const Bytes second = BuildIndex(SecondIndex());
  const ReadIndex read = ReadBackIndex(first);
  const ULONG itemsAt = read.descriptor.Role(ROLE_ITEMS).offset;

  // Apart from the garbage, each damaged input is a valid index with a single field changed, so
  // the refusal can be traced to that field.
  Bytes misnumbered = first;
  StoreLe32At(&misnumbered, itemsAt + 8, 2);  // item 1 claims document 2
  Bytes manyGroups = first;
  StoreLe32At(&manyGroups, ParameterAt(PARAM_GROUPS), 0x7FFFFFFF);
  Bytes manyRecords = first;
  StoreLe32At(&manyRecords, ParameterAt(PARAM_DOCUMENT_RECORDS), 0x7FFFFFFF);
  Bytes garbage(100, 0x42);
  Bytes postingsPastBase = first;  // fewer records than the postings reach
  // With one record the base would be 1, yet apple's list in the first index already reaches
  // document 3. The join can only step forward to the base, so the list is reported as damaged.
  StoreLe32At(&postingsPastBase, ParameterAt(PARAM_DOCUMENT_RECORDS), 1);

  MergeRun run;
  EXPECT_EQ(run.Run(misnumbered, second), MERGE_E_ITEM_ORDER);
  EXPECT_TRUE(FAILED(run.Run(manyGroups, second)));
  EXPECT_EQ(run.Run(manyRecords, second), MERGE_E_NO_HEADER);
  EXPECT_EQ(run.Run(first, garbage), MERGE_E_NO_HEADER);
  EXPECT_EQ(run.Run(postingsPastBase, second), POSTING_E_DAMAGED);
}

TEST(MergeIndexPair, StopsWhenTheSinkRefuses) {
  MergeRun run;
  run.sink.allowed = 3;
  EXPECT_EQ(run.Run(BuildIndex(FirstIndex()), BuildIndex(SecondIndex())), E_ABORT);
  for (std::size_t k = 0; k < run.provider.items.size(); ++k) {
    // After a refusal only the temporaries are checked; whether the output item was deleted is
    // left open here.
    if (run.provider.requests[k].extension == "mdx") continue;
    EXPECT_EQ(run.provider.items[k]->deletes, 1) << run.provider.requests[k].extension;
  }
}

TEST(MergeIndexes, PreparesItsInputsAndWritesNothing) {
  HGlobalStream main(BuildIndex(FirstIndex()));
  HGlobalStream incremental(BuildIndex(SecondIndex()));
  HGlobalStream target(BuildIndex(SecondIndex()));
  IndexFileReader mainReader, incrementalReader, targetReader;
  ASSERT_TRUE(SUCCEEDED(mainReader.Open(main.get(), 0)));
  ASSERT_TRUE(SUCCEEDED(incrementalReader.Open(incremental.get(), 0)));
  ASSERT_TRUE(SUCCEEDED(targetReader.Open(target.get(), 0)));
  MemoryProvider provider;
  CountingSink sink;
  EXPECT_EQ(MergeIndexes(&mainReader, &incrementalReader, &targetReader, &sink, &provider, nullptr),
            MERGE_E_NOT_WRITTEN);
  EXPECT_EQ(MergeIndexes(&mainReader, nullptr, nullptr, &sink, &provider, nullptr),
            MERGE_E_NOT_WRITTEN);
  for (const auto& item : provider.items) EXPECT_TRUE(item->bytes->empty());
  // Whatever the inputs hold, once the readers are made: here an incremental index that is no
  // index at all, and a main index whose Groups table is cut short.
  HGlobalStream garbage(Bytes(900, 0x5A));
  Bytes cut = BuildIndex(FirstIndex());
  // Overwrites the low byte of the group count, so an index with two groups claims 200, more than
  // its Groups table holds.
  cut[kParameterBlockOffset + PARAM_GROUPS * 4] = 200;
  HGlobalStream damaged(cut);
  IndexFileReader garbageReader, damagedReader;
  // Open accepts even these bytes, so it is MergeIndexes that first has to cope with the content.
  ASSERT_TRUE(SUCCEEDED(garbageReader.Open(garbage.get(), 0)));
  ASSERT_TRUE(SUCCEEDED(damagedReader.Open(damaged.get(), 0)));
  EXPECT_EQ(MergeIndexes(&damagedReader, &garbageReader, &targetReader, &sink, &provider, nullptr),
            MERGE_E_NOT_WRITTEN);
  // Declared only after the streams and readers exist, so that the failure meets the merge and not
  // the setup. Lack of memory has its own code, apart from MERGE_E_NOT_WRITTEN.
  AllocationFailure noMemory;
  EXPECT_EQ(MergeIndexes(&mainReader, nullptr, nullptr, &sink, &provider, nullptr),
            MERGE_E_OUT_OF_MEMORY);
}

}  // namespace
