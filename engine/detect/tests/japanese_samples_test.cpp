// Whole texts, written here in UTF-8 and converted with iconv into each encoding, are told
// apart as a host would see them.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "japanese_encoding.h"
#include "japanese_fixture.h"

namespace {

// Ordinary prose. In EUC every byte of it is also a possible Shift-JIS byte, so EUC stays
// open until a byte that only EUC allows comes at the right place.
constexpr const char* kProse = "日本語の文章です。ひらがな、カタカナ、漢字を含みます。\n";
// "鸚鵡" (parrot): its first byte in EUC, F3, is no Shift-JIS lead byte.
constexpr const char* kEucDecidingLine = "鸚鵡が話します。\n";

std::string Convert(const std::string& utf8, const char* encoding) {
  iconv_t converter = iconv_open(encoding, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* outNext = out.data();
  std::size_t outLeft = out.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &outNext, &outLeft);
  // Ends a stateful encoding in its initial shift state (ISO-2022-JP's closing ESC ( B).
  iconv(converter, nullptr, nullptr, &outNext, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - outLeft);
  return out;
}

JapaneseEncoding Detect(const std::string& bytes) {
  ByteStream stream(bytes);
  ByteReader reader;
  JapaneseEncoding encoding = 0;
  EXPECT_EQ(japanese::DetectEncoding(&reader, &stream, &encoding), S_OK);
  return encoding;
}

TEST(JapaneseSamples, EachEncodingIsRecognised) {
  const std::string text = std::string(kProse) + kEucDecidingLine;
  const struct {
    const char* encoding;
    JapaneseEncoding expected;
  } cases[] = {
      {"SHIFT_JIS", JENC_SHIFT_JIS},
      {"CP932", JENC_SHIFT_JIS},
      {"EUC-JP", JENC_EUC},
      {"ISO-2022-JP", JENC_JIS},
  };
  for (const auto& c : cases) {
    const std::string bytes = Convert(text, c.encoding);
    ASSERT_FALSE(bytes.empty()) << c.encoding;
    EXPECT_EQ(Detect(bytes), c.expected) << c.encoding;
  }
}

TEST(JapaneseSamples, EucProseWithoutADecidingByteStaysOpen) {
  const std::string bytes = Convert(kProse, "EUC-JP");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Detect(bytes), JENC_EUC_OR_SJIS);
}

TEST(JapaneseSamples, JisTextBehindAsciiIsRecognised) {
  const std::string bytes = Convert(std::string("Subject: ") + kProse, "ISO-2022-JP");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Detect(bytes), JENC_JIS);
}

TEST(JapaneseSamples, AsciiTextIsAscii) {
  const std::string bytes = Convert("Plain English text.\nSecond line: 1 + 2 = 3.\n", "ASCII");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(Detect(bytes), JENC_ASCII);
}

}  // namespace
