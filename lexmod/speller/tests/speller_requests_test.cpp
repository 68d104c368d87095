// Verification and the lookup modes, through the request entry, on small compiled sources.
#include <gtest/gtest.h>

#include "speller_fixture.h"
#include "verification.h"

namespace {

// English with two dialects: US spellings are the first dialect, British the second.
const std::string kEnglish =
    "format long\ndialects US GB\nletters . _ +\n" + LatinAlphabet("3 0x0033\n") + R"(
[spelling-pairs]
or our

[exceptions]
ab Be

[lexicon]
house
houses
hut
mouse
Paris
etc abbrev
color dialect=first
colour dialect=second
center
window
sill
windowsill
)";

struct VerifyCase {
  std::u16string text;
  std::uint16_t options;
  std::uint16_t status;
};

TEST(Verification, CapitalsFullStopsDigitsAndExceptions) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N', "US"), LXM_ST_OK);
  const VerifyCase cases[] = {
      {u"zzzz", 0x0000, LXM_ST_OK},  // not a check request
      {u"zzzz", 0x0002, LXM_ST_OK},
      {u"house", 0x0001, LXM_ST_FOUND},
      {u"House", 0x0001, LXM_ST_FOUND},
      {u"house.", 0x0001, LXM_ST_FOUND},
      {u"House.", 0x0001, LXM_ST_BAD_WORD},  // a sentence-final word is not known by its stop
      {u"HOUSE", 0x0401, LXM_ST_FOUND},      // all capitals are tolerated
      {u"hOuse", 0x0401, LXM_ST_BAD_CASE},
      {u"etc", 0x0001, LXM_ST_FOUND},
      {u"etc.", 0x0001, LXM_ST_FOUND},
      {u"Etc.", 0x0001, LXM_ST_FOUND},
      {u"Paris", 0x0001, LXM_ST_FOUND},
      {u"paris", 0x0001, LXM_ST_FOUND},
      {u"paris", 0x0401, LXM_ST_BAD_CASE},
      {u"ab", 0x0001, LXM_ST_OK},  // exception words answer 0, not 21
      {u"Ab", 0x0401, LXM_ST_OK},  // a capital first letter is tolerated
      {u"be", 0x0401, LXM_ST_BAD_CASE},
      {u"ab", 0x2001, LXM_ST_BAD_WORD},  // the lexicon decides
      {u"colour", 0x0001, LXM_ST_OTHER_DIALECT},
      {u"color", 0x0001, LXM_ST_FOUND},
      {u"hous", 0x0001, LXM_ST_BAD_WORD},
      {u"hou3e", 0x0001, LXM_ST_BAD_WORD},  // converts, but is not known
      {u"hou3e", 0x0201, LXM_ST_FOUND},
      {u"h1use", 0x0201, LXM_ST_FOUND},  // a letter outside the alphabet converts all the same
      {std::u16string(u"h1\0se", 5), 0x0001, LXM_ST_BAD_WORD},  // not writable
      {std::u16string(u"h1\0se", 5), 0x0201, LXM_ST_OK},
      {u"house mouse", 0x0001, LXM_ST_FOUND},  // the first word is checked
      {u"", 0x0001, LXM_ST_BAD_SPAN},
      {std::u16string(64, u'a'), 0x0001, LXM_ST_BAD_SPAN},
  };
  for (const VerifyCase& c : cases) {
    EXPECT_EQ(file.Verify(c.text, c.options), c.status)
        << std::string(c.text.begin(), c.text.end()) << " " << c.options;
  }
  // Code 4 differs only where decomposition applies; English has none.
  EXPECT_EQ(file.Verify(u"hous", 0x0001, LXM_RQ_VERIFY), LXM_ST_BAD_WORD);
  EXPECT_EQ(file.Verify(u"house", 0x0001, LXM_RQ_VERIFY), LXM_ST_FOUND);
}

TEST(Verification, AWordNotFoundBecomesTheCurrentWord) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N'), LXM_ST_OK);
  EXPECT_EQ(file.Verify(u"hosue", 0x0001), LXM_ST_BAD_WORD);
  EXPECT_TRUE(file.state().speller.currentWordVerified);
  EXPECT_EQ(file.state().speller.currentWord[5], 0);
  EXPECT_EQ(file.Verify(std::u16string(u"h\0", 2), 0x0001), LXM_ST_BAD_WORD);  // not writable
  EXPECT_FALSE(file.state().speller.currentWordVerified);
}

TEST(CaseAcceptable, Rules) {
  struct Case {
    CaseMasks entry;
    CaseMasks word;
    std::size_t length;
    std::uint16_t status;
  };
  const Case cases[] = {
      {{1, 0}, {0, 0}, 5, LXM_ST_BAD_CASE},  // a proper name written small
      {{2, 0}, {3, 0}, 5, LXM_ST_OK},        // only a capital first letter added
      {{0, 1}, {0, 0}, 40, LXM_ST_OK},       // capitals differ beyond letter 32
      {{0, 0}, {31, 0}, 5, LXM_ST_OK},       // all capitals
      {{0, 0}, {0xFFFFFFFF, 0xFF}, 40, LXM_ST_OK},
      {{0, 0}, {2, 0}, 5, LXM_ST_BAD_CASE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaseAcceptable(c.entry, c.word, c.length), c.status) << c.entry.low << c.word.low;
  }
}

TEST(Suggestions, TyposAreCorrectedInPhaseOrderWithTheTypedCapitals) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N'), LXM_ST_OK);
  EXPECT_EQ(file.All(u"hosue", 0), std::vector<std::u16string>{u"house"});
  EXPECT_EQ(file.All(u"Hosue", 0), std::vector<std::u16string>{u"House"});
  // The first letter replaced, in the alphabet order of the replacing letter.
  EXPECT_EQ(file.All(u"xouse", 0), (std::vector<std::u16string>{u"house", u"mouse"}));
  // Exception words come first, with their capitals: two letters swapped, then the first
  // letter replaced.
  EXPECT_EQ(file.All(u"eb", 0), (std::vector<std::u16string>{u"Be", u"ab"}));
  // Two words run together.
  EXPECT_EQ(file.All(u"windowsil", 0), std::vector<std::u16string>{u"windowsill"});
  EXPECT_EQ(file.All(u"windowhouse", 0), std::vector<std::u16string>{u"window house"});
  EXPECT_EQ(file.Next(), LXM_ST_NO_MORE);
  EXPECT_EQ(file.Next(), LXM_ST_NO_MORE);
  EXPECT_EQ(file.Lookup(std::u16string(64, u'a'), 0), LXM_ST_NO_MORE);
}

TEST(Suggestions, NoSplitInNorwegianAndDanish) {
  for (const char* language : {"NO", "DK"}) {
    SpellerFile file;
    ASSERT_EQ(file.Open(kEnglish, language[0], language[1]), LXM_ST_OK);
    EXPECT_TRUE(file.All(u"windowhouse", 0).empty()) << language;
  }
}

// Dutch: a genitive written with an apostrophe is offered without it; no other language
// drops the ending.
TEST(Suggestions, DutchGenitive) {
  const std::string source = "format long\nletters . _ +\n" + LatinAlphabet() + R"(
[lexicon]
auto
)";
  for (const char* language : {"NL", "DE"}) {
    SpellerFile file;
    ASSERT_EQ(file.Open(source, language[0], language[1]), LXM_ST_OK);
    const std::vector<std::u16string> expected = std::string(language) == "NL"
                                                     ? std::vector<std::u16string>{u"auto"}
                                                     : std::vector<std::u16string>{};
    EXPECT_EQ(file.All(u"auto's", 0), expected) << language;
  }
}

TEST(Suggestions, AResultThatDoesNotFitWaitsForTheNextRequest) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N'), LXM_ST_OK);
  ASSERT_EQ(file.Lookup(u"xouse", 0, 8), LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(file.length(), 12);
  EXPECT_EQ(file.Next(10), 12);  // still too small: the status is the byte count
  EXPECT_EQ(file.Next(12), LXM_ST_OK);
  EXPECT_EQ(file.Output(), u"house");
  EXPECT_EQ(file.Next(), LXM_ST_OK);
  EXPECT_EQ(file.Output(), u"mouse");
  EXPECT_EQ(file.Next(), LXM_ST_NO_MORE);
}

TEST(LookupModes, CapitalsAndRecasing) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N'), LXM_ST_OK);
  EXPECT_EQ(file.All(u"haus", 3), (std::vector<std::u16string>{u"HAUS", u"Haus"}));
  EXPECT_EQ(file.All(u"Haus", 3), std::vector<std::u16string>{u"HAUS"});
  EXPECT_EQ(file.Lookup(u"haus", 3, 6), LXM_ST_OK);  // cut to the buffer
  EXPECT_EQ(file.Output(), u"HA");
  EXPECT_EQ(file.Lookup(u"haus", 3, 7), LXM_ST_OK);  // the terminator stays inside 7 bytes
  EXPECT_EQ(file.Output(), u"HA");
  EXPECT_EQ(file.All(std::u16string(u"Haus\0maus", 9), 5), std::vector<std::u16string>{u"Maus"});
  EXPECT_EQ(file.All(std::u16string(u"HAus\0maus", 9), 5), std::vector<std::u16string>{u"MAUS"});
  EXPECT_EQ(file.Lookup(std::u16string(u"Haus\0", 5), 5), LXM_ST_BAD_SPAN);
  // Maus and its terminator need 10 bytes.
  EXPECT_EQ(file.Lookup(std::u16string(u"Haus\0maus", 9), 5, 9), LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(file.Lookup(std::u16string(200, u'a'), 3), LXM_ST_BAD_SPAN);
  EXPECT_EQ(file.Lookup(u"house", 13), LXM_ST_NO_MORE);
}

TEST(LookupModes, PatternsListMatchingWordsInLexiconOrder) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N', "US"), LXM_ST_OK);
  EXPECT_EQ(file.All(u"ho?se", 2), std::vector<std::u16string>{u"house"});
  EXPECT_EQ(file.All(u"ho?se?", 2), (std::vector<std::u16string>{u"house", u"houses"}));
  EXPECT_EQ(file.All(u"*s", 2), (std::vector<std::u16string>{u"houses", u"Paris"}));
  EXPECT_EQ(file.All(u"*o*e", 2), (std::vector<std::u16string>{u"house", u"mouse"}));
  const std::vector<std::u16string> all = {u"center", u"color",  u"etc.",      u"house",
                                           u"houses", u"hut",    u"mouse",     u"Paris",
                                           u"sill",   u"window", u"windowsill"};
  EXPECT_EQ(file.All(u"*", 2), all);
  EXPECT_EQ(file.All(u"**", 2), all);
  EXPECT_EQ(file.All(u"h*.", 2), (std::vector<std::u16string>{u"house", u"houses", u"hut"}));
  EXPECT_TRUE(file.All(u"*", 12).empty());
}

// Mode 12 lists only the words whose class word is 0x3FFF: both dialects, paradigm class 4095.
TEST(LookupModes, TheSpecialPatternModeTakesOnlyClass3FFF) {
  const std::string source = "format long\nletters . _ +\n" + LatinAlphabet() + R"(
[lexicon]
zebra
zeta paradigm=4095
zone paradigm=4095 dialect=first
)";
  SpellerFile file;
  ASSERT_EQ(file.Open(source, 'E', 'N'), LXM_ST_OK);
  EXPECT_EQ(file.All(u"z*", 12), std::vector<std::u16string>{u"zeta"});
  EXPECT_EQ(file.All(u"z*", 2), (std::vector<std::u16string>{u"zebra", u"zeta", u"zone"}));
}

TEST(LookupModes, ReadingsAndDialectVariants) {
  SpellerFile us;
  ASSERT_EQ(us.Open(kEnglish, 'E', 'N', "US"), LXM_ST_OK);
  EXPECT_EQ(us.All(u"paris", 8), std::vector<std::u16string>{u"Paris"});
  EXPECT_EQ(us.All(u"etc.", 8), std::vector<std::u16string>{u"etc."});
  EXPECT_TRUE(us.All(u"etc", 8).empty());
  EXPECT_TRUE(us.All(u"colour", 8).empty());
  EXPECT_EQ(us.All(u"colour", 9), std::vector<std::u16string>{u"color"});
  EXPECT_EQ(us.All(u"Colour", 9), std::vector<std::u16string>{u"Color"});
  EXPECT_EQ(us.All(u"e.t.c", 9), std::vector<std::u16string>{u"etc."});

  SpellerFile gb;
  ASSERT_EQ(gb.Open(kEnglish, 'E', 'N', "GB"), LXM_ST_OK);
  EXPECT_EQ(gb.All(u"color", 9), std::vector<std::u16string>{u"colour"});

  SpellerFile both;
  ASSERT_EQ(both.Open(kEnglish, 'E', 'N'), LXM_ST_OK);
  EXPECT_EQ(both.Lookup(u"colour", 9), LXM_ST_NO_MORE);
}

// A lexicon that can no longer be read answers a read error, not "no readings".
TEST(LookupModes, AFailedReadIsReported) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kEnglish, 'E', 'N', "US"), LXM_ST_OK);
  WriteTestFile("fixture.mor", {});  // the opened file loses its lexicon blocks
  EXPECT_EQ(file.Lookup(u"house", 8), LXM_ST_READ_ERROR);
  EXPECT_EQ(file.Verify(u"house", 0x0001), LXM_ST_READ_ERROR);
}

// German: the sharp s and s+s stand for each other, and umlauts for their vowel + e.
const std::string kGerman = "format long\ndialects DE CH\nletters . _ +\n" +
                            LatinAlphabet("ß 0x0117\nä 0x011F Ä\nö 0x013F Ö\nü 0x0147 Ü\n") + R"(
[lexicon]
Straße
Masse
masse
schön
Größe
)";

TEST(Suggestions, GermanSpellingRules) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kGerman, 'D', 'E', "DE"), LXM_ST_OK);
  EXPECT_EQ(file.All(u"Strasse", 0), std::vector<std::u16string>{u"Stra\u0117e"});
  // The candidate's further reading comes next, before the search goes on.
  EXPECT_EQ(file.All(u"Ma\u0117e", 0), (std::vector<std::u16string>{u"Masse", u"Masse"}));
  EXPECT_EQ(file.All(u"schoen", 0), std::vector<std::u16string>{u"sch\u013Fn"});
  EXPECT_EQ(file.All(u"Groesse", 0), std::vector<std::u16string>{u"Gr\u013F\u0117e"});
}

// Spanish and French accents.
const std::string kRomance =
    "format long\nletters . _ +\n" + LatinAlphabet("é 0x0129\nâ 0x011D\nà 0x0121\ná 0x011B\n") + R"(
[lexicon]
café
été
pâté
)";

TEST(Suggestions, AccentRules) {
  SpellerFile spanish;
  ASSERT_EQ(spanish.Open(kRomance, 'E', 'S'), LXM_ST_OK);
  // The accent rule and the lexicon scan both find it; duplicates stay.
  EXPECT_EQ(spanish.All(u"cafe", 0), (std::vector<std::u16string>{u"caf\u0129", u"caf\u0129"}));
  SpellerFile french;
  ASSERT_EQ(french.Open(kRomance, 'F', 'R'), LXM_ST_OK);
  // The last vowel takes its accent, then each earlier vowel in turn.
  EXPECT_EQ(french.All(u"ete", 0), std::vector<std::u16string>{u"\u0129t\u0129"});
  EXPECT_EQ(french.All(u"pate", 0), std::vector<std::u16string>{u"p\u011Dt\u0129"});
  EXPECT_TRUE(spanish.All(u"pate", 0).empty());
}

}  // namespace

namespace {

// Damaged files: every request answers a status, and every search ends.
TEST(DamagedFiles, RequestsAnswerAStatusAndSearchesEnd) {
  const std::vector<std::uint8_t> sound =
      morphc::WriteMorFile(morphc::ParseSource(kEnglish, "english"));
  std::uint32_t seed = 12345;
  auto random = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  int opened = 0;  // damaged files that still open, whose requests are run
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> bytes = sound;
    if (round % 3 == 0) {
      bytes.resize(random() % bytes.size());
    } else {
      for (int k = 0; k < 1 + round % 7; ++k) {
        bytes[16 + random() % (bytes.size() - 16)] = static_cast<std::uint8_t>(random());
      }
    }
    OpenedFile damaged;
    if (damaged.Open(bytes, LxmLetterPair('E', 'N'), LxmLetterPair('U', 'S')) != LXM_ST_OK) {
      continue;
    }
    ++opened;
    SpellerFile file(damaged);
    file.Verify(u"house", 0x0401);
    file.Verify(u"Hosue.", 0x0001);
    for (const char16_t* word : {u"hosue", u"xouse", u"windowhouse"}) {
      for (std::uint16_t mode : {0, 4, 8, 9, 11}) file.All(word, mode);
    }
    file.All(u"*", 2, 1000);
    file.All(u"h?u*e", 6, 1000);
  }
  EXPECT_GT(opened, 50);
}

}  // namespace
