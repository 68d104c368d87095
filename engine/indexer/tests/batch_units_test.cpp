// Units and document records: one record per document at the document level, records per
// unit at a unit level, blocks of 256 positions when every word is its own unit, and a record
// for every document, with words or without.
#include <gtest/gtest.h>

#include <memory>

#include "batch_fixtures.h"
#include "batch_state.h"

namespace {

// Gives one number per record, so a document with several records appears several times.
std::vector<ULONG> Documents(const RunContents& run) {
  std::vector<ULONG> documents;
  for (const RunRecord& record : run.records) documents.push_back(record.document);
  return documents;
}

// Starts from the bare index defaults, not the harness's own, so the unit flags and level under
// test are the ones set here.
IndexInfo UnitLevel(std::uint16_t level) {
  IndexInfo info = kIndexInfoDefaults;
  info.unitFlags = INDEX_UNIT_BODY;
  info.unitLevel = level;
  return info;
}

TEST(BatchUnits, AnEmptyEndTokenClosesTheDocumentOnce) {
  // The level is tried alone and combined with the paragraph bit; closing a document must give one
  // record either way.
  for (std::uint16_t level : {std::uint16_t{256}, std::uint16_t{256 | TOKEN_PARAGRAPH_BREAK}}) {
    BatchHarness harness(UnitLevel(level));
    ASSERT_EQ(harness.Init(), BATCH_S_OK);
    FakeWordStream plain(harness.Plain(), {Word("title")});
    FakeWordStream full(harness.Full(), {Word("one"), Word("two")});
    // The plain and the full stream each come to an end, yet together they make a single record.
    ASSERT_EQ(IndexingContextAddDocument(&harness.context, &plain, &full, 0, 1), BATCH_S_OK);
    // A compound document ends each of its streams; the words after still belong to it.
    FakeWordStream second(harness.Full(), {Word("three"), Break(TOKEN_END), Word("four")});
    second.tokens.push_back(Break(TOKEN_END));
    ASSERT_EQ(IndexingContextAddDocument(&harness.context, nullptr, &second, 20, 2), BATCH_S_OK);
    ASSERT_EQ(harness.Flush(), S_OK);
    RunContents run = harness.OnlyRun();
    EXPECT_EQ(Documents(run), (std::vector<ULONG>{1, 2})) << level;
    EXPECT_EQ(run.Only(u"three")->postings, (std::vector<ULONG>{2}));
    EXPECT_EQ(run.Only(u"four")->postings, (std::vector<ULONG>{2}));
  }
}

// At this level a paragraph break starts a unit and a line break does not. Document 1 gives unit 1
// (a) and unit 2 (b and c), and document 2 starts at unit 3.
TEST(BatchUnits, BreaksAtTheUnitLevelOpenUnitsOfTheirOwn) {
  BatchHarness harness(UnitLevel(TOKEN_PARAGRAPH_BREAK));
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("a"), Break(TOKEN_PARAGRAPH_BREAK), Word("b"),
                         Break(TOKEN_LINE_BREAK), Word("c")},
                        1),
            BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("a")}, 2), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(Documents(run), (std::vector<ULONG>{1, 1, 2}));
  EXPECT_EQ(run.Only(u"a")->postings, (std::vector<ULONG>{1, 3}));
  EXPECT_EQ(run.Only(u"c")->postings, (std::vector<ULONG>{2}));
  EXPECT_EQ(run.values[PARAM_UNIT_LEVEL], ULONG{TOKEN_PARAGRAPH_BREAK});
}

TEST(BatchUnits, DocumentsWithoutWordsKeepTheirRecords) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("x")}, 1, 0), BATCH_S_OK);
  // Both streams may be null; the document still takes a record and a unit.
  ASSERT_EQ(IndexingContextAddDocument(&harness.context, nullptr, nullptr, 20, 2), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Break(TOKEN_LINE_BREAK)}, 3, 40), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("x"), Word("y")}, 4, 60), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(Documents(run), (std::vector<ULONG>{1, 2, 3, 4}));
  EXPECT_EQ(run.records[2].itemOffset, 40u);
  // Documents 2 and 3 use up units 2 and 3 without having a word, so x is next found in unit 4. A
  // missing record would shift this number.
  EXPECT_EQ(run.Only(u"x")->postings, (std::vector<ULONG>{1, 4}));
}

TEST(BatchUnits, ABatchOfWordlessDocumentsIsStillWritten) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(IndexingContextAddDocument(&harness.context, nullptr, nullptr, 0, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  // The record alone is reason enough to write a run, even with an empty word list.
  ASSERT_EQ(harness.context.runs.size(), 1u);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(Documents(run), (std::vector<ULONG>{1}));
  EXPECT_TRUE(run.words.empty());
}

TEST(BatchUnits, ABatchWithoutDocumentsWritesNothing) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  EXPECT_EQ(harness.Flush(), S_OK);
  EXPECT_TRUE(harness.context.runs.empty());
  // Nothing was written, so the batch and the open run stay in place and the context can go on
  // taking documents.
  EXPECT_TRUE(harness.context.batch);
  EXPECT_TRUE(harness.context.run.runIndex);
}

TEST(BatchUnits, EveryWordItsOwnUnitTakesPositionsInBlocks) {
  BatchHarness harness(UnitLevel(1));
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  FakeToken split = Word("e-mail");
  // A span is a start and a length: {2, 4} picks "mail" out of "e-mail".
  split.spans = {{2, 4}};
  ASSERT_EQ(harness.Add({Word("a"), split, Word("b")}, 1, 0), BATCH_S_OK);
  ASSERT_EQ(IndexingContextAddDocument(&harness.context, nullptr, nullptr, 20, 2), BATCH_S_OK);
  // With the final "d", document 3 has 251 words and leaves 5 of the 256 positions in its block.
  std::vector<FakeToken> many(250, Word("c"));
  many.push_back(Word("d"));
  ASSERT_EQ(harness.Add(many, 3, 40), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("a")}, 4, 60), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  // Sub-words take positions of their own.
  EXPECT_EQ(run.Only(u"e-mail")->postings, (std::vector<ULONG>{2}));
  EXPECT_EQ(run.Only(u"mail")->postings, (std::vector<ULONG>{3}));
  EXPECT_EQ(run.Only(u"b")->postings, (std::vector<ULONG>{4}));
  // The wordless document 2 has block 2, document 3 starts at block 3 and ends too near the
  // end of it, so document 4 starts two blocks on.
  EXPECT_EQ(run.Only(u"c")->postings.front(), 513u);
  // Block 3 begins at 2 * 256 + 1 = 513; 250 times "c" fills 513 to 762, and "d" follows at 763.
  EXPECT_EQ(run.Only(u"d")->postings, (std::vector<ULONG>{763}));
  // Document 4 skips block 4 and starts block 5 at 4 * 256 + 1 = 1025.
  EXPECT_EQ(run.Only(u"a")->postings, (std::vector<ULONG>{1, 1025}));
  // There is one record per block, so the skipped block 4 is a second record of document 3.
  EXPECT_EQ(Documents(run), (std::vector<ULONG>{1, 2, 3, 3, 4}));
  // A shift of 8 turns a position into its block, as 256 is 2 to the 8th.
  EXPECT_EQ(run.values[PARAM_UNIT_SHIFT], 8u);
  EXPECT_EQ(run.values[PARAM_POSITION_BITS], 32u);
}
// Asked about a failing word stream, it says stop.
class RefusingSink final : public IStatusSink {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The sink lives on the test's stack, so the counts are constants and releasing it deletes
  // nothing.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Notify(DWORD, std::uintptr_t, std::uintptr_t) override { return S_OK; }
  // Status is where the caller asks whether to go on; Notify still answers S_OK, so the stop can
  // come from this answer alone.
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return E_ABORT; }
};

// The stream delivers one word and then fails with E_OUTOFMEMORY where it would have ended. It
// puts its tokens in the given record, which must therefore belong to the harness that reads the
// stream.
std::unique_ptr<FakeWordStream> FailingStream(TokenBuffer* record) {
  auto stream = std::make_unique<FakeWordStream>(record, std::vector<FakeToken>{Word("kept")});
  stream->bareEnd = false;
  stream->endAnswer = E_OUTOFMEMORY;
  return stream;
}

TEST(BatchUnits, AFailingWordStreamEndsTheDocumentAsTheSinkSays) {
  BatchHarness harness;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  auto failing = FailingStream(harness.Full());
  // The harness's own sink lets the work go on, so the failure is not returned and the document
  // keeps the word read before it.
  ASSERT_EQ(IndexingContextAddDocument(&harness.context, nullptr, failing.get(), 0, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("next")}, 2), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(Documents(run), (std::vector<ULONG>{1, 2}));
  EXPECT_EQ(run.Only(u"kept")->postings, (std::vector<ULONG>{1}));

  // A sink that says stop is obeyed even when the batch is full and asks to be written.
  BatchHarness refused;
  ASSERT_EQ(refused.Init(), BATCH_S_OK);
  RefusingSink sink;
  // Replaced after Init, so that Init runs with the harness's own sink and the refusal falls on
  // the document.
  refused.context.batch->settings.sink = &sink;
  // A full batch would be written after the document; the stop has to come first and leave no run
  // behind.
  refused.context.batch->full = true;
  // A new stream is needed, since the first one writes to the other harness's record.
  failing = FailingStream(refused.Full());
  EXPECT_EQ(IndexingContextAddDocument(&refused.context, nullptr, failing.get(), 0, 1), E_ABORT);
  EXPECT_TRUE(refused.context.runs.empty());
}

}  // namespace
