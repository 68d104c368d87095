/*
 * Purges small indexes built in memory of their deleted documents and checks that records, items,
 * groups and postings still agree under one dense new numbering. A run goes through CompactIndex,
 * CompactTables and CloseCompactContext in that order, and ReadBackIndex then decodes the written
 * bytes for comparison. The first pass applies the marks of deletedExtra, keeps the group numbers
 * and carries the bitmap in deleted over unchanged. The second pass applies deleted itself,
 * numbers the groups afresh and leaves no bitmap. The later tests bring in damaged input, a
 * refusing sink and merged indexes, up to the whole chain of purge, merge and purge.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/posting_codes.h"
#include "compaction.h"
#include "merge_fixtures.h"
#include "merge_indexes.h"

namespace {

// Holds what must outlive a single pass: the provider that keeps the written items, the sink, and
// the bytes of the result. Tests can set the sink before Run and look at the provider's items
// after it.
struct CompactRun {
  MemoryProvider provider;
  CountingSink sink;
  Bytes output;

  // The context is closed whether or not the earlier steps succeeded. A failure to close becomes
  // the result only when nothing failed before it, so the first error is the one returned. The
  // output is fetched by its extension, which depends on the pass.
  HRESULT Run(const Bytes& input, DWORD passFlags = 0, BufferedStream* stored = nullptr) {
    WrappedBytes index(input);
    CompactContext context;
    HRESULT hr = CompactIndex(&context, index.record.get(), &provider, passFlags);
    if (SUCCEEDED(hr)) hr = CompactTables(stored, &sink, &context);
    const HRESULT closed = CloseCompactContext(&context);
    if (FAILED(closed) && SUCCEEDED(hr)) hr = closed;
    output = ItemBytes(provider, (passFlags & COMPACT_PASS_SECOND) != 0 ? "sdx" : "ndx");
    return hr;
  }
};

// Groups A and B take turns, so new numbers given group by group would put the catalogue out
// of step with the records and postings.
TestIndex Interleaved() {
  TestIndex index;
  index.documents = {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}, {"B", "b2"}, {"A", "a3"}};
  index.groupNumbers = {{"A", 4}, {"B", 7}};
  index.words = KeyWords(index.documents);
  index.words.push_back({u"alpha", 0, 0, {1, 2, 3, 4, 5}});
  index.words.push_back({u"beta", 0, 0, {2, 3}});
  index.words.push_back({u"gamma", 3, 0x10000, {4}});
  // 0xA5 has four bits set, in step with deletedMain. These marks concern the main index, not the
  // five documents here, so the first pass has to hand them through without applying them.
  index.deleted = {0xA5};
  index.deletedMain = 4;
  // Marks b1 and a2, so documents 1, 4 and 5 survive and become 1, 2 and 3.
  index.deletedExtra = BitmapOf({2, 3}, 1);
  index.deletedIncremental = 2;
  return index;
}

TEST(CompactTables, PurgesDeletedDocumentsIntoOneDenseNumbering) {
  CompactRun run;
  ASSERT_EQ(run.Run(BuildIndex(Interleaved())), COMPACT_S_OK);
  const ReadIndex purged = ReadBackIndex(run.output);
  ASSERT_EQ(purged.result, S_OK);
  const std::vector<TestDocument> documents = {{"A", "a1"}, {"B", "b2"}, {"A", "a3"}};
  EXPECT_EQ(purged.documents, documents);
  // The first pass keeps the group numbers that the main index shares.
  const std::vector<TestGroup> groups = {{4, "A", {1, 3}}, {7, "B", {2}}};
  EXPECT_EQ(purged.groups, groups);
  ExpectConsistent(purged);
  // "beta" lost all its postings; the key words of deleted documents went with them.
  const std::vector<TestWord> words = {{u"a1", 0, 0, {1}},
                                       {u"a3", 0, 0, {3}},
                                       {u"alpha", 0, 0, {1, 2, 3}},
                                       {u"b2", 0, 0, {2}},
                                       {u"gamma", 3, 0x10000, {2}}};
  EXPECT_EQ(purged.words, words);
  EXPECT_EQ(purged.Value(PARAM_WORD_ENTRIES), 5U);
  // One posting for each of the three key words, three for "alpha" and one for "gamma" make 7.
  EXPECT_EQ(purged.Value(PARAM_POSTING_TOTAL), 7U);
  EXPECT_EQ(purged.Value(PARAM_DOCUMENT_RECORDS), 3U);
  EXPECT_EQ(purged.Value(PARAM_ITEMS), 3U);
  EXPECT_EQ(purged.Value(PARAM_GROUPS), 2U);
  // The main part's bitmap stays; the purged part starts with none deleted.
  EXPECT_EQ(purged.deleted, Bytes{0xA5});
  // The bitmap takes documents / 8 + 1 bytes, because bit 0 is counted although documents are
  // numbered from 1. Three documents need one byte, eight would need two.
  EXPECT_EQ(purged.deletedExtra, Bytes(3 / 8 + 1, 0));
  EXPECT_EQ(purged.Value(PARAM_DELETED_MAIN), 4U);
  EXPECT_EQ(purged.Value(PARAM_DELETED_INCREMENTAL), 0U);
  EXPECT_EQ(purged.Value(PARAM_DELETED_EXTRA_SIZE), 1U);
  EXPECT_EQ(purged.descriptor.Role(ROLE_LEGACY).size, 0U);
  // Items and requests run in parallel, so the request at k tells which extension item k was
  // created with. Only the result may stay; the other items must be deleted exactly once.
  for (std::size_t k = 0; k < run.provider.items.size(); ++k) {
    EXPECT_EQ(run.provider.items[k]->deletes, run.provider.requests[k].extension == "ndx" ? 0 : 1)
        << run.provider.requests[k].extension;
  }
}

TEST(CompactTables, FrequencyClassesComeFromTheInputsTotals) {
  // The input holds 13 postings over 5 documents: a word of 3 or more postings is of class 0
  // and one of fewer of class 1, although the output's own totals would make every word common.
  CompactRun run;
  ASSERT_EQ(run.Run(BuildIndex(Interleaved())), COMPACT_S_OK);
  const ReadIndex purged = ReadBackIndex(run.output);
  ASSERT_EQ(purged.words.size(), 5U);
  // The order is a1, a3, alpha, b2, gamma. Only "alpha" reaches three postings, with five in the
  // input.
  EXPECT_EQ(purged.frequencyClasses, (std::vector<ULONG>{1, 1, 0, 1, 1}));
}

TEST(CompactTables, SecondPassNumbersGroupsDenselyAndDropsTheBitmaps) {
  TestIndex index;
  index.documents = {{"A", "a1"}, {"B", "b1"}, {"C", "c1"}, {"B", "b2"}};
  index.words = KeyWords(index.documents);
  // Document 1 is the only one of group A, so the group goes with it, and B and C move up to
  // numbers 1 and 2. The mark sits in deleted, where the second pass looks for it.
  index.deleted = BitmapOf({1}, 1);
  CompactRun run;
  ASSERT_EQ(run.Run(BuildIndex(index), COMPACT_PASS_SECOND), COMPACT_S_OK);
  const ReadIndex purged = ReadBackIndex(run.output);
  const std::vector<TestGroup> groups = {{1, "B", {1, 3}}, {2, "C", {2}}};
  EXPECT_EQ(purged.groups, groups);
  ExpectConsistent(purged);
  EXPECT_EQ(purged.words.size(), 3U);
  EXPECT_TRUE(purged.deleted.empty());
  EXPECT_TRUE(purged.deletedExtra.empty());
  EXPECT_EQ(purged.Value(PARAM_DELETED_SIZE), 0U);
  EXPECT_EQ(purged.Value(PARAM_DELETED_MAIN), 0U);
}

TEST(CompactTables, ABitmapWithoutMarksKeepsEverything) {
  TestIndex index = Interleaved();
  // A bitmap without marks is not the same as no bitmap: this one is accepted and purges nothing,
  // while an index with neither bitmap is refused.
  index.deletedExtra = Bytes{0};
  const Bytes input = BuildIndex(index);
  CompactRun run;
  ASSERT_EQ(run.Run(input), COMPACT_S_OK);
  const ReadIndex before = ReadBackIndex(input);
  const ReadIndex after = ReadBackIndex(run.output);
  EXPECT_EQ(after.words, before.words);
  EXPECT_EQ(after.records, before.records);
  EXPECT_EQ(after.documents, before.documents);
  EXPECT_EQ(after.groups, before.groups);
}

TEST(CompactTables, DeletingEverythingLeavesAnEmptyIndex) {
  TestIndex index = Interleaved();
  index.deletedExtra = BitmapOf({1, 2, 3, 4, 5}, 1);
  CompactRun run;
  ASSERT_EQ(run.Run(BuildIndex(index)), COMPACT_S_OK);
  const ReadIndex purged = ReadBackIndex(run.output);
  ASSERT_EQ(purged.result, S_OK);
  EXPECT_TRUE(purged.words.empty());
  EXPECT_TRUE(purged.records.empty());
  EXPECT_TRUE(purged.documents.empty());
  EXPECT_TRUE(purged.groups.empty());
  EXPECT_EQ(purged.Value(PARAM_ITEMS), 0U);
  // With no documents left the size is 0 / 8 + 1, so one zero byte remains instead of an empty
  // section.
  EXPECT_EQ(purged.deletedExtra, Bytes{0});
}

TEST(CompactTables, MovesUnitsOfAPositionLevelIndex) {
  TestIndex index;
  index.positionLevel = true;
  index.documents = {{"G", "a"}, {"G", "b"}, {"G", "c"}};
  // Postings count units here, not documents: 5 lies in document 1, 260 and 300 in document 2, 600
  // and 601 in document 3. Deleting document 2 therefore empties "x" and takes only 300 out of
  // "w".
  index.words = {{u"w", 0, 0, {5, 300, 600, 601}}, {u"x", 0, 0, {260}}};
  index.deletedExtra = BitmapOf({2}, 1);
  CompactRun run;
  ASSERT_EQ(run.Run(BuildIndex(index)), COMPACT_S_OK);
  const ReadIndex purged = ReadBackIndex(run.output);
  const ULONG units = kTestUnitsPerRecord;
  // Units of document 3 move down by one whole record, which keeps their place inside the
  // document.
  const std::vector<TestWord> words = {{u"w", 0, 0, {5, 600 - units, 601 - units}}};
  EXPECT_EQ(purged.words, words);
  EXPECT_EQ(purged.records,
            (std::vector<TestRecord>{{1, purged.itemOffsets[0]}, {2, purged.itemOffsets[1]}}));
}

TEST(CompactIndex, RefusesAnIndexWithoutBitmapAndPassesOverOneWithoutDocuments) {
  TestIndex unmarked = Interleaved();
  unmarked.deleted.clear();
  unmarked.deletedExtra.clear();
  CompactRun run;
  EXPECT_EQ(run.Run(BuildIndex(unmarked)), COMPACT_E_NO_BITMAP);
  TestIndex empty;
  // The bitmap is needed so that the answer turns on the missing documents and not on a missing
  // bitmap.
  empty.deletedExtra = Bytes{0};
  EXPECT_EQ(run.Run(BuildIndex(empty)), COMPACT_S_EMPTY);
  EXPECT_EQ(run.Run(Bytes(64, 7)), COMPACT_E_NO_HEADER);
}

TEST(CompactTables, RefusesDamagedIndexes) {
  const Bytes input = BuildIndex(Interleaved());
  const ReadIndex read = ReadBackIndex(input);
  const ULONG recordsAt = read.descriptor.Role(ROLE_DOCUMENTS).offset;
  const ULONG itemsAt = read.descriptor.Role(ROLE_ITEMS).offset;

  // The patches overwrite values in place, so the offsets read from the intact index hold for
  // every copy. The stray posting adds a word, which changes the layout, and so needs an index
  // built anew.
  Bytes firstRecord = input;
  StoreLe32At(&firstRecord, recordsAt, 2);
  Bytes strayPosting = BuildIndex([] {
    TestIndex index = Interleaved();
    index.words.push_back({u"zeta", 0, 0, {9}});
    return index;
  }());
  Bytes brokenChain = input;
  StoreLe32At(&brokenChain, itemsAt + 12, 0);  // item 1 names a group at offset 0 ... of B's
  StoreLe32At(&brokenChain, itemsAt + 16, 0);  // and ends A's chain early
  Bytes manyGroups = input;
  StoreLe32At(&manyGroups, ParameterAt(PARAM_GROUPS), 0x7FFFFFFF);
  Bytes fewItems = input;
  // The table still holds five items, so the count no longer agrees with it.
  StoreLe32At(&fewItems, ParameterAt(PARAM_ITEMS), 2);

  CompactRun run;
  EXPECT_EQ(run.Run(firstRecord), COMPACT_E_FIRST_RECORD);
  EXPECT_EQ(run.Run(strayPosting), COMPACT_E_POSTING_OUTSIDE);
  EXPECT_EQ(run.Run(brokenChain), COMPACT_E_ITEMS_MISMATCH);
  // Any failure will do for an absurd group count; no particular code is promised.
  EXPECT_TRUE(FAILED(run.Run(manyGroups)));
  EXPECT_EQ(run.Run(fewItems), COMPACT_E_ITEMS_MISMATCH);
}

TEST(CompactTables, StopsWhenTheSinkRefuses) {
  CompactRun run;
  run.sink.allowed = 1;
  EXPECT_EQ(run.Run(BuildIndex(Interleaved())), E_ABORT);
  for (std::size_t k = 0; k < run.provider.items.size(); ++k) {
    // The result item is left out of the check. The others must be gone after a refusal just as
    // after a full pass.
    if (run.provider.requests[k].extension == "ndx") continue;
    EXPECT_EQ(run.provider.items[k]->deletes, 1) << run.provider.requests[k].extension;
  }
}

// A merged list steps back out of the first list's final bitmap and jumps to the second
// list's base; a purge decodes through both and encodes the moved numbers afresh.
TEST(CompactTables, PurgesMergedListsThroughStepBacksAndJumps) {
  TestIndex first;
  // Twelve documents in the first index make the second one's documents 13 and 14, so its posting
  // 2 reads as 14 after the merge.
  first.documents.assign(12, {"G", "k"});
  first.words = {{u"w", 0, 0, {1, 3, 5, 7, 10}}};
  TestIndex second;
  second.documents.assign(2, {"G", "k"});
  second.words = {{u"w", 0, 0, {2}}};
  // The second index marks document 3 of the first here, and its own document 1, which becomes 13,
  // in deletedExtra.
  second.deleted = BitmapOf({3}, 2);
  second.deletedExtra = BitmapOf({1}, 1);
  MemoryProvider provider;
  WrappedBytes firstStream(BuildIndex(first));
  WrappedBytes secondStream(BuildIndex(second));
  MergeContext merge;
  ASSERT_EQ(MergeIndexPair(&merge, firstStream.record.get(), secondStream.record.get(), &provider,
                           nullptr, 0, kCreateNewItem),
            MERGE_S_OK);
  BufferedStream* merged = nullptr;
  ASSERT_EQ(MergeIndexTables(&merge, nullptr, &merged), MERGE_S_OK);
  ASSERT_EQ(CloseMergeContext(&merge, nullptr), MERGE_S_OK);
  const Bytes mergedBytes = ItemBytes(provider, "mdx");
  const ReadIndex between = ReadBackIndex(mergedBytes);
  ASSERT_EQ(between.words.size(), 1U);
  Bytes joined = EncodePostings({1, 3, 5, 7, 10});
  joined.insert(joined.end(), {0xB2, POSTING_JUMP, 0x02, 0x02});
  EXPECT_EQ(between.postingBytes[0], joined);
  EXPECT_EQ(between.words[0].postings, (std::vector<ULONG>{1, 3, 5, 7, 10, 14}));

  CompactRun run;
  ASSERT_EQ(run.Run(mergedBytes, COMPACT_PASS_SECOND), COMPACT_S_OK);
  const ReadIndex purged = ReadBackIndex(run.output);
  ASSERT_EQ(purged.words.size(), 1U);
  // Documents 3 and 13 are gone: 5 becomes 4, and 14 becomes 12.
  EXPECT_EQ(purged.words[0].postings, (std::vector<ULONG>{1, 4, 6, 9, 12}));
  EXPECT_EQ(purged.postingBytes[0], EncodePostings({1, 4, 6, 9, 12}));
  EXPECT_EQ(purged.Value(PARAM_ITEMS), 12U);
}

// Compaction with its merge: the incremental index is purged, merged after the main index,
// and the merge purged again, with the stored stream carried into the result.
TEST(Compaction, FoldsAPurgedIncrementalIndexIntoTheMainOne) {
  TestIndex main;
  main.documents = {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}};
  main.words = KeyWords(main.documents);
  main.words.push_back({u"common", 0, 0, {1, 2, 3}});
  TestIndex incremental;
  incremental.documents = {{"B", "b2"}, {"C", "c1"}, {"C", "c2"}};
  // B appears in both indexes and C is new, which is why the first pass must not renumber groups
  // before the merge.
  incremental.groupNumbers = {{"B", 2}, {"C", 3}};
  incremental.words = KeyWords(incremental.documents);
  // The first purge drops b2 and turns {1, 3} into {2}. Behind the three main documents that is 5,
  // so the merged list is {1, 2, 3, 5}. The second purge drops b1 and leaves {1, 2, 4}.
  incremental.words.push_back({u"common", 0, 0, {1, 3}});
  incremental.deleted = BitmapOf({2}, 1);  // b1 of the main index
  incremental.deletedMain = 1;
  incremental.deletedExtra = BitmapOf({1}, 1);  // b2
  incremental.deletedIncremental = 1;

  MemoryProvider provider;
  CountingSink sink;
  WrappedBytes mainStream(BuildIndex(main));
  WrappedBytes incrementalStream(BuildIndex(incremental));
  CompactContext first;
  ASSERT_EQ(CompactIndex(&first, incrementalStream.record.get(), &provider, 0), COMPACT_S_OK);
  ASSERT_EQ(CompactTables(nullptr, &sink, &first), COMPACT_S_OK);
  ASSERT_EQ(CloseCompactContext(&first), COMPACT_S_OK);
  // The output was just written and is now read by the merge, so it is reopened for reading. It
  // still belongs to the context after the close, so the context has to stay in scope until the
  // merge is done.
  ASSERT_TRUE(SUCCEEDED(BufferedStreamReopenRead(first.output.get())));

  MergeContext merge;
  ASSERT_EQ(MergeIndexPair(&merge, mainStream.record.get(), first.output.get(), &provider, nullptr,
                           0, kCreateNewItem),
            MERGE_S_OK);
  BufferedStream* merged = nullptr;
  ASSERT_EQ(MergeIndexTables(&merge, &sink, &merged), MERGE_S_OK);
  ASSERT_EQ(CloseMergeContext(&merge, &sink), MERGE_S_OK);
  ASSERT_TRUE(SUCCEEDED(BufferedStreamReopenRead(merge.output.get())));
  const ReadIndex between = ReadBackIndex(ItemBytes(provider, "mdx"));
  // The purge and the merge leave b1 of the main index marked but present; only the second pass
  // removes it.
  EXPECT_EQ(between.deleted, BitmapOf({2}, 2));

  const Bytes stored = {9, 8, 7};
  WrappedBytes storedStream(stored);
  CompactContext second;
  ASSERT_EQ(CompactIndex(&second, merge.output.get(), &provider, COMPACT_PASS_SECOND),
            COMPACT_S_OK);
  ASSERT_EQ(CompactTables(storedStream.record.get(), &sink, &second), COMPACT_S_OK);
  ASSERT_EQ(CloseCompactContext(&second), COMPACT_S_OK);

  const Bytes file = ItemBytes(provider, "sdx");
  const ReadIndex result = ReadBackIndex(file);
  const std::vector<TestDocument> documents = {{"A", "a1"}, {"A", "a2"}, {"C", "c1"}, {"C", "c2"}};
  EXPECT_EQ(result.documents, documents);
  // B lost b1 and b2 in different passes and disappears, so C moves from 3 to 2.
  const std::vector<TestGroup> groups = {{1, "A", {1, 2}}, {2, "C", {3, 4}}};
  EXPECT_EQ(result.groups, groups);
  ExpectConsistent(result);
  // Four key words and "common".
  ASSERT_EQ(result.words.size(), 5U);
  EXPECT_NE(
      std::find(result.words.begin(), result.words.end(), TestWord{u"common", 0, 0, {1, 2, 4}}),
      result.words.end());
  EXPECT_TRUE(result.deleted.empty());
  const SectionExtent& storedSection = result.descriptor.Role(ROLE_STORED_STREAM);
  EXPECT_EQ(Bytes(file.begin() + storedSection.offset,
                  file.begin() + storedSection.offset + storedSection.size),
            stored);
}

}  // namespace
