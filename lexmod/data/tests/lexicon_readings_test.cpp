/*
 * Checks which verdict a word gets from its capitals, its period and the dialects of its readings,
 * and in which order readings are handed out. The tests open a sample image through OpenedFile,
 * some after changing single record words, and then call LexiconVerify or ReadingsOf on its
 * context. Where a word can also be explained by its ending, FixedCandidates supplies the answers,
 * so a test decides what that analysis finds or how it fails.
 */
#include <gtest/gtest.h>

#include "lexicon.h"
#include "lexmod_fixture.h"
#include "sample_lexicon.h"

namespace {

// Ending candidates given by the test: each `First` hands out the same list again.
class FixedCandidates final : public EndingCandidates {
 public:
  // The end status is what First and Next answer once the list is used up; passing an error
  // instead of the default imitates an analysis that fails.
  explicit FixedCandidates(std::vector<LexiconItem> items, std::uint16_t end = LXM_ST_NO_MORE)
      : items_(std::move(items)), end_(end) {}
  // Ignores the word, so the same candidates come back whatever is analysed. With an empty list
  // the end status is the very first answer.
  std::uint16_t First(const std::uint8_t*, std::size_t) override {
    at_ = 0;
    return at_ < items_.size() ? LXM_ST_OK : end_;
  }
  // Steps before testing: with one item, First answers OK at index 0, and Next moves to 1 and
  // answers the end status.
  std::uint16_t Next() override { return ++at_ < items_.size() ? LXM_ST_OK : end_; }
  // Valid only after First or Next answered OK; otherwise the index is past the list.
  const LexiconItem& Candidate() const override { return items_[at_]; }

 private:
  std::vector<LexiconItem> items_;
  std::uint16_t end_;
  std::size_t at_ = 0;
};

// One spelling and the verdict expected for it. The letters carry no case; bit n of the first
// capitals mask marks letter n, so 0b101 means letters 0 and 2, and capitalization must agree with
// the mask.
struct VerifyRow {
  const char* name;
  SampleWord word;
  std::int16_t capitalization;
  CaseMasks capitals;
  bool period;
  LexiconVerdict verdict;
};

// Leaves the terminator out of the length. The word passed on points into the row, so the row must
// live until the call returns; its verdict field is not read here, which is why callers may leave
// it empty.
LexiconVerifyAnswer Verify(OpenedFile& file, const VerifyRow& row, std::uint16_t options = 0,
                           EndingCandidates* endings = nullptr) {
  LexiconContext context = file.lexicon();
  const VerifiedWord word{row.word.data(), row.word.size() - 1, row.capitalization, row.capitals,
                          row.period};
  return LexiconVerify(context, word, options, endings);
}

TEST(LexiconVerify, AppliesTheCaseAndPeriodRules) {
  OpenedFile file;
  ASSERT_EQ(file.Open(SampleImage().Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  const SampleWord house = Word({kH, kO, kU, kS, kE});
  const VerifyRow rows[] = {
      {"a", Word({kA}), kCapitalsNone, {}, false, LexiconVerdict::kFound},
      // A capitalized common word.
      {"A", Word({kA}), kCapitalFirst, {1, 0}, false, LexiconVerdict::kFound},
      {"A.", Word({kA}), kCapitalFirst, {1, 0}, true, LexiconVerdict::kNotFound},
      // house is stored with the capitals of case code 3 (letters 0 and 2).
      {"HoUse", house, kCapitalsMixed, {0b101, 0}, false, LexiconVerdict::kFound},
      {"house", house, kCapitalsNone, {}, false, LexiconVerdict::kOtherCase},
      // ab: a reading of the second dialect with case code 3, then one of both dialects.
      {"ab", Word({kA, kB}), kCapitalsNone, {}, false, LexiconVerdict::kFound},
      {"aB", Word({kA, kB}), kCapitalsMixed, {0b10, 0}, false, LexiconVerdict::kOtherCase},
      {"hous", Word({kH, kO, kU, kS}), kCapitalsNone, {}, false, LexiconVerdict::kNotFound},
  };
  for (const VerifyRow& row : rows) {
    const LexiconVerifyAnswer answer = Verify(file, row);
    EXPECT_EQ(answer.status, LXM_ST_OK) << row.name;
    EXPECT_EQ(answer.verdict, row.verdict) << row.name;
  }
}

TEST(LexiconVerify, KnowsExcludedReadingsAndOtherDialects) {
  MorFileImage image = SampleImage();
  // A record takes four words, the second being its class word. The value still contains 0x2000,
  // the dialect opened below, so the reading is not turned down for its dialect.
  image.records[0 * 4 + 1] = 0x7000;  // "a": excluded
  // Record 3, the other reading of "ab", already has 0x1000, so changing record 4 is enough. The
  // country US selects 0x2000, which shares no bit with it.
  image.records[4 * 4 + 1] = 0x1000;  // both readings of "ab" in the second dialect
  OpenedFile file;
  ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N'), LxmLetterPair('U', 'S')), LXM_ST_OK);
  EXPECT_EQ(Verify(file, {"a", Word({kA}), kCapitalsNone, {}, false, {}}).verdict,
            LexiconVerdict::kNotFound);
  EXPECT_EQ(Verify(file, {"ab", Word({kA, kB}), kCapitalsNone, {}, false, {}}).verdict,
            LexiconVerdict::kOtherDialect);
}

TEST(LexiconVerify, ExaminesEndingCandidatesUnlessAskedNotTo) {
  OpenedFile file;
  ASSERT_EQ(file.Open(SampleImage().Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  const VerifyRow hous{"hous", Word({kH, kO, kU, kS}), kCapitalsNone, {}, false, {}};
  // Case word 0 asks for no capitals and 0x3000 covers both dialects, so this candidate fits the
  // lowercase word.
  FixedCandidates plain({{0, 0x3000, 1, 0, 0}});
  EXPECT_EQ(Verify(file, hous, 0, &plain).verdict, LexiconVerdict::kFound);
  EXPECT_EQ(Verify(file, hous, kVerifyLexiconOnly, &plain).verdict, LexiconVerdict::kNotFound);
  // Case code 2 stands for all capitals, so the candidate explains the letters but not their case.
  FixedCandidates capitals({{2, 0x3000, 1, 0, 0}});
  EXPECT_EQ(Verify(file, hous, 0, &capitals).verdict, LexiconVerdict::kOtherCase);
  // The error has to reach the caller as the status and not pass for a word that was not found.
  FixedCandidates failing({}, LXM_ST_READ_ERROR);
  EXPECT_EQ(Verify(file, hous, 0, &failing).status, LXM_ST_READ_ERROR);
}

TEST(ReadingsOf, GoesFromTheLexiconToTheEndingAnalysis) {
  MorFileImage image = SampleImage();
  // Sets the flag in the case word of record 4. In the default mode that item is passed over,
  // while a lexicon-only request still hands it out.
  image.records[4 * 4 + 0] = 0x8000;  // the second reading of "ab" is found by analysis only
  OpenedFile file;
  ASSERT_EQ(file.Open(image.Build(), LxmLetterPair('E', 'N')), LXM_ST_OK);
  LexiconContext context = file.lexicon();
  const LexiconState& state = file.state().lexicon;
  const SampleWord ab = Word({kA, kB});
  // Feature index 99 occurs in neither stored reading of "ab", so it shows that the reading came
  // from the candidates.
  FixedCandidates candidates({{0, 0x3000, 99, 0, 0}});

  ASSERT_EQ(ReadingsOf(context, ab.data(), false, false, &candidates), LXM_ST_OK);
  EXPECT_EQ(state.currentItem, 0);
  EXPECT_FALSE(state.readingsFromEndings);
  // The third argument asks for the next reading. Item 1 is flagged, so this step goes from item 0
  // straight to the first candidate.
  ASSERT_EQ(ReadingsOf(context, ab.data(), true, false, &candidates), LXM_ST_OK);
  EXPECT_TRUE(state.readingsFromEndings);
  EXPECT_EQ(candidates.Candidate().featureIndex, 99);
  EXPECT_EQ(ReadingsOf(context, ab.data(), true, false, &candidates), LXM_ST_NO_MORE);

  // Lexicon only: both items, then the end; a word not in the lexicon is its status.
  ASSERT_EQ(ReadingsOf(context, ab.data(), false, true, &candidates), LXM_ST_OK);
  ASSERT_EQ(ReadingsOf(context, ab.data(), true, true, &candidates), LXM_ST_OK);
  EXPECT_EQ(state.currentItem, 1);
  EXPECT_EQ(ReadingsOf(context, ab.data(), true, true, &candidates), LXM_ST_NO_MORE);
  const SampleWord hous = Word({kH, kO, kU, kS});
  EXPECT_EQ(ReadingsOf(context, hous.data(), false, true, &candidates), LXM_ST_BAD_WORD);
  // The same missing word succeeds once endings may be used, and without a candidate source it
  // simply has no readings.
  EXPECT_EQ(ReadingsOf(context, hous.data(), false, false, &candidates), LXM_ST_OK);
  EXPECT_EQ(ReadingsOf(context, hous.data(), false, false, nullptr), LXM_ST_NO_MORE);
}

}  // namespace
