// The token handle at the edges of the sentence, and the class operations of the bit types.
#include <gtest/gtest.h>

#include <type_traits>

#include "topiceng_api/token.h"

namespace {

class TokenHandleTest : public testing::Test {
 protected:
  void SetUp() override {
    tokens.records = std::make_unique<TokenRecords>();
    tokens.count = 5;  // tokens 1 to 4
    tokens.first = 1;
    tokens.last = 4;
    const char* texts[] = {"", "the", "\"", "run", "."};
    for (int i = 1; i <= 4; ++i) (*tokens.records)[i].text = texts[i];
    (*tokens.records)[1].chosenClass = WC_DETERMINER;
    (*tokens.records)[2].chosenClass = INSERTED | PUNCT;  // a hidden quote
    (*tokens.records)[3].chosenClass = WC_NOUN_SINGULAR | WC_VERB_BASE;
    (*tokens.records)[4].chosenClass = PUNCT;
  }
  SentenceTokens tokens;
};

TEST_F(TokenHandleTest, NeighboursSkipHiddenTokensAndStopAtTheEdges) {
  Token run(tokens, 3);
  EXPECT_EQ(run.Prev().Index(), 1);    // past the hidden quote
  EXPECT_EQ(run.Before().Index(), 2);  // the array neighbour, hidden or not
  EXPECT_EQ(Token(tokens, 1).Next().Index(), 3);
  EXPECT_EQ(Token(tokens, 4).Next().Index(), 5);  // the token count: none follows
  EXPECT_EQ(Token(tokens, 1).Prev().Index(), 0);  // none before the first token
  tokens.first = 3;
  EXPECT_EQ(run.Prev().Index(), 0);  // never before the sentence's first token
}

TEST_F(TokenHandleTest, ReadsAndWritesOutsideTheSentenceAreBlank) {
  for (int index : {-1, 0, 5, 151, 400}) {
    Token outside(tokens, index);
    SCOPED_TRACE(index);
    EXPECT_FALSE(outside.Exists());
    EXPECT_STREQ(outside->text, "");
    EXPECT_TRUE(outside->chosenClass.Empty());
    outside.Force(WC_ADJECTIVE);
    outside.Add(PB_NP_HEAD);
    outside.Modify([](TokenRecord& r) { r.clauseId = 7; });
    EXPECT_TRUE(outside->chosenClass.Empty());
    EXPECT_FALSE(outside.Has(PB_NP_HEAD));
  }
  // Nothing reached the records either side of the sentence.
  EXPECT_TRUE((*tokens.records)[0].phraseBits.Empty());
  EXPECT_TRUE((*tokens.records)[5].phraseBits.Empty());
  EXPECT_EQ((*tokens.records)[5].clauseId, 0);
  EXPECT_FALSE(Token().Exists());
  EXPECT_FALSE(Token().Next().Exists());
}

TEST_F(TokenHandleTest, GrammarReadsThroughTheHandle) {
  Token word(tokens, 3);
  ASSERT_TRUE(word.Prev().IsOnly(WC_DETERMINER) && word.CanBe(WC_NOUN));
  word.Narrow(WC_NOUN);
  EXPECT_TRUE(word.IsOnly(WC_NOUN_SINGULAR));
  word.Add(PB_NP_HEAD);
  word.Add(WF_QUOTED);
  EXPECT_TRUE(word.Has(PB_NP_HEAD));
  EXPECT_TRUE(word.Has(WF_QUOTED));
  EXPECT_FALSE(word.Has(PB_NP));
  word.Remove(PB_NP_HEAD);
  EXPECT_FALSE(word.Has(PB_NP_HEAD));
}

TEST(WordClassTest, NarrowForceAndIsOnlyKeepTheFlags) {
  struct Case {
    WordClass start;
    WordClass x;
    WordClass narrowed;
    WordClass forced;
  };
  const Case cases[] = {
      // A noun-or-verb narrowed to nouns keeps its flags.
      {WC_NOUN_SINGULAR | WC_VERB_BASE | HAS_PERIOD, WC_NOUN, WC_NOUN_SINGULAR | HAS_PERIOD,
       WC_NOUN | HAS_PERIOD},
      // Narrowing to a class the token cannot be changes nothing.
      {WC_ADJECTIVE | PUNCT, WC_VERB, WC_ADJECTIVE | PUNCT, WC_VERB | PUNCT},
      // Bits outside the class mask are flags.
      {WC_DETERMINER | WC_JOINED_END, WC_DETERMINER, WC_DETERMINER | WC_JOINED_END,
       WC_DETERMINER | WC_JOINED_END},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.Bits());
    WordClass narrowed = c.start;
    narrowed.Narrow(c.x);
    EXPECT_EQ(narrowed.Bits(), c.narrowed.Bits());
    WordClass forced = c.start;
    forced.Force(c.x);
    EXPECT_EQ(forced.Bits(), c.forced.Bits());
  }
  EXPECT_EQ(WC_MASK.Bits(), 0x48FF1E7Eu);
  EXPECT_TRUE((WC_NOUN_PLURAL | PUNCT).IsOnly(WC_NOUN));
  EXPECT_FALSE((WC_NOUN_PLURAL | WC_ADVERB).IsOnly(WC_NOUN));
  EXPECT_FALSE(WordClass().IsOnly(WC_NOUN));  // it must be able to be one
}

// The same bit value means different things in different words, so the words do not mix.
template <class A, class B>
concept Mixable = requires(A a, B b) {
  a | b;
};
template <class T>
concept HasClassOperations = requires(T t) {
  t.Narrow(t);
};

TEST(FlagWordTest, WordsOfDifferentKindsDoNotMix) {
  static_assert(!std::is_convertible_v<PhraseBits, WordClass2>);
  static_assert(!std::is_convertible_v<WordClass, WordClass2>);
  static_assert(!std::is_convertible_v<std::uint32_t, WordFlags>);
  static_assert(!Mixable<WordClass2, PhraseBits>);
  static_assert(Mixable<WordClass2, WordClass2>);
  static_assert(HasClassOperations<WordClass>);
  static_assert(!HasClassOperations<PhraseBits>);
  EXPECT_NE(PK_ELLIPSIS.Bits(), 0u);
  EXPECT_EQ(PK_ELLIPSIS.Bits(), PB_CLAUSE_OPEN.Bits());  // same value, different words
}

}  // namespace
