// The graphics filter and the product-15 presentation filters.
#include <gtest/gtest.h>

#include <optional>

#include "api/word_records.h"
#include "kvz_fixture.h"
#include "prefix_filters.h"

namespace {

using Words = std::vector<std::string>;

// Graphics records of type 5: type, one-byte size, data.
Bytes V0Record(std::uint8_t type, const Bytes& data) {
  ByteBuilder record;
  // The size byte counts the data alone, without the type and size bytes, so "hidden" in a type 3
  // record is written as 3, 6 and the six characters.
  record.U8(type).U8(static_cast<std::uint32_t>(data.size())).Append(data);
  return record.bytes();
}

// Graphics records of type 10: class, type, extension 0, one-byte size, data.
Bytes V6Record(std::uint8_t type, const Bytes& data) {
  ByteBuilder record;
  record.U8(0).U8(type).U8(0).U8(static_cast<std::uint32_t>(data.size())).Append(data);
  return record.bytes();
}

// The filter has to pass over exactly `head` bytes before it reads text. One byte too few would
// turn "Shown" into "HShown" and fail the word comparison.
Bytes WithHead(std::size_t head, const std::string& text) {
  ByteBuilder data;
  data.Fill(head, 'H').Text(text);
  return data.bytes();
}

Bytes V0Drawing() {
  ByteBuilder records;
  records.Append(V0Record(3, BytesOf("hidden")));
  records.Append(V0Record(12, WithHead(6, "Shown text")));
  // A group record whose data are the records behind it.
  records.U8(47).U8(30).Append(V0Record(24, WithHead(21, "inner")));
  return records.bytes();
}

Bytes V6Drawing() {
  ByteBuilder records;
  // Records 3 and 4 give no expected words, so they show that an unread record is stepped over by
  // its size. This one uses the one-byte size; the next writes 0xFF, then 0x8000 and 5, for the
  // five bytes of "skipd".
  records.Append(V6Record(3, BytesOf("hidden")));
  // A size in the 31-bit form.
  records.U8(0).U8(4).U8(0).U8(0xFF).U16(0x8000).U16(5).Text("skipd");
  records.Append(V6Record(15, BytesOf("drawn words")));
  return records.bytes();
}

TEST(KvzGraphicFilterTest, TextRecordsOfBothTypes) {
  ByteBuilder v0;
  v0.Append(PrefixHeader(16, 1, 22, 1, 0)).Append(V0Drawing());
  v0.U8(60).Append(V0Record(12, WithHead(6, "never")));  // a type above the limit ends the text
  const FilterRun run = RunFilter(kKvzGraphicFilter, FMT_KVZ_GRAPHIC_1, v0.bytes());
  ASSERT_EQ(run.opened, S_OK);
  EXPECT_EQ(WordsOf(run), (Words{"Shown", "text", "inner"}));
  EXPECT_EQ(run.tokens.back().flags, TOKEN_END);

  ByteBuilder v6;
  // The first argument of PrefixHeader is the offset at which the drawing begins. Four filler
  // bytes behind the 16-byte header move it to 20, so a reader that assumed 16 would start in the
  // filler.
  v6.Append(PrefixHeader(20, 1, 22, 2, 0)).Fill(4).Append(V6Drawing());
  const FilterRun run6 = RunFilter(kKvzGraphicFilter, FMT_KVZ_GRAPHIC_2, v6.bytes());
  EXPECT_EQ(WordsOf(run6), (Words{"drawn", "words"}));
}

TEST(KvzGraphicFilterTest, ATextRecordStoppedByAZeroByteIsLeftWhole) {
  ByteBuilder v0;
  v0.Append(PrefixHeader(16, 1, 22, 1, 0)).Append(V0Record(12, BytesOf("HHHHHHone")));
  Bytes stopped = WithHead(6, "two two");
  // Index 9 is the blank after the first "two": six head bytes, then three letters. The second
  // "two" must be dropped, and reading must resume at the next record instead of in the bytes left
  // over.
  stopped[9] = 0;
  v0.Append(V0Record(12, stopped)).Append(V0Record(12, WithHead(6, "three")));
  EXPECT_EQ(WordsOf(RunFilter(kKvzGraphicFilter, FMT_KVZ_GRAPHIC_1, v0.bytes())),
            (Words{"one", "two", "three"}));
}

TEST(KvzGraphicFilterTest, FunctionsInTheTextLeaveTheOpenRecordAlone) {
  // Sub-documents that the text reader queues do not touch the end of the open record.
  ByteBuilder text;
  text.Fill(6, 'H').Text("before");
  // The footnotes lie inside the record's data, so its size byte covers them too. Their "x" is not
  // among the expected words, while "after" shows that the record is read on behind them.
  for (int i = 0; i < 3; ++i) text.Append(V0Footnote("x"));
  text.Text(" after");
  ByteBuilder v0;
  v0.Append(PrefixHeader(16, 1, 22, 1, 0)).Append(V0Record(12, text.bytes()));
  v0.Append(V0Record(12, WithHead(6, "next")));
  EXPECT_EQ(WordsOf(RunFilter(kKvzGraphicFilter, FMT_KVZ_GRAPHIC_1, v0.bytes())),
            (Words{"before", "after", "next"}));
}

TEST(KvzGraphicFilterTest, CutAndMutatedDrawingsEnd) {
  ByteBuilder v0;
  v0.Append(PrefixHeader(16, 1, 22, 1, 0)).Append(V0Drawing());
  // Only termination is checked: the count of runs that did not end must be 0, whatever words a
  // damaged drawing yields.
  EXPECT_EQ(RunsThatDidNotEnd(kKvzGraphicFilter, FMT_KVZ_GRAPHIC_1, v0.bytes()), 0);
  ByteBuilder v6;
  v6.Append(PrefixHeader(16, 1, 22, 2, 0)).Append(V6Drawing());
  EXPECT_EQ(RunsThatDidNotEnd(kKvzGraphicFilter, FMT_KVZ_GRAPHIC_2, v6.bytes()), 0);
}

// A product-15 presentation: records with their text and up to three items.
class P15Presentation {
 public:
  explicit P15Presentation(bool generation6) : generation6_(generation6) {}

  // An absent text item differs from an empty one: nullopt writes no item, while an empty string
  // still gets a table entry and a number.
  struct Slide {
    std::string text;
    std::optional<std::string> textItem;
    bool firstDrawing = false;
    bool secondDrawing = false;
  };
  P15Presentation& Add(const Slide& slide) {
    slides_.push_back(slide);
    return *this;
  }
  Bytes Build() const;

 private:
  struct Blob {
    int table;
    Bytes data;
  };
  // The three numbers are zero-based positions in the item tables; a negative one means that the
  // slide has no such item.
  Bytes RecordData(const Slide& slide, int textItem, int first, int second) const;
  Bytes TextItem(const std::string& text) const;
  Bytes Drawing(bool second) const;

  bool generation6_;
  std::vector<Slide> slides_;
};

Bytes P15Presentation::TextItem(const std::string& text) const {
  // Generation 6 stores two bytes per character, low byte first with a zero high byte, so "ab"
  // becomes 61 00 62 00.
  if (!generation6_) return BytesOf(text);
  ByteBuilder units;
  for (const char character : text) units.U8(static_cast<std::uint8_t>(character)).U8(0);
  return units.bytes();
}

// Each drawing ends with a record type above the limit, which ends that drawing only.
Bytes P15Presentation::Drawing(bool second) const {
  ByteBuilder drawing;
  if (generation6_) {
    drawing.Append(PrefixHeader(16, 1, 22, 2, 0)).Append(V6Drawing());
    drawing.U8(0).U8(90).Append(V6Record(15, BytesOf("never")));
  } else {
    // Outside generation 6 the first drawing is bare records and only the second has a prefix
    // header; in generation 6 both have one.
    if (second) drawing.Append(PrefixHeader(16, 1, 22, 1, 0));
    drawing.Append(V0Drawing()).U8(60).Append(V0Record(12, WithHead(6, "never")));
  }
  return drawing.bytes();
}

Bytes P15Presentation::RecordData(const Slide& slide, int textItem, int first, int second) const {
  ByteBuilder items;
  const int numbers[] = {textItem, first, second};
  // These types equal the directory entries that Build gives the item tables, so an item of type 8
  // with number 0 names the first blob of the table at entry 8. Change both lists together.
  const std::uint8_t types[] = {5, 8, 11};
  for (int i = 0; i < 3; ++i) {
    if (numbers[i] >= 0) items.U8(types[i]).U8(2).U16(static_cast<std::uint32_t>(numbers[i]));
  }
  ByteBuilder record;
  if (generation6_) {
    // Here the offset counts from the record's start: ten bytes up to the items, the items, then
    // three filler bytes. With one four-byte item the text starts at 17.
    const auto offset = static_cast<std::uint32_t>(10 + items.Size() + 3);
    record.U16(0).U16(offset).Fill(5).U8(0).Append(items.bytes()).Fill(3);
  } else {
    // Here the offset counts from the end of its own field, at byte 4. With one four-byte item it
    // is 7, and the text starts at byte 11 of the record.
    const auto offset = static_cast<std::uint32_t>(2 + 1 + items.Size());
    record.U16(0).U16(offset).U16(0).U8(0).Append(items.bytes());
  }
  record.Text(slide.text);
  return record.bytes();
}

Bytes P15Presentation::Build() const {
  std::vector<Blob> blobs[4];
  for (const Slide& slide : slides_) {
    // The number is the table's size before the blob is added, so it counts blobs and not slides:
    // if only the second slide has a text item, that item is number 0.
    const int textItem = slide.textItem ? static_cast<int>(blobs[1].size()) : -1;
    if (slide.textItem) blobs[1].push_back({1, TextItem(*slide.textItem)});
    const int first = slide.firstDrawing ? static_cast<int>(blobs[2].size()) : -1;
    if (slide.firstDrawing) blobs[2].push_back({2, Drawing(false)});
    const int second = slide.secondDrawing ? static_cast<int>(blobs[3].size()) : -1;
    if (slide.secondDrawing) blobs[3].push_back({3, Drawing(true)});
    blobs[0].push_back({0, RecordData(slide, textItem, first, second)});
  }
  constexpr std::uint32_t kDirectory = 16;
  constexpr std::uint32_t kHeaderSize = 6;
  std::uint32_t tableAt[4];
  // All four tables are placed before any data, because the directory and the table entries need
  // the offsets first. The first table is at 16 + 12 + 88 = 116. With one bare slide the others
  // follow at 130, 136 and 142, and the data starts at 148.
  std::uint32_t at = kDirectory + 12 + 11 * 8;
  for (int table = 0; table < 4; ++table) {
    tableAt[table] = at;
    at += 6 + 8 * static_cast<std::uint32_t>(blobs[table].size());
  }
  ByteBuilder file;
  // Product 15 keeps its directory at the index area; types 15 and 16 at the document area.
  file.Append(PrefixHeader(kDirectory, 15, generation6_ ? 15 : 10, 2, 0, kDirectory));
  file.U16(11).Fill(10);
  // The entries must ascend, since a single pass over the directory matches them in turn; the
  // entries between them get offset 0.
  const int entryOfTable[] = {1, 5, 8, 11};
  for (int entry = 1, table = 0; entry <= 11; ++entry) {
    const bool kept = table < 4 && entryOfTable[table] == entry;
    file.U32(kept ? tableAt[table] : 0).U32(0);
    if (kept) ++table;
  }
  std::uint32_t dataAt = at;
  for (int table = 0; table < 4; ++table) {
    file.U16(kHeaderSize).U16(static_cast<std::uint32_t>(blobs[table].size())).U16(8);
    for (const Blob& blob : blobs[table]) {
      const auto size = static_cast<std::uint32_t>(blob.data.size());
      // A blob's offset counts from the end of its table's six-byte header, and the stored length
      // is six more than the blob. For one bare slide the offset is 148 - 116 - 6 = 26.
      file.U32(dataAt - tableAt[table] - kHeaderSize).U32(kHeaderSize + size);
      dataAt += size;
    }
  }
  // The blobs must be written in the order in which the loop above advanced `dataAt`, table by
  // table, or the stored offsets would point at the wrong data.
  for (const std::vector<Blob>& table : blobs) {
    for (const Blob& blob : table) file.Append(blob.data);
  }
  return file.bytes();
}

FilterRun RunP15(bool generation6, const Bytes& document, std::uint32_t units = UNIT_BODY) {
  return generation6 ? RunFilter(kKvzP15Type15Filter, FMT_KVZ_P15_TYPE15_1, document, units)
                     : RunFilter(kKvzP15DocFilter, FMT_KVZ_P15_DOC, document, units);
}

class KvzP15FilterTest : public testing::TestWithParam<bool> {};

TEST_P(KvzP15FilterTest, RecordsThenTheirItemsInOrder) {
  const bool generation6 = GetParam();
  P15Presentation presentation(generation6);
  presentation.Add({"Title slide", "notes here", true, true});
  presentation.Add({"Bare", std::nullopt, false, false});
  const FilterRun run = RunP15(generation6, presentation.Build());
  ASSERT_EQ(run.opened, S_OK);
  const Words drawing = generation6 ? Words{"drawn", "words"} : Words{"Shown", "text", "inner"};
  Words expected{"Title", "slide", "notes", "here"};
  expected.insert(expected.end(), drawing.begin(), drawing.end());
  expected.insert(expected.end(), drawing.begin(), drawing.end());
  // "Bare" after two drawings shows that the closing record of a drawing does not end the
  // presentation.
  expected.push_back("Bare");
  EXPECT_EQ(WordsOf(run), expected);
  EXPECT_EQ(run.tokens.back().flags, TOKEN_END);
}

TEST_P(KvzP15FilterTest, FortyFiveRecordsInThreeBatches) {
  const bool generation6 = GetParam();
  P15Presentation presentation(generation6);
  Words expected;
  for (int i = 0; i < 45; ++i) {
    const std::string word = "w" + std::to_string(i);
    presentation.Add({word, "t" + std::to_string(i), false, false});
    // Each record's word must be followed by its own item's word, across batch borders too: w0,
    // t0, w1, t1 and so on.
    expected.push_back(word);
    expected.push_back("t" + std::to_string(i));
  }
  EXPECT_EQ(WordsOf(RunP15(generation6, presentation.Build())), expected);
}

TEST(KvzP15Type15FilterTest, SixteenBitTextItemsSubstituteTheirPrivateUnits) {
  // Placeholders in the text item become units of the private range: 0x041C an apostrophe,
  // 0xF909 a blank, 0xE005 nothing.
  P15Presentation presentation(true);
  presentation.Add({"slide", "don~t a^b c|d", false, false});
  Bytes document = presentation.Build();
  const struct {
    char placeholder;
    std::uint16_t unit;
  } kUnits[] = {{'~', 0x041C}, {'^', 0xF909}, {'|', 0xE005}};
  // TextItem can only write units with a zero high byte, so the finished file is patched, low byte
  // first: 7E 00 becomes 1C 04. The search covers the whole file, so its headers and tables must
  // hold no such pair.
  for (std::size_t at = 0; at + 1 < document.size(); ++at) {
    for (const auto& unit : kUnits) {
      if (document[at] != static_cast<std::uint8_t>(unit.placeholder) || document[at + 1] != 0) {
        continue;
      }
      document[at] = static_cast<std::uint8_t>(unit.unit);
      document[at + 1] = static_cast<std::uint8_t>(unit.unit >> 8);
    }
  }
  EXPECT_EQ(WordsOf(RunP15(true, document)), (Words{"slide", "don't", "a", "b", "cd"}));
}

TEST(KvzP15DocFilterTest, AFullQueueOfUnreadSubDocumentsEndsTheDocument) {
  std::string text = "many";
  for (int i = 0; i < 120; ++i) {
    const Bytes footnote = V0Footnote("n");
    // Appending by range copies the whole footnote, even if it holds a zero byte.
    text.append(footnote.begin(), footnote.end());
  }
  P15Presentation presentation(false);
  presentation.Add({text + " notes", std::nullopt, false, false});
  const FilterRun run = RunP15(false, presentation.Build());
  EXPECT_EQ(WordsOf(run), (Words{"many", "notes"}));
  EXPECT_EQ(run.tokens.back().flags, TOKEN_END);
}

TEST_P(KvzP15FilterTest, BadTablesAndNoBodyWanted) {
  const bool generation6 = GetParam();
  P15Presentation presentation(generation6);
  presentation.Add({"text", std::nullopt, false, false});
  Bytes document = presentation.Build();
  // Without body text the stream ends at once.
  const FilterRun noBody = RunP15(generation6, document, UNIT_SUMMARY);
  ASSERT_EQ(noBody.tokens.size(), 1u);
  EXPECT_EQ(noBody.tokens[0].flags, TOKEN_END);
  // A header size of 0xFFFF in the first table, or too many records, fails the open.
  const std::uint32_t firstTable = 16 + 12 + 11 * 8;
  // `firstTable` repeats the layout arithmetic of Build and must change with it. Each case damages
  // a fresh copy, so that one fault alone causes the failure.
  Bytes invalid = document;
  invalid[firstTable] = 0xFF;
  invalid[firstTable + 1] = 0xFF;
  EXPECT_EQ(RunP15(generation6, invalid).opened, E_UNEXPECTED);
  Bytes many = document;
  many[firstTable + 2] = 0x11;
  many[firstTable + 3] = 0x27;  // 10001 records
  EXPECT_EQ(RunP15(generation6, many).opened, E_UNEXPECTED);
}

TEST_P(KvzP15FilterTest, CutAndMutatedPresentationsEnd) {
  const bool generation6 = GetParam();
  P15Presentation presentation(generation6);
  // Together the two slides cover all three item kinds, a slide with only some of them, and the
  // change from one record to the next.
  presentation.Add({"one two", "item", true, true});
  presentation.Add({"three", std::nullopt, true, false});
  const FilterCallbacks& callbacks = generation6 ? kKvzP15Type15Filter : kKvzP15DocFilter;
  const FormatType format = generation6 ? FMT_KVZ_P15_TYPE15_2 : FMT_KVZ_P15_DOC;
  EXPECT_EQ(RunsThatDidNotEnd(callbacks, format, presentation.Build()), 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, KvzP15FilterTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           // The names become part of the test names, so they must be unique and
                           // hold no blanks or hyphens.
                           return info.param ? "Type15" : "Product15";
                         });

}  // namespace
