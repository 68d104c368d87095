/*
 * Builds workbook streams in memory and checks the words the Excel filter reads from them.
 * WorkbookBuilder appends records, and Read sends the finished bytes through MakeExcelFilter to a
 * token list that most tests reduce to plain words. Sheet offsets are known only late: SheetEntry
 * reserves a field, and the StartSheet with the same index fills it, so entries must be written
 * before the sheets they announce. One stored file, unpacked by WorkbookStreamOf, is read beside
 * the built ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "legacy_filters.h"
#include "legacy_fixture.h"
#include "platform/com_ptr.h"
#include "platform/storage.h"
#include "testing/compound_writer.h"

namespace {

// A workbook stream written record by record; sheet offsets are filled in when the sheets are
// written.
class WorkbookBuilder {
 public:
  // The length field comes from the body's real size, so a test that wants a wrong length has to
  // put it inside the body, as the string counts of ImpossibleLengthsEndTheText do.
  WorkbookBuilder& Record(std::uint16_t type, const DocumentBuilder& body) {
    document_.U16(type).U16(static_cast<std::uint16_t>(body.Size()));
    for (std::uint8_t byte : body.Get()) document_.U8(byte);
    return *this;
  }
  WorkbookBuilder& Begin() { return Record(0x0809, DocumentBuilder().U16(0x0600).U16(5)); }
  WorkbookBuilder& End() { return Record(10, DocumentBuilder()); }
  // A sheet record whose offset is set by the index-th StartSheet.
  WorkbookBuilder& SheetEntry() {
    // Taken before the record is appended: 4 bytes of type and length precede the body, whose
    // first field is the offset. In SampleWorkbook the first entry starts at byte 14 (8 for Begin,
    // 6 for record 66), so its field is at 18; the next entry is 13 bytes on, with its field at
    // 31.
    sheetFields_.push_back(document_.Size() + 4);
    return Record(133, DocumentBuilder().U32(0).U16(0).U16(0).U8(0));
  }
  WorkbookBuilder& StartSheet() {
    // Size() is read before Begin() appends, so the offset is that of the sheet's own first
    // record. More StartSheet calls than entries make at() throw.
    document_.PutU32(sheetFields_.at(sheetsStarted_++), static_cast<std::uint32_t>(Size()));
    return Begin();
  }
  WorkbookBuilder& Label(const std::string& text) {
    return Record(
        516, DocumentBuilder().Fill(6).U16(static_cast<std::uint16_t>(text.size())).Text(text));
  }
  std::size_t Size() const { return document_.Size(); }
  const Bytes& Get() const { return document_.Get(); }

 private:
  DocumentBuilder document_;
  std::vector<std::size_t> sheetFields_;
  std::size_t sheetsStarted_ = 0;
};

// The shared-string table: an 8-bit string, a 16-bit one, one with rich-text runs and an
// extension block, and an empty one.
DocumentBuilder SharedStrings() {
  DocumentBuilder table;
  table.U32(5).U32(4);
  table.U16(6).U8(0).Text("Barley");
  // The count is in characters, not bytes: with flag 0x01 these four take eight bytes.
  table.U16(4).U8(0x01).U16(u'R').U16(u'y').U16(u'e').U16(0x00E9);
  // Flag 0x0C announces both extras, whose sizes (2 runs of 4 bytes, 3 extension bytes) stand
  // before the text. The filler is the letters A and B, so a reader that failed to skip it would
  // report a false word.
  table.U16(4).U8(0x0C).U16(2).U32(3).Text("Oats").Fill(std::size_t{2} * 4, 0x41).Fill(3, 0x42);
  table.U16(0).U8(0);
  return table;
}

Bytes SampleWorkbook() {
  WorkbookBuilder book;
  // The strings use both layouts: record 20 here has a 16-bit count and a flag byte, record 21
  // below a one-byte count alone.
  book.Begin()
      .Record(66, DocumentBuilder().U16(1252))
      .SheetEntry()
      .SheetEntry()
      .SheetEntry()
      .Record(252, SharedStrings())
      .Record(20, DocumentBuilder().U16(9).U8(0).Text("&CHarvest"))
      .End();
  book.StartSheet().Label("Field one").Record(21, DocumentBuilder().U8(6).Text("&Rfoot")).End();
  // A sheet without any text; "last sheet" behind it shows that reading goes on past it.
  book.StartSheet().Record(253, DocumentBuilder().Fill(10)).End();
  book.StartSheet().Label("last sheet").End();
  return book.Get();
}

std::vector<Token> Read(const Bytes& bytes) {
  return ReadSourceTokens(bytes, MakeExcelFilter);
}

TEST(ExcelFilter, ReadsSharedStringsHeadersAndEverySheetsLabels) {
  // The order is that of the stream: shared strings, the header among the workbook's own records,
  // then each sheet. The codes &C and &R are left out of the words, and the empty shared string
  // adds none.
  EXPECT_EQ(Texts(Read(SampleWorkbook())),
            (std::vector<std::string>{"Barley", "Ryeé", "Oats", "Harvest", "Field", "one", "foot",
                                      "last", "sheet"}));
}

TEST(ExcelFilter, AnEncryptedWorkbookEndsAtItsPasswordRecord) {
  WorkbookBuilder book;
  book.Begin().Label("open").Record(47, DocumentBuilder().Fill(6)).Label("hidden").End();
  EXPECT_EQ(Texts(Read(book.Get())), std::vector<std::string>{"open"});
}

TEST(ExcelFilter, ImpossibleLengthsEndTheText) {
  WorkbookBuilder longRecord;
  // The label claims 200 characters where 5 follow, and not even those 5 are reported.
  longRecord.Begin().Label("kept").Record(516, DocumentBuilder().Fill(6).U16(200).Text("short"));
  EXPECT_EQ(Texts(Read(longRecord.Get())), std::vector<std::string>{"kept"});
  WorkbookBuilder longString;
  // The second string claims 90 characters and has one; the string before it is still reported.
  longString.Begin().Record(
      252, DocumentBuilder().U32(1).U32(2).U16(1).U8(0).Text("a").U16(90).U8(0).Text("b"));
  EXPECT_EQ(Texts(Read(longString.Get())), std::vector<std::string>{"a"});
}

TEST(ExcelFilter, StringsContinuedInAnotherRecordAreSkippedAndReadingGoesOn) {
  // The table's second string runs on into a continuation record, and its third and fourth
  // stand there; so does the whole of the next table's second string.
  WorkbookBuilder book;
  book.Begin()
      .SheetEntry()
      .Record(252,
              DocumentBuilder().U32(4).U32(4).U16(5).U8(0).Text("Wheat").U16(9).U8(0).Text("Spel"))
      .Record(60, DocumentBuilder().Text("ts").U16(3).U8(0).Text("Rye").U16(4).U8(0).Text("Oats"))
      .Record(252, DocumentBuilder().U32(2).U32(2).U16(4).U8(0).Text("Corn"))
      .Record(60, DocumentBuilder().U16(4).U8(0).Text("Peas"))
      .End();
  book.StartSheet().Record(20, DocumentBuilder().U8(7).Text("&CField")).Label("Barn").End();
  // "Spel", the part of the cut string inside its own record, is kept. Nothing from either
  // continuation record appears, while the sheet behind them is read in full.
  EXPECT_EQ(Texts(Read(book.Get())),
            (std::vector<std::string>{"Wheat", "Spel", "Corn", "Field", "Barn"}));
}

TEST(ExcelFilter, ASheetThatListsItselfIsReadOnce) {
  WorkbookBuilder book;
  book.Begin().SheetEntry().End();
  // This second entry has no StartSheet of its own, so its offset stays 0, the start of the
  // stream. Following it would lead round to this sheet again and repeat the word.
  book.StartSheet().Label("again").SheetEntry().End();
  EXPECT_EQ(Texts(Read(book.Get())), std::vector<std::string>{"again"});
}

// The workbook stream of a compound file that an office suite wrote.
Bytes WorkbookStreamOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  ComPtr<IStorage> root;
  ComPtr<IStream> stream;
  // The order matters: root is used only once the compound file has opened. Any failure gives
  // empty bytes, which the caller has to check for.
  if (FAILED(OpenCompoundBytes(Bytes(std::istreambuf_iterator<char>(in), {}), root.Out())) ||
      FAILED(root->OpenStream(u"Workbook", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                              stream.Out()))) {
    return {};
  }
  Bytes bytes;
  std::uint8_t chunk[512];
  ULONG read = 0;
  // A read at the end of a stream can succeed with a count of 0, so the count ends the loop as
  // well as a failure. Only the bytes actually read are appended, since the last chunk is usually
  // short.
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &read)) && read > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  return bytes;
}

TEST(ExcelFilter, ReadsAWorkbookThatAnOfficeSuiteWrote) {
  const Bytes workbook = WorkbookStreamOf(LEGACY_TEST_DATA "/budget.xls");
  ASSERT_FALSE(workbook.empty());
  const std::vector<std::string> words = Texts(Read(workbook));
  const std::vector<std::string> cells = {"Item",  "Quarter",  "Amount", "Stationery",
                                          "First", "Travel",   "Second", "Catering",
                                          "Third", "Printing", "Fourth"};
  // Guards the range below, which takes the first 11 words; later ones are not compared.
  ASSERT_GE(words.size(), cells.size());
  EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 11), cells);
}

TEST(ExcelFilter, SurvivesDamage) {
  ExpectSourceSurvivesDamage(SampleWorkbook(), MakeExcelFilter);
  ExpectSourceSurvivesDamage(WorkbookStreamOf(LEGACY_TEST_DATA "/budget.xls"), MakeExcelFilter);
}

}  // namespace
