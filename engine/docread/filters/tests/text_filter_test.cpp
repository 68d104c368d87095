/*
 * Runs byte strings in several character sets through a text filter and checks the characters,
 * positions and class flags that come out. Open builds a fresh filter over an in-memory stream and
 * the fake character information, and Characters or Text then drains it until NextChar answers
 * non-zero. The fake's call counters show which answers the filter keeps. Positions are byte
 * offsets into the stream, so escapes and trail bytes move them on without producing a character
 * of their own.
 */
#include "text_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_character_info.h"
#include "test_streams.h"

namespace {

class TextFilterTest : public testing::Test {
 protected:
  // Opens a text filter over `bytes` in `set`.
  void Open(const std::string& bytes, CharacterSetCode set,
            std::uint32_t unitLevel = kUnitLevelNoBreaks) {
    params_.unitLevel = unitLevel;
    // The old filter releases its stream when it is destroyed, so it must go before stream_ is
    // replaced.
    filter_.reset();
    stream_ = std::make_unique<TestStream>(bytes);
    filter_ = std::make_unique<TextFilter>(set, &params_, stream_.get(), &info_, nullptr);
    ASSERT_EQ(filter_->Open(), S_OK);
  }
  // Every character up to the end of the text.
  std::vector<CharRecord> Characters() {
    std::vector<CharRecord> records;
    CharRecord record{};
    while (filter_->NextChar(&record) == 0) records.push_back(record);
    return records;
  }
  std::u16string Text() {
    std::u16string text;
    for (const CharRecord& record : Characters()) text += record.character;
    return text;
  }

  WordStreamParams params_{0x1, kUnitLevelNoBreaks, 4, 0};
  FakeCharacterInfo info_;
  std::unique_ptr<TestStream> stream_;
  // Declared last and so destroyed first, while the stream and the character information it
  // releases still exist.
  std::unique_ptr<TextFilter> filter_;
};

TEST_F(TextFilterTest, Latin1BytesAreTheirOwnCharacters) {
  Open("A\xE9", kTestLatin1);
  const std::vector<CharRecord> records = Characters();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].character, u'A');
  EXPECT_EQ(records[0].classFlags, 0x02u);
  EXPECT_EQ(records[1].character, u'\u00E9');
  EXPECT_EQ(records[1].position, 1u);
  EXPECT_EQ(info_.convertByteCalls + info_.convertCalls, 0);
}

TEST_F(TextFilterTest, SingleByteSetsConvertEachByteOnce) {
  Open("\x80 \x93x\x94 \x80\x80", kTestWindows1252);
  EXPECT_EQ(Text(), u"\u20AC \u201Cx\u201D \u20AC\u20AC");
  EXPECT_EQ(info_.convertByteCalls, 5);
  // The host's answers are kept: a letter is classified once however often it comes.
  EXPECT_EQ(info_.classifyCalls, 5);
}

TEST_F(TextFilterTest, MultiByteSetsReadTheTrailBytes) {
  Open("a\x88\x9F\x82\xA0z", kTestShiftJis);
  const std::vector<CharRecord> records = Characters();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1].character, u'\u4E9C');
  EXPECT_EQ(records[1].classFlags, 0x10u);
  EXPECT_EQ(records[2].character, u'\u3042');
  EXPECT_EQ(records[2].position, 3u);
  EXPECT_EQ(records[3].position, 5u);
  // A character cut off by the end of the stream ends the text.
  Open("ab\x88", kTestShiftJis);
  EXPECT_EQ(Text(), u"ab");
}

struct ParagraphCase {
  const char* name;
  std::string text;
  std::uint32_t unitLevel;
  std::vector<bool> paragraph;  // whether each character keeps 0x1000
};

// Line ends and TAB arrive with 0x1000 set, and at a level with 0x8 the filter clears it except
// where a pattern completes. In CR LF CR LF that is the second CR; the LF after it loses the bit
// again. Level 0x6 lacks 0x8, so each character keeps its bit.
TEST_F(TextFilterTest, ParagraphBreaksComeFromPatternsOfLineBreaks) {
  const ParagraphCase cases[] = {
      {"CR LF CR LF", "\r\n\r\n", 0x8, {false, false, true, false}},
      {"CR LF TAB", "\r\n\t", 0x8, {false, false, true}},
      {"a long run", "\r\n\r\n\r\n", 0xE, {false, false, true, false, true, false}},
      {"VT alone", "\v", 0x8, {true}},
      {"a letter empties the history",
       "\r\nx\r\r\n",
       0x8,
       {false, false, false, false, false, false}},
      {"a letter between two halves",
       "\r\nx\r\n\r",
       0x8,
       {false, false, false, false, false, true}},
      {"no paragraph level", "\r\n\r\n", 0x6, {true, true, true, true}},
  };
  for (const ParagraphCase& c : cases) {
    Open(c.text, kTestLatin1, c.unitLevel);
    const std::vector<CharRecord> records = Characters();
    ASSERT_EQ(records.size(), c.paragraph.size()) << c.name;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ((records[i].classFlags & CHARCLASS_PARAGRAPH_BREAK) != 0, c.paragraph[i])
          << c.name << " at " << i;
      // Only the paragraph bit may go; a CR or LF keeps its line break bit whichever way the case
      // decides.
      if (records[i].character == u'\r' || records[i].character == u'\n') {
        EXPECT_NE(records[i].classFlags & CHARCLASS_LINE_BREAK, 0u) << c.name << " at " << i;
      }
    }
  }
}

TEST_F(TextFilterTest, TheParagraphSeparatorAlwaysKeepsItsBreak) {
  ParagraphBreaks breaks;
  // No history is needed for U+2029; a lone CR loses just 0x1000, which leaves 0x0540.
  EXPECT_EQ(breaks.Decide(u'\u2029', 0x1540, 0x8), 0x1540u);
  EXPECT_EQ(breaks.Decide(u'\r', 0x1540, 0x8), 0x0540u);
}

TEST_F(TextFilterTest, Iso2022JpFollowsItsEscapes) {
  // Roman, then JIS X 0208 with a line break inside the run, then Roman again.
  Open("a\x1B$B\x30\x21\r\n\x24\x22\x1B(Bb", kTestIso2022Jp);
  const std::vector<CharRecord> records = Characters();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].character, u'a');
  // 30 21 gives row 0x30 - 0x21 = 15 and cell 0. Its offset is 4, after the letter and the three
  // escape bytes.
  EXPECT_EQ(records[1].character, 0x4E00 + 15 * 94);
  EXPECT_EQ(records[1].position, 4u);
  EXPECT_EQ(records[2].character, 0x4E00 + 3 * 94 + 1);
  // The CR and LF at 6 and 7 yield no record and do not end the two-byte run.
  EXPECT_EQ(records[2].position, 8u);
  EXPECT_EQ(records[3].character, u'b');
}

TEST_F(TextFilterTest, Iso2022JpSequencesAndShifts) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  };
  // In the first case 31 becomes U+E031, 0E switches to set 34 so that 32 becomes U+E132, and 0F
  // switches back. An unknown sequence is swallowed with its three bytes, and the bytes behind it
  // are read in the state before it.
  const Case cases[] = {
      {"katakana shifted out and in", "\x1B(I\x31\x0E\x32\x0F\x33", u"\uE031\uE132\uE033"},
      {"JIS X 0212", "\x1B$(D\x21\x22", u"\u5E01"},
      {"ESC $ ( followed by another byte", "\x1B$(X\x21\x22", u"!\""},
      {"JIS X 0208 (1990)", "\x1B&@\x1B$B\x21\x21", u"\u4E00"},
      {"an unknown sequence leaves the state", "\x1B$B\x1B%%\x21\x21", u"\u4E00"},
      {"an unknown sequence before any", "x\x1B%%y", u"xy"},
      {"a cut sequence ends the text", "ab\x1B$", u"ab"},
      {"a cut character ends the text", "\x1B$B\x21\x21\x21", u"\u4E00"},
      {"SO outside katakana is a byte", "\x0E", u"\x0E"},
  };
  for (const Case& c : cases) {
    Open(c.bytes, kTestIso2022Jp);
    EXPECT_EQ(Text(), c.text) << c.name;
  }
}

TEST_F(TextFilterTest, ResetReadsFromTheStartAndKeepsTheEscapeState) {
  Open("\x1B$B\x21\x21", kTestIso2022Jp);
  EXPECT_EQ(Text(), u"\u4E00");
  ASSERT_EQ(filter_->Reset(), S_OK);
  // The escape is read again; the state it selects was already selected.
  EXPECT_EQ(Text(), u"\u4E00");
  Open("abc", kTestLatin1);
  Characters();
  ASSERT_EQ(filter_->Reset(), S_OK);
  EXPECT_EQ(Text(), u"abc");
}

TEST_F(TextFilterTest, AFailingStreamEndsTheText) {
  std::string bytes(5000, 'a');
  params_.unitLevel = kUnitLevelNoBreaks;
  filter_.reset();
  stream_ = std::make_unique<TestStream>(bytes);
  // Set before the filter opens, so the fixture's Open cannot be used here. The second read would
  // end at 5000, beyond 4100, so just the first 4096 bytes arrive.
  stream_->failFrom = 4100;
  filter_ = std::make_unique<TextFilter>(kTestLatin1, &params_, stream_.get(), &info_, nullptr);
  ASSERT_EQ(filter_->Open(), S_OK);
  EXPECT_EQ(Characters().size(), 4096u);
  CharRecord record{};
  // Asking again after the end answers the end again.
  EXPECT_EQ(filter_->NextChar(&record), 1);
}

TEST_F(TextFilterTest, ReleasesItsReferences) {
  Open("x", kTestLatin1);
  EXPECT_EQ(stream_->references, 2u);
  EXPECT_EQ(info_.references, 2u);
  filter_.reset();
  EXPECT_EQ(stream_->references, 1u);
  EXPECT_EQ(info_.references, 1u);
}

}  // namespace
