// The candidates of a sentence: phrase ranges, modifier marks and caps, the acceptance of weak
// heads, and the query modes' compounds, as the topic tree receives them.
#include "extraction_fixture.h"
#include "topics/topic_extraction.h"
#include "topics/topic_tree.h"

namespace extraction_test {
namespace {

class ExtractedCandidates : public Extraction {};

constexpr PhraseBits kStart = PB_NP_START | PB_NP;
constexpr PhraseBits kInside = PB_NP;
constexpr PhraseBits kHead = PB_NP | PB_NP_HEAD | PB_NP_END;
constexpr PhraseBits kOneWord = PB_NP_START | PB_NP | PB_NP_HEAD | PB_NP_END;

Word The(PhraseBits bits = kStart) {
  return Word{"the", WC_DETERMINER, bits};
}
// An adjective in front of its noun.
Word Adjective(const std::string& text, PhraseBits bits = kInside) {
  Word w{text, WC_ADJECTIVE, bits};
  w.classes2 = WC2_ATTRIBUTIVE;
  return w;
}
Word Noun(const std::string& text, PhraseBits bits = kHead) {
  return Word{text, WC_NOUN, bits};
}

// The words of a prepositional run "of the ... house" that hangs from the token `from`, its
// head being the run's last word.
std::vector<Word> PrepositionRun(const std::string& preposition, int from, int at,
                                 const std::vector<std::string>& adjectives,
                                 const std::string& noun) {
  const int head = at + 2 + static_cast<int>(adjectives.size());
  std::vector<Word> words;
  words.push_back(Word{preposition, WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START, from});
  words.push_back(Word{"the", WC_DETERMINER, PB_RELATIVE_LINK | kStart, head});
  for (const std::string& a : adjectives) {
    Word w = Adjective(a, PB_RELATIVE_LINK | kInside);
    w.phraseHead = head;
    words.push_back(w);
  }
  words.push_back(Word{noun, WC_NOUN, PB_RELATIVE_LINK | kHead | PB_LINK_RUN_END, head});
  return words;
}

std::vector<Word> Join(std::vector<Word> a, const std::vector<Word>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ExtractedCandidates, PhraseWithPreModifiersAndMarksCleared) {
  Open(MODE_TOPICS);
  Sentence({The(), Adjective("big"), Adjective("red"), Noun("printer")});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 4 4 pre[2 3]"}));
  // The marks live only while the candidate is built; the head is used for the sentence.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(T(i).Has(WF_PRE_MODIFIER)) << i;
  EXPECT_TRUE(T(4).Has(WF_HEAD_USED));
  spans.clear();
  EXPECT_EQ(builder.BuildCandidate(T(4)), 0);
  EXPECT_TRUE(spans.empty());
}

TEST_F(ExtractedCandidates, AtMostFivePreModifiersButModeFiveKeepsAll) {
  std::vector<Word> words{The()};
  for (const char* a : {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}) {
    words.push_back(Adjective(a));
  }
  words.push_back(Noun("printer"));
  struct Case {
    int mode;
    const char* span;
  };
  for (const Case& c : {Case{MODE_TOPICS, "1 10 10 pre[5 6 7 8 9]"},
                        Case{MODE_ALT_RULES, "1 10 10 pre[2 3 4 5 6 7 8 9]"}}) {
    Open(c.mode);
    Sentence(words);
    EXPECT_EQ(builder.ExtractTopics(), 0);
    EXPECT_EQ(Spans(), (std::vector<std::string>{c.span})) << c.mode;
  }
}

TEST_F(ExtractedCandidates, EndExtendsOverRunsAndCapsPostModifiers) {
  // "the price of the house in the b1 b2 town": eight post-modifiers; modes 0-2 keep
  // seven and then drop the unjoined ones back to the run head "house".
  const std::vector<Word> words =
      Join(Join({The(), Noun("price")}, PrepositionRun("of", 2, 3, {}, "house")),
           PrepositionRun("in", 5, 6, {"b1", "b2"}, "town"));
  struct Case {
    int mode;
    const char* span;
  };
  for (const Case& c : {Case{MODE_TOPICS, "1 2 10 post[3 4 5] joined[5]"},
                        Case{MODE_ALT_RULES, "1 2 10 post[3 4 5 6 7 8 9 10] joined[5 10]"}}) {
    Open(c.mode);
    Sentence(words);
    EXPECT_EQ(builder.ExtractTopics(), 0);
    ASSERT_FALSE(spans.empty()) << c.mode;
    EXPECT_EQ(spans.front().Text(), c.span) << c.mode;
  }
}

TEST_F(ExtractedCandidates, QueryModesEndAtThePhraseWithoutNumberTerms) {
  const std::vector<Word> words =
      Join({The(), Noun("price")}, PrepositionRun("of", 2, 3, {}, "house"));
  Open(MODE_QUERY_OUTPUT);
  Sentence(words);
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 2 2", "4 5 5"}));

  Open(MODE_QUERY_OUTPUT);
  settings = SETTING_NUMBER_TERMS;
  Sentence(words);
  EXPECT_EQ(builder.ExtractTopics(), 0);
  ASSERT_FALSE(spans.empty());
  EXPECT_EQ(spans.front().Text(), "1 2 5 post[3 4 5] joined[5]");
}

TEST_F(ExtractedCandidates, PostModifiersInsideThePhraseAskTheLinker) {
  const Word president = Noun("president", PB_NP | PB_NP_HEAD);
  struct Case {
    Word after;
    const char* span;
  };
  for (const Case& c : {Case{Adjective("elect", PB_NP | PB_NP_END), "1 2 3 post[3] joined[3]"},
                        Case{Word{"himself", WC_PRONOUN, PB_NP | PB_NP_END}, "1 2 3"}}) {
    Open(MODE_TOPICS);
    Sentence({The(), president, c.after});
    EXPECT_EQ(builder.ExtractTopics(), 0);
    EXPECT_EQ(Spans(), (std::vector<std::string>{c.span})) << c.after.text;
  }
}

TEST_F(ExtractedCandidates, LoneAdjectiveHeadsOnlyInTheQueryModes) {
  const Word red = Adjective("red", kOneWord);
  for (int mode : {MODE_TOPICS, MODE_TOPIC_MERGE, MODE_INDEX_TOPICS, MODE_ALT_RULES}) {
    Open(mode);
    Sentence({red});
    EXPECT_EQ(builder.ExtractTopics(), 0);
    EXPECT_TRUE(spans.empty()) << mode;
  }
  Open(MODE_QUERY_OUTPUT);
  Sentence({red});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 1 1"}));
}

TEST_F(ExtractedCandidates, NameInFrontOfAHeadIsATopicOfItsOwn) {
  Word smith = Noun("Smith", kStart);
  smith.classes2 = WC2_NAME;
  smith.caseClass = CASE_CAPITALISED;
  Open(MODE_TOPICS);
  Sentence({smith, Noun("street")});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 2 2 pre[1]", "1 1 2 pre[1] post[2] joined[2]"}));
  EXPECT_TRUE(T(2).Has(WF_SECOND_HEAD));

  // A name head keeps its name in front.
  Word street = Noun("Street");
  street.classes2 = WC2_NAME;
  Sentence({smith, street});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 2 2 pre[1]"}));
}

TEST_F(ExtractedCandidates, WeakHeadsNeedSupport) {
  Word thing = Noun("thing");
  thing.advice = AF_WEAK_HEAD;
  Word capitalThing = Noun("Thing", kOneWord);
  capitalThing.advice = AF_WEAK_HEAD;
  capitalThing.flags = WF_NOUN_CANDIDATE;
  struct Case {
    const char* what;
    std::vector<Word> words;
    std::vector<std::string> spans;
  };
  const std::vector<Case> cases = {
      {"a modifier in front", {Adjective("big", kStart), thing}, {"1 2 2 pre[1]"}},
      {"nothing but a determiner", {The(), thing}, {}},
      {"a capitalised noun alone", {The(kOneWord), capitalThing}, {"2 2 2"}},
  };
  for (const Case& c : cases) {
    Open(MODE_TOPICS);
    Sentence(c.words);
    EXPECT_EQ(builder.ExtractTopics(), 0);
    EXPECT_EQ(Spans(), c.spans) << c.what;
  }
  EXPECT_TRUE(T(2).Has(MK_NAME_HEAD));
}

TEST_F(ExtractedCandidates, CompoundNeighboursBecomeQueryTermsOfTheirOwn) {
  Word database = Noun("database", kStart);
  Word file = Noun("file", kInside);
  file.advice = AF_COMPOUND;
  Word server = Noun("server");
  server.advice = AF_COMPOUND;
  Open(MODE_QUERY_OUTPUT);
  Sentence({database, file, server});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 1 1", "2 2 2", "3 3 3"}));

  // In the topic modes the compound is one topic.
  Open(MODE_TOPICS);
  Sentence({database, file, server});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 3 3 pre[1 2]"}));
}

TEST_F(ExtractedCandidates, RunAfterAPhraseHangsFromItsHead) {
  // "the price of the house", with the run start not linked yet: the head links join it.
  std::vector<Word> words = Join({The(), Noun("price")}, PrepositionRun("of", 0, 3, {}, "house"));
  Open(MODE_TOPICS);
  Sentence(words);
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(T(3)->phraseHead, 2);
  ASSERT_FALSE(spans.empty());
  EXPECT_EQ(spans.front().Text(), "1 2 5 post[3 4 5] joined[5]");

  // After a word outside any phrase the run hangs from nothing.
  words[1].phrase = PhraseBits{};
  words[0].phrase = PhraseBits{};
  Sentence(words);
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(T(3)->phraseHead, 0);
}

TEST_F(ExtractedCandidates, HeadOfAnotherRunCutsTheTopic) {
  // "the price [of] stuff": a relative-link head of its own phrase after the head.
  Word price = Noun("price", PB_NP | PB_NP_HEAD);
  const Word of{"of", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START, 2};
  Word stuff = Noun("stuff", PB_RELATIVE_LINK | kOneWord | PB_LINK_RUN_END);
  Word weakStuff = stuff;
  weakStuff.advice = AF_FUNCTION_WORD;
  struct Case {
    const char* what;
    std::vector<Word> words;
    std::vector<std::string> spans;
  };
  const std::vector<Case> cases = {
      {"a run head that heads a topic stays",
       {The(), price, of, stuff},
       {"1 2 4 post[3 4] joined[4]", "4 4 4"}},
      {"a run head that heads none ends the topic before its run",
       {The(), price, of, weakStuff},
       {"1 2 2"}},
      // The topic ends at its head, never before it.
      {"without a run start the topic keeps only its head", {The(), price, weakStuff}, {"1 2 2"}},
  };
  for (const Case& c : cases) {
    Open(MODE_TOPICS);
    std::vector<Word> words = c.words;
    const int last = static_cast<int>(words.size());
    words.back().phraseHead = last;
    Sentence(words);
    EXPECT_EQ(builder.ExtractTopics(), 0) << c.what;
    EXPECT_EQ(Spans(), c.spans) << c.what;
  }
}

TEST_F(ExtractedCandidates, MembersOfACoordinatedPhraseAreTopicsOfTheirOwn) {
  // "flour, water and yeast" as the parser joins it: one phrase whose first member also opens
  // it and whose last member also ends it. Every member is a topic by itself, whether the
  // other member is a single word or not; without a joint ("John Smith") the phrase holds.
  Word comma = Mark(",", PK_COMMA);
  comma.phrase = kInside;
  Word conjunction{"and", WC_CONJUNCTION, kInside};
  conjunction.classes2 = WC2_COORDINATING;
  const PhraseBits firstMember = PB_NP_START | PB_NP | PB_NP_HEAD;
  const PhraseBits innerMember = PB_NP | PB_NP_HEAD;
  struct Case {
    const char* what;
    std::vector<Word> words;
    std::vector<std::string> spans;
  };
  const std::vector<Case> cases = {
      {"flour, water and yeast",
       {Noun("flour", firstMember), comma, Noun("water", innerMember), conjunction, Noun("yeast")},
       {"1 1 1", "3 3 3", "5 5 5"}},
      {"ships and prices",
       {Noun("ships", firstMember), conjunction, Noun("prices")},
       {"1 1 1", "3 3 3"}},
      {"the flour and yeast",
       {The(), Noun("flour", innerMember), conjunction, Noun("yeast")},
       {"1 2 2", "4 4 4"}},
      {"John Smith",
       {Noun("John", firstMember), Noun("Smith")},
       {"1 1 2 post[2] joined[2]", "1 2 2 pre[1]"}},
  };
  for (const Case& c : cases) {
    Open(MODE_TOPICS);
    Sentence(c.words);
    EXPECT_EQ(builder.ExtractTopics(), 0) << c.what;
    EXPECT_EQ(Spans(), c.spans) << c.what;
  }
}

TEST_F(ExtractedCandidates, NoModifierMarkOutlivesItsCandidate) {
  // "John Smith street": the name run in front of the head reaches below the phrase start.
  Word john{"John", WC_NOUN};
  john.classes2 = WC2_NAME;
  Word smith = Noun("Smith", kStart);
  smith.classes2 = WC2_NAME;
  Open(MODE_TOPICS);
  Sentence({john, smith, Noun("street")});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[1].first, 1);
  const WordFlags anyModifierMark = WF_PRE_MODIFIER | WF_POST_MODIFIER | WF_JOINED_POST;
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(T(i).Has(anyModifierMark)) << i;
}

TEST_F(ExtractedCandidates, QuotedRunsInTheQueryModes) {
  // "print spooler" in quotes: a run that is no phrase of its own becomes one candidate; in
  // mode 4 a quoted head is taken only with its whole run.
  Word print{"print", WC_VERB_BASE};
  print.flags = WF_QUOTED;
  Word spooler = Noun("spooler", kOneWord);
  spooler.flags = WF_QUOTED;
  spooler.phraseHead = 2;
  // "laser printer" in quotes is one phrase: the walk finds it, once.
  Word laser = Noun("laser", kStart);
  laser.flags = WF_QUOTED;
  laser.phraseHead = 2;
  Word printer = Noun("printer");
  printer.flags = WF_QUOTED;
  printer.phraseHead = 2;
  struct Case {
    int mode;
    EngineSettings settings;
    std::vector<Word> words;
    std::vector<std::string> spans;
  };
  const std::vector<Case> cases = {
      {MODE_QUERY_OUTPUT, SETTING_QUOTED_TERMS, {print, spooler}, {"1 2 2 pre[1]", "2 2 2"}},
      {MODE_QUERY_LIST, SETTING_QUOTED_TERMS, {print, spooler}, {"1 2 2 pre[1]"}},
      {MODE_QUERY_OUTPUT, {}, {print, spooler}, {"2 2 2"}},
      {MODE_QUERY_OUTPUT, SETTING_QUOTED_TERMS, {laser, printer}, {"1 2 2 pre[1]"}},
  };
  for (const Case& c : cases) {
    Open(c.mode);
    settings = c.settings;
    Sentence(c.words);
    EXPECT_EQ(builder.ExtractTopics(), 0) << c.mode << " " << c.words[0].text;
    EXPECT_EQ(Spans(), c.spans) << c.mode << " " << c.words[0].text;
  }
}

TEST_F(ExtractedCandidates, WordsOfAKeptRegionAreTopicsByThemselves) {
  Word kept{"runs", WC_VERB_3SG};
  kept.markup = MK_HIDDEN;
  Word keptMark = Mark(";", PK_SEMICOLON);
  keptMark.markup = MK_HIDDEN;
  Open(MODE_TOPICS);
  Sentence({kept, keptMark, Word{"fast", WC_ADVERB}});
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 1 1"}));
}

TEST_F(ExtractedCandidates, ShortWordsAndNumbersHeadOnlyOutsideModesZeroAndTwo) {
  Word letter{"x"};
  Word lower{"pc"};
  Word capitals{"PC"};
  capitals.caseClass = CASE_ALL_CAPITALS;
  Word term = lower;
  term.advice = AF_TERM;
  Word weakTerm = lower;
  weakTerm.advice = AF_TERM | AF_WEAK_HEAD;
  Word preposition{"about", WC_PREPOSITION};
  struct Case {
    Word word;
    bool heads;
  };
  for (const Case& c :
       {Case{letter, false}, Case{lower, false}, Case{capitals, true}, Case{term, true},
        Case{weakTerm, false}, Case{preposition, false}, Case{Word{"page"}, true}}) {
    for (int mode : {MODE_TOPICS, MODE_INDEX_TOPICS, MODE_TOPIC_MERGE, MODE_QUERY_LIST}) {
      Open(mode);
      Sentence({c.word});
      const bool expected = c.heads || (mode != MODE_TOPICS && mode != MODE_INDEX_TOPICS);
      EXPECT_EQ(builder.MayHeadInMode(T(1)), expected) << c.word.text << " mode " << mode;
    }
  }
  Open(MODE_TOPICS);
  Sentence({Word{"1999"}});
  T(1).Add(CF_NUMBER);
  EXPECT_FALSE(builder.MayHeadInMode(T(1)));
}

TEST_F(ExtractedCandidates, NumeralHeadsStandAfterNamesOrUnknownWords) {
  // "the chapter twelve", "the Apollo twelve": a numeral head after a word of the lexicon that
  // is no name stands only in the query modes, and there only with support.
  Word chapter{"chapter", WC_NOUN, kInside};
  Word apollo = chapter;
  apollo.text = "Apollo";
  apollo.classes2 = WC2_NAME;
  Word unknown = chapter;
  unknown.text = "zorbel";
  unknown.flags = WF_LOOKUP_FAILED;
  const Word twelve = Noun("twelve");
  struct Case {
    int mode;
    Word before;
    bool stands;
  };
  for (const Case& c : {Case{MODE_TOPICS, chapter, false}, Case{MODE_TOPICS, apollo, true},
                        Case{MODE_TOPICS, unknown, false}, Case{MODE_QUERY_OUTPUT, chapter, false},
                        Case{MODE_QUERY_OUTPUT, unknown, true}}) {
    Open(c.mode);
    Sentence({The(), c.before, twelve});
    T(3).Modify([](TokenRecord& r) { r.wordClass.Add(WC_NUMERAL); });
    EXPECT_EQ(builder.ExtractTopics(), 0);
    const bool headed = !spans.empty() && spans.front().head == 3;
    EXPECT_EQ(headed, c.stands) << c.mode << " " << c.before.text;
  }
}

TEST_F(ExtractedCandidates, StatusOfTheTreeEndsTheSentence) {
  Open(MODE_TOPICS);
  Sentence({Noun("printer", kOneWord), Noun("status", kOneWord)});
  builder.candidateSink = [this](std::int16_t first, std::int16_t head, std::int16_t last) {
    spans.push_back(Span{first, head, last, {}, {}, {}});
    return GQ_NOMEMORY;
  };
  EXPECT_EQ(builder.ExtractTopics(), GQ_NOMEMORY);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 1 1"}));
}

TEST_F(ExtractedCandidates, LinkerChecks) {
  Open(MODE_TOPICS);
  Word be{"is", WC_VERB_3SG};
  be.classes = WC_VERB_3SG | WC_AUX;
  Word ing{"printing", WC_VERB_ING};
  Word adverb{"quickly", WC_ADVERB};
  adverb.phraseHead = 3;
  Sentence({Noun("printer"), be, adverb, ing});
  struct Case {
    int code;
    int b;
    int answer;
  };
  for (const Case& c :
       {Case{CHECK_NOT_VERB, 2, 0}, Case{CHECK_NOT_VERB, 4, 1}, Case{CHECK_ING_FORM, 4, 1},
        Case{CHECK_ING_FORM, 1, 0}, Case{CHECK_ADVERB_TERM, 3, 1}, Case{99, 1, 0}}) {
    EXPECT_EQ(linker.Check(0, c.b, c.code), c.answer) << c.code << " " << c.b;
  }
  // An adverb before a participle is no term; a question word never is.
  T(4).Modify([](TokenRecord& r) { r.chosenClass = WC_VERB_PARTICIPLE; });
  EXPECT_EQ(linker.Check(0, 3, CHECK_ADVERB_TERM), 0);
  T(3).Modify([](TokenRecord& r) {
    r.adviceFlags = AF_TERM;
    r.wordClass2 = WC2_WH_WORD;
  });
  EXPECT_EQ(linker.Check(0, 3, CHECK_ADVERB_TERM), 0);
}

}  // namespace
}  // namespace extraction_test
