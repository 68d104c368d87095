/*
 * Checks the trigram table from two sides: what a lookup gives for chosen keys, and which rules
 * hold for its rows as a whole. The lookups go through ScoreTrigram, which writes only the
 * languages a row has a score for, so the tests fill the scores beforehand and can tell an
 * untouched entry from a written one. The last test walks the rows directly and would catch a
 * damaged or badly generated table even where no pinned key is affected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

#include "trigram_table.h"

namespace {

// The values index the score arrays, so the order must be that of the table's score columns.
enum Language { EN, FR, DE, ES, IT, NL, SV, DA, NO, PT, FI, ID, TR, RU, GR };

// Value initialisation leaves the unused codes at zero, which is how the table marks a short key:
// "a" becomes a, 0, 0. The copy checks no bounds, so the letters must fit in a Trigram.
Trigram Key(std::u16string_view letters) {
  Trigram trigram{};
  std::copy(letters.begin(), letters.end(), trigram.begin());
  return trigram;
}

TrigramScores Lookup(const Trigram& trigram) {
  TrigramScores scores;
  scores.fill(kNoScore);
  ScoreTrigram(trigram, scores);
  return scores;
}

struct PinnedRow {
  const char16_t* key;
  std::map<Language, int> scores;  // every other language keeps kNoScore
};

// A listed 0 differs from a language left out: for "the" Italian has the score 0, while French has
// none and stays at kNoScore.
const PinnedRow kPinnedRows[] = {
    {u"the", {{EN, 97}, {NL, 1}, {IT, 0}, {DA, 0}, {ID, 0}, {TR, 0}}},
    {u"and",
     {{EN, 58},
      {NL, 9},
      {SV, 9},
      {DA, 8},
      {DE, 7},
      {FR, 3},
      {NO, 1},
      {ES, 0},
      {IT, 0},
      {ID, 0},
      {TR, 0}}},
    {u"ing",
     {{EN, 36},
      {NL, 30},
      {ID, 8},
      {SV, 7},
      {DA, 7},
      {NO, 4},
      {DE, 1},
      {FR, 0},
      {ES, 0},
      {IT, 0},
      {TR, 0}}},
    {u"ion",
     {{FR, 42},
      {EN, 40},
      {DE, 8},
      {DA, 2},
      {FI, 2},
      {SV, 1},
      {ES, 0},
      {IT, 0},
      {NL, 0},
      {ID, 0},
      {TR, 0}}},
    {u"les",
     {{FR, 66},
      {ES, 15},
      {EN, 4},
      {DE, 3},
      {PT, 3},
      {SV, 2},
      {NL, 1},
      {DA, 1},
      {IT, 0},
      {NO, 0},
      {FI, 0},
      {TR, 0}}},
    {u"que", {{ES, 40}, {PT, 34}, {FR, 22}, {IT, 1}, {EN, 0}}},
    {u"ich", {{DE, 83}, {EN, 8}, {NL, 8}}},
    {u"der",
     {{DE, 43},
      {DA, 26},
      {NL, 7},
      {SV, 7},
      {NO, 6},
      {EN, 3},
      {FR, 1},
      {ES, 1},
      {PT, 1},
      {IT, 0},
      {TR, 0}}},
    {u"een", {{NL, 84}, {EN, 9}, {DA, 3}, {FI, 1}, {DE, 0}, {ES, 0}, {NO, 0}}},
    {u"och", {{SV, 86}, {DE, 11}, {NL, 2}}},
    {u"lar",
     {{TR, 57}, {ES, 9}, {SV, 9}, {PT, 8}, {EN, 5}, {DE, 2}, {ID, 2}, {NO, 1}, {FR, 0}, {DA, 0}}},
    {u"y", {{ES, 90}, {FR, 6}, {ID, 1}, {TR, 1}}},
    {u"x", {{ID, 76}, {EN, 23}}},
};

TEST(TrigramTable, PinnedRowsScoreExactly) {
  for (const auto& row : kPinnedRows) {
    TrigramScores expected;
    expected.fill(kNoScore);
    for (const auto& [language, score] : row.scores) expected[language] = score;
    EXPECT_EQ(Lookup(Key(row.key)), expected) << std::string(row.key, row.key + 3);
  }
}

TEST(TrigramTable, MatchesAllThreeCodesExactly) {
  // "a" alone, a word ending in "a" and one ending in "the" are different keys from their
  // neighbours; uppercase A-Z is never a key, as the identifier lowers it first.
  EXPECT_NE(Lookup(Key(u"a")), Lookup(Key(u"ata")));
  EXPECT_NE(Lookup(Key(u"th")), Lookup(Key(u"the")));
  const TrigramScores none = Lookup(Key(u"\u00ff"));
  // Codes above 00FF must miss, not be cut to 8 bits: 0161 would become 61, the letter "a", and
  // the last key would be looked up as "ae".
  for (auto scores : {Lookup(Key(u"The")), Lookup(Key(u"zzq")), Lookup(Key(u"\u0438\u044f")),
                      Lookup(Key(u"\u043b\u0430\u0440")), Lookup(Key(u"\u0161e"))}) {
    EXPECT_TRUE(std::all_of(scores.begin(), scores.end(), [](int s) { return s == kNoScore; }));
  }
  EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](int s) { return s == kNoScore; }));
}

TEST(TrigramTable, LeavesTheEntriesOfOtherLanguagesAsTheyWere) {
  TrigramScores scores;
  scores.fill(7);
  ScoreTrigram(Key(u"the"), scores);
  // 97 and not 104: a score replaces the entry and is not added to it. Swedish has no score for
  // "the" and keeps its 7.
  EXPECT_EQ(scores[EN], 97);
  EXPECT_EQ(scores[SV], 7);
}

// The shape every row of the table keeps, the generated rows as well as the pinned ones.
TEST(TrigramTable, RowsKeepTheTablesShape) {
  const auto rows = TrigramTableRows();
  std::map<int, int> keys_per_length;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const TrigramRow& row = rows[r];
    const std::string where =
        std::to_string(row.c1) + " " + std::to_string(row.c2) + " " + std::to_string(row.c3);
    if (r > 0) {
      const TrigramRow& before = rows[r - 1];
      // Strictly ascending by first, second, then third code, which rules out a duplicate key as
      // well as a wrong order.
      ASSERT_LT(std::tie(before.c1, before.c2, before.c3), std::tie(row.c1, row.c2, row.c3))
          << where;
    }
    EXPECT_TRUE(row.c1 >= 0x01 && row.c1 <= 0xFE) << where;
    // A zero ends the key, so no letter may follow one; the length counted below relies on this.
    EXPECT_FALSE(row.c2 == 0 && row.c3 != 0) << where;
    ++keys_per_length[row.c2 == 0 ? 1 : row.c3 == 0 ? 2 : 3];

    int languages = 0;
    int sum = 0;
    for (const std::int8_t score : row.scores) {
      if (score == kNoScore) continue;
      EXPECT_TRUE(score >= 0 && score <= 99) << where;
      ++languages;
      sum += score;
    }
    EXPECT_TRUE(languages >= 1 && languages <= 12) << where;
    if (languages == 1) {
      EXPECT_EQ(sum, 99) << where;
    } else {
      // Shares of several languages may add up to less than 99: "les" has twelve scores with the
      // sum 95, "the" has six with 98.
      EXPECT_TRUE(sum >= 92 && sum <= 99) << where;
    }
  }
  EXPECT_EQ(rows.size(), 2957u);
  // The three lengths add up to the row count: 42 + 191 + 2724 = 2957.
  EXPECT_EQ(keys_per_length, (std::map<int, int>{{1, 42}, {2, 191}, {3, 2724}}));
}

}  // namespace
