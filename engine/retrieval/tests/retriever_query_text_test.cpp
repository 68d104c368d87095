// The text a search compiles, the level code it compiles for, and the retriever's own sink.
#include <gtest/gtest.h>

#include <string>

#include "level_code.h"
#include "retriever_results.h"
#include "retriever_status_sink.h"
#include "retriever_test_host.h"
#include "retriever_test_query.h"
#include "search_query_text.h"

namespace {

// Checks, through tables of inputs and exact results, how query text is prepared and built, how a
// kind and its flags become a level code, and which events the sink refuses. Each PreparedCase row
// pairs a text and an n-gram length with the text expected back from a character source that
// classifies a small fixed set. The query-text test goes through real query objects, where unset
// and empty texts must give the same answer.
struct PreparedCase {
  const char16_t* text;
  ULONG ngramLength;
  const char16_t* prepared;
};

// A run of n-gram characters longer than the length is cut into overlapping pieces: three
// characters at length 2 give 1-2 and 2-3. A run no longer than the length stays whole, and length
// 0 cuts nothing.
TEST(PrepareQueryText, BlanksAtClassChangesAndNgramsInUnspacedRuns) {
  // 一二三四 are n-gram characters of the test's classes.
  const PreparedCase cases[] = {
      {u"cat dog", 4, u"cat dog"},
      {u"cat\u4E00\u4E8C", 4, u"cat \u4E00\u4E8C"},  // letters then n-gram characters
      {u"\u4E00\u4E8C\u4E09", 2, u"\u4E00\u4E8C \u4E8C\u4E09"},
      {u"\u4E00\u4E8C\u4E09\u56DB", 3, u"\u4E00\u4E8C\u4E09 \u4E8C\u4E09\u56DB"},
      {u"\u4E00\u4E8C\u4E09", 1, u"\u4E00 \u4E8C \u4E09"},
      {u"\u4E00\u4E8C\u4E09", 0, u"\u4E00\u4E8C\u4E09"},
      // Digits count as letters; breaks, blanks and wildcards take no blank beside them.
      {u"win95", 4, u"win95"},
      {u"/summary=100 (cat|dog)", 4, u"/summary=100 (cat|dog)"},
      {u"c*t ?og", 4, u"c*t ?og"},
      {u"cat\u00A7dog", 4, u"cat \u00A7 dog"},  // a symbol of a class of its own
      // A blank ends a run: each run is cut on its own.
      {u"\u4E00\u4E8C\u4E09 \u4E00\u4E8C", 2, u"\u4E00\u4E8C \u4E8C\u4E09 \u4E00\u4E8C"},
  };
  auto characters = MakeTestObject<TestCharacterInfo>();
  for (const PreparedCase& c : cases) {
    // The text is rewritten in place, so every row works on a copy of its literal.
    std::u16string text = c.text;
    ASSERT_EQ(PrepareQueryText(characters.Get(), c.ngramLength, &text), S_OK);
    EXPECT_EQ(text, c.prepared) << "n-gram length " << c.ngramLength;
  }
}

TEST(PrepareQueryText, ClassificationFailureLeavesTheText) {
  auto characters = MakeTestObject<TestCharacterInfo>();
  // Classify now fails for every character; the caller's string must come back unchanged, not half
  // prepared.
  characters->failure = E_FAIL;
  std::u16string text = u"cat dog";
  EXPECT_EQ(PrepareQueryText(characters.Get(), 4, &text), E_FAIL);
  EXPECT_EQ(text, u"cat dog");
}

TEST(BuildQueryText, SummaryTextBecomesAFieldClauseBeforeTheQuery) {
  std::u16string text;
  ASSERT_EQ(BuildQueryText(MakeQuery(u"z", u"x y").Get(), &text), S_OK);
  EXPECT_EQ(text, u"(/summary=100 x y) z");
  ASSERT_EQ(BuildQueryText(MakeQuery(u"cat", u"").Get(), &text), S_OK);
  EXPECT_EQ(text, u"cat");
  // The clause brings its own trailing blank, so it stays even when no query text follows.
  ASSERT_EQ(BuildQueryText(MakeQuery(u"", u"x").Get(), &text), S_OK);
  EXPECT_EQ(text, u"(/summary=100 x) ");
  EXPECT_EQ(BuildQueryText(MakeQuery(u"", u"").Get(), &text), RETRIEVER_E_EMPTY_QUERY);
  EXPECT_EQ(BuildQueryText(MakeQuery(nullptr, nullptr).Get(), &text), RETRIEVER_E_EMPTY_QUERY);
}

// A kind with a single bit gives that bit's position, so 128 gives 7; 3 and 0 fall to 8. Flags are
// added above it: 0x1 and 0x8 share 0x100, 0x70 adds nothing, and 0x1FF gives 0x100 + 0x200 +
// 0x400 + 0x4000 + 0x8000 = 0xC700.
TEST(MakeLevelCode, KindsAndFlags) {
  struct LevelCase {
    ULONG kind;
    ULONG flags;
    WORD code;
  };
  const LevelCase cases[] = {
      {1, 0, 0},
      {2, 0, 1},
      {4, 0, 2},
      {128, 0, 7},
      {256, 0, 8},
      {3, 0, 8},
      {0, 0, 8},
      {1, 0x1, 0x100},
      {1, 0x8, 0x100},
      {1, 0x2, 0x200},
      {1, 0x4, 0x400},
      {1, 0x80, 0x4000},
      {256, 0x100, 0x8008},
      {1, 0x1FF, 0xC700},
      {1, 0x70, 0},
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(MakeLevelCode(c.kind, c.flags), c.code) << c.kind << " " << c.flags;
  }
}

TEST(RetrieverStatusSink, PassesEveryEventButAFinding) {
  ComPtr<IStatusSink> sink = ComPtr<IStatusSink>::Attach(RetrieverStatusSink::Create());
  ASSERT_TRUE(sink);
  EXPECT_EQ(sink->Notify(EVENT_PROGRESS, 0, 0), S_OK);
  EXPECT_EQ(sink->Notify(EVENT_SCAN_FAILURE, 0x80004005, 7), S_OK);
  // The finding's last argument reappears in the low bits of the failure code: 0x12 gives
  // 0x80040012.
  EXPECT_EQ(sink->Notify(EVENT_FINDING, 0, 0x12), MakeResult(0x80040012));
  EXPECT_EQ(sink->Status(3, 0, 0, 0), MakeResult(0x00040000));
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(sink->QueryInterface(IID_IUnknown, unknown.OutVoid()), S_OK);
  EXPECT_TRUE(unknown);
}

}  // namespace
