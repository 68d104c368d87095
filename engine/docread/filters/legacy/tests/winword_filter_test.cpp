/*
 * Builds small Word for Windows documents in memory, runs the filter over them and compares the
 * words, flags and field ids that come out. WordDocument supplies the bytes, and Read and
 * TextsOfWord turn them into tokens or plain words for most of the tests. The code page test calls
 * open and close itself, because it has to look at the charset between the two. The last test
 * hands its document to the shared damage check.
 */
#include <gtest/gtest.h>

#include "common/buffered_stream.h"
#include "legacy_filters.h"
#include "legacy_fixture.h"

namespace {

constexpr std::uint32_t kFirstText = 512;

// A Word for Windows document: the File Information Block, the texts one after the other from
// offset 512, and for Word 2 the associated strings behind them.
struct WordDocument {
  std::uint16_t language = 0x409;
  std::vector<std::string> texts;  // main, footnotes, headers, macros, annotations, endnotes
  std::vector<std::string> strings;

  // The index of a text decides its meaning, as its length goes to 52 + 4 * i. With "Body" and
  // "Foot" the value 4 lands at 52 and at 56, and the texts start at 512 and 516.
  Bytes Build() const {
    DocumentBuilder document;
    document.PutU16(6, language).PutU32(24, kFirstText);
    document.PadTo(kFirstText);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      document.PutU32(52 + 4 * i, static_cast<std::uint32_t>(texts[i].size()));
      document.Text(texts[i]);
    }
    if (!strings.empty()) {
      // The offset is taken before the leading u32 is written, since the filter reads that u32
      // first and expects the length bytes behind it.
      document.PutU32(280, static_cast<std::uint32_t>(document.Size()));
      document.U32(0);
      for (const std::string& text : strings) {
        // One byte holds the length, so a string may have at most 255 bytes. An empty string
        // writes just a zero and still takes up its field's place.
        document.U8(static_cast<std::uint8_t>(text.size())).Text(text);
      }
    }
    return document.Get();
  }
};

std::vector<Token> Read(const WordDocument& document, FormatType format,
                        std::uint32_t unitFlags = UNIT_BODY) {
  const WordStreamParams params{unitFlags, 0x1CE, 4, 0};
  return ReadCallbackTokens(document.Build(), format, kWinWordFilter, params);
}

std::vector<std::string> TextsOfWord(const WordDocument& document, FormatType format,
                                     std::uint32_t unitFlags = UNIT_BODY) {
  return Texts(Read(document, format, unitFlags));
}

TEST(WinWordFilter, SubDocumentTextsFollowTheMainTextWhenAsked) {
  // The first stretch runs from 512 to 533 (11 + 5 + 5 bytes), the 6 macro bytes are skipped, and
  // reading goes on at 539. Word 2 stops at 544, before "End". The trailing spaces keep words of
  // neighbouring texts apart.
  const WordDocument document{
      0x409, {"Body text. ", "Foot ", "Head ", "MACRO ", "Note ", "End"}, {}};
  EXPECT_EQ(TextsOfWord(document, FMT_WINWORD_2), (std::vector<std::string>{"Body", "text"}));
  EXPECT_EQ(TextsOfWord(document, FMT_WINWORD_2, UNIT_BODY | UNIT_SUBDOCUMENTS),
            (std::vector<std::string>{"Body", "text", "Foot", "Head", "Note"}));
  // Word 6 adds the endnotes and text boxes behind the annotations.
  EXPECT_EQ(TextsOfWord(document, FMT_WINWORD_6, UNIT_BODY | UNIT_SUBDOCUMENTS),
            (std::vector<std::string>{"Body", "text", "Foot", "Head", "Note", "End"}));
}

TEST(WinWordFilter, TheLanguageChoosesTheCodePage) {
  // 0x8A is a letter in Czech (code page 1250) and a quotation mark's neighbour in English.
  const WordDocument czech{0x405, {"\x8Akoda caf\xE9"}, {}};
  const std::vector<Token> tokens = Read(czech, FMT_WINWORD_2);
  ASSERT_EQ(TextsOf(tokens).size(), 2u);
  EXPECT_EQ(TextsOf(tokens)[0].size(), 5u);
  EXPECT_EQ(Utf8(TextsOf(tokens)[1]), "café");
  const WordDocument english{0x409, {"\x8Akoda caf\xE9"}, {}};
  // Under 1252 the class table decides, and 0x8A lies in its run 123 to 139, which breaks words,
  // so the word starts at the "k".
  EXPECT_EQ(TextsOfWord(english, FMT_WINWORD_2), (std::vector<std::string>{"koda", "café"}));
}

TEST(WinWordFilter, Word2CarriageReturnsEndCellsAndParagraphs) {
  const WordDocument document{0x409, {"cell\r\x07next\r\nline more"}, {}};
  const std::vector<Token> tokens = Read(document, FMT_WINWORD_2);
  ASSERT_EQ(Texts(tokens), (std::vector<std::string>{"cell", "next", "line", "more"}));
  // The 7 behind the carriage return supplies the class here, while the line feed after "next" is
  // swallowed and leaves the carriage return's own class.
  EXPECT_NE(tokens[0].flags & TOKEN_PARAGRAPH_BREAK, 0u);
  EXPECT_EQ(tokens[1].flags & TOKEN_PARAGRAPH_BREAK, 0u);
  EXPECT_NE(tokens[1].flags & TOKEN_LINE_BREAK, 0u);
}

TEST(WinWordFilter, TheRightQuoteIsAnApostropheOnlyInWord6) {
  const WordDocument document{0x409, {"don\x92t 3,5 a,b"}, {}};
  EXPECT_EQ(TextsOfWord(document, FMT_WINWORD_6),
            (std::vector<std::string>{"don't", "3,5", "a", "b"}));
  EXPECT_EQ(TextsOfWord(document, FMT_WINWORD_2),
            (std::vector<std::string>{"don", "t", "3,5", "a", "b"}));
}

TEST(WinWordFilter, Word2SummaryStringsComeFirstInTheirFields) {
  // The empty fourth string gives no word, but it must still be counted, or "Author" would be
  // reported under the comments field.
  WordDocument document{0x409, {"Body"}, {"Title", "Subject", "key words", "", "Author"}};
  const std::vector<Word> expected = {{"Title", 17}, {"Subject", 46}, {"key", 26},
                                      {"words", 26}, {"Author", 5},   {"Body", 0}};
  EXPECT_EQ(Words(Read(document, FMT_WINWORD_2, UNIT_BODY | UNIT_SUMMARY)), expected);
  // Word 6 has no summary strings.
  EXPECT_EQ(Words(Read(document, FMT_WINWORD_6, UNIT_BODY | UNIT_SUMMARY)),
            (std::vector<Word>{{"Body", 0}}));
}

TEST(WinWordFilter, CloseRestoresTheCodePage) {
  TestStream stream(WordDocument{0x405, {"text"}, {}}.Build());
  BufferedStream* reader = nullptr;
  ASSERT_EQ(BufferedStreamOpen(&stream, 0, &reader), BSTREAM_S_OK);
  const BufferedStreamPtr owned(reader);
  CharsetState charset;
  FilterWord word{};
  FilterContext context{};
  context.unitFlags = UNIT_BODY;
  context.formatType = FMT_WINWORD_2;
  context.word = &word;
  context.reader = reader;
  context.charset = &charset;
  ASSERT_EQ(kWinWordFilter.open(&context), 1);
  EXPECT_EQ(charset.GetCodePage(), 1250);
  kWinWordFilter.close(&context);
  // This relies on a new CharsetState starting at 1252, the value that open saved before it
  // switched to 1250.
  EXPECT_EQ(charset.GetCodePage(), 1252);
}

TEST(WinWordFilter, SurvivesDamage) {
  // "a", 0x92, "b", a carriage return, 0x07 and "c", written with octal escapes.
  WordDocument document{0x405, {"a\222b\r\007c", "f", "h", "m", "n"}, {"T", "", "k"}};
  const WordStreamParams params{UNIT_BODY | UNIT_SUBDOCUMENTS | UNIT_SUMMARY, 0x1CE, 4, 0};
  ExpectSurvivesDamage(document.Build(), FMT_WINWORD_2, kWinWordFilter, params);
}

}  // namespace
