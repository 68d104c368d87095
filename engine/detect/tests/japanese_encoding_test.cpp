// The byte rules of Japanese encoding detection, case by case.
#include "japanese_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "japanese_fixture.h"

namespace {

// Runs the encoding detector and its EUC/Shift-JIS resolver over short byte strings held in
// memory, and compares both the encoding reported and the HRESULT returned. Two tables drive most
// of the checks, one per function: a row becomes a ByteStream, a ByteReader pulls bytes from it,
// and the function under test gets both. The single tests after the tables cover what a row can't
// express, such as read counts, stream positions, injected seek or read failures and null
// arguments. Each test builds its own stream and reader, so no position or count carries over from
// one to another.
struct Case {
  // Used only by PrintTo. The suite is instantiated without a name generator, so gtest numbers the
  // rows and this text shows up as the parameter's value.
  const char* name;
  // Built from a C literal, so a zero byte would end the string early. A hex escape also takes in
  // any hex digits that follow it, which is why a row with "a" after B1 splits the literal.
  std::string bytes;
  // The state at the stop, which may still be undecided: 8E B1 fits both encodings and ends as
  // JENC_EUC_OR_SJIS.
  JapaneseEncoding expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it, a failure would show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class DetectEncodingRules : public testing::TestWithParam<Case> {};

TEST_P(DetectEncodingRules, GiveTheStateReached) {
  ByteStream stream(GetParam().bytes);
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  // S_OK holds for rows that run out of bytes too: a lone 8E ends in the middle of a sequence and
  // still gives S_OK, with JENC_ASCII.
  EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), S_OK);
  EXPECT_EQ(encoding, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, DetectEncodingRules, testing::Values(
    Case{"empty", "", JENC_ASCII},
    Case{"seven_bit_text", "plain text, no escapes\r\n", JENC_ASCII},
    Case{"jis_two_byte_set", "ab\x1b$B", JENC_JIS},
    Case{"jis_1978_set", "\x1b$@", JENC_JIS},
    Case{"jis_supplementary_set", "\x1b$(D", JENC_JIS},
    Case{"unknown_set_after_dollar_paren_goes_on", "\x1b$(Xabc", JENC_ASCII},
    Case{"unknown_set_after_dollar_goes_on", "\x1b$Aabc\xeb", JENC_EUC},
    Case{"jis_update_sequence", "\x1b&@\x1b$B", JENC_JIS},
    Case{"other_update_sequence_goes_on", "\x1b&@\x1b$A\x82", JENC_SHIFT_JIS},
    Case{"short_update_sequence_stops", "\x1b&@\x1b$", JENC_ASCII},
    Case{"jis_roman", "\x1b(J", JENC_JIS},
    Case{"jis_ascii", "\x1b(B", JENC_JIS},
    Case{"jis_old_roman", "\x1b(H", JENC_JIS},
    Case{"jis_katakana", "\x1b(I", JENC_JIS},
    Case{"unknown_one_byte_set_goes_on", "\x1b(Z\xf0", JENC_EUC},
    Case{"other_escape", "\x1bX", JENC_OTHER},
    Case{"escape_at_end", "abc\x1b", JENC_ASCII},
    Case{"escape_cut_short", "abc\x1b$", JENC_ASCII},
    Case{"sjis_lead_81", "\x81", JENC_SHIFT_JIS},
    Case{"sjis_lead_8d", "\x8d", JENC_SHIFT_JIS},
    Case{"sjis_lead_90", "\x90", JENC_SHIFT_JIS},
    Case{"sjis_lead_a0", "\xa0", JENC_SHIFT_JIS},
    Case{"sjis_lead_a9", "\xa9", JENC_SHIFT_JIS},
    Case{"sjis_lead_af", "\xaf", JENC_SHIFT_JIS},
    Case{"sjis_lead_fa", "\xfa", JENC_SHIFT_JIS},
    Case{"sjis_lead_fc", "\xfc", JENC_SHIFT_JIS},
    Case{"sjis_pair_82_a0", "\x82\xa0", JENC_SHIFT_JIS},
    Case{"euc_lead_eb", "\xeb", JENC_EUC},
    Case{"euc_lead_ec", "\xec", JENC_EUC},
    Case{"euc_lead_ef", "\xef", JENC_EUC},
    Case{"euc_lead_f4", "\xf4", JENC_EUC},
    Case{"invalid_80", "\x80", JENC_OTHER},
    Case{"invalid_f5", "\xf5", JENC_OTHER},
    Case{"invalid_f9", "\xf9", JENC_OTHER},
    Case{"invalid_fd", "\xfd", JENC_OTHER},
    Case{"invalid_ff", "\xff", JENC_OTHER},
    Case{"ss2_sjis_trail_40", "\x8e\x40", JENC_SHIFT_JIS},
    Case{"ss2_sjis_trail_a0", "\x8e\xa0", JENC_SHIFT_JIS},
    Case{"ss2_sjis_trail_e0", "\x8e\xe0", JENC_SHIFT_JIS},
    Case{"ss2_katakana_stays_open", "\x8e\xb1", JENC_EUC_OR_SJIS},
    Case{"ss2_katakana_then_sjis_lead", "\x8e\xb1" "a\x82", JENC_SHIFT_JIS},
    Case{"ss2_invalid_3f", "\x8e\x3f", JENC_OTHER},
    Case{"ss2_invalid_7f", "\x8e\x7f", JENC_OTHER},
    Case{"ss2_invalid_fd", "\x8e\xfd", JENC_OTHER},
    Case{"ss2_at_end", "\x8e", JENC_ASCII},
    Case{"ss3_sjis_trail_40", "\x8f\x40", JENC_SHIFT_JIS},
    Case{"ss3_sjis_trail_a1", "\x8f\xa1", JENC_SHIFT_JIS},
    Case{"ss3_sjis_trail_a4", "\x8f\xa4", JENC_SHIFT_JIS},
    Case{"ss3_sjis_trail_a8", "\x8f\xa8", JENC_SHIFT_JIS},
    Case{"ss3_sjis_trail_ac", "\x8f\xac", JENC_SHIFT_JIS},
    Case{"ss3_sjis_trail_ee", "\x8f\xee", JENC_SHIFT_JIS},
    Case{"ss3_invalid", "\x8f\x3f", JENC_OTHER},
    Case{"ss3_third_up_to_a0", "\x8f\xa2\xa0", JENC_SHIFT_JIS},
    Case{"ss3_third_fd", "\x8f\xa5\xfd", JENC_EUC},
    Case{"ss3_third_ff", "\x8f\xb0\xff", JENC_OTHER},
    Case{"ss3_open_then_end", "\x8f\xa2\xa1", JENC_EUC_OR_SJIS},
    Case{"ss3_open_then_euc_pair", "\x8f\xed\xa1\xf0\xf0", JENC_EUC},
    Case{"kana_lead_sjis_trail", "\xa4\x9f", JENC_SHIFT_JIS},
    Case{"kana_lead_low_trail", "\xb0\x40", JENC_SHIFT_JIS},
    Case{"kana_lead_fe", "\xdf\xfe", JENC_EUC},
    Case{"kana_lead_a0", "\xa4\xa0", JENC_OTHER},
    Case{"kana_lead_ff", "\xa8\xff", JENC_OTHER},
    Case{"kana_pair_then_end", "\xa4\xa2", JENC_EUC_OR_SJIS},
    Case{"kana_pair_then_euc_pair", "\xa4\xa2\xf0\xf0", JENC_EUC},
    Case{"kana_pair_then_sjis_byte", "\xa4\xa2\x85", JENC_SHIFT_JIS},
    Case{"kana_lead_at_end", "\xa4", JENC_ASCII},
    Case{"high_lead_sjis_trail", "\xe0\x40", JENC_SHIFT_JIS},
    Case{"high_lead_sjis_trail_a0", "\xee\xa0", JENC_SHIFT_JIS},
    Case{"high_lead_fd", "\xe0\xfd", JENC_EUC},
    Case{"high_lead_invalid", "\xea\x7f", JENC_OTHER},
    Case{"high_lead_open", "\xed\xa1", JENC_EUC_OR_SJIS},
    Case{"high_lead_open_then_euc_lead", "\xe0\xa1\xeb", JENC_EUC},
    Case{"open_then_escape", "\xe0\xa1\x1b$B", JENC_JIS}));
// clang-format on

struct ResolveCase {
  const char* name;
  std::string bytes;
  JapaneseEncoding expected;
  // S_FALSE means the data ended undecided. S_OK does not promise a decision: "AB" before F0 F0
  // stops the search with S_OK and JENC_EUC_OR_SJIS.
  HRESULT result;
};

void PrintTo(const ResolveCase& c, std::ostream* out) {
  *out << c.name;
}

// The resolver asks for more evidence than the detector. A single F0 after an unknown escape gives
// EUC in the table above, while here F0 A1 F0 stays open because the two F0 bytes are not
// adjacent.
class ResolveRules : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveRules, DecideOrStop) {
  ByteStream stream(GetParam().bytes);
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  // Compared by exact value, since S_FALSE also counts as success and a SUCCEEDED check could not
  // tell the two endings apart.
  EXPECT_EQ(japanese::ResolveEucOrSjis(&reader, &stream, &encoding), GetParam().result);
  EXPECT_EQ(encoding, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, ResolveRules, testing::Values(
    ResolveCase{"empty", "", JENC_EUC_OR_SJIS, S_FALSE},
    ResolveCase{"control_byte_stops", " \xf0\xf0", JENC_EUC_OR_SJIS, S_OK},
    ResolveCase{"two_letters_stop", "AB\xf0\xf0", JENC_EUC_OR_SJIS, S_OK},
    ResolveCase{"letter_between_high_bytes", "A\xa4" "B\xa4", JENC_EUC_OR_SJIS, S_FALSE},
    ResolveCase{"sjis_only_81", "\x81", JENC_SHIFT_JIS, S_OK},
    ResolveCase{"sjis_only_a0", "\xa0", JENC_SHIFT_JIS, S_OK},
    ResolveCase{"two_single_shifts", "\x8e\x8f", JENC_SHIFT_JIS, S_OK},
    ResolveCase{"single_shifts_apart", "\x8e\xa1\x8f", JENC_EUC_OR_SJIS, S_FALSE},
    ResolveCase{"two_euc_leads", "\xeb\xf4", JENC_EUC, S_OK},
    ResolveCase{"euc_leads_apart", "\xf0\xa1\xf0", JENC_EUC_OR_SJIS, S_FALSE},
    ResolveCase{"two_sjis_leads", "\xfa\xfc", JENC_SHIFT_JIS, S_OK},
    ResolveCase{"fd", "\xa1\xfd", JENC_EUC, S_OK},
    ResolveCase{"fe", "\xfe", JENC_EUC, S_OK},
    ResolveCase{"ff", "\xff", JENC_OTHER, S_OK},
    ResolveCase{"del_is_no_letter", "\x7f\x7f", JENC_EUC_OR_SJIS, S_FALSE}));
// clang-format on

TEST(DetectEncoding, StopsAtTheDecidingByte) {
  const struct {
    std::string bytes;
    // Calls to ReadByte, the deciding byte included. "ab", ESC, "$" and "B" make 5, so the 82 A0
    // behind them must stay unread.
    int reads;
  } cases[] = {{"\x82\xa0 and more", 1}, {"ab\x1b$B\x82\xa0", 5}, {"\xa4\xa2\xf0\xf0\x82", 4}};
  for (const auto& c : cases) {
    ByteStream stream(c.bytes);
    ByteReader reader;
    JapaneseEncoding encoding = 0;
    ASSERT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), S_OK);
    EXPECT_EQ(reader.reads, c.reads) << c.bytes;
  }
}

TEST(DetectEncoding, ReadsFromTheStart) {
  // Split in two because "A" is a hex digit and would otherwise join the escape before it.
  ByteStream stream(
      std::string("\xeb"
                  "A"));
  // Moves past EB, the only deciding byte. Detection that went on from here would see just "A" and
  // report ASCII, so the EUC result shows that it rewinds first.
  ASSERT_EQ(stream.Seek(1, STREAM_SEEK_SET, nullptr), S_OK);
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), S_OK);
  EXPECT_EQ(encoding, JENC_EUC);
}

TEST(DetectEncoding, FailingSeekGivesAsciiAndTheFailure) {
  ByteStream stream(std::string("\x82\xa0"));
  stream.seekFailure = STG_E_SEEKERROR;
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), STG_E_SEEKERROR);
  EXPECT_EQ(encoding, JENC_ASCII);
  // A failed seek ends detection before any byte is fetched, so 82 never gets to suggest
  // Shift-JIS.
  EXPECT_EQ(reader.reads, 0);
}

TEST(DetectEncoding, ReadFailuresComeBackWithTheStateReached) {
  const struct {
    const char* name;
    std::string bytes;
    // Offset of the first failing read. The stream still delivers the byte, but the failure code
    // must win: in "ab" followed by 82, the 82 arrives at offset 2 and the state remains ASCII.
    std::size_t failFrom;
    JapaneseEncoding expected;
  } cases[] = {
      {"before any 8-bit byte", "ab\x82", 2, JENC_ASCII},
      {"inside an open pair", "\xe0\xa1\xe0\xa1", 2, JENC_EUC_OR_SJIS},
      {"while resolving", "\xa4\xa2\xa4\xa2", 2, JENC_EUC_OR_SJIS},
      {"update sequence", "\x1b&@\x1b$B", 2, JENC_ASCII},
  };
  for (const auto& c : cases) {
    ByteStream stream(c.bytes);
    stream.failFrom = c.failFrom;
    ByteReader reader;
    JapaneseEncoding encoding = 0;
    EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), STG_E_READFAULT) << c.name;
    EXPECT_EQ(encoding, c.expected) << c.name;
  }
}

TEST(DetectEncoding, ReadThatYieldsNothingIsTheEnd) {
  ByteStream stream(std::string("ab\x82"));
  stream.dryFrom = 2;
  // A failure code on a read that delivers nothing. ReadByte checks the byte count before the code
  // and answers DETECT_S_END_OF_DATA, so detection ends normally with S_OK, unlike the failFrom
  // cases above.
  stream.dryAnswer = STG_E_READFAULT;
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), S_OK);
  EXPECT_EQ(encoding, JENC_ASCII);
}

TEST(ResolveEucOrSjis, ReadsOnFromTheCurrentPosition) {
  ByteStream stream(std::string("\x81\xf0\xf0"));
  // Skips 81, which alone would decide for Shift-JIS. The resolver must not rewind as the detector
  // does: it reads F0 F0 at offsets 1 and 2, decides for EUC and leaves the position at 3.
  ASSERT_EQ(stream.Seek(1, STREAM_SEEK_SET, nullptr), S_OK);
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::ResolveEucOrSjis(&reader, &stream, &encoding), S_OK);
  EXPECT_EQ(encoding, JENC_EUC);
  EXPECT_EQ(stream.Position(), 3u);
}

TEST(ResolveEucOrSjis, ReturnsAReadFailureUndecided) {
  ByteStream stream(std::string("\xa1\xf0\xf0"));
  // A1 is read normally and decides nothing; the next read fails. The caller gets the failure
  // itself, not the S_FALSE of data that ran out, and the encoding is still filled in.
  stream.failFrom = 1;
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::ResolveEucOrSjis(&reader, &stream, &encoding), STG_E_READFAULT);
  EXPECT_EQ(encoding, JENC_EUC_OR_SJIS);
}

TEST(JapaneseEncoding, NullArgumentsAreRefused) {
  ByteStream stream(std::string("\x82"));
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, nullptr), E_INVALIDARG);
  EXPECT_EQ(japanese::DetectEncoding(&reader, nullptr, &encoding), E_INVALIDARG);
  EXPECT_EQ(japanese::ResolveEucOrSjis(nullptr, &stream, &encoding), E_INVALIDARG);
  // Covers the two DetectEncoding calls, which were given this reader: the arguments are checked
  // before anything is read.
  EXPECT_EQ(reader.reads, 0);
}

}  // namespace
