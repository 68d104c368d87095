// The host's side of a query's text, and the merging of the hits of two indexes.
#include "query_text.h"

#include <gtest/gtest.h>

#include "hit_list.h"

namespace {

TEST(QueryText, TabsAndLineEndsBecomeBlanks) {
  EXPECT_EQ(CleanQueryText(u"a\tb\r\nc\vd\fe"), u"a b  c d e");
  EXPECT_EQ(CleanQueryText(u"\"fishing\tboats\""), u"\"fishing boats\"");
}

TEST(QueryText, TheRootsMarkerGoesBeforeEachTermAfterABlank) {
  struct Case {
    std::u16string text;
    std::vector<std::size_t> starts;
    std::u16string marked;
  };
  const Case cases[] = {
      {u"cat dog", {0, 4}, u" \u0091cat  \u0091dog"},
      {u"(a | b) c", {1, 5, 8}, u"( \u0091a |  \u0091b)  \u0091c"},
      {u"--x", {2}, u"-- \u0091x"},
      {u"\"big cat\"", {5, 1}, u"\" \u0091big  \u0091cat\""},  // any order, as the check gives them
      {u"a", {}, u"a"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithRootsMarkers(c.text, c.starts), c.marked);
}

TEST(QueryText, TheCaretStandsUnderThePositionCountedInCharacters) {
  EXPECT_EQ(QueryWithCaret(u"(a /case)", 3), "  (a /case)\n     ^\n");
  // «É» is one character in UTF-16 and two bytes in UTF-8; a pair of surrogates is one column.
  EXPECT_EQ(QueryWithCaret(u"\u00C9cole &", 7),
            "  \xC3\x89"
            "cole &\n         ^\n");
  EXPECT_EQ(QueryWithCaret(u"\U0001F600 )", 3), "  \xF0\x9F\x98\x80 )\n    ^\n");
  // A position past the end stands just after the text.
  EXPECT_EQ(QueryWithCaret(u"ab", 9), "  ab\n    ^\n");
}

TEST(HitMerging, TwoRankedRunsBecomeOneByScoreAndEqualScoresKeepTheirOrder) {
  // The incremental index's hits come first (index number 0), then the main index's.
  std::vector<Hit> hits = {
      {90, 0, "new-a"}, {40, 0, "new-b"}, {95, 1, "old-a"}, {40, 1, "old-b"}, {10, 1, "old-c"}};
  std::vector<std::string> order;
  for (const Hit& hit : MergeHitsByScore(hits)) order.push_back(hit.path);
  EXPECT_EQ(order, (std::vector<std::string>{"old-a", "new-a", "new-b", "old-b", "old-c"}));
}

}  // namespace
