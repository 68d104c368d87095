/*
 * Checks how bytes of the Windows code pages become 16-bit filter codes, with a set number in the
 * high byte and a character number in the low one, and how those codes are read back and classed.
 * A CharsetState holds the selected page, which starts as 1252, so the tests select a page before
 * they map with MapToFilterCode or DbcsToFilterCode. Tables of fixed rows pin the edges of the
 * rules, while loops over whole pages check properties such as unique numbers. The round-trip
 * tests decode the same bytes with ICU and compare that with FilterCodeToUtf16. The last groups
 * cover word codes, script classes and the in-place renumbering of RemapLegacyCode.
 */
#include "char_codes.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "filter_code_table.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Code-page tables

struct MappedByte {
  std::uint16_t codePage;
  // Values up to 0xFF are one byte. In a larger value the high half is the lead byte and the low
  // half the trail byte, so 0x82A0 is 0x82 followed by 0xA0.
  std::uint16_t code;
  // Read in hex as set, then character: 0x0C80 is set 12, character 0x80, and 0x255F is set 37,
  // character 95.
  FilterCharCode expected;
};

class MapToFilterCodeTest : public testing::TestWithParam<MappedByte> {};

// The state is new for each row, so no row depends on the page that an earlier one selected.
TEST_P(MapToFilterCodeTest, GivesTheFixedCode) {
  CharsetState state;
  state.SetCodePage(GetParam().codePage);
  EXPECT_EQ(state.MapToFilterCode(GetParam().code), GetParam().expected);
}

// The 1251 rows show why both ends of a run are listed. Byte 0xC0 gives character 0 and 0xE0 gives
// 1, but 0xDF, 31 places after 0xC0, gives 64 and not 62. The positions therefore can't be
// computed by doubling the distance, and a changed table entry in the middle would shift what
// follows.
INSTANTIATE_TEST_SUITE_P(FixedRows, MapToFilterCodeTest,
                         testing::Values(
                             // 1252: no character, symbols and letters.
                             MappedByte{1252, 0x80, 0x0C80}, MappedByte{1252, 0x82, 0x043E},
                             MappedByte{1252, 0x85, 0x0438}, MappedByte{1252, 0x8A, 0x01B0},
                             MappedByte{1252, 0x8C, 0x01A6}, MappedByte{1252, 0x93, 0x0420},
                             MappedByte{1252, 0x94, 0x041F}, MappedByte{1252, 0x96, 0x0421},
                             MappedByte{1252, 0xA0, 0x0CA0}, MappedByte{1252, 0xA9, 0x0417},
                             MappedByte{1252, 0xC0, 0x0120}, MappedByte{1252, 0xC7, 0x0126},
                             MappedByte{1252, 0xD7, 0x0627}, MappedByte{1252, 0xDF, 0x0117},
                             MappedByte{1252, 0xE0, 0x0121}, MappedByte{1252, 0xE9, 0x0129},
                             MappedByte{1252, 0xF7, 0x0608}, MappedByte{1252, 0xFF, 0x014B},
                             // Cyrillic capitals and small letters alternate.
                             MappedByte{1251, 0xC0, 0x0A00}, MappedByte{1251, 0xC1, 0x0A02},
                             MappedByte{1251, 0xDF, 0x0A40}, MappedByte{1251, 0xE0, 0x0A01},
                             MappedByte{1251, 0xFF, 0x0A41}, MappedByte{1253, 0xC1, 0x0800},
                             MappedByte{1253, 0xE1, 0x0801}, MappedByte{1255, 0xE0, 0x0900},
                             MappedByte{1255, 0xFA, 0x091A}, MappedByte{1256, 0xC1, 0x0DA4},
                             MappedByte{1256, 0xE1, 0x0D88}, MappedByte{1250, 0x8A, 0x01B0},
                             MappedByte{1250, 0xC8, 0x0162}, MappedByte{1250, 0xE8, 0x0163},
                             // Outside a table: ASCII stays, the rest of the bytes become blanks.
                             MappedByte{1252, 0x41, 0x0041}, MappedByte{1252, 0x7E, 0x007E},
                             MappedByte{1252, 0x7F, 0x0020}, MappedByte{1253, 0xFF, 0x0020},
                             MappedByte{932, 0x41, 0x0041}, MappedByte{932, 0x80, 0x0020},
                             MappedByte{932, 0xE0, 0x0020},
                             // 932's table holds the half-width katakana.
                             MappedByte{932, 0xA1, 0x0B00}, MappedByte{932, 0xDF, 0x0B3E},
                             // A code of two bytes in a single-byte code page has no character.
                             MappedByte{1252, 0x0100, 0x0000}, MappedByte{1252, 0x82A0, 0x0000},
                             // In a double-byte code page it is numbered.
                             MappedByte{932, 0x82A0, 0x255F}, MappedByte{936, 0xB0A1, 0x8787},
                             MappedByte{936, 0x41, 0x0041}, MappedByte{936, 0xB0, 0x0020},
                             // Any other code page has the empty table.
                             MappedByte{437, 0x00, 0x0000}, MappedByte{437, 0x41, 0x0041},
                             MappedByte{437, 0x7F, 0x0020}, MappedByte{437, 0x80, 0x0020},
                             MappedByte{437, 0xE9, 0x0020}, MappedByte{437, 0x82A0, 0x0000}));

// One state goes through all the selections in turn, so this also shows that a later selection
// replaces the earlier one completely.
TEST(CharsetStateTest, StartsAtCodePage1252AndKeepsTheSelectedOne) {
  CharsetState state;
  EXPECT_EQ(state.GetCodePage(), 1252);
  EXPECT_EQ(state.MapToFilterCode(0xE9), 0x0129);

  for (std::uint16_t codePage : {932, 936, 949, 950, 1250, 1251, 1253, 1254, 1255, 1256}) {
    state.SetCodePage(codePage);
    EXPECT_EQ(state.GetCodePage(), codePage);
  }
  // A page without a table of its own reads back as 0, the number of the empty table. The page
  // selected just before, 1256, does not stay in force.
  state.SetCodePage(437);
  EXPECT_EQ(state.GetCodePage(), 0);
  state.SetCodePage(1257);
  EXPECT_EQ(state.GetCodePage(), 0);

  // Init has to undo the selection of the empty table, so the mapping of 0xE9 is checked again and
  // not just the reported number.
  state.Init();
  EXPECT_EQ(state.GetCodePage(), 1252);
  EXPECT_EQ(state.MapToFilterCode(0xE9), 0x0129);
}

TEST(CodePageTableTest, EachTableCoversItsBytes) {
  struct Shape {
    std::uint16_t codePage;
    CodePageKind kind;
    // Both bounds are inclusive. Pages that have no byte table use 0 and 0, which still describes
    // one entry, the one for byte 0.
    std::uint16_t first, last;
  };
  // 1253 ends one byte earlier than the other single-byte pages, which is why its 0xFF becomes a
  // blank in the rows above. The final row, page 0, is the empty table.
  const Shape shapes[] = {
      {1250, CodePageKind::kSingleByte, 0x80, 0xFF}, {1251, CodePageKind::kSingleByte, 0x80, 0xFF},
      {1252, CodePageKind::kSingleByte, 0x80, 0xFF}, {1253, CodePageKind::kSingleByte, 0x80, 0xFE},
      {1254, CodePageKind::kSingleByte, 0x80, 0xFF}, {1255, CodePageKind::kSingleByte, 0x80, 0xFF},
      {1256, CodePageKind::kSingleByte, 0x80, 0xFF}, {932, CodePageKind::kDoubleByte, 0xA1, 0xDF},
      {936, CodePageKind::kDoubleByte, 0, 0},        {949, CodePageKind::kDoubleByte, 0, 0},
      {950, CodePageKind::kDoubleByte, 0, 0},        {0, CodePageKind::kSingleByte, 0, 0},
  };
  for (const Shape& shape : shapes) {
    // The trace adds the page number to a failure message; without it, a failure in the loop would
    // not tell which page it belongs to.
    SCOPED_TRACE(shape.codePage);
    const CodePageTable& table = CodePageTableFor(shape.codePage);
    EXPECT_EQ(table.codePage, shape.codePage);
    EXPECT_EQ(table.kind, shape.kind);
    EXPECT_EQ(table.first, shape.first);
    EXPECT_EQ(table.last, shape.last);
    // With inclusive bounds, 0x80 to 0xFF is 128 entries and 0xA1 to 0xDF is 63. The unsigned 1
    // makes the sum unsigned, so it compares with size() without mixing signs.
    EXPECT_EQ(table.entries.size(), shape.last - shape.first + 1u);
  }
  // The 63 katakana entries run in byte order through set 11: 0xA1 is entry 0 and gives 0x0B00,
  // 0xDF is entry 62 and gives 0x0B3E.
  for (unsigned character = 0; character < 63; ++character) {
    EXPECT_EQ(CodePageTableFor(932).entries[character], MakeFilterCode(11, character));
  }
}

// ---------------------------------------------------------------------------------------------
// Double-byte numbering

struct NumberedCode {
  std::uint16_t codePage;
  std::uint16_t code;
  // Zero stands for a byte pair that the page's numbering does not cover, such as a trail byte of
  // 0x7F in page 932.
  FilterCharCode expected;
};

// Pages 932 and 949 put 188 characters in a set. In 932 the trail byte counts from 0x40 and skips
// 0x7F, so 0x82A0 is lead 1, giving set 36 + 1 = 37, and character 0xA0 - 0x40 - 1 = 95. In 949 a
// lead byte has 94 characters and an odd one starts at 94: 0xB0A1 is lead 15, giving set 83 + 7 =
// 90, character 94.
class DbcsToFilterCodeTest : public testing::TestWithParam<NumberedCode> {};

// Calls the double-byte numbering directly, without the path that MapToFilterCode takes for codes
// of one byte.
TEST_P(DbcsToFilterCodeTest, NumbersTheCode) {
  CharsetState state;
  state.SetCodePage(GetParam().codePage);
  EXPECT_EQ(state.DbcsToFilterCode(GetParam().code), GetParam().expected);
}

// Pages 936 and 950 number straight on with 255 characters to a set, so character 255 stays
// unused. For 936, 0xB0A1 is 15 * 94 = 1410 = 5 * 255 + 135, giving set 130 + 5 and character 135,
// or 0x8787. For 950, 0xA440 is 3 * 157 = 471 = 255 + 216, giving set 166, character 216, or
// 0xA6D8.
INSTANTIATE_TEST_SUITE_P(
    Rules, DbcsToFilterCodeTest,
    testing::Values(
        // 932: one set per lead byte, and the area from 0xF040 spread into the tails.
        NumberedCode{932, 0x8140, 0x2400}, NumberedCode{932, 0x817E, 0x243E},
        NumberedCode{932, 0x8180, 0x243F}, NumberedCode{932, 0x81FC, 0x24BB},
        NumberedCode{932, 0x82A0, 0x255F}, NumberedCode{932, 0x889F, 0x2B5E},
        NumberedCode{932, 0x9FFC, 0x42BB}, NumberedCode{932, 0xE040, 0x4300},
        NumberedCode{932, 0xEFFC, 0x52BB}, NumberedCode{932, 0xF040, 0x2BBC},
        NumberedCode{932, 0xF140, 0x2DF8}, NumberedCode{932, 0xFCFC, 0x51C7},
        NumberedCode{932, 0xA040, 0}, NumberedCode{932, 0xDFFC, 0}, NumberedCode{932, 0x817F, 0},
        NumberedCode{932, 0x81FD, 0}, NumberedCode{932, 0x813F, 0}, NumberedCode{932, 0xFD40, 0},
        // 949: two lead bytes to a set.
        NumberedCode{949, 0xA1A1, 0x5300}, NumberedCode{949, 0xA2A1, 0x535E},
        NumberedCode{949, 0xB0A1, 0x5A5E}, NumberedCode{949, 0xFEFE, 0x81BB},
        NumberedCode{949, 0xA1A0, 0}, NumberedCode{949, 0xA1FF, 0}, NumberedCode{949, 0x8141, 0},
        // 936: the GB2312 area numbered on, the lead bytes below 0xA1 spread.
        NumberedCode{936, 0xA1A1, 0x8200}, NumberedCode{936, 0xA3C1, 0x82DC},
        NumberedCode{936, 0xB0A1, 0x8787}, NumberedCode{936, 0xFEFE, 0xA4A5},
        NumberedCode{936, 0x81A1, 0x2BBC}, NumberedCode{936, 0x8240, 0},
        NumberedCode{936, 0xB0A0, 0}, NumberedCode{936, 0xB0FF, 0},
        // 950: 157 characters per lead byte.
        NumberedCode{950, 0xA140, 0xA500}, NumberedCode{950, 0xA1A1, 0xA53F},
        NumberedCode{950, 0xA440, 0xA6D8}, NumberedCode{950, 0xFEFE, 0xDEDE},
        NumberedCode{950, 0x8140, 0x2BBC}, NumberedCode{950, 0xA07E, 0x78BD},
        NumberedCode{950, 0xA17F, 0}, NumberedCode{950, 0xA1A0, 0}, NumberedCode{950, 0xA1FF, 0},
        NumberedCode{950, 0x8040, 0},
        // A single-byte code page has no double-byte codes.
        NumberedCode{1252, 0x82A0, 0}, NumberedCode{437, 0x82A0, 0}));

// The extension area that the double-byte pages share: sets 43-121, characters 188-251.
bool InSharedTail(FilterCharCode code) {
  // Each set in the area holds 64 positions, so a running index gives set 43 + index / 64 and
  // character 188 + index % 64. In 932, 0xF140 has index 188 = 2 * 64 + 60 and lands on set 45,
  // character 248. Page 950 needs the most room: 32 lead bytes of 157 characters are 5024 codes,
  // which fill 78 sets and part of a 79th, set 121.
  return FilterCodeSet(code) >= 43 && FilterCodeSet(code) <= 121 &&
         FilterCodeCharacter(code) >= 188 && FilterCodeCharacter(code) <= 251;
}

// Every code of a page gets its own number, inside the page's own sets or the shared tails.
TEST(DbcsToFilterCodeTest, NumbersEachCodeOnce) {
  struct PageSets {
    std::uint16_t codePage;
    // Inclusive range of the sets that belong to this page alone; the four ranges follow one
    // another without a gap from 36 to 223.
    unsigned firstSet, lastSet;
  };
  for (const PageSets page : {PageSets{932, 36, 82}, PageSets{949, 83, 129},
                              PageSets{936, 130, 164}, PageSets{950, 165, 223}}) {
    SCOPED_TRACE(page.codePage);
    CharsetState state;
    state.SetCodePage(page.codePage);
    // Uniqueness holds within a page and not between pages, so the set is created anew for each
    // one. For example, 932 0xF040, 936 0x81A1 and 950 0x8140 all map to 0x2BBC.
    std::set<FilterCharCode> seen;
    // The counter is wider than 16 bits on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would not end.
    for (unsigned code = 0x8100; code <= 0xFFFF; ++code) {
      const FilterCharCode filterCode = state.DbcsToFilterCode(code);
      // Zero is the shared answer for pairs without a number, so it must be left out before the
      // check for duplicates.
      if (filterCode == 0) continue;
      EXPECT_TRUE(seen.insert(filterCode).second) << std::hex << code;
      const unsigned set = FilterCodeSet(filterCode), character = FilterCodeCharacter(filterCode);
      // Character 255 is refused even inside the page's own sets, because the numbering fills them
      // with 254 at the highest.
      const bool ownSet = set >= page.firstSet && set <= page.lastSet && character != 0xFF;
      const bool sharedTail = InSharedTail(filterCode);
      EXPECT_TRUE(ownSet || sharedTail) << std::hex << code << " -> " << filterCode;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Round trip through the host's table

class Converter {
 public:
  explicit Converter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    // If the name is unknown, ICU returns null and leaves an error in status. The next call then
    // does nothing, as ICU functions return at once when handed a failed status, and IsOpen
    // reports the outcome.
    converter_.reset(ucnv_open(name, &status));
    // By default ICU replaces bytes it can't convert with a substitute character. The stop
    // callback turns them into an error, so that Decode can tell an unassigned code from a real
    // character.
    ucnv_setToUCallBack(converter_.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  }
  bool IsOpen() const { return converter_ != nullptr; }

  // The one UTF-16 unit that the bytes stand for.
  std::optional<char16_t> Decode(std::uint16_t code) const {
    // The array has the lead byte first. For a one-byte code the high half is zero and must not be
    // converted as a character of its own, so offset 1 skips it and leaves a length of 1.
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    const int offset = code < 0x100 ? 1 : 0;
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter_.get());
    const int length =
        ucnv_toUChars(converter_.get(), units, 4, bytes + offset, 2 - offset, &status);
    // Exactly one unit is accepted. A pair such as 0x4142, which is two separate letters, gives a
    // length of 2 and so no value, as does a surrogate pair; a lead byte on its own is an error.
    if (U_FAILURE(status) || length != 1) return std::nullopt;
    return units[0];
  }

 private:
  // A unique_ptr doesn't call its deleter for a null pointer, so a converter that failed to open
  // needs no special case here.
  struct Closer {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
  };
  std::unique_ptr<UConverter, Closer> converter_;
};

struct CodePageName {
  std::uint16_t codePage;
  const char* converter;
};

constexpr CodePageName kCodePages[] = {
    {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"},
    {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {932, "windows-932"},
    {936, "windows-936"},   {949, "windows-949"},   {950, "windows-950"},
};

bool IsDoubleByte(std::uint16_t codePage) {
  // Valid just for the pages in kCodePages, where the double-byte ones are 932 to 950 and the
  // single-byte ones start at 1250. It is not a general test: 437 would count as double-byte.
  return codePage < 1000;
}

struct RoundTrip {
  // The total that the two counters below are part of; a letter that comes back unchanged raises
  // this one alone.
  int letters = 0;
  int outsideNumbering = 0;  // double-byte letters that the numbering has no code for
  int yielded = 0;           // letters whose shared position holds another page's letter
};

// Every letter of the page, one byte or two, through MapToFilterCode and the host's table.
RoundTrip CheckLetters(const CodePageName& page) {
  const Converter converter(page.converter);
  EXPECT_TRUE(converter.IsOpen());
  CharsetState state;
  state.SetCodePage(page.codePage);
  RoundTrip trip;
  // A double-byte page is walked from 0 as well, so its one-byte letters, such as ASCII and the
  // katakana of 932, go through the same check.
  const unsigned last = IsDoubleByte(page.codePage) ? 0xFFFF : 0xFF;
  for (unsigned code = 0; code <= last; ++code) {
    const auto character = converter.Decode(code);
    // Being a letter is decided by ICU's reading of the code, not by the tables under test, so an
    // error in a table can't hide a letter from the check.
    if (!character || !u_isalpha(*character)) continue;
    ++trip.letters;
    const FilterCharCode filterCode = state.MapToFilterCode(code);
    // The size test matters: a one-byte letter that mapped to 0 is not excused here but goes on to
    // the comparison, where it fails.
    if (code >= 0x100 && filterCode == 0) {
      ++trip.outsideNumbering;
      continue;
    }
    const char16_t back = FilterCodeToUtf16(filterCode);
    if (back == *character) continue;
    // A mismatch is accepted under two conditions together: the position lies in the shared tails,
    // and what it holds is still a letter. A symbol or an empty position there is reported as a
    // failure.
    if (InSharedTail(filterCode) && u_isalpha(back)) {
      ++trip.yielded;
      continue;
    }
    ADD_FAILURE() << page.codePage << " " << std::hex << code << " -> " << filterCode << " -> "
                  << unsigned{back} << ", not " << unsigned{*character};
  }
  return trip;
}

TEST(RoundTripTest, EveryLetterComesBackAsTheConverterReadsIt) {
  for (const CodePageName& page : kCodePages) {
    SCOPED_TRACE(page.codePage);
    const RoundTrip trip = CheckLetters(page);
    // Guards against an empty pass, for if the converter decoded nothing, the remaining counts
    // would be zero and look right.
    EXPECT_GT(trip.letters, 0);
    if (!IsDoubleByte(page.codePage)) {
      EXPECT_EQ(trip.outsideNumbering, 0);
    }
    // The page named first in the data keeps every letter of the shared tails.
    if (page.codePage == 932 || !IsDoubleByte(page.codePage)) {
      EXPECT_EQ(trip.yielded, 0);
    }
    // The counts are printed and not compared for 936, 949 and 950, since how many letters give
    // way there depends on what the pages have in common.
    std::cout << page.codePage << ": " << trip.letters << " letters, " << trip.outsideNumbering
              << " outside the numbering, " << trip.yielded
              << " give way to another page's letter\n";
  }
}

// Single-byte pages keep every character, not only letters, except the euro sign, whose
// position the tables leave without a character.
TEST(RoundTripTest, EverySingleByteCharacterComesBack) {
  for (const CodePageName& page : kCodePages) {
    if (IsDoubleByte(page.codePage)) continue;
    SCOPED_TRACE(page.codePage);
    const Converter converter(page.converter);
    CharsetState state;
    state.SetCodePage(page.codePage);
    const CodePageTable& table = CodePageTableFor(page.codePage);
    // Stops at the table's last byte and not at 0xFF, because beyond it the mapping gives a blank,
    // as with 0xFF in page 1253.
    for (unsigned byte = 0; byte <= table.last; ++byte) {
      const FilterCharCode filterCode = state.MapToFilterCode(byte);
      const auto character = converter.Decode(byte);
      if (!character) {
        // A byte that ICU can't decode must keep its value in set 12, so that different unassigned
        // bytes remain distinct codes.
        EXPECT_EQ(filterCode, MakeFilterCode(12, byte)) << std::hex << byte;
      } else if (*character == u'\u20AC' || byte == 0x7F) {
        // These two can't come back. The euro sign is found by character and not by byte because
        // its place varies: 0x80 in 1252 but 0x88 in 1251. Byte 0x7F becomes the blank 0x0020, so
        // its set is 0.
        EXPECT_EQ(FilterCodeSet(filterCode), byte == 0x7F ? 0 : 12) << std::hex << byte;
      } else {
        EXPECT_EQ(FilterCodeToUtf16(filterCode), *character) << std::hex << byte;
      }
    }
  }
}

// Symbols and other characters of the double-byte pages come back too, wherever the numbering
// gives them a position of their own.
TEST(RoundTripTest, EveryNumberedDoubleByteCharacterComesBack) {
  for (const CodePageName& page : kCodePages) {
    if (!IsDoubleByte(page.codePage)) continue;
    SCOPED_TRACE(page.codePage);
    const Converter converter(page.converter);
    CharsetState state;
    state.SetCodePage(page.codePage);
    int checked = 0;
    for (unsigned code = 0x100; code <= 0xFFFF; ++code) {
      const FilterCharCode filterCode = state.DbcsToFilterCode(code);
      const auto character = converter.Decode(code);
      // Positions in the shared tails are left out because another page's character may stand
      // there; CheckLetters deals with the letters among them.
      if (filterCode == 0 || InSharedTail(filterCode) || !character) continue;
      ++checked;
      EXPECT_EQ(FilterCodeToUtf16(filterCode), *character) << std::hex << code;
    }
    // The loop skips codes for three reasons, and a fault in any of them could skip nearly all.
    // The minimum makes sure that a substantial part of the page was compared.
    EXPECT_GT(checked, 7000);  // more than the smallest page's own area
  }
}

// Fixed pairs that don't depend on ICU, so the host's table is also checked when no converter is
// involved.
TEST(HostTableTest, KnowsEveryCodeTheTablesProduce) {
  EXPECT_EQ(FilterCodeToUtf16(0x0041), u'A');
  // Code 0 is a real entry for the null character, although DbcsToFilterCode uses the same value
  // to say that a pair has no number.
  EXPECT_EQ(FilterCodeToUtf16(0x0000), u'\0');
  EXPECT_EQ(FilterCodeToUtf16(0x0CA0), u'\u00A0');
  EXPECT_EQ(FilterCodeToUtf16(0x0B00), u'\uFF61');
  EXPECT_EQ(FilterCodeToUtf16(0x255F), u'\u3042');  // hiragana a, 932 0x82A0
  EXPECT_EQ(FilterCodeToUtf16(0x5A5E), u'\uAC00');  // the first hangul syllable, 949 0xB0A1
  EXPECT_EQ(FilterCodeToUtf16(0x8787), u'\u554A');  // 936 0xB0A1
  EXPECT_EQ(FilterCodeToUtf16(0xA6D8), u'\u4E00');  // 950 0xA440
  // Three kinds of code without a character: one past ASCII in set 0, one in set 32, which lies
  // below the double-byte sets, and one in set 255, which lies above them.
  EXPECT_EQ(FilterCodeToUtf16(0x0080), kNoFilterCharacter);
  EXPECT_EQ(FilterCodeToUtf16(0x2000), kNoFilterCharacter);
  EXPECT_EQ(FilterCodeToUtf16(0xFF00), kNoFilterCharacter);
  for (std::uint16_t codePage : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 932}) {
    for (FilterCharCode code : CodePageTableFor(codePage).entries) {
      EXPECT_NE(FilterCodeToUtf16(code), kNoFilterCharacter) << codePage << " " << code;
    }
  }
}

// The letters of the single-byte pages are word codes, but for the modifier letters (spacing
// accents) and the three Yiddish ligatures, which fall outside the Hebrew set's word codes.
TEST(RoundTripTest, SingleByteLettersAreWordCodes) {
  for (const CodePageName& page : kCodePages) {
    if (IsDoubleByte(page.codePage)) continue;
    const Converter converter(page.converter);
    CharsetState state;
    state.SetCodePage(page.codePage);
    // Starts at 0x80 because ASCII letters would fail: set 0 has no word code for them, as the row
    // for 'A' in the class table shows.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      const auto character = converter.Decode(byte);
      if (!character || !u_isalpha(*character)) continue;
      // ICU counts modifier letters as alphabetic, so they pass the test above and need this
      // exception. The circumflex U+02C6, byte 0x88 in 1252, is one.
      if (u_charType(*character) == U_MODIFIER_LETTER) continue;
      if (*character >= u'\u05F0' && *character <= u'\u05F2') continue;
      const FilterCharCode code = state.MapToFilterCode(byte);
      EXPECT_TRUE(IsWordCode(FilterCodeSet(code), FilterCodeCharacter(code)))
          << page.codePage << " " << std::hex << byte;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Word codes and script classes

struct ClassifiedCode {
  std::uint32_t set;
  std::uint32_t character;
  bool word;
  // Independent of the word flag: set 1, character 23 is a word code with no script class, and so
  // is set 43, character 255.
  ScriptClass script;
};

class CodeClassTest : public testing::TestWithParam<ClassifiedCode> {};

TEST_P(CodeClassTest, IsWordCodeAndScriptClassOf) {
  const ClassifiedCode& c = GetParam();
  EXPECT_EQ(IsWordCode(c.set, c.character), c.word);
  // A filter code has one byte for each part, so larger values can't be packed into it. Rows
  // beyond a byte test IsWordCode alone, which takes the two numbers separately.
  if (c.set < 256 && c.character < 256) {
    EXPECT_EQ(ScriptClassOf(MakeFilterCode(c.set, c.character)), c.script);
  }
}

using enum ScriptClass;

// Most rows come in pairs on either side of a boundary, such as 22 and 23 or 233 and 234 in set 1,
// so a range that is off by one fails. In the last row, 256 + 30 would look like the word code 30
// if the number were cut to its low byte; the expected answer is false.
INSTANTIATE_TEST_SUITE_P(
    Tables, CodeClassTest,
    testing::Values(
        // ASCII and the single-byte sets.
        ClassifiedCode{0, 'A', false, kNone}, ClassifiedCode{1, 22, false, kNone},
        ClassifiedCode{1, 23, true, kNone}, ClassifiedCode{1, 233, true, kNone},
        ClassifiedCode{1, 234, false, kNone}, ClassifiedCode{2, 50, false, kNone},
        ClassifiedCode{4, 23, false, kNone}, ClassifiedCode{8, 69, true, kNone},
        ClassifiedCode{8, 70, false, kNone}, ClassifiedCode{9, 26, true, kNone},
        ClassifiedCode{9, 27, false, kNone}, ClassifiedCode{10, 199, true, kNone},
        ClassifiedCode{10, 200, false, kNone}, ClassifiedCode{11, 4, false, kNone},
        ClassifiedCode{11, 5, true, kHalfWidthKatakana},
        ClassifiedCode{11, 62, true, kHalfWidthKatakana}, ClassifiedCode{11, 63, false, kNone},
        ClassifiedCode{12, 0xA0, false, kNone}, ClassifiedCode{13, 0, true, kNone},
        ClassifiedCode{14, 254, true, kNone}, ClassifiedCode{14, 255, false, kNone},
        ClassifiedCode{15, 0, false, kNone}, ClassifiedCode{35, 100, false, kNone},
        // Code page 932.
        ClassifiedCode{36, 26, false, kNone}, ClassifiedCode{36, 27, true, kKatakana},
        ClassifiedCode{36, 187, false, kNone}, ClassifiedCode{36, 188, true, kIdeograph},
        ClassifiedCode{36, 254, true, kIdeograph}, ClassifiedCode{36, 255, false, kNone},
        ClassifiedCode{37, 14, false, kNone}, ClassifiedCode{37, 15, true, kFullWidthDigit},
        ClassifiedCode{37, 32, true, kFullWidthLatin}, ClassifiedCode{37, 60, false, kNone},
        ClassifiedCode{37, 95, true, kHiragana}, ClassifiedCode{37, 177, false, kNone},
        ClassifiedCode{38, 85, true, kKatakana}, ClassifiedCode{38, 86, false, kNone},
        ClassifiedCode{38, 94, true, kGreek}, ClassifiedCode{38, 149, true, kGreek},
        ClassifiedCode{39, 32, true, kCyrillic}, ClassifiedCode{39, 40, false, kNone},
        ClassifiedCode{40, 100, false, kNone}, ClassifiedCode{40, 200, true, kIdeograph},
        ClassifiedCode{43, 93, false, kNone}, ClassifiedCode{43, 94, true, kIdeograph},
        ClassifiedCode{43, 255, true, kNone}, ClassifiedCode{44, 0, true, kIdeograph},
        ClassifiedCode{80, 255, true, kIdeograph}, ClassifiedCode{81, 199, true, kIdeograph},
        ClassifiedCode{81, 200, true, kIdeograph}, ClassifiedCode{82, 0, false, kNone},
        // Code page 949.
        ClassifiedCode{83, 0, false, kNone}, ClassifiedCode{84, 15, true, kFullWidthDigit},
        ClassifiedCode{84, 89, true, kFullWidthLatin}, ClassifiedCode{85, 32, true, kGreek},
        ClassifiedCode{86, 50, false, kNone}, ClassifiedCode{87, 15, true, kFullWidthLatin},
        ClassifiedCode{87, 94, true, kHiragana}, ClassifiedCode{88, 0, true, kKatakana},
        ClassifiedCode{88, 94, true, kCyrillic}, ClassifiedCode{88, 127, false, kNone},
        ClassifiedCode{89, 0, false, kNone}, ClassifiedCode{90, 93, false, kNone},
        ClassifiedCode{90, 94, true, kHangul}, ClassifiedCode{90, 255, true, kNone},
        ClassifiedCode{95, 0, true, kHangul}, ClassifiedCode{102, 187, true, kHangul},
        ClassifiedCode{102, 188, true, kIdeograph}, ClassifiedCode{103, 94, true, kIdeograph},
        ClassifiedCode{121, 200, true, kIdeograph}, ClassifiedCode{122, 200, true, kIdeograph},
        ClassifiedCode{128, 255, true, kIdeograph}, ClassifiedCode{129, 93, true, kIdeograph},
        ClassifiedCode{129, 94, false, kNone}, ClassifiedCode{129, 200, false, kNone},
        // Code page 936.
        ClassifiedCode{130, 202, false, kNone}, ClassifiedCode{130, 203, true, kFullWidthDigit},
        ClassifiedCode{130, 220, true, kFullWidthLatin}, ClassifiedCode{130, 255, true, kNone},
        ClassifiedCode{131, 22, true, kFullWidthLatin}, ClassifiedCode{131, 27, true, kHiragana},
        ClassifiedCode{131, 121, true, kKatakana}, ClassifiedCode{131, 247, true, kGreek},
        ClassifiedCode{132, 0, true, kGreek}, ClassifiedCode{132, 54, true, kCyrillic},
        ClassifiedCode{132, 148, true, kFullWidthLatin}, ClassifiedCode{132, 184, true, kKatakana},
        ClassifiedCode{133, 0, false, kNone}, ClassifiedCode{134, 200, false, kNone},
        ClassifiedCode{135, 134, false, kNone}, ClassifiedCode{135, 135, true, kIdeograph},
        ClassifiedCode{164, 0, true, kIdeograph},
        // Code page 950.
        ClassifiedCode{165, 181, false, kNone}, ClassifiedCode{165, 182, true, kIdeograph},
        ClassifiedCode{165, 234, true, kFullWidthDigit},
        ClassifiedCode{166, 11, true, kFullWidthLatin}, ClassifiedCode{166, 63, true, kGreek},
        ClassifiedCode{166, 111, false, kNone}, ClassifiedCode{166, 216, true, kIdeograph},
        ClassifiedCode{167, 0, true, kIdeograph}, ClassifiedCode{223, 255, true, kIdeograph},
        ClassifiedCode{224, 0, false, kNone}, ClassifiedCode{255, 255, false, kNone},
        // Beyond a byte.
        ClassifiedCode{256, 0, false, kNone}, ClassifiedCode{1, 256 + 30, false, kNone}));

// Follows codes from the bytes through to their class, where the rows above start from set and
// character. It can share the suite name with the parameterized tests because GoogleTest puts the
// instantiation prefix, here Tables, before theirs.
TEST(CodeClassTest, TheFixedDoubleByteExamples) {
  CharsetState state;
  state.SetCodePage(932);
  const FilterCharCode hiragana = state.DbcsToFilterCode(0x82A0);
  EXPECT_EQ(ScriptClassOf(hiragana), kHiragana);
  EXPECT_TRUE(IsWordCode(FilterCodeSet(hiragana), FilterCodeCharacter(hiragana)));
  EXPECT_EQ(state.DbcsToFilterCode(0x889F), MakeFilterCode(43, 94));
  EXPECT_EQ(ScriptClassOf(MakeFilterCode(43, 94)), kIdeograph);
  EXPECT_EQ(state.DbcsToFilterCode(0xF040), MakeFilterCode(43, 188));
  // One lead byte after 0xF040 is 188 positions on, which is two full sets of 64 and 60 more: set
  // 43 + 2, character 188 + 60.
  EXPECT_EQ(state.DbcsToFilterCode(0xF140), MakeFilterCode(45, 248));

  // The same state is switched from page to page, so these lines also show that no numbering is
  // left over from the page before.
  state.SetCodePage(949);
  EXPECT_EQ(state.DbcsToFilterCode(0xB0A1), MakeFilterCode(90, 94));
  EXPECT_EQ(ScriptClassOf(MakeFilterCode(90, 94)), kHangul);
  state.SetCodePage(936);
  EXPECT_EQ(ScriptClassOf(state.DbcsToFilterCode(0xB0A1)), kIdeograph);
  state.SetCodePage(950);
  EXPECT_EQ(state.DbcsToFilterCode(0xA440), MakeFilterCode(166, 216));
  EXPECT_EQ(ScriptClassOf(MakeFilterCode(166, 216)), kIdeograph);
}

// ---------------------------------------------------------------------------------------------
// Legacy renumbering

struct Renumbered {
  std::uint32_t set;
  // Character number within the set; the set number itself is passed by value and doesn't change.
  std::uint32_t before;
  std::uint32_t after;
};

class RemapLegacyCodeTest : public testing::TestWithParam<Renumbered> {};

TEST_P(RemapLegacyCodeTest, RenumbersInsideTheRangeOnly) {
  // RemapLegacyCode writes its result through the pointer, so it needs a local copy; the parameter
  // itself is const.
  std::uint32_t character = GetParam().before;
  RemapLegacyCode(GetParam().set, &character);
  EXPECT_EQ(character, GetParam().after);
}

// Rows just outside a range stay as they are: 51 and 70 in set 8, 24 and 44 in set 9, 65 and 150
// in set 10. Sets 1 and 11 pass through unchanged. The renumbering must be applied once: in set 8,
// 60 becomes 69, and a second pass would turn that into 78. The largest 32-bit value must not wrap
// round into a range.
INSTANTIATE_TEST_SUITE_P(
    Tables, RemapLegacyCodeTest,
    testing::Values(Renumbered{8, 51, 51}, Renumbered{8, 52, 53}, Renumbered{8, 60, 69},
                    Renumbered{8, 61, 70}, Renumbered{8, 69, 78}, Renumbered{8, 70, 70},
                    Renumbered{9, 24, 24}, Renumbered{9, 25, 116}, Renumbered{9, 27, 26},
                    Renumbered{9, 42, 30}, Renumbered{9, 43, 0}, Renumbered{9, 44, 44},
                    Renumbered{10, 65, 65}, Renumbered{10, 66, 70}, Renumbered{10, 88, 96},
                    Renumbered{10, 102, 84}, Renumbered{10, 115, 163}, Renumbered{10, 148, 200},
                    Renumbered{10, 149, 201}, Renumbered{10, 150, 150}, Renumbered{1, 60, 60},
                    Renumbered{11, 30, 30}, Renumbered{8, 0xFFFFFFFF, 0xFFFFFFFF}));

}  // namespace
