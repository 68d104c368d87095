/*
 * Checks two lookups into the document table: DocumentDocTable takes a document number, while
 * BlockDocTable takes a position in a position-level index and also finds where documents start.
 * Plans are written to memory, opened, and handed to Init through InfoOf before a read. Block
 * boundaries are built from the table when a question needs them, so the fault test looks at when
 * reading happens as well as at the answers.
 */
#include "index_reader_doc_tables.h"

#include <gtest/gtest.h>

#include "index_reader_fixtures.h"
#include "index_reader_results.h"

namespace {

struct Found {
  HRESULT result = S_OK;
  ULONG document = 0;
  ULONG locator = 0;
};

Found ReadOf(DocTable& table, ULONG n) {
  Found found;
  found.result = table.Read(n, &found.document, &found.locator);
  return found;
}

// The table holds one record per block, so its size is not the document count; with documents left
// at 0 the last record's number is taken. Records for documents 1, 1, 2 give 2, where WritePlan's
// own default would give 3.
IndexPlan BlockPlan(std::vector<DocumentRecord> records, ULONG documents = 0) {
  IndexPlan plan;
  plan.kind = kUnitLevelBit;
  plan.records = std::move(records);
  plan.documents = documents;
  if (documents == 0)
    plan.documents = plan.records.empty() ? 0 : plan.records.back().documentNumber;
  return plan;
}

// A position-level index opened with its block table ready.
struct BlockIndex {
  // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
  // failed Init is recorded and the test runs on.
  explicit BlockIndex(const IndexPlan& plan, ULONG bufferSize = 0)
      : index(WritePlan(plan), bufferSize) {
    EXPECT_EQ(table.Init(InfoOf(index)), S_OK);
  }
  // Declared first, so that it exists before Init reads from it and is destroyed after the table.
  OpenedIndex index;
  BlockDocTable table;
};

}  // namespace

TEST(DocumentDocTable, RecordNBelongsToDocumentN) {
  IndexPlan plan;
  plan.records = {{1, 0, 0}, {2, 0, 40}, {3, 0, 95}};
  OpenedIndex index(WritePlan(plan));
  DocumentDocTable table;
  ASSERT_EQ(table.Init(InfoOf(index)), S_OK);
  struct Case {
    ULONG n;
    HRESULT result;
    ULONG document;
    ULONG locator;
  };
  // Records are asked for in the order 1, 3, 2, so an answer may not depend on the read before it.
  const Case cases[] = {
      {1, S_OK, 1, 0},
      {3, S_OK, 3, 95},
      {2, S_OK, 2, 40},
      {0, READER_E_BEYOND_TABLE, 0, 0},
      {4, READER_E_BEYOND_TABLE, 0, 0},
  };
  for (const Case& test : cases) {
    const Found found = ReadOf(table, test.n);
    EXPECT_EQ(found.result, test.result) << "n " << test.n;
    EXPECT_EQ(found.document, test.document) << "n " << test.n;
    EXPECT_EQ(found.locator, test.locator) << "n " << test.n;
  }
}

TEST(DocumentDocTable, DocumentNumbersOutsideTheIndexAreDamage) {
  IndexPlan plan;
  // Numbers 0 and 4 lie just outside 1 to 3; the sound first record must still read.
  plan.records = {{1, 0, 0}, {0, 0, 10}, {4, 0, 20}};
  plan.documents = 3;
  OpenedIndex index(WritePlan(plan));
  DocumentDocTable table;
  ASSERT_EQ(table.Init(InfoOf(index)), S_OK);
  EXPECT_EQ(ReadOf(table, 1).result, S_OK);
  EXPECT_EQ(ReadOf(table, 2).result, READER_E_DAMAGED_TABLE);
  EXPECT_EQ(ReadOf(table, 3).result, READER_E_DAMAGED_TABLE);
}

TEST(DocumentDocTable, ReadFailuresComeBackAsTheyAre) {
  IndexPlan plan;
  plan.records = {{1, 0, 0}, {2, 0, 40}};
  OpenedIndex index(WritePlan(plan), OpenedIndex::kSmallBuffer);
  DocumentDocTable table;
  ASSERT_EQ(table.Init(InfoOf(index)), S_OK);
  index.stream().readFailure = STG_E_READFAULT;
  EXPECT_EQ(ReadOf(table, 2).result, STG_E_READFAULT);
  index.stream().readFailure = S_OK;
  EXPECT_EQ(ReadOf(table, 2).locator, 40u);
}

TEST(BlockDocTable, APositionFindsTheRecordOfItsBlock) {
  // Shift 8: record b covers positions b * 256 + 1 to (b + 1) * 256.
  BlockIndex index(BlockPlan({{1, 0, 10}, {1, 0, 10}, {2, 0, 30}}));
  struct Case {
    ULONG position;
    HRESULT result;
    ULONG locator;
  };
  // The record index is (position - 1) >> 8: 256 gives 0, 257 gives 1, 768 gives 2 and 769 gives
  // 3, one past the three records. Position 0 lies in no block and is refused.
  const Case cases[] = {
      {1, S_OK, 10},
      {256, S_OK, 10},
      {257, S_OK, 10},
      {513, S_OK, 30},
      {768, S_OK, 30},
      {769, READER_E_BEYOND_TABLE, 0},
      {0, READER_E_BEYOND_TABLE, 0},
  };
  for (const Case& test : cases) {
    const Found found = ReadOf(index.table, test.position);
    EXPECT_EQ(found.result, test.result) << "position " << test.position;
    EXPECT_EQ(found.locator, test.locator) << "position " << test.position;
  }
}

TEST(BlockDocTable, DocumentStartsAreTheBlocksWhereTheNumberChanges) {
  // Blocks 0 and 1 belong to document 1, block 2 to document 2 and blocks 3 to 5 to document 3.
  BlockIndex index(BlockPlan(BlockRecords({2, 1, 3})));
  ULONG position = 0;
  ASSERT_EQ(index.table.FindDocumentStart(2, &position), S_OK);
  EXPECT_EQ(position, 2u * 256 + 1);
  // Asked out of order, after the count has moved past them.
  ASSERT_EQ(index.table.FindDocumentStart(1, &position), S_OK);
  EXPECT_EQ(position, 1u);
  ASSERT_EQ(index.table.FindDocumentStart(3, &position), S_OK);
  EXPECT_EQ(position, 3u * 256 + 1);
  EXPECT_EQ(index.table.FindDocumentStart(4, &position), READER_E_NO_DOCUMENT_START);
  EXPECT_EQ(index.table.FindDocumentStart(0, &position), READER_E_NO_DOCUMENT_START);
}

TEST(BlockDocTable, ADocumentWithoutBlocksHasNoStart) {
  // Document 2 has no block, so the second start is document 3's.
  BlockIndex index(BlockPlan({{1, 0, 0}, {3, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 4));
  ULONG position = 0;
  EXPECT_EQ(index.table.FindDocumentStart(2, &position), READER_E_NO_DOCUMENT_START);
  ASSERT_EQ(index.table.FindDocumentStart(3, &position), S_OK);
  EXPECT_EQ(position, 257u);
  ASSERT_EQ(index.table.FindDocumentStart(4, &position), S_OK);
  EXPECT_EQ(position, 769u);
}

TEST(BlockDocTable, CrossesBoundaryTellsWhetherTwoPositionsLieInDifferentDocuments) {
  // Documents 1 | 2 2 | 3: blocks 0 and 1 differ, which a test on pairs of blocks would miss.
  BlockIndex index(BlockPlan(BlockRecords({1, 2, 1})));
  struct Case {
    ULONG a;
    ULONG b;
    HRESULT expected;
  };
  // Document 2 fills positions 257 to 768, so 600 and 300 agree though they lie in blocks 2 and 1.
  // Position 1024 is the last of the four blocks and 1025 is refused.
  const Case cases[] = {
      {5, 5, 0},
      {1, 256, 0},
      {1, 257, 1},
      {257, 1, 1},
      {257, 768, 0},
      {600, 300, 0},
      {600, 769, 1},
      {1, 1024, 1},
      {1, 1025, READER_E_BEYOND_TABLE},
      {0, 3, READER_E_BEYOND_TABLE},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(index.table.CrossesBoundary(test.a, test.b), test.expected)
        << test.a << " and " << test.b;
  }
}

TEST(BlockDocTable, PositionsOfOneBlockAreAnsweredWithoutReadingTheTable) {
  BlockIndex index(BlockPlan(BlockRecords({1, 1})), OpenedIndex::kSmallBuffer);
  index.index.stream().readFailure = STG_E_READFAULT;
  // Positions 3 and 200 share block 0 and need no table; 300 is in block 1, so the boundaries must
  // be read and the stream's error shows.
  EXPECT_EQ(index.table.CrossesBoundary(3, 200), 0);
  EXPECT_EQ(index.table.CrossesBoundary(3, 300), STG_E_READFAULT);
  // A build that failed is made again at the next need.
  index.index.stream().readFailure = S_OK;
  EXPECT_EQ(index.table.CrossesBoundary(3, 300), 1);
}

TEST(BlockDocTable, ATableWhoseNumbersFallOrLeaveTheIndexIsDamage) {
  // With 3 documents stated, the tables fail in turn by falling from 2 to 1, by the number 0 and
  // by the number 9.
  const std::vector<DocumentRecord> tables[] = {
      {{1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
      {{1, 0, 0}, {0, 0, 0}},
      {{1, 0, 0}, {9, 0, 0}},
  };
  for (const auto& records : tables) {
    BlockIndex index(BlockPlan(records, 3));
    ULONG position = 0;
    EXPECT_EQ(index.table.BuildBoundaries(), READER_E_DAMAGED_TABLE);
    // A failed build gives no partial answers: the start of document 1 is refused although its own
    // record is sound.
    EXPECT_EQ(index.table.FindDocumentStart(1, &position), READER_E_DAMAGED_TABLE);
    EXPECT_EQ(index.table.CrossesBoundary(1, 257), READER_E_DAMAGED_TABLE);
  }
}
