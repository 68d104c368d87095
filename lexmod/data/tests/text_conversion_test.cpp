/*
 * Checks conversion in both directions against a sample lexicon: caller text is cut to a span and
 * turned into internal codes, and internal words are written back as 16-bit text. The fixture
 * opens the lexicon anew before each test, and its helpers chain the calls for the way in and the
 * way out. A result too long for its buffer goes to the pending result in the open file's state,
 * where the test collects it through LxmHandOutPending. Opening the file again for another
 * language or country replaces that state.
 */
#include "text_conversion.h"

#include <gtest/gtest.h>

#include "lexmod_fixture.h"
#include "result_protocol.h"
#include "sample_lexicon.h"

namespace {

class TextConversion : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Open(LxmLetterPair('E', 'N'), 0), LXM_ST_OK); }

  // Drops the former file with its tables and pending result, so views and references taken before
  // the call must not be used after it.
  std::uint16_t Open(std::uint16_t language, std::uint16_t country) {
    file_ = std::make_unique<OpenedFile>();
    return file_->Open(SampleImage().Build(), language, country);
  }
  AlphabetView alphabet() { return AlphabetView::Of(file_->state().tables); }

  // Converts `text` (a span of the whole text) and answers the status.
  std::uint16_t Convert(const std::u16string& text, ConvertedWord& word, SampleWord& bytes) {
    char16_t buffer[kSpanBufferBytes / 2];
    std::uint16_t length = 0;
    const std::uint16_t span =
        ExtractSpan(text.c_str(), 0, static_cast<std::uint16_t>(2 * text.size()), length, buffer);
    // Empty text, or text of more than 63 characters, stops here and leaves `word` and `bytes` as
    // they were.
    if (span != LXM_ST_OK) return span;
    const std::uint16_t status = ConvertWord(buffer, length, alphabet(), word);
    const auto* out = reinterpret_cast<const std::uint8_t*>(buffer);
    // The extra byte takes in the terminator, so an expected word ends in one 0 more than `length`
    // counts. After LXM_ST_BAD_WORD the length is still 0 and a single byte is copied.
    bytes.assign(out, out + word.length + 1);
    return status;
  }

  std::u16string Write(const SampleWord& word, std::size_t size, const ResultCase& resultCase,
                       WriteAnswer& answer) {
    std::vector<char16_t> out(size / 2 + 1, u'#');
    const ResultContext context{file_->state().tables, file_->state().language,
                                file_->state().pending};
    answer = WriteResult(context, word.data(), out.data(), size, resultCase);
    // A result that moved to the pending buffer leaves its first characters in `out` without a
    // terminator, so `out` is read as a string only after LXM_ST_OK.
    return answer.status == LXM_ST_OK ? std::u16string(out.data()) : std::u16string();
  }

  std::unique_ptr<OpenedFile> file_;
};

TEST_F(TextConversion, SpansMustHoldOneTo126Bytes) {
  const std::u16string text(70, u'a');
  char16_t buffer[kSpanBufferBytes / 2];
  std::uint16_t length = 0;
  struct Row {
    std::uint16_t start, end, status;
  };
  // The byte count is taken in 16 bits, so 4 to 2 gives 65534 and fails as too long. A failed call
  // leaves `length` and `buffer` alone; the checks after the loop rely on the last row, 2 to 4,
  // being a good one.
  for (const Row& row :
       {Row{0, 0, LXM_ST_BAD_SPAN}, Row{0, 128, LXM_ST_BAD_SPAN}, Row{4, 2, LXM_ST_BAD_SPAN},
        Row{0, 126, LXM_ST_OK}, Row{2, 4, LXM_ST_OK}}) {
    EXPECT_EQ(ExtractSpan(text.c_str(), row.start, row.end, length, buffer), row.status)
        << row.start << "-" << row.end;
  }
  EXPECT_EQ(length, 2);
  EXPECT_EQ(buffer[1], 0);
}

TEST_F(TextConversion, SegmentsWordsAtSpaces) {
  ConvertedWord word;
  SampleWord bytes;
  ASSERT_EQ(Convert(u"  ab  be ", word, bytes), LXM_ST_OK);
  // Leading spaces write nothing and a run of spaces writes one separator. The trailing space
  // closes "be" with a separator of its own, which `length` counts, and the last 0 is the
  // terminator.
  EXPECT_EQ(bytes, (SampleWord{kA, kB, 0, kB, kE, 0, 0}));
  EXPECT_EQ(word.wordCount, 2u);
  EXPECT_EQ(word.length, 6u);
}

TEST_F(TextConversion, ClassifiesCapitals) {
  struct Row {
    std::u16string text;
    std::int16_t capitalization;
  };
  // "AB BE" is mixed because its separator counts as a written byte: 4 capitals against 5 bytes. "
  // House" is mixed because its one capital is not at position 0 of the span.
  const Row rows[] = {
      {u"house", kCapitalsNone},  {u"House", kCapitalFirst},  {u"HOUSE", kCapitalsAll},
      {u"HoUse", kCapitalsMixed}, {u"AB BE", kCapitalsMixed}, {u" House", kCapitalsMixed},
  };
  for (const Row& row : rows) {
    ConvertedWord word;
    SampleWord bytes;
    ASSERT_EQ(Convert(row.text, word, bytes), LXM_ST_OK);
    EXPECT_EQ(word.capitalization, row.capitalization);
  }
  ConvertedWord word;
  SampleWord bytes;
  ASSERT_EQ(Convert(u"HoUse", word, bytes), LXM_ST_OK);
  EXPECT_EQ(word.capitals, (CaseMasks{0b101, 0}));
}

TEST_F(TextConversion, ConvertsCharactersOutsideTheAlphabet) {
  struct Row {
    char16_t character;
    std::uint8_t code;
    int capital;
  };
  const Row rows[] = {
      {u'a', kA, 0},
      {u'A', kA, 1},
      {u'z', kNoLetter, 0},
      {0x041C, kApostrophe, 0},  // a typographic quote reads as the apostrophe
      {0x0117, kSharpS, 0},      // another set: found by search
      {0x0116, kNoLetter, 0},    // below the paired range of set 1: no case
      {0x0301, kNoLetter, 0},
  };
  for (const Row& row : rows) {
    char16_t character = row.character;
    EXPECT_EQ(ConvertChar(character, alphabet()), row.capital)
        << std::hex << unsigned{row.character};
    EXPECT_EQ(character, row.code) << std::hex << unsigned{row.character};
  }
  ConvertedWord word;
  SampleWord bytes;
  EXPECT_EQ(Convert(u"a\u0301b", word, bytes), LXM_ST_OK);        // unknown letters do not fail
  EXPECT_EQ(Convert(u"a\u0001b", word, bytes), LXM_ST_BAD_WORD);  // internal code 0
  // The length counts bytes: 6 covers all three characters, 4 stops before the digit.
  EXPECT_TRUE(HasAsciiDigit(u"ab3", 6));
  EXPECT_FALSE(HasAsciiDigit(u"ab3", 4));
}

TEST_F(TextConversion, WritesResultsWithTheirCapitals) {
  WriteAnswer answer;
  const SampleWord house = Word({kH, kO, kU, kS, kE});
  EXPECT_EQ(Write(house, 64, {true, {0b10001, 0}, false}, answer), u"HousE");
  EXPECT_EQ(Write(house, 64, {true, {0, 0}, true}, answer), u"house.");
  // Without a reading the mark itself is not written but raises the u after it, and the plus code
  // becomes a space, so six codes give five characters.
  EXPECT_EQ(Write(Word({kH, kMark, kU, kT, kPlus, kB}), 64, {}, answer), u"hUt b");
  EXPECT_EQ(answer.status, LXM_ST_OK);
  // Through a reading: house with case code 3; the abbreviation of record 2.
  LexiconContext context = file_->lexicon();
  ResultCase resultCase;
  ASSERT_EQ(ResultCaseOf(context, {3, 0x3000, 7, 0, 0}, resultCase), LXM_ST_OK);
  EXPECT_EQ(Write(house, 64, resultCase, answer), u"HoUse");
  ASSERT_EQ(ResultCaseOf(context, {0, 0x2000, 12, 0x8000, 0}, resultCase), LXM_ST_OK);
  EXPECT_EQ(Write(house, 64, resultCase, answer), u"house.");
}

TEST_F(TextConversion, ResultsThatDoNotFitWaitForTheNextRequest) {
  WriteAnswer answer;
  // Three letters and a full stop need 10 bytes.
  Write(Word({kH, kU, kT}), 8, {true, {}, true}, answer);
  // The first two letters go to the caller's buffer; then only 4 bytes are free, and the writer
  // moves to the pending result before the third.
  EXPECT_EQ(answer.status, LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(answer.needed, 10u);
  InstanceState& state = file_->state();
  char16_t small[4];
  // A buffer that is too small gets the needed size and leaves the result waiting, so the next
  // call can still collect it. Once handed out it is gone, and a further call finds nothing.
  EXPECT_EQ(LxmHandOutPending(state, small, 8), std::optional<std::uint16_t>(10));
  char16_t out[5];
  EXPECT_EQ(LxmHandOutPending(state, out, 10), std::optional<std::uint16_t>(LXM_ST_OK));
  EXPECT_EQ(std::u16string(out), u"hut.");
  EXPECT_EQ(LxmHandOutPending(state, out, 10), std::nullopt);

  // 70 letters: 142 bytes with the terminator.
  const SampleWord longWord = [] {
    SampleWord word(70, kA);
    word.push_back(0);
    return word;
  }();
  std::uint16_t lengthWord = 0;
  // The move to the pending result comes after 62 letters, at 124 of 128 bytes. The 144 bytes
  // allocated then hold the rest without growing.
  Write(longWord, 128, {}, answer);
  EXPECT_EQ(LxmAnswerWritten(answer, lengthWord), LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(lengthWord, 142);
  char16_t buffer[71];
  EXPECT_EQ(LxmHandOutPending(state, buffer, 100), std::optional<std::uint16_t>(142));
  EXPECT_EQ(LxmHandOutPending(state, buffer, 142), std::optional<std::uint16_t>(LXM_ST_OK));
  EXPECT_EQ(std::u16string(buffer), std::u16string(70, u'a'));
}

TEST_F(TextConversion, GermanSecondDialectSplitsTheSharpS) {
  WriteAnswer answer;
  const SampleWord word = Word({kA, kSharpS, kE});
  ASSERT_EQ(Open(LxmLetterPair('D', 'E'), LxmLetterPair('U', 'K')), LXM_ST_OK);
  // The masks count codes of the word, not characters written: bit 1 raises both halves of the
  // split letter, and bit 2 still means the e.
  EXPECT_EQ(Write(word, 64, {true, {0b110, 0}, false}, answer), u"aSSE");
  ASSERT_EQ(Open(LxmLetterPair('D', 'E'), LxmLetterPair('U', 'S')), LXM_ST_OK);
  EXPECT_EQ(Write(word, 64, {true, {}, false}, answer), u"a\u0117e");
  ASSERT_EQ(Open(LxmLetterPair('D', 'E'), 0), LXM_ST_OK);
  EXPECT_EQ(Write(word, 64, {true, {}, false}, answer), u"a\u0117e");
}

TEST_F(TextConversion, AppliesTheCapitalsOfAModel) {
  struct Row {
    std::u16string model, expected;
  };
  // Only the first two characters of the model decide. "H" has no second one, so it raises just
  // the first letter, and "hAUS" raises none because its first is small.
  for (const Row& row : {Row{u"Haus", u"Hause"}, Row{u"HAUS", u"HAUSE"}, Row{u"hAUS", u"hause"},
                         Row{u"H", u"Hause"}}) {
    char16_t out[16];
    ASSERT_EQ(ApplyCapitalization(row.model.c_str(), u"hause", out, sizeof out), LXM_ST_OK);
    EXPECT_EQ(std::u16string(out), row.expected);
  }
  char16_t out[8];
  EXPECT_EQ(ApplyCapitalization(u"Haus", u"hause", out, 4), LXM_ST_BUFFER_TOO_SMALL);
  // Five letters and the terminator need 12 bytes. A size of 10 fails at the fifth letter, and 11
  // is first rounded down to 10.
  EXPECT_EQ(ApplyCapitalization(u"Haus", u"hause", out, 10), LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(ApplyCapitalization(u"Haus", u"hause", out, 11), LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(ApplyCapitalization(u"Haus", u"hause", out, 12), LXM_ST_OK);
}

}  // namespace
