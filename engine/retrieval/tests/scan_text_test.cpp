#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_fixtures.h"
#include "scan_fixtures.h"

namespace {

struct MatchCase {
  std::string query;
  std::string document;
  bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
  *out << c.query << " on \"" << c.document << "\"";
}

class ScanMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(ScanMatchTest, DecidesTheDocument) {
  const MatchCase& c = GetParam();
  ScanBench bench(c.query);
  const ScanRun run = bench.Scan(c.document);
  EXPECT_EQ(run.result, c.matches ? SCAN_S_MATCH : SCAN_E_NO_MATCH);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, ScanMatchTest,
    testing::Values(MatchCase{"cat", "the Cat sat", true}, MatchCase{"cat", "a dog", false},
                    MatchCase{"CAT", "the cat", true}, MatchCase{"cat dog", "dog and cat", true},
                    MatchCase{"cat dog", "cat only", false}, MatchCase{"cat | dog", "a dog", true},
                    MatchCase{"/AUTHOR smith", "5:smith wrote", true},
                    MatchCase{"/AUTHOR smith", "smith wrote", false},
                    MatchCase{"/AUTHOR smith", "46:smith wrote", false}));

INSTANTIATE_TEST_SUITE_P(
    Wildcards, ScanMatchTest,
    testing::Values(MatchCase{"c?t", "cat", true}, MatchCase{"c?t", "ct", false},
                    MatchCase{"c?t", "cart", false}, MatchCase{"c*t", "ct", true},
                    MatchCase{"c*t", "cat", true}, MatchCase{"c*t", "cart", true},
                    MatchCase{"c*t", "cats", false}, MatchCase{"c*", "c", true},
                    MatchCase{"c*", "cat", true}, MatchCase{"a**", "a", false},
                    MatchCase{"a**", "ab", true}, MatchCase{"*at", "cat", true}));

// NOT is decided where its unit ends: here, at the end of the document.
INSTANTIATE_TEST_SUITE_P(Negation, ScanMatchTest,
                         testing::Values(MatchCase{"cat NOT dog", "a cat sat", true},
                                         MatchCase{"cat NOT dog", "a cat and a dog", false},
                                         MatchCase{"cat NOT dog", "a dog then a cat", false},
                                         MatchCase{"cat NOT dog", "a bird", false},
                                         MatchCase{"NOT (a | b)", "c d", true},
                                         MatchCase{"NOT (a | b)", "c b", false}));

INSTANTIATE_TEST_SUITE_P(
    Proximity, ScanMatchTest,
    testing::Values(
        MatchCase{"\"big cat\"", "a big cat", true}, MatchCase{"\"big cat\"", "cat big", false},
        MatchCase{"\"big cat\"", "big black cat", false},
        MatchCase{"\"big cat\"", "big | cat", false},  // a paragraph lies between
        MatchCase{"\"big cat\"", "big cat.", true}, MatchCase{"\"a b c\"", "x a b c", true},
        MatchCase{"\"a b c\"", "a b x c", false}, MatchCase{"/3 a b", "a x x b", true},
        MatchCase{"/3 a b", "b x x a", true}, MatchCase{"/3 a b", "a x x x b", false},
        MatchCase{"a .. b", "a x x x b", true}, MatchCase{"a .. b", "b a", false},
        // An alternative keeps the words of both operands for the test after it.
        MatchCase{"(a | b) .. c", "b x c", true}, MatchCase{"(a | b) .. c", "a x c", true},
        MatchCase{"(a | b) .. c", "c b", false}, MatchCase{"(a | b) .. c", "c a", false}));

TEST(ScanTest, StopsAtTheFirstMatchAndScoresByTheWordsRead) {
  ScanBench bench("cat");
  const ScanRun early = bench.Scan("the Cat sat on the mat");
  EXPECT_EQ(early.result, SCAN_S_MATCH);
  EXPECT_EQ(early.reads, 2);
  EXPECT_EQ(early.score, 1000u);  // 1 x 10000 / 10: short texts count as ten words

  std::string text;
  for (int i = 1; i < 50; ++i) text += "w ";
  const ScanRun late = bench.Scan(text + "cat and more");
  EXPECT_EQ(late.reads, 50);
  EXPECT_EQ(late.score, 200u);  // 1 x 10000 / 50
}

TEST(ScanTest, NegationReadsTheWholeDocument) {
  ScanBench bench("cat NOT dog");
  std::vector<ScriptedRecord> records;
  for (int i = 1; i <= 20000; ++i) {
    ScriptedRecord record;
    record.text = (i == 5 || i == 900 || i == 15000) ? u"cat" : u"w";
    records.push_back(record);
  }
  records.back().flags = TOKEN_END;
  records.back().result = WORDSTREAM_S_END;
  const ScanRun run = bench.Scan(records);
  EXPECT_EQ(run.result, SCAN_S_MATCH);
  EXPECT_EQ(run.reads, 20000);
  EXPECT_EQ(run.score, 3u);  // 3 x 10000 / 10000
}

TEST(ScanTest, RawHitCountReadsEverythingAndCountsEveryMatch) {
  ScanBench bench("cat | dog", QUERY_SCORE_BY_HITS);
  const ScanRun run = bench.Scan("cat cat dog bird cat");
  EXPECT_EQ(run.result, SCAN_S_MATCH);
  EXPECT_EQ(run.reads, 5);
  EXPECT_EQ(run.score, 4u);
  EXPECT_EQ(bench.Scan("bird").result, SCAN_E_NO_MATCH);
}

TEST(ScanTest, ProgressFollowsEveryEighthWordAndARefusalStopsTheScan) {
  const std::string twenty = "a b c d e f g h i j k l m n o p q r s t";
  ScanBench bench("zebra");
  EXPECT_EQ(bench.Scan(twenty).result, SCAN_E_NO_MATCH);
  EXPECT_EQ(bench.sink.notifications, 2);

  ScanBench refused("zebra");
  refused.sink.allowed = 0;
  const ScanRun run = refused.Scan(twenty);
  EXPECT_EQ(run.result, E_ABORT);
  EXPECT_EQ(run.reads, 8);
}

// A stream whose Next fails has no more words: the scan ends with the failure instead of
// asking for ever, and does not pass it off as an answer.
TEST(ScanTest, AFailingStreamEndsTheScanWithItsFailure) {
  for (const std::string query : {"cat", "cat NOT dog"}) {
    ScanBench bench(query);
    std::vector<ScriptedRecord> records = PlainDocument("a cat");
    records.back().flags = 0;
    records.back().result = STG_E_READFAULT;
    ScriptedRecord failure;
    failure.result = STG_E_READFAULT;
    records.insert(records.begin(), failure);
    const ScanRun run = bench.Scan(records);
    EXPECT_EQ(run.result, STG_E_READFAULT) << query;
    EXPECT_EQ(run.reads, 1) << query;
  }
}

// A compound document with nothing to read fails its first Next with E_FAIL: it is an empty
// document that does not match, not a failure. E_FAIL after a word is a failure still.
TEST(ScanTest, ACompoundDocumentWithNothingToReadIsEmpty) {
  for (const std::string query : {"cat", "cat NOT dog"}) {
    ScanBench bench(query);
    ScriptedRecord nothing;
    nothing.result = E_FAIL;
    const ScanRun run = bench.Scan({nothing});
    EXPECT_EQ(run.result, SCAN_E_NO_MATCH) << query;
    EXPECT_EQ(run.reads, 1) << query;

    std::vector<ScriptedRecord> records = PlainDocument("a");
    records.back().flags = TOKEN_WORD_COMPLETE;
    records.back().result = S_OK;
    records.push_back(nothing);
    EXPECT_EQ(bench.Scan(records).result, E_FAIL) << query;
  }
}

// The streams of a compound document end one after another; the document ends after the last.
TEST(ScanTest, ACompoundDocumentEndsAfterItsLastStream) {
  ScanBench negation("cat NOT dog");
  EXPECT_EQ(negation.Scan(CompoundDocument({"a cat", "a dog"})).result, SCAN_E_NO_MATCH);
  EXPECT_EQ(negation.Scan(CompoundDocument({"a cat", "a bird", "more"})).result, SCAN_S_MATCH);

  ScanBench term("bird");
  const ScanRun run = term.Scan(CompoundDocument({"a cat", "x", "the bird"}));
  EXPECT_EQ(run.result, SCAN_S_MATCH);
  EXPECT_EQ(run.reads, 5);
  EXPECT_EQ(term.Scan(CompoundDocument({"a cat", "x"})).result, SCAN_E_NO_MATCH);
}

// The block keeps its ranges from document to document; what an earlier document left must
// not change the answer for the next.
TEST(ScanTest, AnswersDoNotDependOnEarlierDocuments) {
  struct Sequence {
    std::string query;
    std::string earlier;
    std::string document;
  };
  const std::vector<Sequence> sequences = {
      {"(a | b) .. c", "a c", "b x c"},
      {"(a | b) .. c", "b", "c a"},
      {"\"big cat\" NOT dog", "big cat dog", "big cat"},
  };
  for (const Sequence& s : sequences) {
    ScanBench fresh(s.query);
    const HRESULT alone = fresh.Scan(s.document).result;
    ScanBench reused(s.query);
    reused.Scan(s.earlier);
    EXPECT_EQ(reused.Scan(s.document).result, alone) << s.query << " after " << s.earlier;
  }
  ScanBench alternative("(a | b) .. c");
  EXPECT_EQ(alternative.Scan("b x c").result, SCAN_S_MATCH);
  EXPECT_EQ(alternative.Scan("a c").result, SCAN_S_MATCH);
  EXPECT_EQ(alternative.Scan("b x c").result, SCAN_S_MATCH);
}

// Words are folded as the indexer folds them, through the host: a capital outside A-Z matches.
TEST(ScanTest, WordsAreFoldedThroughTheHost) {
  LatinCharacterInfo folding;
  ScanBench folded(
      "\xC9"
      "cole",
      0, &folding);
  EXPECT_TRUE(
      folded.Matches("une \xE9"
                     "cole"));
  EXPECT_TRUE(
      folded.Matches("\xC9"
                     "COLE"));
  EXPECT_TRUE(
      folded.Matches("\xC9"
                     "cole"));
  EXPECT_FALSE(folded.Matches("ecole"));

  ScanBench wildcard(
      "\xE9"
      "c*",
      0, &folding);
  EXPECT_TRUE(
      wildcard.Matches("\xC9"
                       "COLES"));

  ScanBench asciiOnly(
      "\xC9"
      "cole");
  EXPECT_FALSE(
      asciiOnly.Matches("une \xE9"
                        "cole"));
  EXPECT_TRUE(
      asciiOnly.Matches("\xC9"
                        "COLE"));
}

TEST(ScanTest, AForcedFieldIsGivenToEveryWord) {
  ScanBench bench("/AUTHOR smith");
  EXPECT_EQ(bench.Scan(PlainDocument("smith"), 5).result, SCAN_S_MATCH);
  EXPECT_EQ(bench.Scan(PlainDocument("5:smith"), 46).result, SCAN_E_NO_MATCH);

  // A summary term matches the words of the summary field only, as in an index.
  ScanBench summary("(/summary=100 x) y");
  EXPECT_EQ(summary.Scan(PlainDocument("y x")).result, SCAN_E_NO_MATCH);
  EXPECT_EQ(summary.Scan(PlainDocument("y 100:x")).result, SCAN_S_MATCH);
  EXPECT_EQ(summary.Scan(PlainDocument("y x"), 100).result, SCAN_S_MATCH);
}

// A NOT beside an ordered-within operator asks the stream for its extra breaks from the
// first match on.
TEST(ScanTest, NegationBesideAPhraseAsksForExtraBreaks) {
  ScanBench bench("\"big cat\" NOT dog");
  const ScanRun run = bench.Scan("x big cat");
  EXPECT_EQ(run.result, SCAN_S_MATCH);
  EXPECT_EQ(run.requests, (std::vector<std::uint32_t>{kScanExtraBreaks, kScanExtraBreaks}));

  ScanBench plain("cat NOT dog");
  EXPECT_TRUE(plain.Scan("big cat").requests.empty());
}

}  // namespace
