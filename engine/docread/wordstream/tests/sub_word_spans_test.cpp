// Sub-word spans over words built by hand, at the limits of cut points and spans.
#include "sub_word_spans.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_host.h"

namespace {

// Copying adds no terminator, so the length alone marks the end of the word, and the text has to
// fit the record's array. The flag and class are a pair that WantsSubWordSpans accepts for body
// text.
std::unique_ptr<TokenBuffer> WordOf(const std::u16string& text) {
  auto token = std::make_unique<TokenBuffer>();
  text.copy(token->text, text.size());
  token->length = static_cast<std::uint16_t>(text.size());
  token->wordFlags = WORD_KEPT_PUNCTUATION;
  token->charClass = 0x02;
  return token;
}

std::u16string SpanText(const TokenBuffer& token, int index) {
  return std::u16string(token.text + token.spans[index].start, token.spans[index].length);
}

TEST(SubWordSpansTest, CoverEveryRunOfPartsInOrder) {
  FakeCharacterInfo info;
  auto token = WordOf(u"a.b.c");
  ComputeSubWordSpans(*token, info);
  // Spans are grouped by their first part and grow by one part at a time: three parts give 3 + 2 +
  // 1 = 6.
  const std::u16string expected[] = {u"a", u"a.b", u"a.b.c", u"b", u"b.c", u"c"};
  ASSERT_EQ(token->spanCount, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SpanText(*token, i), expected[i]) << i;
}

TEST(SubWordSpansTest, AWordWithoutBreaksGetsOneSpanOverItself) {
  FakeCharacterInfo info;
  auto token = WordOf(u"plain");
  ComputeSubWordSpans(*token, info);
  ASSERT_EQ(token->spanCount, 1);
  EXPECT_EQ(SpanText(*token, 0), u"plain");
  // The entry after the last span is empty, so a reader can stop there without the count.
  EXPECT_EQ(token->spans[1].length, 0);
}

TEST(SubWordSpansTest, OnlyTheFirstFortySevenBreaksCut) {
  FakeCharacterInfo info;
  std::u16string text = u"p";
  // This gives 61 parts and 60 breaks in 121 characters, 13 breaks more than are used.
  for (int i = 0; i < 60; ++i) text += u".p";
  auto token = WordOf(text);
  ComputeSubWordSpans(*token, info);
  // 48 parts give 48 * 49 / 2 spans; the last part runs from the 47th break to the end.
  ASSERT_EQ(token->spanCount, 48 * 49 / 2);
  const TokenSpan last = token->spans[token->spanCount - 1];
  // The 47th dot stands at index 93, so the last part starts at 94 and takes the remaining 27
  // characters, uncut dots included.
  EXPECT_EQ(last.start, 2 * 47);
  EXPECT_EQ(last.start + last.length, static_cast<int>(text.size()));
}

TEST(SubWordSpansTest, AtSignSpansStayInsideTheRecord) {
  FakeCharacterInfo info;
  std::u16string text = u"m";
  for (int i = 0; i < 60; ++i) text += u"@m";
  auto token = WordOf(text);
  ComputeSubWordSpans(*token, info);
  // 1176 part spans and 1128 at-sign spans are more than fit; the part spans stop at 2045.
  EXPECT_LE(token->spanCount, kTokenMaxSpans - 2);
  // The upper bound keeps room in the array for the empty entry that is checked next.
  EXPECT_GE(token->spanCount, 2045);
  EXPECT_EQ(token->spans[token->spanCount].start, 0);
  EXPECT_EQ(token->spans[token->spanCount].length, 0);
  // The second part comes once without and once with the sign before it.
  EXPECT_EQ(SpanText(*token, 48), u"m");
  // Spans from the first part fill indexes 0 to 47, one for each end part. The second part
  // therefore starts at 48, and each of its spans is followed at once by its twin with the sign.
  EXPECT_EQ(SpanText(*token, 49), u"@m");
}

TEST(SubWordSpansTest, AreWantedOnlyForPunctuatedWordsOutsideNgramTextAndMetaNames) {
  struct Case {
    std::uint32_t wordFlags;
    std::uint32_t charClass;
    DocumentFieldId field;
    bool wanted;
  };
  // The last three rows each change one thing in the first row: the flag, the class or the field.
  // A wrong answer thus points to the condition that failed.
  const Case cases[] = {
      {WORD_KEPT_PUNCTUATION, 0x02, DocumentFieldId::FIELD_BODY, true},
      {WORD_KEPT_PUNCTUATION, 0x02, DocumentFieldId::FIELD_META_VALUE, true},
      {0, 0x02, DocumentFieldId::FIELD_BODY, false},
      {WORD_KEPT_PUNCTUATION, CHARCLASS_NGRAM, DocumentFieldId::FIELD_BODY, false},
      {WORD_KEPT_PUNCTUATION, 0x02, DocumentFieldId::FIELD_META_NAME, false},
  };
  for (const Case& c : cases) {
    TokenBuffer token{};
    token.wordFlags = c.wordFlags;
    token.charClass = c.charClass;
    token.fieldId = FieldNumber(c.field);
    EXPECT_EQ(WantsSubWordSpans(token), c.wanted) << c.wordFlags << " " << c.charClass;
  }
}

}  // namespace
