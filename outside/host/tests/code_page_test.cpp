// The host's conversions are checked against ICU in the direction that matters to a reader:
// every character a set can write comes back from its bytes. Known bytes of each kind of set,
// the lead bytes of the double-byte sets and the filters' codes are checked by name.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>
#include <vector>

#include "character_info.h"
#include "character_set_names.h"
#include "character_sets.h"
#include "platform/com_ptr.h"

namespace {

// Writes and reads characters of one set through ICU.
class IcuCodec {
 public:
  explicit IcuCodec(const char* converterName) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ = ucnv_open(converterName, &error);
    // With the stop callback a character the set lacks is an error. ICU's default would write a
    // substitution byte instead, and Encode could not tell that byte from a real mapping.
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  }
  ~IcuCodec() { ucnv_close(converter_); }
  IcuCodec(const IcuCodec&) = delete;
  IcuCodec& operator=(const IcuCodec&) = delete;

  // The bytes of a character, empty when the set has no exact mapping for it.
  std::vector<BYTE> Encode(char16_t character) {
    ucnv_resetFromUnicode(converter_);
    UErrorCode error = U_ZERO_ERROR;
    char bytes[8];
    const int32_t length = ucnv_fromUChars(converter_, bytes, sizeof bytes, &character, 1, &error);
    // U_FAILURE lets ICU's warnings pass, so the result counts as long as the character itself was
    // mapped. A character the set lacks ends here and gives an empty vector.
    if (U_FAILURE(error)) return {};
    return {bytes, bytes + length};
  }

  char16_t Decode(const std::vector<BYTE>& bytes) {
    ucnv_resetToUnicode(converter_);
    UErrorCode error = U_ZERO_ERROR;
    UChar out[4] = {};
    ucnv_toUChars(converter_, out, 4, reinterpret_cast<const char*>(bytes.data()),
                  static_cast<int32_t>(bytes.size()), &error);
    // One unit is enough, because the sweep encodes nothing above U+FFFF. The buffer starts
    // zeroed, so a conversion that writes nothing reads as 0.
    return out[0];
  }

 private:
  UConverter* converter_ = nullptr;
};

// One character decoded by ICU.
char16_t DecodeWithIcu(const char* converterName, std::vector<BYTE> bytes) {
  // Nothing installs a callback here, so ICU's default applies: bytes without a mapping come back
  // as a substitute character, not as a failure.
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(converterName, &error);
  UChar out[4] = {};
  ucnv_toUChars(converter, out, 4, reinterpret_cast<const char*>(bytes.data()),
                static_cast<int32_t>(bytes.size()), &error);
  ucnv_close(converter);
  return out[0];
}

class CodePages : public testing::Test {
 protected:
  WORD Convert(CharacterSetCode set, std::vector<BYTE> bytes) {
    WORD out = 0;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the caller still gets whatever out holds, which is 0 if the
    // call wrote nothing.
    EXPECT_EQ(info_->Convert(set, static_cast<WORD>(bytes.size()), bytes.data(), &out), S_OK);
    return out;
  }
  WORD ConvertByte(CharacterSetCode set, BYTE byte) {
    WORD out = 0;
    EXPECT_EQ(info_->ConvertByte(set, byte, &out), S_OK);
    return out;
  }

  ComPtr<CharacterInfo> info_{CharacterInfo::Create()};
};

TEST_F(CodePages, ReadEveryCharacterThatIcuWritesAsIcuReadsIt) {
  for (const CharacterSet* set = CharacterSetsBegin(); set != CharacterSetsEnd(); ++set) {
    // Sets of the other encodings are passed over here; the tables of known characters and filter
    // codes below cover several of them.
    const bool byIcu =
        set->encoding == SetEncoding::kSingleByte || set->encoding == SetEncoding::kMultiByte;
    if (!byIcu) continue;
    IcuCodec codec(set->converterName);
    int checked = 0;
    int roundTrips = 0;
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (int unit = 0; unit < 0x10000; ++unit) {
      // Surrogates are halves of a pair and no characters by themselves.
      if (unit >= 0xD800 && unit <= 0xDFFF) continue;
      const char16_t character = static_cast<char16_t>(unit);
      const std::vector<BYTE> bytes = codec.Encode(character);
      if (bytes.empty()) continue;
      ++checked;
      // The lines below take a result of two bytes as a lead byte and one trail byte, so a longer
      // result must stop the test.
      ASSERT_LE(bytes.size(), 2u);
      if (bytes.size() == 2) {
        ASSERT_EQ(info_->TrailByteCount(set->code, bytes[0]), 1)
            << set->converterName << " U+" << std::hex << unit;
      }
      // A few private-use characters are written as the bytes of another character; those
      // bytes read as ICU reads them.
      const WORD read = Convert(set->code, bytes);
      // The expected value is ICU's reading of the bytes, not the character that went in. Where
      // two characters share the same bytes, just one of them can come back.
      ASSERT_EQ(read, codec.Decode(bytes)) << set->converterName << " U+" << std::hex << unit;
      if (read == character) ++roundTrips;
    }
    // Without a floor, a set whose characters all failed to encode would pass with nothing
    // compared.
    EXPECT_GE(checked, 128) << set->converterName;
    // At least 99 in 100 must return to the same character, in whole numbers to avoid rounding.
    // With 200 checked, 198 round trips pass (19800 against 19800) and 197 fail (19700).
    EXPECT_GE(roundTrips * 100, checked * 99) << set->converterName;
  }
}

struct KnownCharacter {
  CharacterSetCode set;
  std::vector<BYTE> bytes;
  char16_t expected;
};

TEST_F(CodePages, ConvertKnownCharactersOfEachKindOfSet) {
  // The UTF-8 rows can be worked out by hand: E3 81 82 gives 0x3000 + 0x40 + 0x02 = U+3042. In C3
  // 41 the second byte is no continuation byte, so the pair reads as U+FFFD. JIS X 0208 is
  // accepted with the high bits clear (24 22) and with them set (B0 A1, the same as 30 21).
  const KnownCharacter cases[] = {
      {kSetWindows1252, {0x80}, u'\u20AC'},
      {kSetWindows1252, {0xE9}, u'\u00E9'},
      {kSetWindows1250, {0x8A}, u'\u0160'},
      {kSetWindows1251, {0xC0}, u'\u0410'},
      {kSetWindows1253, {0xC1}, u'\u0391'},
      {kSetWindows1257, {0xE0}, u'\u0105'},
      {12, {0xB0}, u'\u0410'},  // ISO-8859-5
      {kSetAscii, {0x41}, u'A'},
      {kSetAscii, {0xC0}, u'\uFFFD'},
      {kSetCodePage850, {0x82}, u'\u00E9'},
      {kSetKoi8R, {0xC1}, u'\u0430'},
      {kSetKoi8R, {0xE1}, u'\u0410'},
      {kSetShiftJis, {0x82, 0xA0}, u'\u3042'},
      {kSetShiftJis, {0xB1}, u'\uFF71'},
      {kSetShiftJis, {0x82}, u'\uFFFD'},  // a lead byte alone
      {kSetEucKr, {0xB0, 0xA1}, u'\uAC00'},
      {kSetCodePage949, {0x81, 0x41}, u'\uAC02'},
      {kSetBig5, {0xA4, 0x40}, u'\u4E00'},
      {kSetGb2312, {0xB0, 0xA1}, u'\u554A'},
      {kSetJisX0208, {0x24, 0x22}, u'\u3042'},
      {kSetJisX0208, {0xB0, 0xA1}, u'\u4E9C'},
      {kSetJisX0212, {0x30, 0x21}, u'\u4E02'},
      {kSetHalfWidthKatakana, {0x31}, u'\uFF71'},
      {kSetHalfWidthKatakanaShifted, {0xB1}, u'\uFF71'},
      {kSetUtf8, {0x41}, u'A'},
      {kSetUtf8, {0xC3, 0xA9}, u'\u00E9'},
      {kSetUtf8, {0xE3, 0x81, 0x82}, u'\u3042'},
      {kSetUtf8, {0xF0, 0x9F, 0x98, 0x80}, u'\uFFFD'},  // needs two units
      {kSetUtf8, {0xC3, 0x41}, u'\uFFFD'},
      {kSetUtf8, {0xC0, 0x80}, u'\uFFFD'},  // over-long
  };
  for (const KnownCharacter& test : cases) {
    // The byte is widened to int in the message because a BYTE would be printed as a character.
    EXPECT_EQ(Convert(test.set, test.bytes), test.expected)
        << "set " << test.set << " first byte " << std::hex << int{test.bytes[0]};
  }
  EXPECT_EQ(ConvertByte(kSetWindows1251, 0xE0), u'\u0430');
  EXPECT_EQ(ConvertByte(kSetKoi8R, 0xD2), u'\u0440');
}

struct LeadByte {
  CharacterSetCode set;
  BYTE byte;
  INT trailCount;
};

TEST_F(CodePages, CountTrailBytesFromTheLeadByte) {
  // The rows sit at the edges of the lead ranges. In Shift_JIS the bytes A1 to DF are single-byte
  // katakana between two lead ranges, so A1 and DF count 0. Byte 81 leads a pair in code page 949
  // but not in EUC-KR. In UTF-8 neither 80, a continuation byte, nor C0, which could only begin an
  // over-long form, announces trail bytes. An unknown set, 999, counts 0 as well.
  const LeadByte cases[] = {
      {kSetShiftJis, 0x81, 1},    {kSetShiftJis, 0x9F, 1}, {kSetShiftJis, 0xE0, 1},
      {kSetShiftJis, 0xFC, 1},    {kSetShiftJis, 0x41, 0}, {kSetShiftJis, 0xA1, 0},
      {kSetShiftJis, 0xDF, 0},    {kSetEucKr, 0xA1, 1},    {kSetEucKr, 0xFE, 1},
      {kSetEucKr, 0x81, 0},       {kSetEucKr, 0x41, 0},    {kSetCodePage949, 0x81, 1},
      {kSetBig5, 0xA4, 1},        {kSetBig5, 0x7A, 0},     {kSetGb2312, 0xB0, 1},
      {kSetGb2312, 0x80, 0},      {kSetJisX0208, 0x24, 1}, {kSetJisX0208, 0x20, 0},
      {kSetUtf8, 0x41, 0},        {kSetUtf8, 0xC3, 1},     {kSetUtf8, 0xE3, 2},
      {kSetUtf8, 0xF0, 3},        {kSetUtf8, 0x80, 0},     {kSetUtf8, 0xC0, 0},
      {kSetWindows1252, 0xE9, 0}, {kSetKoi8R, 0xC1, 0},    {999, 0x81, 0},
  };
  for (const LeadByte& test : cases) {
    EXPECT_EQ(info_->TrailByteCount(test.set, test.byte), test.trailCount)
        << "set " << test.set << " byte " << std::hex << int{test.byte};
  }
}

TEST_F(CodePages, TellSingleByteSetsFromTheOthers) {
  for (CharacterSetCode set : {kSetWindows1252, kSetIso8859_9, kSetAscii, kSetKoi8R,
                               kSetCodePage865, kSetHalfWidthKatakana}) {
    EXPECT_EQ(info_->CharsetKind(set), CHARSET_SINGLE_BYTE) << set;
  }
  // A set counts as multi-byte if some of its characters take more than one byte, even where ASCII
  // takes one, as in UTF-8 and the filter codes.
  for (CharacterSetCode set : {kSetShiftJis, kSetEucKr, kSetBig5, kSetGb2312, kSetCodePage949,
                               kSetJisX0208, kSetUtf8, kSetFilterCodes}) {
    EXPECT_EQ(info_->CharsetKind(set), kCharsetMultiByte) << set;
  }
}

TEST_F(CodePages, RefuseASetTheHostDoesNotServe) {
  WORD out = 0;
  EXPECT_EQ(info_->ConvertByte(17, 0x41, &out), E_INVALIDARG);
  // The output is written even when the set is refused, so a caller that ignores the result gets
  // the replacement character and not its old value.
  EXPECT_EQ(out, u'\uFFFD');
  const BYTE bytes[] = {0x41};
  EXPECT_EQ(info_->Convert(999, 1, bytes, &out), E_INVALIDARG);
  EXPECT_EQ(info_->Convert(kSetWindows1252, 1, bytes, nullptr), E_POINTER);
}

// A filter code from the filters' own code-page tables, and the byte it came from.
struct FilterCodeRow {
  const char* codePage;
  BYTE byte;
  WORD code;
};

TEST_F(CodePages, TurnTheFiltersCodesBackIntoWhatTheirBytesMean) {
  // The same character has the same code whichever code page it came from: byte 8A is U+0160 in
  // both windows-1252 and windows-1250, and both rows carry 0x01B0.
  const FilterCodeRow rows[] = {
      {"windows-1252", 0x82, 0x043E}, {"windows-1252", 0x85, 0x0438},
      {"windows-1252", 0x8A, 0x01B0}, {"windows-1252", 0x8C, 0x01A6},
      {"windows-1252", 0x93, 0x0420}, {"windows-1252", 0x94, 0x041F},
      {"windows-1252", 0x96, 0x0421}, {"windows-1252", 0xA9, 0x0417},
      {"windows-1252", 0xC0, 0x0120}, {"windows-1252", 0xC7, 0x0126},
      {"windows-1252", 0xD7, 0x0627}, {"windows-1252", 0xDF, 0x0117},
      {"windows-1252", 0xE0, 0x0121}, {"windows-1252", 0xE9, 0x0129},
      {"windows-1252", 0xF7, 0x0608}, {"windows-1252", 0xFF, 0x014B},
      {"windows-1251", 0xC0, 0x0A00}, {"windows-1251", 0xC1, 0x0A02},
      {"windows-1251", 0xDF, 0x0A40}, {"windows-1251", 0xE0, 0x0A01},
      {"windows-1251", 0xFF, 0x0A41}, {"windows-1253", 0xC1, 0x0800},
      {"windows-1253", 0xE1, 0x0801}, {"windows-1255", 0xE0, 0x0900},
      {"windows-1255", 0xFA, 0x091A}, {"windows-1256", 0xC1, 0x0DA4},
      {"windows-1256", 0xE1, 0x0D88}, {"windows-1250", 0x8A, 0x01B0},
      {"windows-1250", 0xC8, 0x0162}, {"windows-1250", 0xE8, 0x0163},
  };
  for (const FilterCodeRow& row : rows) {
    // The code travels high byte first: 0x043E becomes 04 3E. The result must equal ICU's reading
    // of the original byte, here 82 in windows-1252, which is U+201A.
    const BYTE framed[] = {static_cast<BYTE>(row.code >> 8), static_cast<BYTE>(row.code & 0xFF)};
    EXPECT_EQ(Convert(kSetFilterCodes, {framed[0], framed[1]}),
              DecodeWithIcu(row.codePage, {row.byte}))
        << row.codePage << " byte " << std::hex << int{row.byte};
  }
  // ASCII comes as one byte, or as a code of set 0.
  EXPECT_EQ(ConvertByte(kSetFilterCodes, 'A'), u'A');
  EXPECT_EQ(Convert(kSetFilterCodes, {0x00, 'A'}), u'A');
}

TEST(CharacterSetNames, FindTheSetOfAnyNameIcuKnows) {
  // Names match without regard to case, and aliases lead to the same set. Latin-1 is answered with
  // the windows-1252 set, which agrees with it except at 80 to 9F. EUC-JP is a name ICU knows, yet
  // it has no set here and gives no value, like an unknown or empty name.
  const std::pair<const char*, std::optional<CharacterSetCode>> cases[] = {
      {"windows-1251", kSetWindows1251},
      {"WINDOWS-1252", kSetWindows1252},
      {"latin1", kSetWindows1252},
      {"ISO-8859-1", kSetWindows1252},
      {"iso-8859-7", 14},
      {"Shift_JIS", kSetShiftJis},
      {"sjis", kSetShiftJis},
      {"utf-8", kSetUtf8},
      {"UTF8", kSetUtf8},
      {"koi8-r", kSetKoi8R},
      {"EUC-KR", kSetEucKr},
      {"big5", kSetBig5},
      {"ISO-2022-JP", kSetIso2022Jp},
      {"csISO2022JP", kSetIso2022Jp},
      {"gb2312", kSetGb2312},
      {"us-ascii", kSetAscii},
      {"ibm-850", kSetCodePage850},
      {"EUC-JP", std::nullopt},
      {"no-such-set", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(CharacterSetFromName(name), expected) << name;
  }
}

}  // namespace
