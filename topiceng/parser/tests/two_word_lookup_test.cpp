// The two-word lookup asked of the word lookup's small English lexicon, whose "jump+up" is one
// entry: the pair's text is built from both words, and a possessive second word is asked
// without its apostrophe tail.
#include "lookup_fixture.h"
#include "parser/disambiguation.h"
#include "parser/phrase_parser.h"

namespace {

using lookup_test::LookupEngine;

struct Pair {
  const char* sentence;
  int end;  // the second word when the pair is one entry, else 1
};

TEST(TwoWordLookup, AsksTheLexiconForThePairOfWords) {
  const Pair pairs[] = {{"jump up", 2}, {"walk up", 1}, {"jump dog", 1}};
  for (const Pair& c : pairs) {
    LookupEngine engine;
    engine.First(c.sentence);
    PhraseParser parser(engine.analyzer, nullptr);
    const TwoWordEntry entry = LookupTwoWords(parser, parser.At(1));
    EXPECT_EQ(entry.end.Index(), c.end) << c.sentence;
    if (c.end != 2) continue;
    // The entry's own classes: a phrasal verb.
    EXPECT_TRUE(entry.classes.Has(WC_VERB_BASE)) << c.sentence;
    EXPECT_TRUE(entry.classes3.Has(WC3_PHRASAL)) << c.sentence;
    // Asked again, the answer is the same.
    EXPECT_EQ(LookupTwoWords(parser, parser.At(1)).classes, entry.classes) << c.sentence;
  }
}

TEST(TwoWordLookup, PossessiveSecondWordIsAskedWithoutItsTail) {
  LookupEngine engine;
  engine.First("jump up");
  PhraseParser parser(engine.analyzer, nullptr);
  engine.analyzer.Record(2).text = "up's";
  // "jump+up's" is no entry; once the word reads as possessive, "jump+up" is asked.
  EXPECT_EQ(LookupTwoWords(parser, parser.At(1)).end.Index(), 1);
  parser.At(2).AddClass(WC_POSSESSIVE);
  EXPECT_EQ(LookupTwoWords(parser, parser.At(1)).end.Index(), 2);
}

}  // namespace
