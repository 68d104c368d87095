/*
 * Checks the names printed for formats and the messages printed for error codes. A table of format
 * numbers is walked to see that no name is empty or shared. Detected values, which carry flags in
 * their high bits beside the number, are then compared with the exact text printed for them, and
 * two messages are checked with and without words for the code.
 */
#include "format_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "error_words.h"

namespace {

// Every format number that api/format_type.h defines.
// clang-format off
constexpr FormatType kAllNumbers[] = {
    FMT_TEXT, FMT_KVZ_DOC, FMT_KVZ_DOC_0_1, FMT_KVZ_DOC_2, FMT_KVZ_GRAPHIC_1, FMT_KVZ_P15_DOC,
    FMT_SHEET_1001, FMT_WINWORD_2, FMT_SIG_325E, FMT_KVZ_GRAPHIC_2, FMT_VER_SECTION,
    FMT_WINWORD_6, FMT_RTF, FMT_WINHELP, FMT_KVZ_TYPE44, FMT_KVZ_TYPE58, FMT_HTML, FMT_KVZ_P29,
    FMT_EXECUTABLE, FMT_TRUETYPE, FMT_PROPERTY_SET, FMT_KVZ_P15_TYPE15_1, FMT_KVZ_P15_TYPE15_2,
    FMT_SHEET_1007, FMT_UNICODE_TEXT, FMT_FULLTEXT_INDEX, FMT_OBJECT_LIBRARY, FMT_WORD_CHUNKS,
    FMT_GIF, FMT_PNG, FMT_WMF, FMT_EMF, FMT_BMP, FMT_EPS_BINARY, FMT_POSTSCRIPT, FMT_JPEG,
    FMT_MPEG, FMT_OBJECT_MODULE, FMT_KVZ_OTHER, FMT_PCX, FMT_ZIP, FMT_WAVE, FMT_PROGRAM_DATABASE,
    FMT_PRECOMPILED_HEADER, FMT_LINKER_DATABASE, FMT_SIG_AD2B, FMT_KVZ_P15_TYPE50,
    FMT_EXCEL_BIFF, FMT_KVZ_DOC_2_TEXT, FMT_CODED_TEXT, FMT_BORLAND_PROJECT, FMT_SIG_FF40,
    FMT_SHEET_1002, FMT_WINWORD_6_JAPANESE, FMT_WINWORD_6_SIMPLIFIED_CHINESE,
    FMT_WINWORD_6_TRADITIONAL_CHINESE, FMT_WINWORD_6_KOREAN, FMT_PDF, FMT_WINWORD_97,
    FMT_SIG_1200, FMT_BINHEX, FMT_SSMG, FMT_MAIL_MESSAGE, FMT_UNKNOWN, FMT_EMPTY, FMT_REDETECT,
};
// clang-format on

TEST(FormatNames, EveryNumberHasItsOwnName) {
  std::set<std::string> seen;
  for (FormatType number : kAllNumbers) {
    const std::string name{FormatNumberName(number)};
    EXPECT_FALSE(name.empty()) << "format number " << number;
    // insert reports false in second when the name is already in the set. A number listed twice in
    // the table would fail here too.
    EXPECT_TRUE(seen.insert(name).second) << "name used twice: " << name;
  }
}

TEST(FormatNames, DetectedValuesPrintAsNames) {
  struct Case {
    FormatType detected;
    const char* printed;
  };
  // The number sits in the low bits. Of the flags here only the highest adds to the name:
  // 0xC0000008 prints "+encrypted", while 0x400000FB, which lacks that bit, prints plain
  // "unknown". A number without a name is printed in decimal, so 0x13 gives "format-19".
  const Case cases[] = {
      {0x00000001, "text"},      {0x20000001, "text"},  // the binary flag does not change the name
      {0x00000011, "html"},      {0x0000000D, "rtf"},   {0x0000003B, "pdf"},
      {0x0000003C, "word-97"},   {0x6000001F, "png"},   {0x10000000, "compound"},
      {0x400000FB, "unknown"},   {0x000000FC, "empty"}, {0xC0000008, "word-2+encrypted"},
      {0x00000013, "format-19"},  // not a number in use
      {0x00000000, "format-0"},   // zero without the compound flag
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatName(c.detected), c.printed) << std::hex << c.detected;
  }
}

TEST(ErrorWords, MessageNamesWhatFailedInWordsThenTheCode) {
  EXPECT_EQ(ErrorMessage("open a.txt", STG_E_FILENOTFOUND),
            "tessary: cannot open a.txt: no such file (0x80030002)");
  // A code without words of its own still gives a full message: "failed" takes their place, and
  // the number tells which code it was.
  EXPECT_EQ(ErrorMessage("open b", MakeResult(0x8004F0FF)),
            "tessary: cannot open b: failed (0x8004F0FF)");
}

}  // namespace
