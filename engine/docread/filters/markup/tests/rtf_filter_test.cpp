/*
 * Feeds short RTF documents to the RTF filter and compares the words, field ids and break flags
 * that come back. Words checks the open result and drops the field ids; WordsAndFields keeps them.
 * The unit flags passed in choose between body text, summary fields or both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup_test_support.h"

namespace {

using Texts = std::vector<std::string>;

constexpr std::uint32_t kSummaryOnly = UNIT_SUMMARY;
constexpr std::uint32_t kBodyAndSummary = UNIT_BODY | UNIT_SUMMARY;

Texts Words(const std::string& rtf, std::uint32_t unitFlags = UNIT_BODY) {
  MarkupRun run(FMT_RTF, BytesOf(rtf), unitFlags);
  EXPECT_EQ(run.OpenResult(), S_OK);
  return run.Words();
}

using FieldWords = std::vector<FieldWord>;

FieldWords WordsAndFields(const std::string& rtf, std::uint32_t unitFlags) {
  MarkupRun run(FMT_RTF, BytesOf(rtf), unitFlags);
  return FieldWordsOf(run);
}

TEST(RtfFilterTest, WordsAroundControlWordsAndGroups) {
  const struct {
    const char* rtf;
    Texts words;
  } cases[] = {
      // A control word does not end the word in progress.
      {"{\\rtf1 bo\\b ld}", {"bold"}},
      {"{\\rtf1 one\\par two\\line three\\tab four\\cell five\\sect six}",
       {"one", "two", "three", "four", "five", "six"}},
      {"{\\rtf1 one\\\ntwo}", {"one", "two"}},
      {"{\\rtf1 1,000 a,b well-known}", {"1,000", "a", "b", "well-known"}},
      {"{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1 Arial;}}{\\colortbl;\\red0;}text}", {"text"}},
      {"{\\rtf1{\\*\\comment not {this} either}{\\pict 0102}shown}", {"shown"}},
      // A picture group ended by its brace does not take the enclosing group with it.
      {"{\\rtf1{{\\pict}kept}}", {"kept"}},
      // Escaped braces are text, not groups.
      {"{\\rtf1{\\comment a \\} b}after}", {"after"}},
      {"{\\rtf1 \\{x\\} y}", {"x", "y"}},
      // An unclosed skipped group ends the document.
      {"{\\rtf1 before{\\fonttbl never", {"before"}},
  };
  // The streamed document text tells which row failed, since all rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(Words(c.rtf), c.words) << c.rtf;
}

TEST(RtfFilterTest, HexEscapesGoThroughTheCodePage) {
  // The escape \'e9 is a letter before \pc, but ends the word after it, as does the raw byte E9.
  // The escape \'41 is expected to add no letter, so \'41x gives "x".
  MarkupRun run(FMT_RTF, BytesOf("{\\rtf1 caf\\'e9 \\'41x \\pc caf\\'e9 b\xE9t}"));
  EXPECT_EQ(run.Words(), (Texts{"caf\u00e9", "x", "caf", "b", "t"}));
}

TEST(RtfFilterTest, InformationGroupGivesFieldsWhenOnlyTheSummaryIsAsked) {
  const std::string rtf =
      "{\\rtf1{\\info{\\title Caf\\'e9 Noir}{\\author Jane Roe}{\\version7}"
      "{\\creatim\\yr2001}}Body text}";
  // The creation time yields no word, while the parameter of \version7 becomes the word "7".
  EXPECT_EQ(WordsAndFields(rtf, kSummaryOnly),
            (FieldWords{{"Caf\u00e9", 17}, {"Noir", 17}, {"Jane", 5}, {"Roe", 5}, {"7", 41}}));
  // Once the body is asked for, the information group yields no words, even with the summary flag
  // set.
  EXPECT_EQ(Words(rtf, kBodyAndSummary), (Texts{"Body", "text"}));
  EXPECT_EQ(Words(rtf, UNIT_BODY), (Texts{"Body", "text"}));
}

TEST(RtfFilterTest, ParagraphsAndSentencesAreReported) {
  MarkupRun run(FMT_RTF, BytesOf("{\\rtf1 One. Two\\par Three}"), UNIT_BODY, 0xE);
  const std::vector<Token> tokens = run.Tokens();
  // Stops the test here on too few tokens, as the lines below index into the vector.
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(Utf8(tokens[0].text), "One");
  // A break is flagged on the word before it: "One" carries the sentence break, "Two" the
  // paragraph break.
  EXPECT_NE(tokens[0].flags & TOKEN_SENTENCE_BREAK, 0u);
  EXPECT_EQ(Utf8(tokens[1].text), "Two");
  EXPECT_NE(tokens[1].flags & TOKEN_PARAGRAPH_BREAK, 0u);
}

}  // namespace
