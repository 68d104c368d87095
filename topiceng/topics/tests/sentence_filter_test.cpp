// Which sentences are skipped or give no topics, and the line and sentence-start marks.
#include "extraction_fixture.h"
#include "topics/topic_extraction.h"

namespace extraction_test {
namespace {

class SentenceFilter : public Extraction {};

Word Label() {
  return Word{"", INSERTED};
}
Word Period() {
  // Mark sets a single kind, and the next line overwrites it, so PK_PERIOD has to be repeated
  // beside SENTENCE_END.
  Word w = Mark(".", PK_PERIOD);
  w.classes2 = PK_PERIOD | SENTENCE_END;
  return w;
}

TEST_F(SentenceFilter, SkipsEmptyAndUnreadableSentences) {
  Open(MODE_TOPICS);
  Sentence({Label(), Period()});
  EXPECT_TRUE(builder.SkipSentence());
  Sentence({Word{"printer"}, Period()});
  EXPECT_FALSE(builder.SkipSentence());

  // Mode 3 gives up on a text whose words the lexicon mostly does not know.
  struct Case {
    std::int32_t failed;
    std::int32_t found;
    bool skipped;
  };
  // The cases pin two bounds. With 25 failed lookups, 10 found words are still too few and 11 are
  // enough; 19 failures are too few to judge by, even when no word was found.
  for (const Case& c : {Case{25, 10, true}, Case{25, 11, false}, Case{19, 0, false}}) {
    Open(MODE_QUERY_OUTPUT);
    // Cleared by hand, since the first case leaves it true and would otherwise reach into the
    // next.
    builder.mostlyUnknownText = false;
    failedLookups = c.failed;
    foundWords = c.found;
    Sentence({Word{"printer"}, Period()});
    EXPECT_EQ(builder.SkipSentence(), c.skipped) << c.failed << " " << c.found;
    EXPECT_EQ(builder.mostlyUnknownText, c.skipped);
  }
}

TEST_F(SentenceFilter, ExamplesSentenceStopsKeyTermsInMode7Only) {
  const Word bang = Mark("!", PK_EXCLAMATION);
  Open(MODE_TOPICS);
  Sentence({Word{"Examples"}, bang});
  EXPECT_FALSE(builder.SkipSentence());
  EXPECT_FALSE(builder.exampleStop);

  Open(MODE_KEY_TERMS);
  // The stop word has to stand alone: "printer examples!" passes and sets nothing off, while
  // "EXAMPLES!" does, whatever its capitals.
  Sentence({Word{"printer"}, Word{"examples"}, bang});
  EXPECT_FALSE(builder.SkipSentence());
  Sentence({Word{"EXAMPLES"}, bang});
  EXPECT_TRUE(builder.SkipSentence());
  EXPECT_TRUE(builder.exampleStop);
  // Every later sentence is skipped until the scanner clears the stop.
  Sentence({Word{"printer"}, Period()});
  EXPECT_TRUE(builder.SkipSentence());
  builder.exampleStop = false;
  // The sentence is still the one skipped two lines above, so it was the flag alone that held it
  // back.
  EXPECT_FALSE(builder.SkipSentence());

  // Overlong words and underlined sentences give no key terms.
  Sentence({Word{std::string(79, 'x')}, Period()});
  EXPECT_TRUE(builder.SkipSentence());
  // 78 characters is the longest word that still passes; 79 is one too many.
  Sentence({Word{std::string(78, 'x')}, Period()});
  EXPECT_FALSE(builder.SkipSentence());
  Word underlined{"printer"};
  underlined.markup = MK_UNDERLINE;
  Sentence({underlined, Period()});
  EXPECT_TRUE(builder.SkipSentence());
}

TEST_F(SentenceFilter, LineStartsAndTheFirstSentence) {
  Open(MODE_TOPICS);
  Word a{"printer"};
  Word b{"status"};
  b.markup = MK_LINE_FEED;
  Word c{"today"};
  Word d{"fine"};
  d.markup = MK_LINE_FEED;
  Sentence({a, b, c, d, Period()});
  // Puts the first token at the very start of the document, whatever offset it was given when the
  // sentence was built.
  T(1).Modify([](TokenRecord& r) { r.absOffset = 0; });
  builder.contentWords = 0;
  // Tokens 2 and 4 carry line feeds. The feed after token 2 makes token 3 a line start; the one
  // after token 4, the last word, has just the period behind it and marks nothing.
  builder.MarkSentenceStart();
  EXPECT_TRUE(T(1).Has(MK_LINE_START));
  EXPECT_FALSE(T(2).Has(MK_LINE_START));
  EXPECT_TRUE(T(3).Has(MK_LINE_START));
  // The last word and the marks after it begin no line.
  EXPECT_FALSE(T(5).Has(MK_LINE_START));
  EXPECT_TRUE(T(1).Has(MK_FIRST_SENTENCE));

  // Content words have been counted by now, so the same word at the start of a sentence no longer
  // gets the first-sentence mark.
  builder.contentWords = 3;
  Sentence({a, Period()});
  builder.MarkSentenceStart();
  EXPECT_FALSE(T(1).Has(MK_FIRST_SENTENCE));
}

// pendingSentenceStart carries the line end from one MarkSentenceStart call to the next, so both
// sentences must go through the same builder with no Open between them.
TEST_F(SentenceFilter, PunctuatedLineEndMarksTheNextSentence) {
  Open(MODE_TOPICS);
  builder.pendingSentenceStart = 0;
  Word end = Period();
  end.markup = MK_LINE_FEED;
  Sentence({Word{"printer"}, end});
  builder.MarkSentenceStart();
  EXPECT_EQ(builder.pendingSentenceStart, 1);

  Word capital{"Status"};
  capital.caseClass = CASE_CAPITALISED;
  Sentence({capital, Period()});
  builder.MarkSentenceStart();
  EXPECT_TRUE(T(1).Has(MK_NEW_LINE_START));
  // The mark uses up the pending start; left at 1 it would reach into a later sentence.
  EXPECT_EQ(builder.pendingSentenceStart, 0);

  // A comma at a line end carries nothing over.
  Word comma = Mark(",", PK_COMMA);
  comma.markup = MK_LINE_FEED;
  Sentence({Word{"printer"}, comma, Word{"status"}, Period()});
  builder.MarkSentenceStart();
  EXPECT_EQ(builder.pendingSentenceStart, 0);
}

TEST_F(SentenceFilter, BracketsAreMarkedUpToTheirCloser) {
  Open(MODE_TOPICS);
  Sentence({Word{"printer"}, Mark("(", PK_OPEN_BRACKET), Word{"laser"}, Mark(")", PK_CLOSE_BRACKET),
            Word{"status"}, Mark("(", PK_OPEN_BRACKET), Word{"open"}, Period()});
  builder.MarkSentenceStart();
  // The tokens are printer 1, ( 2, laser 3, ) 4, status 5, ( 6, open 7 and the period 8. The mark
  // covers the opening bracket and what it encloses, but not the closer, hence 2 and 3.
  std::vector<int> marked;
  for (int i = 1; i < 9; ++i) {
    if (T(i).Has(MK_BRACKETED)) marked.push_back(i);
  }
  // An opening bracket without a closer marks nothing.
  EXPECT_EQ(marked, (std::vector<int>{2, 3}));
}

TEST_F(SentenceFilter, HeadingLines) {
  Word name{"Annual", WC_NOUN};
  name.classes2 = WC2_NAME;
  name.caseClass = CASE_CAPITALISED;
  Word report = name;
  report.text = "Report";
  Word plain{"report", WC_NOUN};
  Word the{"the", WC_DETERMINER};

  struct Case {
    const char* what;
    std::vector<Word> words;
    EngineSettings settings;
    bool heading;
  };
  // The determiner in the first case does not spoil a heading of names, yet determiners by
  // themselves do not make one, as the last case shows. A single common noun is enough to refuse
  // it.
  const std::vector<Case> cases = {
      {"names only", {the, name, report}, {}, true},
      {"a common noun", {name, plain}, {}, false},
      {"marker tokens mark headings themselves", {name, report}, SETTING_MARKUP, false},
      {"no nominal word", {the, the}, {}, false},
  };
  for (const Case& c : cases) {
    Open(MODE_TOPICS);
    // Has to follow Open, which empties the settings word.
    settings = c.settings;
    Sentence(c.words);
    builder.MarkSentenceStart();
    EXPECT_EQ(T(1).Has(MK_HEADING_LINE), c.heading) << c.what;
  }

  // A line feed inside a line-start sentence before a capitalised word that is no noun.
  Open(MODE_TOPICS);
  Word cut = plain;
  cut.markup = MK_LINE_FEED;
  Word capitalVerb{"Print", WC_VERB_BASE};
  capitalVerb.caseClass = CASE_CAPITALISED;
  Word first = the;
  // Set by hand, because the rule under test applies to a sentence that already begins a line.
  first.markup = MK_LINE_START;
  // The noun that carries the line feed is left out of the count, so "the report" followed by
  // "Print" is a heading. One more common noun ahead of it, as in the next sentence, is not.
  Sentence({first, cut, capitalVerb});
  builder.MarkSentenceStart();
  EXPECT_TRUE(T(1).Has(MK_HEADING_LINE)) << "no nominal word before the line feed";
  Sentence({first, plain, cut, capitalVerb});
  builder.MarkSentenceStart();
  EXPECT_FALSE(T(1).Has(MK_HEADING_LINE)) << "a common noun before the line feed";
}

TEST_F(SentenceFilter, AdmissionRefusesMarkedSentences) {
  // All four bits on one token: a phrase that starts, has its head and ends in the same word.
  const PhraseBits oneWord = PB_NP_START | PB_NP | PB_NP_HEAD | PB_NP_END;
  struct Case {
    const char* what;
    int mode;
    EngineSettings settings;
    MarkupBits markup;
    bool admitted;
  };
  // Two of the marks depend on their surroundings. Code 7 refuses a sentence just when
  // SETTING_MARKUP is on, and a region body is refused in the query mode but not in the topic
  // mode, unless it is also the region's heading.
  const std::vector<Case> cases = {
      {"plain", MODE_TOPICS, {}, {}, true},
      {"underlined", MODE_TOPICS, {}, MK_UNDERLINE, false},
      {"code 7 with marker tokens", MODE_TOPICS, SETTING_MARKUP, MK_MARKER_7, false},
      {"code 7 without them", MODE_TOPICS, {}, MK_MARKER_7, true},
      {"region body, query mode", MODE_QUERY_LIST, {}, MK_REGION_1, false},
      {"region body, topic mode", MODE_TOPICS, {}, MK_REGION_1, true},
      {"region heading, query mode", MODE_QUERY_LIST, {}, MK_REGION_1 | MK_REGION_HEAD, true},
  };
  for (const Case& c : cases) {
    Open(c.mode);
    settings = c.settings;
    Word printer{"printer", WC_NOUN, oneWord};
    printer.markup = c.markup;
    printer.advice = AF_COMPOUND;
    Word status{"status", WC_NOUN, oneWord};
    status.markup = c.markup;
    Sentence({printer, status});
    EXPECT_EQ(builder.AdmitSentence(), c.admitted) << c.what;
  }
  // An underlined sentence loses its compound heads and its advice words become function words.
  Open(MODE_TOPICS);
  Word printer{"printer", WC_NOUN, oneWord};
  printer.markup = MK_UNDERLINE;
  printer.advice = AF_COMPOUND | AF_TERM;
  Sentence({printer, printer});
  // Both tokens are copies of the same word, so the second loses its advice here. It shows that a
  // word without advice is not turned into a function word.
  T(2).Modify([](TokenRecord& r) { r.adviceFlags = AdviceFlags{}; });
  EXPECT_FALSE(builder.AdmitSentence());
  // The compound mark is gone, the term mark stays, and the function-word mark is added beside it.
  EXPECT_EQ(T(1)->adviceFlags, AF_TERM | AF_FUNCTION_WORD);
  EXPECT_TRUE(T(2)->adviceFlags.Empty());
}

TEST_F(SentenceFilter, OneAdviceEntryGivesOneCompoundHead) {
  // Words of one advice entry share its index; the first keeps the compound mark, even when
  // the entry is the rule base's first (index 0).
  const std::vector<std::uint8_t> entries = {0, 0, 1, kNoAdvice, kNoAdvice};
  for (int mode : {MODE_QUERY_OUTPUT, MODE_TOPICS}) {
    Open(mode);
    Word word{"file"};
    word.advice = AF_COMPOUND;
    Sentence(std::vector<Word>(entries.size(), word));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::uint8_t entry = entries[i];
      // The index is no field of Word, so it is written to the records once the sentence exists.
      T(static_cast<int>(i + 1)).Modify([entry](TokenRecord& r) { r.adviceIndex = entry; });
    }
    EXPECT_TRUE(builder.AdmitSentence());
    std::vector<int> compound;
    for (int i = 1; i <= 5; ++i) {
      if (T(i).Has(AF_COMPOUND)) compound.push_back(i);
    }
    // In the query mode token 2 repeats index 0 of token 1 and loses its mark, while token 3 has a
    // new index. Tokens 4 and 5 share kNoAdvice, which names no entry, so both keep theirs. The
    // topic mode leaves all five alone.
    const std::vector<int> expected =
        mode == MODE_TOPICS ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{1, 3, 4, 5};
    EXPECT_EQ(compound, expected) << mode;
  }
}

}  // namespace
}  // namespace extraction_test
