#include <gtest/gtest.h>

#include "legacy_filters.h"
#include "legacy_fixture.h"

namespace {

constexpr std::uint32_t kFirstText = 512;

// A Far East Word 6 document whose main text is the given units.
Bytes FarEastDocument(const std::vector<std::uint16_t>& units,
                      const std::vector<std::uint16_t>& footnote = {}) {
  DocumentBuilder document;
  document.PutU32(24, kFirstText)
      .PutU32(52, static_cast<std::uint32_t>(units.size()))
      .PutU32(56, static_cast<std::uint32_t>(footnote.size()))
      .PadTo(kFirstText);
  for (std::uint16_t unit : units) document.U16(unit);
  for (std::uint16_t unit : footnote) document.U16(unit);
  return document.Get();
}

std::vector<Token> Read(const Bytes& bytes, std::uint32_t unitFlags = UNIT_BODY) {
  const WordStreamParams params{unitFlags, 0x1CE, 4, 0};
  return ReadCallbackTokens(bytes, FMT_WINWORD_6_JAPANESE, kFarEastWord6Filter, params);
}

// Shift-JIS: a kanji, a hiragana and a katakana.
constexpr std::uint16_t kKanji = 0x889F;
constexpr std::uint16_t kHiragana = 0x82A0;
constexpr std::uint16_t kKatakana = 0x8341;

TEST(FarEastWord6Filter, WordsEndWhereTheScriptChanges) {
  const std::vector<Token> tokens =
      Read(FarEastDocument({kKanji, kHiragana, kKatakana, 'a', 'b', 0x2020, '1', ',', '2'}));
  const std::vector<std::u16string> texts = TextsOf(tokens);
  ASSERT_EQ(texts.size(), 4u);
  // Hiragana goes on a word of ideographs; katakana and Latin letters start their own.
  EXPECT_EQ(texts[0], std::u16string(u"\u4E9C\uFFFD"));
  EXPECT_EQ(tokens[0].doubleByteCount, 2u);
  EXPECT_EQ(texts[1], std::u16string(u"\uFFFD"));
  EXPECT_EQ(Utf8(texts[2]), "ab");
  EXPECT_EQ(Utf8(texts[3]), "1,2");
  EXPECT_EQ(tokens[0].position, kFirstText);
  EXPECT_EQ(tokens[2].position, kFirstText + 6);
  EXPECT_EQ(tokens[3].position, kFirstText + 12);  // a word of digits starts at its unit too
}

TEST(FarEastWord6Filter, FootnotesOnlyWhenAsked) {
  const Bytes bytes = FarEastDocument({'a', ' '}, {'b'});
  EXPECT_EQ(Texts(Read(bytes)), std::vector<std::string>{"a"});
  EXPECT_EQ(Texts(Read(bytes, UNIT_BODY | UNIT_SUBDOCUMENTS)),
            (std::vector<std::string>{"a", "b"}));
}

TEST(FarEastWord6Filter, SurvivesDamage) {
  ExpectSurvivesDamage(FarEastDocument({kKanji, 'a', '-', 'b', 0x2020, kKatakana}, {'c'}),
                       FMT_WINWORD_6_JAPANESE, kFarEastWord6Filter,
                       {UNIT_BODY | UNIT_SUBDOCUMENTS, 0x1CE, 4, 0});
}

}  // namespace
