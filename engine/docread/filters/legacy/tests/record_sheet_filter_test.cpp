/*
 * Builds small record spreadsheets and checks the words and break flags that kRecordSheetFilter
 * reports. SheetBuilder writes the opening record itself, takes further records in order, and End
 * returns the bytes with the closing record. Read turns them into tokens, which the tests compare
 * as words or by their flags.
 */
#include <gtest/gtest.h>

#include "legacy_filters.h"
#include "legacy_fixture.h"

namespace {

// A record spreadsheet: the beginning-of-file record, then the given records, then the end.
class SheetBuilder {
 public:
  SheetBuilder() { Record(0, DocumentBuilder().U16(0x0404)); }
  SheetBuilder& Record(std::uint16_t type, const DocumentBuilder& body) {
    document_.U16(type).U16(static_cast<std::uint16_t>(body.Size()));
    for (std::uint8_t byte : body.Get()) document_.U8(byte);
    return *this;
  }
  // A cell string: row, column and format, then the text.
  SheetBuilder& Cell(const std::string& text) {
    // The seven bytes have to match the prefix the filter skips; one fewer would cost the text its
    // first letter.
    return Record(15, DocumentBuilder().Fill(7).Text(text));
  }
  Bytes End() {
    // Works on a copy, so the builder itself never holds the end record.
    DocumentBuilder done = document_;
    return done.U16(1).U16(0).Get();
  }

 private:
  DocumentBuilder document_;
};

std::vector<Token> Read(const Bytes& bytes) {
  return ReadCallbackTokens(bytes, FMT_SHEET_1001, kRecordSheetFilter);
}

Bytes SampleSheet() {
  return SheetBuilder()
      .Cell("Harvest totals")
      .Record(2, DocumentBuilder().Text("numbers are not text"))
      .Record(37, DocumentBuilder().Text("Page caf\xE9"))
      .Record(203, DocumentBuilder().U16(0))
      .Cell("3,5 and a-b,c")
      .Record(51, DocumentBuilder().Fill(7).Text("kept").U8(0).Text("lost"))
      .Cell("tail-")
      .End();
}

TEST(RecordSheetFilter, ReadsCellAndHeaderStringsInOrder) {
  // A comma joins digits ("3,5") but parts letters ("b,c"), while a hyphen holds "a-b" together.
  // "lost" stands behind a 0 byte, which ends its string, and the last hyphen of "tail-" is
  // dropped because nothing follows it there.
  EXPECT_EQ(Texts(Read(SampleSheet())),
            (std::vector<std::string>{"Harvest", "totals", "Page", "café", "3,5", "and", "a-b", "c",
                                      "kept", "tail"}));
}

TEST(RecordSheetFilter, EveryStringEndsWithAParagraph) {
  const std::vector<Token> tokens = Read(SampleSheet());
  // Indexes up to 3 are used below.
  ASSERT_GE(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].flags & TOKEN_PARAGRAPH_BREAK, 0u);
  EXPECT_NE(tokens[1].flags & TOKEN_PARAGRAPH_BREAK, 0u);  // "totals" ends its cell
  EXPECT_NE(tokens[3].flags & TOKEN_PARAGRAPH_BREAK, 0u);  // "café" ends the header
  EXPECT_NE(tokens.back().flags & TOKEN_END, 0u);
}

TEST(RecordSheetFilter, StopsAtTheEndRecordAndAtTheEndOfData) {
  Bytes bytes = SheetBuilder().Cell("before").End();
  const Bytes after = SheetBuilder().Cell("after").End();
  // A complete second sheet behind the first one's end record: its records are well formed, so
  // only that end record keeps "after" from being read.
  bytes.insert(bytes.end(), after.begin(), after.end());
  EXPECT_EQ(Texts(Read(bytes)), std::vector<std::string>{"before"});
  // With no bytes, the first read of a record type fails, and that ends the document.
  EXPECT_TRUE(Texts(Read(Bytes{})).empty());
}

TEST(RecordSheetFilter, EveryStringRecordAndItsSeparators) {
  const struct {
    std::uint16_t type;
    std::string body;
    std::vector<std::string> words;
  } kCases[] = {
      {15, "rowcol#a*b?c", {"a", "b", "c"}},
      {51, "rowcol#formula", {"formula"}},
      {37, "header", {"header"}},
      {38, "footer", {"footer"}},
      {204, "note", {"note"}},
      {2, "number", {}},
  };
  for (const auto& test : kCases) {
    const Bytes sheet = SheetBuilder().Record(test.type, DocumentBuilder().Text(test.body)).End();
    EXPECT_EQ(Texts(Read(sheet)), test.words) << test.type;
  }
  // '?' ends a sentence; '*' only ends the word.
  const std::vector<Token> tokens =
      Read(SheetBuilder().Record(15, DocumentBuilder().Fill(7).Text("a*b?c")).End());
  // Three words and one more token. "a" is token 0, ended by '*' (class 0x8000), and "b" is token
  // 1, ended by '?' (class 0x8002).
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].flags & TOKEN_SENTENCE_BREAK, 0u);
  EXPECT_NE(tokens[1].flags & TOKEN_SENTENCE_BREAK, 0u);
}

TEST(RecordSheetFilter, SurvivesDamage) {
  // The sample has skipped, cell, header and paragraph records, so cuts and changed bytes fall in
  // the lengths and text of each kind.
  ExpectSurvivesDamage(SampleSheet(), FMT_SHEET_1001, kRecordSheetFilter);
}

}  // namespace
