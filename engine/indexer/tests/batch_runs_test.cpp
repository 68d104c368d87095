// Runs: the unit lists behind the posting lists, batches that fill their budget and become
// runs on their own, the run written at the commit with the catalogue, and the failures.
#include <gtest/gtest.h>

#include "batch_fixtures.h"
#include "common/index_file_descriptor.h"
#include "doc_id_list.h"
#include "run_writer.h"
#include "testing/allocation_faults.h"

namespace {

// Rewinding puts the list into read mode, after which appends are refused. The checks are EXPECT
// because gtest's ASSERT macros need a function returning void.
std::vector<ULONG> ReadAll(DocIdList* list, ULONG count) {
  std::vector<ULONG> units;
  EXPECT_EQ(DocIdListRewind(list), DOCID_S_OK);
  for (ULONG k = 0; k < count; ++k) {
    ULONG unit = 0;
    EXPECT_EQ(DocIdListRead(list, &unit), DOCID_S_OK);
    // Reading a bitmap moves on to the next set bit by itself, while a packed list keeps returning
    // the same entry until it is advanced.
    if (list->type != DOCID_BITMAP) DocIdListAdvance(list);
    units.push_back(unit);
  }
  return units;
}

TEST(DocIdLists, BitmapReadsItsSetBitsThenZero) {
  SparseChunkPool pool;
  ASSERT_EQ(SparseArrayInitPool(&pool, 8192), SPARSE_S_OK);
  DocIdList list;
  ASSERT_EQ(DocIdListInit(&list, &pool, 16, DOCID_BITMAP), DOCID_S_OK);
  ASSERT_EQ(DocIdListAppend(&list, 3), DOCID_S_OK);
  ASSERT_EQ(DocIdListAppend(&list, 9), DOCID_S_OK);
  // Units must rise strictly, so a repeated unit is refused as well as a smaller one.
  EXPECT_EQ(DocIdListAppend(&list, 9), DOCID_E_NOT_RISING);
  // For a bitmap the size given at Init is the highest unit it can hold, here 16.
  EXPECT_EQ(DocIdListAppend(&list, 17), DOCID_E_OUT_OF_RANGE);
  // The third read goes past the last set bit and gives 0, which works as an end mark because
  // units are numbered from 1.
  EXPECT_EQ(ReadAll(&list, 3), (std::vector<ULONG>{3, 9, 0}));
  EXPECT_EQ(DocIdListAppend(&list, 12), DOCID_E_READ_MODE);
}

TEST(DocIdLists, PackedListsContinueAcrossPages) {
  for (DocIdListType type : {DOCID_16, DOCID_32}) {
    SparseChunkPool pool;
    ASSERT_EQ(SparseArrayInitPool(&pool, 8192), SPARSE_S_OK);
    BYTE* filler = nullptr;
    // Uses up 8000 of the page's 8192 bytes, so 3000 entries cannot fit in what is left and the
    // list has to chain to another page.
    ASSERT_EQ(SparseArrayAllocChunk(&pool, 8000, &filler), SPARSE_S_OK);
    DocIdList list;
    ASSERT_EQ(DocIdListInit(&list, &pool, 3000, type), DOCID_S_OK);
    EXPECT_NE(list.first.next, nullptr);
    std::vector<ULONG> expected;
    // The units run 5, 12, 19 up to 5 + 7 * 2999 = 20998, which fits 16 bits, so one sequence
    // serves both types. For packed lists the 3000 given at Init counts entries and does not limit
    // the unit.
    for (ULONG unit = 5; expected.size() < 3000; unit += 7) {
      ASSERT_EQ(DocIdListAppend(&list, unit), DOCID_S_OK);
      expected.push_back(unit);
    }
    // The list already holds its 3000 entries, so one more is refused even though the unit is
    // higher than the last.
    EXPECT_EQ(DocIdListAppend(&list, 60000), DOCID_E_OUT_OF_RANGE);
    EXPECT_EQ(ReadAll(&list, 3000), expected);
  }
}

TEST(DocIdLists, MisuseIsRefused) {
  SparseChunkPool pool;
  ASSERT_EQ(SparseArrayInitPool(&pool, 8192), SPARSE_S_OK);
  DocIdList list;
  // A value outside the enumeration is reported as an error, and the same list object can be
  // initialised again afterwards.
  EXPECT_EQ(DocIdListInit(&list, &pool, 4, static_cast<DocIdListType>(7)), DOCID_E_BAD_TYPE);
  // A list for no units is accepted at Init; it is the first append that fails.
  ASSERT_EQ(DocIdListInit(&list, &pool, 0, DOCID_16), DOCID_S_OK);
  EXPECT_EQ(DocIdListAppend(&list, 1), DOCID_E_NO_CAPACITY);
  EXPECT_EQ(DocIdListAppend(nullptr, 1), DOCID_E_NULL);
  ASSERT_EQ(DocIdListInit(&list, &pool, 16, DOCID_BITMAP), DOCID_S_OK);
  ASSERT_EQ(DocIdListAppend(&list, 8), DOCID_S_OK);
  EXPECT_EQ(DocIdListAppend(&list, 7), DOCID_E_NOT_RISING);
}

// The "x" between the two numbers keeps words of different documents apart: w1x11 and w11x1 would
// otherwise both be w111. The last token, "common", is shared by the documents, so its posting
// list should name each record of a run.
std::vector<FakeToken> DistinctWords(ULONG document, ULONG count) {
  std::vector<FakeToken> tokens;
  for (ULONG k = 0; k < count; ++k) {
    tokens.push_back(Word("w" + std::to_string(document) + "x" + std::to_string(k)));
  }
  tokens.push_back(Word("common"));
  return tokens;
}

TEST(BatchRuns, AFullBatchBecomesARunAfterTheDocument) {
  BatchHarness harness;  // the least budget
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  constexpr ULONG kDocuments = 12;
  for (ULONG document = 1; document <= kDocuments; ++document) {
    // Each document brings 1001 words; twelve of them overfill the least budget, so at least one
    // run is written before the flush.
    ASSERT_EQ(harness.Add(DistinctWords(document, 1000), document, document * 20), BATCH_S_OK);
  }
  ASSERT_EQ(harness.Flush(), S_OK);
  std::vector<RunContents> runs = harness.Runs();
  ASSERT_GE(runs.size(), 2u);
  ULONG documents = 0;
  for (const RunContents& run : runs) {
    const RunWordEntry* common = run.Only(u"common");
    ASSERT_NE(common, nullptr);
    ASSERT_EQ(common->postings.size(), run.records.size());
    for (std::size_t k = 0; k < run.records.size(); ++k) {
      // The counter carries on from run to run, so a document that is lost, repeated or out of
      // order breaks the comparison with the record.
      ++documents;
      EXPECT_EQ(run.records[k].document, documents);
      // Every word of a document is in the run of its record.
      const std::u16string first = U("w" + std::to_string(documents) + "x0");
      ASSERT_NE(run.Only(first), nullptr);
      // Units start again at 1 in each run: the record at index k is unit k + 1, whatever its
      // document number. The word is the document's first and "common" its last, so finding both
      // here shows that the document was not split between runs.
      EXPECT_EQ(run.Only(first)->postings, (std::vector<ULONG>{static_cast<ULONG>(k + 1)}));
    }
  }
  EXPECT_EQ(documents, kDocuments);
}

// Words in many units keep a bitmap, words in few a packed list; both come back whole.
TEST(BatchRuns, FrequentAndRareWordsKeepEveryUnit) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  // Of 300 documents, "every" occurs in all, "odd" in 150 and "rare" in two that lie far apart.
  std::vector<ULONG> every, odd, rare = {7, 250};
  for (ULONG document = 1; document <= 300; ++document) {
    std::vector<FakeToken> tokens = {Word("every")};
    if (document % 2 == 1) tokens.push_back(Word("odd"));
    if (document == 7 || document == 250) tokens.push_back(Word("rare"));
    ASSERT_EQ(harness.Add(tokens, document), BATCH_S_OK);
    every.push_back(document);
    if (document % 2 == 1) odd.push_back(document);
  }
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(run.Only(u"every")->postings, every);
  EXPECT_EQ(run.Only(u"odd")->postings, odd);
  EXPECT_EQ(run.Only(u"rare")->postings, rare);
  // The most frequent words have the lowest frequency class.
  EXPECT_EQ(run.Only(u"every")->flags & 0xC, 0u);
  // The class sits in bits 2 and 3, so 0xC is class 3, the one for the rarest words.
  EXPECT_EQ(run.Only(u"rare")->flags & 0xC, 0xCu);
}

// A word's frequency class counts the entry of the same characters just before it too.
TEST(BatchRuns, AWordInTwoFieldsCountsBothForItsSecondEntry) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  for (ULONG document = 1; document <= 8; ++document) {
    // The same characters in fields 0 and 26 make two entries that stand next to each other in the
    // run.
    std::vector<FakeToken> tokens = {Word("w"), Word("w", 26)};
    // Eight fillers and the two w tokens give 10 occurrences a document, 80 in all. The class
    // limits follow from that total, so changing the number of fillers shifts the expected
    // classes.
    for (ULONG k = 0; k < 8; ++k) {
      tokens.push_back(Word("f" + std::to_string(document) + "x" + std::to_string(k)));
    }
    ASSERT_EQ(harness.Add(tokens, document), BATCH_S_OK);
  }
  ASSERT_EQ(harness.Flush(), S_OK);
  // 80 occurrences in 8 documents: classes 1 and 2 begin at 20 and 10 units.
  RunContents run = harness.OnlyRun();
  auto entries = run.Find(u"w");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->field, 0u);
  // The first entry has 8 units, below 10, and gets class 2, stored as 0x8.
  EXPECT_EQ(entries[0]->flags & 0xC, 0x8u);
  // The second also has 8 units but is judged by 8 + 8 = 16, which lies between 10 and 20, and so
  // gets class 1, stored as 0x4.
  EXPECT_EQ(entries[1]->flags & 0xC, 0x4u);
}

TEST(BatchRuns, APoolFailureFailsTheDocument) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("first")}, 1), BATCH_S_OK);
  // Declared outside the block so that the check runs once allocation works again; gtest may
  // allocate too.
  HRESULT hr = S_OK;
  {
    AllocationFailure failure;
    // The 400 new words make the batch ask for memory it does not hold yet, and the refusal must
    // reach the caller as the result of Add.
    hr = harness.Add(DistinctWords(2, 400), 2);
  }
  EXPECT_EQ(hr, BATCH_E_OUT_OF_MEMORY);
}

TEST(BatchRuns, TheCommitRunCarriesTheCatalogue) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("word")}, 1), BATCH_S_OK);
  MemoryStream groups(Pattern(30));
  MemoryStream items(Pattern(26));
  MemoryStream bitmaps(ByteVector{0x00, 0x7F});
  MemoryStream stored(Pattern(5));
  BufferedStream* records[4] = {};
  // The order must match the assignments to the catalogue below: groups, items, bitmaps, stored.
  MemoryStream* streams[4] = {&groups, &items, &bitmaps, &stored};
  for (int k = 0; k < 4; ++k)
    ASSERT_EQ(BufferedStreamOpen(streams[k], 0, &records[k]), BSTREAM_S_OK);
  RunCatalogue catalogue;
  catalogue.groups = records[0];
  catalogue.items = records[1];
  catalogue.bitmaps = records[2];
  catalogue.stored = records[3];
  // The section sizes are the lengths of the streams opened above: 30, 26 and 2 bytes.
  catalogue.figures.Section(ROLE_GROUPS).size = 30;
  catalogue.figures.Section(ROLE_ITEMS).size = 26;
  catalogue.figures.Section(ROLE_DELETED_EXTRA).size = 2;
  catalogue.figures.values[PARAM_GROUPS] = 1;
  catalogue.figures.values[PARAM_ITEMS] = 1;
  catalogue.figures.values[PARAM_DELETED_EXTRA_SIZE] = 2;
  catalogue.figures.values[PARAM_WORD_ENTRIES] = 99;  // not the catalogue's to say
  ASSERT_EQ(harness.Flush(&catalogue), S_OK);
  // The flush reads from these streams, so they stay open until it returns; closing them is left
  // to the caller.
  for (BufferedStream* record : records) BufferedStreamClose(record, 0);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(run.values[PARAM_GROUPS], 1u);
  EXPECT_EQ(run.values[PARAM_ITEMS], 1u);
  // No parameter was set for this one; it comes from the size of the items section.
  EXPECT_EQ(run.values[PARAM_ITEMS_SIZE], 26u);
  EXPECT_EQ(run.values[PARAM_DELETED_EXTRA_SIZE], 2u);
  // The batch's own count of one word wins over the 99 in the catalogue's figures.
  EXPECT_EQ(run.values[PARAM_WORD_ENTRIES], 1u);
  ASSERT_NE(run.Only(u"word"), nullptr);
  EXPECT_EQ(run.Only(u"word")->postings, (std::vector<ULONG>{1}));
}

TEST(BatchRuns, TeardownDeletesEveryTemporaryStream) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("one")}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  // After a flush, a new run has to be started before more documents are added.
  ASSERT_EQ(IndexingContextStartRun(&harness.context), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("two")}, 2), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  EXPECT_EQ(harness.Runs().size(), 2u);
  // Called by hand so that the provider, a member of the harness, can still be inspected. Deleting
  // a stream more than once is accepted.
  IndexingContextTeardown(&harness.context);
  for (const auto& item : harness.provider.items) EXPECT_GE(item->deletes, 1);
  EXPECT_EQ(harness.provider.requests.front().extension, "xwn");
}

TEST(BatchRuns, FailuresEndTheCall) {
  {
    BatchHarness harness;
    ASSERT_EQ(harness.Init(), BATCH_S_OK);
    // Set after Init, so it is the document that is refused and not the set-up.
    harness.runtime.done = true;
    EXPECT_EQ(harness.Add({Word("late")}, 1), INDEXER_E_DONE);
  }
  {
    BatchHarness harness;
    // With a sink that allows nothing, Init itself is stopped.
    harness.sink.allowed = 0;
    EXPECT_EQ(harness.Init(), E_ABORT);
  }
  {
    BatchHarness harness;
    ASSERT_EQ(harness.Init(), BATCH_S_OK);
    ASSERT_EQ(harness.Add({Word("word")}, 1), BATCH_S_OK);
    // The list counts as full one short of kMaxRuns, so the flush has no place for its run.
    harness.context.runs.resize(kMaxRuns - 1);
    EXPECT_EQ(harness.Flush(), BATCH_E_RUN_LIST_FULL);
    // The failure is kept in the context as well as returned.
    EXPECT_EQ(harness.context.lastFailure, BATCH_E_RUN_LIST_FULL);
  }
  {
    // Neighbouring records that share a zero character: the word list would end both there.
    BatchHarness harness;
    ASSERT_EQ(harness.Init(), BATCH_S_OK);
    // The length is given because a plain literal would end at the zero character.
    const std::string zero("a\0b", 3);
    ASSERT_EQ(harness.Add({Word(zero), Word(zero, 26)}, 1), BATCH_S_OK);
    EXPECT_EQ(harness.Flush(), RUN_E_BAD_CHARACTER);
    // A run that failed while being written must not be entered in the list.
    EXPECT_TRUE(harness.context.runs.empty());
  }
}

}  // namespace
