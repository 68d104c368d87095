// The special builders: the topics of a short sentence in mode 4, verb terms, and the phrases
// that modes 1, 6 and 7 make before the walk.
#include "extraction_fixture.h"
#include "topics/topic_extraction.h"
#include "topics/topic_tree.h"

namespace extraction_test {
namespace {

class SpecialBuilders : public Extraction {};

Word Verb(const std::string& text) {
  return Word{text, WC_VERB_3SG};
}

TEST_F(SpecialBuilders, Mode4FallbackForShortSentences) {
  Word possessive{"John's", WC_NOUN | WC_POSSESSIVE};
  // An inserted token without text takes up a position of its own between the possessive and its
  // noun.
  Word ending{"", INSERTED};
  Word conjunction{"and", WC_CONJUNCTION};
  Word slash{"/", PUNCT};
  struct Case {
    const char* what;
    std::vector<Word> words;
    std::vector<std::string> spans;
  };
  // Spans read first, head, last. "1 2 2 pre[1]" starts at token 1 and is headed by token 2, with
  // token 1 as modifier. In the possessive case the head is token 3, because the inserted token
  // counts as 2 but is no modifier itself. A conjunction or slash splits the words into two spans
  // instead.
  const std::vector<Case> cases = {
      {"one content word", {Word{"printer"}}, {"1 1 1"}},
      {"one function word", {Word{"the", WC_DETERMINER}}, {}},
      {"two nouns: the second heads", {Word{"printer"}, Word{"offline"}}, {"1 2 2 pre[1]"}},
      {"noun and verb", {Word{"printer"}, Verb("fails")}, {"1 1 1"}},
      {"verb and noun", {Verb("check"), Word{"cables"}}, {"2 2 2"}},
      {"two words apart", {Word{"salt"}, conjunction, Word{"pepper"}}, {"1 1 1", "3 3 3"}},
      {"a slash between", {Word{"black"}, slash, Word{"white"}}, {"1 1 1", "3 3 3"}},
      {"a possessive", {possessive, ending, Word{"car"}}, {"1 3 3 pre[1]"}},
  };
  for (const Case& c : cases) {
    Open(MODE_QUERY_LIST);
    Sentence(c.words);
    // The result is 0 even when no span comes out, as for the lone function word.
    EXPECT_EQ(builder.ExtractTopics(), 0) << c.what;
    EXPECT_EQ(Spans(), c.spans) << c.what;
  }
}

TEST_F(SpecialBuilders, ElidedVerbMakesTheFirstWordATopic) {
  Word elided{"", WC_VERB_3SG};
  Open(MODE_QUERY_LIST);
  Sentence({Word{"printer", WC_NOUN | WC_VERB_BASE}, elided});
  // Word has no field for the third class set, so the mark for the verb is written to the record
  // afterwards.
  T(2).Modify([](TokenRecord& r) { r.wordClass3 = WC3_BE; });
  EXPECT_EQ(builder.ShortSentenceCheck(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 1 1"}));
  // The word came in as noun or verb; making it a topic also settles its chosen class on the noun.
  EXPECT_EQ(T(1)->chosenClass, WC_NOUN_SINGULAR);
}

TEST_F(SpecialBuilders, VerbTermsAndTheirObjects) {
  Open(MODE_QUERY_OUTPUT);
  settings = SETTING_VERB_TERMS;
  Word print{"print", WC_VERB_BASE, PB_VG_START | PB_VG | PB_VG_HEAD | PB_VG_END};
  Sentence({print, Word{"the", WC_DETERMINER, PB_NP_START | PB_NP},
            Word{"report", WC_NOUN, PB_NP | PB_NP_HEAD | PB_NP_END}});
  analyzer.clauseCount = 1;
  linker.Item(0).verb = 1;
  // The link names token 2, the determiner that opens the phrase. The span still finds its head at
  // token 3, which gives "2 3 3".
  linker.Item(0).object = 2;
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"1 1 1", "2 3 3"}));

  // An auxiliary is no term; its object still is.
  Open(MODE_QUERY_OUTPUT);
  settings = SETTING_VERB_TERMS;
  Sentence({Word{"has", WC_VERB_3SG | WC_AUX, PB_VG_START | PB_VG | PB_VG_HEAD | PB_VG_END},
            Word{"the", WC_DETERMINER, PB_NP_START | PB_NP},
            Word{"report", WC_NOUN, PB_NP | PB_NP_HEAD | PB_NP_END}});
  analyzer.clauseCount = 1;
  linker.Item(0).verb = 1;
  linker.Item(0).object = 2;
  EXPECT_EQ(builder.ExtractTopics(), 0);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"2 3 3"}));
}

TEST_F(SpecialBuilders, Mode1CutsTheSentenceIntoNounPhrases) {
  Open(MODE_TOPIC_MERGE);
  Sentence({Word{"results", WC_NOUN}, Word{"were", WC_VERB_PAST},
            Word{"good", WC_ADJECTIVE, PB_NP_START}, Word{"today", WC_ADVERB},
            Mark(".", PK_PERIOD)});
  // Cuts fall at phrase starts that are already set, not at the verb: tokens 1 and 2 form one
  // stretch, 3 and 4 the next. Token 4 becomes head and end because it is the last word, although
  // it is an adverb, and the period opens a stretch of its own.
  builder.CutIntoNounPhrases();
  const PhraseBits start = PB_NP_START | PB_NP;
  EXPECT_EQ(T(1)->phraseBits, start);
  EXPECT_EQ(T(2)->phraseBits, PB_NP);
  EXPECT_EQ(T(3)->phraseBits, start);
  EXPECT_EQ(T(4)->phraseBits, PB_NP | PB_NP_HEAD | PB_NP_END);
  EXPECT_EQ(T(5)->phraseBits, start);

  // A sentence that begins inside a phrase only makes its last word a noun phrase.
  Sentence({Word{"results", WC_NOUN, start | PB_NP_HEAD | PB_NP_END}, Word{"today", WC_ADVERB}});
  builder.CutIntoNounPhrases();
  // The adverb is made a noun in its lexical classes too, not just in its current reading.
  EXPECT_TRUE(T(2).IsOnly(WC_NOUN));
  EXPECT_TRUE(T(2).Lexical().Has(WC_NOUN));
  EXPECT_EQ(T(2)->phraseBits, PB_SINGLE_NP | PB_NP_HEAD);
}

TEST_F(SpecialBuilders, CandidateWordsOfTheKeyTermModes) {
  Word term{"Bahnhof", WC_VERB_BASE};
  term.advice = AF_TERM;
  Word stop{"und", WC_CONJUNCTION};
  struct Case {
    int mode;
    int language;
    std::vector<int> phrases;
  };
  // The German case of mode 7 must stay last, since the checks after the loop read the tokens it
  // leaves behind.
  const std::vector<Case> cases = {
      {MODE_WORD_CHECK, TOPIC_LANGUAGE_GERMAN, {1, 3}},
      {MODE_WORD_CHECK, TOPIC_LANGUAGE_ENGLISH, {}},
      {MODE_KEY_TERMS, TOPIC_LANGUAGE_ITALIAN, {1}},
      {MODE_KEY_TERMS, TOPIC_LANGUAGE_GERMAN, {1}},
  };
  for (const Case& c : cases) {
    Open(c.mode);
    record.language = c.language;
    Sentence({term, stop, term});
    T(2).Modify([](TokenRecord& r) { r.wordClass3 = WC3_INTRANSITIVE; });
    builder.MarkCandidateWords();
    std::vector<int> phrases;
    for (int i = 1; i <= 3; ++i) {
      // The terms start out as base-form verbs without phrase bits, so a word that passes both
      // tests got its noun class and its phrase from MarkCandidateWords.
      if (T(i)->phraseBits.HasAll(PB_SINGLE_NP | PB_NP_HEAD) && T(i).IsOnly(WC_NOUN)) {
        phrases.push_back(i);
      }
    }
    EXPECT_EQ(phrases, c.phrases) << c.mode << " " << c.language;
  }
  // Mode 7 in German: a short sentence with a stop word gives no terms at all.
  EXPECT_TRUE(T(3).Has(AF_FUNCTION_WORD));
  EXPECT_FALSE(T(3).Has(AF_TERM));
}

TEST_F(SpecialBuilders, ClauseAdviceReachesEveryTokenOfTheClause) {
  Open(MODE_TOPICS);
  Word opener{"if", WC_CONJUNCTION};
  opener.advice = AF_CLAUSE_NOTE;
  Sentence({opener, Word{"printer"}, Word{"status"}});
  T(1).Modify([](TokenRecord& r) { r.clauseId = 1; });
  T(2).Modify([](TokenRecord& r) { r.clauseId = 1; });
  T(3).Modify([](TokenRecord& r) { r.clauseId = 2; });
  // The note sits on token 1 of clause 1. Token 2 shares that clause and takes it over; token 3
  // lies in clause 2 and does not.
  builder.InheritClauseAdvice(T(2));
  builder.InheritClauseAdvice(T(3));
  EXPECT_TRUE(T(2).Has(AF_CLAUSE_NOTE));
  EXPECT_FALSE(T(3).Has(AF_CLAUSE_NOTE));
}

}  // namespace
}  // namespace extraction_test
