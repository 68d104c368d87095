// Which bytes count as UTF-8 decides how every document is read, so the edges of the form are
// checked one by one; UTF-16 text is checked in both byte orders.
#include "text_encoding.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "character_sets.h"

namespace fs = std::filesystem;

namespace {

TEST(Utf8Form, AcceptsWellFormedTextAndNothingElse) {
  const std::pair<std::string, bool> cases[] = {
      {"plain ASCII", true},
      {"caf\xC3\xA9", true},
      {"\xE3\x81\x82", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"", true},
      {"caf\xE9", false},           // Windows-1252
      {"\xC0\x80", false},          // over-long
      {"\xE0\x80\x80", false},      // over-long
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},      // a trail byte alone
      {"\xE3\x81", false},  // cut off
      {"\xE3\x81"
       "A",
       false},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(IsUtf8(bytes), expected) << testing::PrintToString(bytes);
  }
  EXPECT_TRUE(IsUtf8("\xE3\x81", /*cutOff=*/true));
  EXPECT_FALSE(
      IsUtf8("\xE3"
             "A",
             /*cutOff=*/true));
}

TEST(Utf16Text, FollowsTheByteOrderMarkAndStopsAtZero) {
  EXPECT_EQ(DecodeUtf16(std::string("\xFF\xFE"
                                    "A\0\xE9\0",
                                    6)),
            u"A\u00E9");
  EXPECT_EQ(DecodeUtf16(std::string("\xFE\xFF\0A\x30\x42", 6)), u"A\u3042");
  EXPECT_EQ(DecodeUtf16(std::string("\xFF\xFE"
                                    "A\0B",
                                    5)),
            u"A");  // odd last byte
  EXPECT_EQ(DecodeUtf16(std::string("\xFF\xFE"
                                    "A\0\0\0B\0",
                                    8)),
            u"A");
}

class CharacterSetChoice : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-charset-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& bytes) {
    std::string path = (folder_ / "file.txt").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path folder_;
};

TEST_F(CharacterSetChoice, ReadsUtf8AsSuchAndAnythingElseAsWindows1252) {
  EXPECT_EQ(ChooseCharacterSet(std::nullopt, Write("na\xC3\xAFve")), kSetUtf8);
  // A file larger than one piece of the check, with its one bad byte at the end.
  EXPECT_EQ(ChooseCharacterSet(std::nullopt, Write(std::string(100000, 'a') + "\xE9")),
            kSetWindows1252);
  EXPECT_EQ(ChooseCharacterSet(kSetKoi8R, Write("na\xC3\xAFve")), kSetKoi8R);
  EXPECT_EQ(ChooseCharacterSet(std::nullopt, (folder_ / "missing").string()), kSetWindows1252);
}

}  // namespace
