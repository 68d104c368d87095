// The passes around the unit loop that stand on their own: quote and slash handling, the
// finite-verb count, verb chains, enclosure marks and the final clean-up of roles and classes.
#include <functional>

#include "parser/parser_passes.h"
#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using Indexes = std::vector<int>;

const Word kQuote = Mark("\"", PK_DOUBLE_QUOTE);
const Word kSlash = Mark("/", PK_SLASH);

// Word defaults to lower case, so a title or a name has to be marked here; the capital in the text
// alone sets no field.
Word Capital(const std::string& text, WordClass classes) {
  Word w{text, classes};
  w.caseClass = CASE_CAPITALISED;
  return w;
}

// The expected lists give token indexes. In a "big" car the marks are tokens 2 and 4, so those two
// are hidden and the word between them stays visible. Two capitalised words keep their marks as a
// title, and so does a quotation with its own verbs and comma. A period after the closing mark
// does not stop the hiding.
TEST_F(Parser, TightQuotesAreHiddenUnlessTheyHoldATitle) {
  const struct {
    const char* what;
    std::vector<Word> words;
    Indexes hidden;
  } cases[] = {
      {"one word",
       {{"a", WC_DETERMINER}, kQuote, {"big", WC_ADJECTIVE}, kQuote, {"car", WC_NOUN_SINGULAR}},
       {2, 4}},
      {"two capitalised words",
       {{"the", WC_DETERMINER},
        kQuote,
        Capital("Gone", WC_VERB_PARTICIPLE),
        Capital("Home", WC_NOUN_SINGULAR),
        kQuote,
        {"film", WC_NOUN_SINGULAR}},
       {}},
      {"a quoted clause",
       {kQuote,
        {"we", WC_PRONOUN},
        {"won", WC_VERB_PAST},
        Mark(",", PK_COMMA),
        {"he", WC_PRONOUN},
        {"said", WC_VERB_PAST},
        kQuote},
       {}},
      {"no closing mark", {{"a", WC_DETERMINER}, kQuote, {"big", WC_ADJECTIVE}}, {}},
      {"closing the sentence",
       {{"he", WC_PRONOUN},
        {"said", WC_VERB_PAST},
        kQuote,
        {"yes", WC_ADVERB},
        kQuote,
        Mark(".", PK_PERIOD)},
       {3, 5}},
      {"a single-quoted word",
       {{"a", WC_DETERMINER},
        Mark("'", PK_SINGLE_QUOTE),
        {"big", WC_ADJECTIVE},
        Mark("'", PK_SINGLE_QUOTE),
        {"car", WC_NOUN_SINGULAR}},
       {2, 4}},
      // In single quotes a word that may be possessive ends the search for the closing mark.
      {"a possessive inside single quotes",
       {Mark("'", PK_SINGLE_QUOTE),
        {"board", WC_NOUN_SINGULAR | WC_POSSESSIVE},
        {"report", WC_NOUN_SINGULAR},
        Mark("'", PK_SINGLE_QUOTE)},
       {}},
  };
  for (const auto& c : cases) {
    // Sentence blanks the records, so no hidden mark from the case before reaches this one.
    Sentence(c.words);
    HideTightQuotes(parser, T(1));
    EXPECT_EQ(Hidden(), c.hidden) << c.what;
  }
}

// Clause 2, PB_ENCLOSED and the name class are set on token 3 alone, so finding them on marks 2
// and 4 shows that both copy the quoted word, not the words outside the quotes. PB_NP_HEAD is left
// behind; with it the phrase would gain two more heads. The marks get their fields but stay
// hidden.
TEST_F(Parser, HiddenQuoteMarksTakeTheirNeighboursPhraseBits) {
  Sentence({{"a", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            kQuote,
            {"big", WC_ADJECTIVE, {}, PB_NP},
            kQuote,
            {"car", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD}});
  HideTightQuotes(parser, T(1));
  // Set after the hiding, so the marks have to read the word as it is when they are restored, not
  // as it was when they were hidden.
  T(3).Modify([](TokenRecord& r) {
    r.phraseBits = PB_NP | PB_NP_HEAD | PB_ENCLOSED;
    r.clauseId = 2;
    r.wordClass3 = WC3_NAME_LIKE;
  });
  RestoreQuoteMarks(parser, T(1));
  for (int mark : {2, 4}) {
    EXPECT_EQ(T(mark)->phraseBits, PB_NP | PB_ENCLOSED) << mark;
    EXPECT_EQ(T(mark)->clauseId, 2) << mark;
    EXPECT_TRUE(T(mark)->wordClass3.Has(WC3_NAME_LIKE)) << mark;
    EXPECT_TRUE(T(mark).IsHidden());
  }
}

// In a/b/c the slashes and the later words, tokens 3 to 6, are hidden and "a" at token 2 stands
// for the chain. The words x and y touch no slash, so they stay visible.
TEST_F(Parser, SlashChainsLeaveTheFirstWordVisible) {
  const struct {
    std::vector<Word> words;
    Indexes hidden;
  } cases[] = {
      {{{"x", WC_NOUN_SINGULAR},
        {"and", WC_CONJUNCTION},
        kSlash,
        {"or", WC_CONJUNCTION},
        {"y", WC_NOUN_SINGULAR}},
       {3, 4}},
      {{{"x", WC_NOUN_SINGULAR},
        {"a", WC_NOUN_SINGULAR},
        kSlash,
        {"b", WC_NOUN_SINGULAR},
        kSlash,
        {"c", WC_NOUN_SINGULAR},
        {"y", WC_NOUN_SINGULAR}},
       {3, 4, 5, 6}},
      // A slash as the first token starts no chain.
      {{kSlash, {"a", WC_NOUN_SINGULAR}}, {}},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    HideSlashChains(parser);
    EXPECT_EQ(Hidden(), c.hidden) << c.words[1].text;
  }
}

// "output" starts with no phrase bits and has to take PB_NP from "input". The slash turns into a
// coordinating conjunction, and the exact class values show that PUNCT and INSERTED are gone,
// which makes tokens 3 and 4 visible again.
TEST_F(Parser, WordsOfOneClassInASlashChainReadAsTheFirstWord) {
  // "the input/output data", with the noun phrase as the unit loop would mark it.
  Sentence({{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            {"input", WC_NOUN_SINGULAR, {}, PB_NP},
            kSlash,
            {"output", WC_NOUN_SINGULAR},
            {"data", WC_NOUN_PLURAL | WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD}});
  HideSlashChains(parser);
  SpreadSlashChains(parser);
  EXPECT_EQ(T(3)->chosenClass, WC_CONJUNCTION);
  EXPECT_TRUE(T(3).Has(WC2_COORDINATING));
  EXPECT_EQ(T(3)->phraseBits, PB_NP);
  EXPECT_EQ(T(4)->chosenClass, WC_NOUN_SINGULAR);
  EXPECT_EQ(T(4)->phraseBits, PB_NP);
}

// "they checked the input/output.": at the end of the phrase both words become its heads.
TEST_F(Parser, WordsOfAMergedChainEndingThePhraseAreItsHeads) {
  Sentence({{"they", WC_PRONOUN},
            {"checked", WC_VERB_PAST},
            {"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            {"input", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD},
            kSlash,
            {"output", WC_NOUN_SINGULAR},
            Mark(".", PK_PERIOD)});
  HideSlashChains(parser);
  SpreadSlashChains(parser);
  // "input" was the head already; "output" gets the same bit, and the slash between them does not.
  // The phrase thus ends with heads at 4 and 6, like two nouns joined by a conjunction.
  EXPECT_EQ(With(PB_NP_HEAD), (Indexes{4, 6}));
  EXPECT_EQ(T(5)->chosenClass, WC_CONJUNCTION);
  EXPECT_EQ(Hidden(), (Indexes{})) << "the chain reads as two nouns and a conjunction";
}

// "the "big" input/output car": the quote marks hidden before the chain leave it to be read
// like any other.
TEST_F(Parser, HiddenQuoteMarksBeforeASlashChainLeaveItSpread) {
  Sentence({{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            kQuote,
            {"big", WC_ADJECTIVE, {}, PB_NP},
            kQuote,
            {"input", WC_NOUN_SINGULAR, {}, PB_NP},
            kSlash,
            {"output", WC_NOUN_SINGULAR},
            {"car", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD}});
  HideTightQuotes(parser, T(1));
  HideSlashChains(parser);
  // An assertion that stops the test, since the checks below mean little unless both passes have
  // hidden their tokens: marks 2 and 4, then the slash and "output" at 6 and 7.
  ASSERT_EQ(Hidden(), (Indexes{2, 4, 6, 7}));
  SpreadSlashChains(parser);
  EXPECT_EQ(T(6)->chosenClass, WC_CONJUNCTION);
  EXPECT_EQ(T(7)->chosenClass, WC_NOUN_SINGULAR);
  EXPECT_EQ(T(7)->phraseBits, PB_NP);
  // The spread brings back 6 and 7 but leaves the quote marks hidden; their phrase bits come from
  // RestoreQuoteMarks.
  EXPECT_EQ(Hidden(), (Indexes{2, 4}));
}

// Here "and/or" stays one visible word: the slash and "or" keep their classes together with
// INSERTED, so they remain hidden. "or" still takes the phrase bits of "and", which
// PB_RELATIVE_LINK shows because no other token started with it.
TEST_F(Parser, SlashChainOfDifferentClassesOnlySharesThePhrase) {
  Sentence({{"x", WC_NOUN_SINGULAR},
            {"and", WC_CONJUNCTION, {}, PB_RELATIVE_LINK},
            kSlash,
            {"or", WC_CONJUNCTION},
            {"y", WC_NOUN_SINGULAR}});
  HideSlashChains(parser);
  SpreadSlashChains(parser);
  EXPECT_EQ(T(3)->chosenClass, PUNCT | INSERTED);
  EXPECT_EQ(T(4)->chosenClass, WC_CONJUNCTION | INSERTED);
  EXPECT_EQ(T(4)->phraseBits, PB_RELATIVE_LINK);
}

// A verb form counts where it can be the verb of a clause. "go" counts after "they" but not after
// "to", and "report" does not count after a determiner. Two capitalised "Will" in a row add one,
// not two. A modal already marked as part of a verb group adds none.
TEST_F(Parser, FiniteVerbCountSkipsWhatCannotBeAClauseVerb) {
  const struct {
    const char* what;
    std::vector<Word> words;
    int count;
  } cases[] = {
      {"they go", {{"they", WC_PRONOUN}, {"go", WC_VERB_BASE}}, 1},
      {"wants to go",
       {{"x", WC_NOUN_SINGULAR},
        {"wants", WC_VERB_3SG},
        {"to", WC_PREPOSITION},
        {"go", WC_VERB_BASE}},
       1},
      {"the report", {{"the", WC_DETERMINER}, {"report", WC_NOUN_SINGULAR | WC_VERB_BASE}}, 0},
      {"capitals", {Capital("Will", WC_MODAL), Capital("Will", WC_MODAL)}, 1},
      {"in a group", {{"x", WC_NOUN_SINGULAR}, {"may", WC_MODAL, {}, PB_VG_START | PB_VG}}, 0},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    // The counter belongs to the parser and Sentence does not touch it, so it is zeroed by hand
    // for each case.
    parser.finiteVerbCount = 0;
    CountFiniteVerbs(parser);
    EXPECT_EQ(parser.finiteVerbCount, c.count) << c.what;
  }
}

// The chain is read across the adverb: "may" drops its noun reading, "have" keeps its two verb
// classes after the modal, and "gone" drops the adjective after "have". "not" is stepped over and
// keeps its class.
TEST_F(Parser, VerbChainsNarrowModalAuxiliaryAndParticiple) {
  Sentence({{"it", WC_PRONOUN},
            {"may", WC_MODAL | WC_NOUN_SINGULAR},
            {"not", WC_ADVERB},
            {"have", WC_AUX | WC_VERB_BASE | WC_NOUN_SINGULAR},
            {"gone", WC_VERB_PARTICIPLE | WC_ADJECTIVE}});
  VerbChains(parser);
  EXPECT_EQ(T(2)->chosenClass, WC_MODAL);
  EXPECT_EQ(T(3)->chosenClass, WC_ADVERB);
  EXPECT_EQ(T(4)->chosenClass, WC_AUX | WC_VERB_BASE);
  EXPECT_EQ(T(5)->chosenClass, WC_VERB_PARTICIPLE);
}

// In "Can it be done?" the subject stands between the modal and "be", so the two are not
// neighbours as in a plain chain. The noun and base form readings go and WC_MODAL remains.
TEST_F(Parser, AQuestionWithBeKeepsOnlyTheModalReading) {
  Sentence({Capital("Can", WC_MODAL | WC_NOUN_SINGULAR | WC_VERB_BASE),
            {"it", WC_PRONOUN},
            {"be", WC_VERB_BASE | WC_AUX},
            {"done", WC_ADJECTIVE},
            Mark("?", PK_QUESTION)});
  VerbChains(parser);
  EXPECT_EQ(T(1)->chosenClass, WC_MODAL);

  // Without the question mark nothing is narrowed.
  Sentence({Capital("Can", WC_MODAL | WC_NOUN_SINGULAR),
            {"it", WC_PRONOUN},
            {"be", WC_VERB_BASE},
            Mark(".", PK_PERIOD)});
  VerbChains(parser);
  EXPECT_EQ(T(1)->chosenClass, WC_MODAL | WC_NOUN_SINGULAR);
}

// The opening mark is enclosed with the words and the closing one is not: for x ( x x ) x the
// marks are tokens 2 and 5, and the bit goes to 2, 3 and 4. Quotes and dashes look the same at
// both ends, so their number must be even; three quotes or one dash mark nothing, nor do two
// opening brackets with one closing.
TEST_F(Parser, EnclosureMarksNeedBalancedMarks) {
  const Word open = Mark("(", PK_OPEN_BRACKET);
  const Word close = Mark(")", PK_CLOSE_BRACKET);
  const Word dash = Mark("-", PK_DASH);
  const Word x{"x", WC_NOUN_SINGULAR};
  const struct {
    const char* what;
    std::vector<Word> words;
    Indexes enclosed;
  } cases[] = {
      {"brackets", {x, open, x, x, close, x}, {2, 3, 4}},
      {"unbalanced brackets", {open, x, open, x, close}, {}},
      {"even quotes", {x, kQuote, x, kQuote, x}, {2, 3}},
      {"odd quotes", {kQuote, x, kQuote, x, kQuote}, {}},
      {"dashes", {x, dash, x, dash, x}, {2, 3}},
      {"odd dashes", {x, dash, x}, {}},
  };
  for (const auto& c : cases) {
    Sentence(c.words);
    MarkEnclosures(parser, T(1));
    EXPECT_EQ(With(PB_ENCLOSED), c.enclosed) << c.what;
  }
}

// Outside a phrase "report" loses its verb reading; inside a verb group "light" keeps nothing
// else. "own" has both PB_VG and PB_NP, which point to different classes, so it stays as it is.
// "left" is in no verb group and would lose all it has, so its single class is kept.
TEST_F(Parser, SettledClassesFollowPhraseMembership) {
  Sentence({{"report", WC_NOUN_SINGULAR | WC_VERB_BASE},
            {"left", WC_VERB_PAST},
            {"light", WC_ADJECTIVE | WC_NOUN_SINGULAR | WC_VERB_BASE, {}, PB_VG},
            {"that", WC_DETERMINER | WC_PRONOUN, {}, PB_VG},
            {"own", WC_ADJECTIVE | WC_VERB_BASE, {}, PB_VG | PB_NP}});
  SettleClasses(parser);
  EXPECT_EQ(T(1)->chosenClass, WC_NOUN_SINGULAR);
  EXPECT_EQ(T(2)->chosenClass, WC_VERB_PAST) << "a word keeps its only class";
  EXPECT_EQ(T(3)->chosenClass, WC_VERB_BASE);
  // Neither reading is a verb's, so clearing both would leave the word with no class. The
  // determiner goes and the pronoun stays.
  EXPECT_EQ(T(4)->chosenClass, WC_PRONOUN) << "the value between the two clearings";
  EXPECT_EQ(T(5)->chosenClass, WC_ADJECTIVE | WC_VERB_BASE);
}

TEST_F(Parser, ParticipleBeforeTheObjectBecomesAnAdjective) {
  // "it has been paid work"
  Sentence({{"it", WC_PRONOUN, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
            {"has", WC_AUX, {}, PB_VG_START | PB_VG},
            {"been", WC_AUX, {}, PB_VG, CASE_LOWER, WC3_LINKING},
            {"paid", WC_VERB_PARTICIPLE | WC_VERB_PAST, {}, PB_VG | PB_VG_HEAD},
            {"work", WC_NOUN_SINGULAR, {}, PB_NP_START | PB_NP | PB_NP_HEAD}});
  // The item points at the first token of each phrase: the verb group opens at "has" (2), and the
  // object phrase is "work" (5) until "paid" joins it.
  ClauseItem& item = parser.Item(0);
  item.verb = 2;
  item.subject = 1;
  item.object = 5;
  item.auxReread = 1;
  parser.AddItem();
  ParticipleToAdjective(parser);
  EXPECT_EQ(T(4)->chosenClass, WC_ADJECTIVE);
  // "paid" now opens the object phrase, so the start bit moves from token 5 to token 4 and
  // item.object follows it. "been" has to take over PB_VG_HEAD, or the verb group left at tokens 2
  // and 3 would have no head.
  EXPECT_EQ(T(4)->phraseBits, PB_NP_START | PB_NP);
  EXPECT_EQ(T(5)->phraseBits, PB_NP | PB_NP_HEAD);
  EXPECT_TRUE(T(3).Has(PB_VG_HEAD));
  EXPECT_EQ(parser.Item(0).object, 4);
  EXPECT_EQ(parser.Item(0).auxReread, 0u);
}

TEST_F(Parser, SubjectPhrasesOfOneClauseMerge) {
  // "the board members met": two noun phrases of one subject.
  Sentence({{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            {"board", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD},
            {"members", WC_NOUN_PLURAL, {}, PB_NP_START | PB_NP | PB_NP_HEAD},
            {"met", WC_VERB_PAST, {}, PB_VG_START | PB_VG | PB_VG_HEAD}});
  parser.Item(0).subject = 3;
  parser.Item(0).verb = 4;
  parser.AddItem();
  MergeSubjectPhrases(parser);
  // The subject index moves from 3 to 1, the start of the joined phrase. Taking the head bit from
  // "board" and the start bit from "members" leaves one phrase, tokens 1 to 3, with a single start
  // and a single head.
  EXPECT_EQ(parser.Item(0).subject, 1);
  EXPECT_FALSE(T(2).Has(PB_NP_HEAD));
  EXPECT_FALSE(T(3).Has(PB_NP_START));

  // A pronoun subject stays as it is.
  Sentence({{"the", WC_DETERMINER, {}, PB_NP_START | PB_NP},
            {"board", WC_NOUN_SINGULAR, {}, PB_NP | PB_NP_HEAD},
            {"they", WC_PRONOUN, {}, PB_NP_START | PB_NP | PB_NP_HEAD}});
  // Sentence put the item count back to 0 but left item 0 as the first half filled it, so its old
  // verb index 4 would point past the three words of this sentence.
  parser.Item(0) = ClauseItem{};
  parser.Item(0).subject = 3;
  parser.AddItem();
  MergeSubjectPhrases(parser);
  EXPECT_EQ(parser.Item(0).subject, 3);
}

class GerundSubjectsTest : public Parser {
 protected:
  // Two clauses, each a gerund before a linking verb: "finding x was y, seeing z is w".
  GerundSubjectsTest() {
    // The -ing form and the linking verb of one clause get neighbouring items: tokens 2 and 4 in
    // clause 1, tokens 6 and 8 in clause 2. No item has a subject yet.
    Sentence({{"x", WC_NOUN_SINGULAR},
              {"finding", WC_VERB_ING},
              {"y", WC_NOUN_SINGULAR},
              {"was", WC_VERB_PAST, {}, {}, CASE_LOWER, WC3_LINKING},
              {"z", WC_NOUN_SINGULAR},
              {"seeing", WC_VERB_ING},
              {"w", WC_NOUN_SINGULAR},
              {"is", WC_VERB_3SG, {}, {}, CASE_LOWER, WC3_LINKING}});
    for (int t = 1; t <= 8; ++t) {
      T(t).Modify([t](TokenRecord& r) { r.clauseId = t <= 4 ? 1 : 2; });
    }
    for (int verb : {2, 4, 6, 8}) {
      // Item(ItemCount()) is the first slot not yet counted, and AddItem then takes it in, so
      // verbs 2, 4, 6 and 8 become items 0 to 3.
      parser.Item(parser.ItemCount()).verb = static_cast<std::int16_t>(verb);
      parser.AddItem();
    }
  }
};

TEST_F(GerundSubjectsTest, GerundBecomesTheNextSubject) {
  GerundSubjects(parser);
  EXPECT_EQ(parser.Item(1).subject, 2);
  EXPECT_EQ(parser.Item(3).subject, 6);
  // The item before "seeing" is "was", which is no -ing form and lies in another clause, so item 2
  // gets no subject.
  EXPECT_EQ(parser.Item(2).subject, 0);
}

// The fifth item lies in clause 1 and already has a subject, which conflicts with giving "finding"
// to "was". Clause 2 has no such item, so its empty subject shows that the pass ends at the
// conflict instead of going on to the next clause.
TEST_F(GerundSubjectsTest, FirstConflictStopsThePass) {
  parser.Item(parser.ItemCount()) = ClauseItem{};
  parser.Item(parser.ItemCount()).verb = 3;
  parser.Item(parser.ItemCount()).subject = 1;
  parser.AddItem();
  GerundSubjects(parser);
  EXPECT_EQ(parser.Item(1).subject, 0);
  EXPECT_EQ(parser.Item(3).subject, 0) << "no change after the first conflict";
}

// Phrase bits for the sentences below. In a phrase of two words the first has kNpStart and the
// last kNpHead; a phrase of one word needs start and head together, hence kNpStart | PB_NP_HEAD
// further down.
constexpr PhraseBits kNpStart = PB_NP_START | PB_NP;
constexpr PhraseBits kNpHead = PB_NP | PB_NP_HEAD;
constexpr PhraseBits kVgStartHead = PB_VG_START | PB_VG | PB_VG_HEAD;

// Puts tokens from..to into one clause.
void InClause(PhraseParser& p, int from, int to, std::uint8_t clause) {
  for (int t = from; t <= to; ++t) {
    p.At(t).Modify([clause](TokenRecord& r) { r.clauseId = clause; });
  }
}

// Returns a blanked slot that is not counted until the caller's AddItem. Calling it twice without
// AddItem gives the same slot, and the first item's values are lost. The blanking matters when a
// test builds its sentence again, since the slots keep what the earlier round wrote.
ClauseItem& NewItem(PhraseParser& p) {
  ClauseItem& item = p.Item(p.ItemCount());
  item = ClauseItem{};
  return item;
}

// "the reports that members back": a determiner read inside the relative clause.
class RetryDeterminerTest : public Parser {
 protected:
  RetryDeterminerTest() { Build(); }

  void Build() {
    Sentence({{"the", WC_DETERMINER, {}, kNpStart},                        // 1
              {"reports", WC_NOUN_PLURAL, {}, kNpHead},                    // 2
              {"that", WC_DETERMINER | WC_PRONOUN, {}, PB_REL_CLAUSE},     // 3
              {"members", WC_NOUN_PLURAL, {}, PB_REL_CLAUSE | kNpHead},    // 4
              {"back", WC_VERB_BASE, {}, PB_REL_CLAUSE | kVgStartHead}});  // 5
    // Narrow changes chosenClass and leaves both readings in wordClass, which is where the pass
    // finds the pronoun again.
    T(3).Narrow(WC_DETERMINER);
    InClause(parser, 1, 2, 1);
    InClause(parser, 3, 5, 2);
    NewItem(parser).verb = 5;
    parser.AddItem();
  }
};

// Clause 2 opens with a determiner and has the verb item, while clause 1 has none. The pass takes
// the determiner reading away, clears the phrases built on it and returns true, so "that" can be
// read as a pronoun on the next try.
TEST_F(RetryDeterminerTest, DeterminerOpeningTheClauseOfAVerbIsRetried) {
  EXPECT_TRUE(RetryDeterminer(parser));
  EXPECT_FALSE(T(3).CanBe(WC_DETERMINER));
  EXPECT_TRUE(T(3).CanBe(WC_PRONOUN)) << "restored from the lexicon's classes";
  EXPECT_EQ(With(PB_REL_CLAUSE), (Indexes{}));
  EXPECT_EQ(With(PB_NP), (Indexes{})) << "phrase bits are zeroed from the first token";
}

// Each change breaks one condition of the retry and leaves the rest as Build set them. Build runs
// again for each case, or the changes would pile up.
TEST_F(RetryDeterminerTest, NoRetryPointChangesNothing) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"no relative clause",
       [this] {
         for (int t = 1; t <= 5; ++t) T(t).Remove(PB_REL_CLAUSE);
       }},
      {"the clause before has a verb too",
       [this] {
         // Token 2 lies in clause 1, so an item with it as its verb gives the clause before a verb
         // of its own.
         NewItem(parser).verb = 2;
         parser.AddItem();
       }},
      {"a determiner that may be a pronoun", [this] { T(3).AddClass(WC_PRONOUN); }},
  };
  for (const auto& c : cases) {
    Build();
    c.change();
    // Copied after the change and before the call, so the comparison shows what the pass did and
    // not what the case did.
    const TokenRecords before = *analyzer.tokens.records;
    EXPECT_FALSE(RetryDeterminer(parser)) << c.what;
    for (int t = 1; t <= 5; ++t) {
      EXPECT_EQ(T(t)->chosenClass, before[t].chosenClass) << c.what << " " << t;
      EXPECT_EQ(T(t)->phraseBits, before[t].phraseBits) << c.what << " " << t;
    }
  }
}

// "the reports that goes [still had]": the object of the relative clause's verb is an adverb
// before an auxiliary that agrees with the subject where the verb does not.
class RetryAdverbObjectTest : public Parser {
 protected:
  RetryAdverbObjectTest() { Build(); }

  void Build() {
    Sentence({{"the", WC_DETERMINER, {}, kNpStart},                                   // 1
              {"reports", WC_NOUN_PLURAL, {}, kNpHead},                               // 2
              {"that", WC_PRONOUN, WC2_PRONOUN_RELATIVE, PB_REL_CLAUSE},              // 3
              {"goes", WC_VERB_3SG, {}, PB_REL_CLAUSE | kVgStartHead},                // 4
              {"still", WC_ADVERB | WC_NOUN_SINGULAR, {}, PB_REL_CLAUSE | kNpStart},  // 5
              {"had", WC_AUX | WC_VERB_PAST | WC_NOUN_PLURAL, {}, PB_REL_CLAUSE | kNpHead}});
    // This sets up the reading that the pass has to undo: "still had" as a noun phrase, the object
    // of "goes". The adverb and the auxiliary are left in wordClass alone.
    T(5).Narrow(WC_NOUN_SINGULAR);
    T(6).Narrow(WC_NOUN_PLURAL);
    InClause(parser, 1, 2, 1);
    InClause(parser, 3, 6, 2);
    ClauseItem& item = NewItem(parser);
    // Subject 1 opens the phrase of the plural "reports", with which the third person singular
    // "goes" does not agree. "had" fits a singular or a plural subject, so it can be the verb
    // instead.
    item.verb = 4;
    item.subject = 1;
    item.object = 5;
    parser.AddItem();
  }
};

TEST_F(RetryAdverbObjectTest, AdverbBeforeAnAgreeingAuxiliaryIsRetried) {
  EXPECT_TRUE(RetryAdverbObject(parser));
  EXPECT_TRUE(T(5).IsOnly(WC_ADVERB));
  EXPECT_TRUE(T(6).IsOnly(WC_AUX));
  EXPECT_EQ(With(PB_REL_CLAUSE), (Indexes{})) << "the sentence is reset";
}

TEST_F(RetryAdverbObjectTest, ItemsThatDoNotQualifyChangeNothing) {
  // A past form fits a singular or a plural subject, so forcing "goes" to one removes the
  // disagreement that the retry depends on.
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the verb agrees", [this] { T(4).Force(WC_VERB_PAST); }},
      // The restored auxiliary fails too: its classes are put back.
      {"the auxiliary disagrees",
       [this] {
         // Just wordClass changes, so the token is still read as a plural noun until the pass
         // tries its auxiliary; the third person singular then disagrees with "reports" as "goes"
         // does.
         T(6).Modify([](TokenRecord& r) { r.wordClass = WC_AUX | WC_VERB_3SG | WC_NOUN_PLURAL; });
       }},
      {"no adverb reading",
       [this] { T(5).Modify([](TokenRecord& r) { r.wordClass = WC_NOUN_SINGULAR; }); }},
      {"outside a relative clause", [this] { T(4).Remove(PB_REL_CLAUSE); }},
  };
  for (const auto& c : cases) {
    Build();
    c.change();
    const TokenRecords before = *analyzer.tokens.records;
    EXPECT_FALSE(RetryAdverbObject(parser)) << c.what;
    for (int t = 1; t <= 6; ++t) {
      EXPECT_EQ(T(t)->chosenClass, before[t].chosenClass) << c.what << " " << t;
      EXPECT_EQ(T(t)->phraseBits, before[t].phraseBits) << c.what << " " << t;
    }
  }
}

// "the board met and agreed", "i meet and agree": the later verb, after a coordinating
// conjunction, shares the subject when it agrees with it or has the form of the earlier verb.
TEST_F(Parser, LaterVerbAfterAConjunctionSharesTheSubject) {
  // After "i" and a base form, a second base form shares the subject, but a third person singular
  // neither agrees with "i" nor has the first verb's form. The last row repeats the past forms of
  // the first row within one clause, and there nothing is shared.
  const struct {
    const char* subject;
    WordClass firstVerb;
    WordClass secondVerb;
    bool inSecondClause;  // "and" opens the second clause
    bool shared;
  } cases[] = {
      {"board", WC_VERB_PAST, WC_VERB_PAST, true, true},
      {"i", WC_VERB_BASE, WC_VERB_BASE, true, true},
      {"i", WC_VERB_BASE, WC_VERB_3SG, true, false},
      {"board", WC_VERB_PAST, WC_VERB_PAST, false, false},
  };
  for (const auto& c : cases) {
    Sentence({{c.subject, WC_NOUN_SINGULAR | WC_PRONOUN, {}, kNpStart | PB_NP_HEAD},  // 1
              {"met", c.firstVerb, {}, kVgStartHead},                                 // 2
              {"and", WC_CONJUNCTION, WC2_COORDINATING},                              // 3
              {"agreed", c.secondVerb, {}, kVgStartHead}});                           // 4
    T(1).Narrow(c.subject == std::string("i") ? WC_PRONOUN : WC_NOUN_SINGULAR);
    InClause(parser, 1, 2, 1);
    // With inSecondClause false this puts tokens 2 to 4 in clause 1, so the whole sentence is one
    // clause; otherwise clause 2 begins at "and".
    InClause(parser, c.inSecondClause ? 3 : 2, 4, c.inSecondClause ? 2 : 1);
    ClauseItem& first = NewItem(parser);
    first.verb = 2;
    first.subject = 1;
    parser.AddItem();
    ClauseItem& second = NewItem(parser);
    second.verb = 4;
    // Set in every row, so a row without sharing differs by its verb form or its clause and not by
    // this.
    second.verbConfirmed = 1;
    parser.AddItem();
    MarkSharedSubjects(parser);
    EXPECT_EQ(T(4).Has(PB_SHARED_SUBJECT), c.shared) << c.subject << " " << c.secondVerb.Bits();
    EXPECT_FALSE(T(2).Has(PB_SHARED_SUBJECT));
  }
}

// "is [the report] ready": the third slot right after "be" becomes the subject, unless the
// clause has a subject already, after which the pass changes nothing.
TEST_F(Parser, ThirdSlotAfterBeBecomesTheSubject) {
  for (const bool clauseHasSubject : {false, true}) {
    Sentence({{"is", WC_VERB_3SG, {}, kVgStartHead, CASE_LOWER, WC3_BE},  // 1
              {"report", WC_NOUN_SINGULAR, {}, kNpStart | PB_NP_HEAD},    // 2
              {"ready", WC_ADJECTIVE},                                    // 3
              {"it", WC_PRONOUN, {}, kNpStart | PB_NP_HEAD},              // 4
              {"was", WC_VERB_PAST, {}, kVgStartHead, CASE_LOWER, WC3_BE}});
    // Both verbs lie in one clause, so a subject on the item of "was" counts as the clause's own
    // and blocks the change for "is".
    InClause(parser, 1, 5, 1);
    ClauseItem& inverted = NewItem(parser);
    inverted.verb = 1;
    inverted.complement = 2;
    parser.AddItem();
    ClauseItem& other = NewItem(parser);
    other.verb = 5;
    other.subject = clauseHasSubject ? 4 : 0;
    parser.AddItem();
    InvertedSubjects(parser);
    // The index moves and is not copied: the subject becomes 2 and the complement 0, so the phrase
    // does not fill two roles at once.
    EXPECT_EQ(parser.Item(0).subject, clauseHasSubject ? 0 : 2) << clauseHasSubject;
    EXPECT_EQ(parser.Item(0).complement, clauseHasSubject ? 2 : 0) << clauseHasSubject;
  }
}

// "the way round": a noun and a word of every open class that no phrase took read as one noun
// whose visible token is the second word.
class TrailingModifierTest : public Parser {
 protected:
  static constexpr WordClass kEveryOpenClass =
      WC_VERB_ENTRY | WC_NOUN_ENTRY | WC_ADJECTIVE | WC_ADVERB | WC_PREPOSITION;

  TrailingModifierTest() { Build(); }

  void Build() {
    Sentence({{"they", WC_PRONOUN, {}, kNpStart | PB_NP_HEAD},                       // 1
              {"went", WC_VERB_PAST, {}, kVgStartHead | PB_LINKED},                  // 2
              {"the", WC_DETERMINER, {}, kNpStart},                                  // 3
              {"way", WC_NOUN_SINGULAR | WC_INFINITIVE_TO, WC2_TIME_WORD, kNpHead},  // 4
              {"round", kEveryOpenClass, {}, PB_LINKED}});                           // 5
    // The two-word mark is the lexicon's; the parser's classes never hold it.
    T(4).RemoveClass(WC_INFINITIVE_TO);
    // chosenClass is down to two readings while wordClass still lists every open class. The pass
    // goes by wordClass: a case below takes the verb classes out of it and the words stay apart.
    T(5).Narrow(WC_ADVERB | WC_PREPOSITION);
    // Both tokens start with a link so that the test can see it cleared; 0 means no link.
    T(2).Modify([](TokenRecord& r) { r.parseLink = 1; });
    T(5).Modify([](TokenRecord& r) { r.parseLink = 2; });
  }
};

TEST_F(TrailingModifierTest, NounAndTrailingWordReadAsOneNoun) {
  AbsorbTrailingModifier(parser);
  EXPECT_TRUE(T(4).IsHidden());
  EXPECT_FALSE(T(4).Has(PB_NP_HEAD));
  // An exact match, so the word's old PB_LINKED is gone and not merely joined by the noun's bits.
  // The head bit passes from token 4 to token 5, which keeps one visible head in the phrase.
  EXPECT_EQ(T(5)->phraseBits, kNpHead) << "the word takes the noun's phrase bits";
  EXPECT_TRUE(T(5).IsOnly(WC_NOUN_SINGULAR));
  // IsOnly passes over the joined marks, so they are checked on chosenClass itself.
  EXPECT_TRUE(T(5)->chosenClass.Has(WC_JOINED_PART | WC_JOINED_END));
  EXPECT_TRUE(T(5).Has(WC2_TIME_WORD));
  // The word is no longer tied to a verb, nor is the linked token before it.
  EXPECT_EQ(T(5)->parseLink, 0);
  EXPECT_EQ(T(2)->parseLink, 0);
  EXPECT_FALSE(T(2).Has(PB_LINKED));
}

// Build sets no clause, so all five tokens are in clause 0, and moving token 5 to clause 2 is
// enough to part it from the noun. Each case breaks one such condition, and the noun must then
// stay visible and keep its head bit.
TEST_F(TrailingModifierTest, WordsThatStayApart) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the word is in a phrase", [this] { T(5).Add(PB_NP); }},
      {"the noun is no time word", [this] { T(4).Remove(WC2_TIME_WORD); }},
      {"another clause", [this] { T(5).Modify([](TokenRecord& r) { r.clauseId = 2; }); }},
      {"the word lacks an open class",
       [this] { T(5).Modify([](TokenRecord& r) { r.wordClass.Remove(WC_VERB_ENTRY); }); }},
  };
  for (const auto& c : cases) {
    Build();
    c.change();
    AbsorbTrailingModifier(parser);
    EXPECT_EQ(Hidden(), (Indexes{})) << c.what;
    EXPECT_TRUE(T(4).Has(PB_NP_HEAD)) << c.what;
  }
}

// Without its clause stack the parser changes no token of the sentence.
TEST_F(Parser, NoClauseStackParsesNothing) {
  Sentence({{"they", WC_PRONOUN}, {"left", WC_VERB_PAST}, Mark(".", PK_PERIOD)});
  // The fixture's constructor loaded the parser, so the stack has to be given up first.
  // ParseSentence must then return false with the tokens as they were, and a later Load must still
  // succeed.
  parser.Unload();
  const TokenRecords before = *analyzer.tokens.records;
  EXPECT_FALSE(parser.ParseSentence(1));
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(T(t)->chosenClass, before[t].chosenClass) << t;
    EXPECT_EQ(T(t)->phraseBits, before[t].phraseBits) << t;
  }
  EXPECT_EQ(parser.clauseStack, nullptr);
  EXPECT_TRUE(parser.Load());
}

// "(they left the town)": a sentence that begins after an opening bracket is parsed from the
// bracket on, so the bracket is marked as enclosing it.
TEST_F(Parser, ParseStartsAtAnOpeningMarkBeforeTheFirstWord) {
  Sentence({Mark("(", PK_OPEN_BRACKET),
            {"they", WC_PRONOUN, WC2_PRONOUN_SUBJECT},
            {"left", WC_VERB_PAST | WC_VERB_PARTICIPLE},
            {"the", WC_DETERMINER},
            {"town", WC_NOUN_SINGULAR},
            Mark(")", PK_CLOSE_BRACKET)});
  // Sentence set first to 1; now the sentence begins at "they" and the bracket stands before it.
  analyzer.tokens.first = 2;
  EXPECT_TRUE(parser.ParseSentence(1));
  // Token 1 carries the bit because the parse went back to the bracket. The closing bracket, token
  // 6, stays out, as it does when MarkEnclosures runs alone.
  EXPECT_EQ(With(PB_ENCLOSED), (Indexes{1, 2, 3, 4, 5}));
  EXPECT_EQ(parser.clauseStack, nullptr) << "released after the sentence";
}

}  // namespace
}  // namespace parser_test
