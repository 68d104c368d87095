#include <gtest/gtest.h>

#include <string>

#include "wildcard.h"

namespace {

struct PatternCase {
  std::u16string word;
  std::u16string pattern;
  bool matches;
};

TEST(Wildcard, PatternsMatchWholeWords) {
  const PatternCase cases[] = {
      {u"", u"*", true},
      {u"", u"?", false},
      {u"", u"", true},
      {u"abc", u"abc", true},
      {u"abc", u"ab", false},
      {u"ab", u"abc", false},
      {u"abc", u"a*c", true},
      {u"ac", u"a*c", true},
      {u"abc", u"a?c", true},
      {u"ac", u"a?c", false},
      {u"abcc", u"a?c", false},
      {u"abcbc", u"a*bc", true},
      {u"abcbd", u"a*bc", false},
      {u"axbyc", u"a*b*c", true},
      {u"axbyd", u"a*b*c", false},
      {u"a", u"a**", true},
      {u"abc", u"*?", true},
      {u"abc", u"????", false},
      {u"\u00e9t\u00e9", u"?t?", true},
      // A run that a later character has to give back.
      {u"mississippi", u"m*iss*ppi", true},
      {u"mississippi", u"m*iss*pi*x", false},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(MatchesPattern(c.word, c.pattern), c.matches)
        << std::string(c.word.begin(), c.word.end()) << " / "
        << std::string(c.pattern.begin(), c.pattern.end());
  }
}

TEST(Wildcard, ManyStarsOverALongWordStayCheap) {
  const std::u16string word(500, u'a');
  EXPECT_FALSE(MatchesPattern(word, u"*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesPattern(word + u'b', u"*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(Wildcard, ThePrefixEndsAtTheFirstWildcard) {
  EXPECT_EQ(PatternPrefix(u"ab*c?"), u"ab");
  EXPECT_EQ(PatternPrefix(u"ab?c*"), u"ab");
  EXPECT_EQ(PatternPrefix(u"*ab"), u"");
  EXPECT_EQ(PatternPrefix(u"abc"), u"abc");
}

struct RangeCase {
  std::u16string word;
  std::u16string prefix;
  bool past;
};

TEST(Wildcard, APrefixRangeEndsWhereItsBucketsEnd) {
  const RangeCase cases[] = {
      {u"zebra", u"", false},
      // Two characters: one bucket, sorted by code units within it.
      {u"ab", u"ab", false},
      {u"abz", u"ab", false},
      {u"ac", u"ab", true},
      {u"aa", u"ab", false},
      {u"b", u"ab", true},
      // One capital leads words in all buckets of its class, among other first characters.
      {u"B", u"A", false},
      {u"A\u00e9", u"A", false},
      {u"a", u"A", true},
      // One letter has a class of its own; a character above 128 decides its bucket alone.
      {u"a\u00e9", u"a", false},
      {u"b", u"a", true},
      {u"\u00e9z", u"\u00e9", false},
      {u"\u00ea", u"\u00e9", true},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(PastPrefixRange(c.word.c_str(), c.prefix), c.past)
        << std::string(c.word.begin(), c.word.end()) << " / "
        << std::string(c.prefix.begin(), c.prefix.end());
  }
}

}  // namespace
