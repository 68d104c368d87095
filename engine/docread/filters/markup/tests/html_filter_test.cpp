#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api_testing/character_info_stub.h"
#include "markup_filters.h"
#include "markup_test_support.h"

namespace {

constexpr std::uint32_t kTitle = 100;
constexpr std::uint32_t kAuthor = 5;
constexpr std::uint32_t kLanguage = 27;
constexpr std::uint32_t kMetaName = 101;
constexpr std::uint32_t kMetaValue = 102;

using FieldWords = std::vector<FieldWord>;

FieldWords WordsAndFields(const std::string& html) {
  MarkupRun run(FMT_HTML, BytesOf(html));
  EXPECT_EQ(run.OpenResult(), S_OK);
  return FieldWordsOf(run);
}

std::vector<std::string> HtmlWords(const std::string& html) {
  MarkupRun run(FMT_HTML, BytesOf(html));
  EXPECT_EQ(run.OpenResult(), S_OK);
  return run.Words();
}

using Texts = std::vector<std::string>;

TEST(HtmlFilterTest, MarkupIsRemovedWhateverTheCaseOfItsTags) {
  const struct {
    const char* html;
    Texts words;
  } cases[] = {
      {"<P>one<B>two</B> three</P>", {"onetwo", "three"}},
      {"<p>one<b>two</b> three</p>", {"onetwo", "three"}},
      // An unknown tag between two letters does not separate them.
      {"ab<span class=x>cd</span>", {"abcd"}},
      {"<!-- a > b - c -->after", {"after"}},
      {"<!DOCTYPE html>x", {"x"}},
      {"a<br>b<br/>c", {"a", "b", "c"}},
      // A '<' in a quoted attribute value opens no level of the tag.
      {"<a title=\"x < y\">text</a> more", {"text", "more"}},
      {"<a title='x < y'>text</a> more", {"text", "more"}},
      // A '<' that opens no tag is text.
      {"a < b and c", {"a", "b", "and", "c"}},
      {"<script>var a = \"<p>\";</SCRIPT>after", {"after"}},
      // A closing script tag without its opening one is ignored.
      {"before</script>after", {"beforeafter"}},
      {"<style>p { color: red }</style>", {"p", "color", "red"}},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlWords(c.html), c.words) << c.html;
}

TEST(HtmlFilterTest, EntitiesGiveLatin1Characters) {
  const struct {
    const char* html;
    Texts words;
  } cases[] = {
      {"caf&eacute; caf&#233;", {"caf\u00e9", "caf\u00e9"}},
      // A name not in the table leaves '&' (which the test's host skips) and is consumed.
      {"a&amp;b", {"ab"}},
      {"x &#12345; y", {"x", "y"}},
      {"x &#300; y", {"x", "y"}},
      // A name ends, unread, at a tag or a line end.
      {"a&b<b>c", {"ac"}},
      {"one &x\ntwo", {"one", "two"}},
      {"one &eacute\ntwo", {"one", "\u00e9", "two"}},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlWords(c.html), c.words) << c.html;
}

TEST(HtmlFilterTest, TitleWordsCarryTheirFieldAndAttribute) {
  MarkupRun run(FMT_HTML, BytesOf("<title>Big News</title>body"));
  const std::vector<Token> tokens = run.Tokens();
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(Utf8(tokens[0].text), "Big");
  EXPECT_EQ(tokens[1].fieldId, kTitle);
  EXPECT_EQ(tokens[1].attributes, ATTR_TITLE);
  EXPECT_EQ(Utf8(tokens[1].text), "News");
  EXPECT_EQ(Utf8(tokens[2].text), "body");
  EXPECT_EQ(tokens[2].fieldId, 0u);
  // A bold tag inside the title makes the rest of it body text.
  EXPECT_EQ(WordsAndFields("<title>a <b>c</b></title>"), (FieldWords{{"a", kTitle}, {"c", 0}}));
}

TEST(HtmlFilterTest, MetaFieldsBecomeFieldWords) {
  EXPECT_EQ(WordsAndFields("<meta name=\"author\" content=\"Jane Roe\">text"),
            (FieldWords{{"jane", kAuthor}, {"roe", kAuthor}, {"text", 0}}));
  EXPECT_EQ(WordsAndFields("<meta name=\"colour\" content=\"dark blue\">"),
            (FieldWords{{"colour", kMetaName}, {"dark", kMetaValue}, {"blue", kMetaValue}}));
  EXPECT_EQ(WordsAndFields("<meta http-equiv=\"content-language\" content=\"en-gb\">"),
            (FieldWords{{"en-gb", kLanguage}}));
  // '&' and '<' in a meta value are themselves, not an entity and a tag.
  EXPECT_EQ(WordsAndFields("<meta name=\"keywords\" content=\"r&eacute;d a <b\">x"),
            (FieldWords{{"reacuted", 26}, {"a", 26}, {"b", 26}, {"x", 0}}));
}

TEST(HtmlFilterTest, CharsetDeclarationSwitchesTheCharacterSet) {
  // 88 9F is U+4E9C in the test's Shift-JIS.
  const std::string html =
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">"
      "\x88\x9F";
  EXPECT_EQ(HtmlWords(html), Texts{"\u4e9c"});
  EXPECT_EQ(HtmlWords("<meta charset=koi9>\xE9"), Texts{"\u00e9"});
  // ISO-2022-JP is decoded by the filter through its escapes; 30 21 is U+5382 in the test's
  // JIS X 0208.
  EXPECT_EQ(HtmlWords("<meta charset=iso-2022-jp>a \x1B$B0!\x1B(B b"), (Texts{"a", "\u5382", "b"}));
}

TEST(HtmlFilterTest, BlockTagsReportBreakLevels) {
  MarkupRun run(FMT_HTML, BytesOf("one<p>two<br>three"), UNIT_BODY, 0xE);
  const std::vector<Token> tokens = run.Tokens();
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].flags & 0xE, 0xEu);
  EXPECT_EQ(tokens[1].flags & 0xE, TOKEN_LINE_BREAK);
}

TEST(HtmlFilterTest, TheEndInsideMarkupEndsTheText) {
  for (const char* html : {"a<p", "a<!-- b", "a&eacu", "a<script>b"}) {
    EXPECT_EQ(HtmlWords(html), Texts{"a"}) << html;
  }
}

// The test's character information, except that folding a capital fails.
class CapitalsFailInfo final : public CharacterInfoStub {
 public:
  static constexpr HRESULT kFailure = E_FAIL;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT ConvertByte(CharacterSetCode set, BYTE byte, WORD* out) override {
    return base_.ConvertByte(set, byte, out);
  }
  HRESULT Convert(CharacterSetCode set, WORD count, const BYTE* bytes, WORD* out) override {
    return base_.Convert(set, count, bytes, out);
  }
  HRESULT ToLower(WORD character, WORD* out) override {
    if (character >= u'A' && character <= u'Z') return kFailure;
    return base_.ToLower(character, out);
  }
  HRESULT Classify(WORD character, DWORD* charClass) override {
    return base_.Classify(character, charClass);
  }
  INT TrailByteCount(CharacterSetCode set, BYTE leadByte) override {
    return base_.TrailByteCount(set, leadByte);
  }
  INT CharsetKind(CharacterSetCode set) override { return base_.CharsetKind(set); }

 private:
  FakeCharacterInfo base_;
};

// Script content is skipped through the host's case folding; when that fails, the text ends
// with the host's code rather than running on to the end of the document.
TEST(HtmlFilterTest, AFailedFoldInsideScriptEndsTheTextWithItsCode) {
  CapitalsFailInfo info;
  TestStream stream(std::string("a<script>x</SCRIPT>after"));
  WordStreamParams params{UNIT_BODY, kUnitLevelNoBreaks, 4, 0};
  CharSourcePtr filter = MakeHtmlFilter(kTestLatin1, &params, &stream, &info, nullptr);
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->Open(), S_OK);
  CharRecord record{};
  ASSERT_EQ(filter->NextChar(&record), 0);
  EXPECT_EQ(record.character, u'a');
  EXPECT_EQ(filter->NextChar(&record), CapitalsFailInfo::kFailure);
}

}  // namespace
