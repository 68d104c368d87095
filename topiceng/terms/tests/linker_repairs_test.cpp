// The phrase repairs, each through the construction it handles, and a near miss that it leaves.
#include "linker_fixture.h"
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace linker_test {
namespace {

using Ints = std::vector<int>;

constexpr WordClass kDeterminer = WC_DETERMINER;
constexpr WordClass kNameNoun = kNoun;
// The last token of a phrase that is also its head, the usual place for a head in these sentences.
constexpr PhraseBits kNpLast = kNpHead | PB_NP_END;

// ---- Verbs read into noun phrases ---------------------------------------------------------------

class VerbsInPhrases : public Linker {
 public:
  // "IBM buys Lotus", read as one noun phrase.
  void IbmBuysLotus() {
    // The middle word may be a verb or a noun by its classes, and its phrase bits put it inside
    // the noun phrase. That double reading is what lets the rule take it out again.
    Sentence({{"IBM", kNameNoun, kNpFirst, WC2_NAME},
              {"buys", kVerb3sg | WC_NOUN_SINGULAR, PB_NP},
              {"Lotus", kNameNoun, kNpLast, WC2_NAME}});
    // One phrase with one head: every token, the verb included, points at 3 until the rule splits
    // it.
    for (int i = 1; i <= 3; ++i) R(i).phraseHead = 3;
  }
  // "Lotus 123 runs the sheets"
  void LotusRuns(const char* verb) {
    // The verb is a parameter so that two spellings can be tried with the same classes and the
    // same phrase.
    Sentence({{"Lotus", kNameNoun, kNpFirst, WC2_NAME},
              {"123", WC_NUMERAL, PB_NP},
              {verb, kVerb3sg | WC_NOUN_SINGULAR, PB_NP},
              {"sheets", kNoun, kNpLast}});
  }
};

TEST_F(VerbsInPhrases, VerbBetweenTwoNamesBecomesAVerbGroup) {
  IbmBuysLotus();
  EXPECT_TRUE(VerbBetweenNames(linker, T(2)));
  EXPECT_EQ(R(2).chosenClass, kPlainVerb);
  EXPECT_EQ(R(2).phraseBits, kOneWordVerbGroup);
  // The phrase 1 to 3 falls apart into three pieces. Tokens 1 and 3 each start and end a phrase of
  // their own, the verb stands between them, and every token becomes its own head.
  EXPECT_EQ(With(PB_NP_END), (Ints{1, 3}));
  EXPECT_EQ(With(PB_NP_START), (Ints{1, 3}));
  EXPECT_EQ(Heads(), (Ints{1, 2, 3}));

  // The first call changed the records, so the sentence is built again before the near miss.
  IbmBuysLotus();
  // Without WC2_NAME on the last word the verb no longer stands between two names, and the rule
  // refuses.
  R(3).wordClass2 = {};  // "IBM buys software"
  EXPECT_FALSE(VerbBetweenNames(linker, T(2)));
}

TEST_F(VerbsInPhrases, NumberAndVerbAfterAName) {
  LotusRuns("runs");
  EXPECT_TRUE(NumberAndVerbAfterName(linker, T(3)));
  EXPECT_EQ(R(3).phraseBits, kOneWordVerbGroup);
  // The name heads the phrase before the verb although the number ends it: head 1, end 2. After
  // the verb, token 4 is a phrase by itself.
  EXPECT_EQ(With(PB_NP_HEAD), (Ints{1, 4}));
  EXPECT_EQ(With(PB_NP_END), (Ints{2, 4}));
  EXPECT_EQ(With(PB_NP_START), (Ints{1, 4}));
  EXPECT_EQ(R(1).phraseHead, 1);
  EXPECT_EQ(R(2).phraseHead, 1);

  // Only the spelling differs from the first sentence, so the word's text alone decides here
  // between verb and noun.
  LotusRuns("file");  // "Word 97 file": a noun after all
  EXPECT_FALSE(NumberAndVerbAfterName(linker, T(3)));
}

TEST_F(Linker, MakeBeforeAnAdjectiveGivesItAsTheObject) {
  // "make the file readable"
  Sentence({{"make", WC_VERB_BASE | WC_VERB_ENTRY, kVerb},
            {"the", kDeterminer, kNpFirst},
            {"file", kNoun, PB_NP},
            {"readable", WC_ADJECTIVE, kNpLast}});
  Items({{1, 0, 2, 0}});
  // Object marks on both the determiner and the adjective, so that the check below shows that
  // neither is left.
  R(2).wordFlags = WF_OBJECT_HEAD;
  R(4).wordFlags = WF_OBJECT_HEAD;
  EXPECT_TRUE(MakeWithAdjective(linker, T(1)));
  EXPECT_EQ(With(PB_NP_HEAD), (Ints{3, 4}));
  EXPECT_EQ(With(PB_NP_START), (Ints{2, 4}));
  // The object moves from the phrase start at 2 to the adjective, which now forms a phrase of its
  // own. Tokens 2 and 3 point at it as well, although "file" has become the head of its phrase.
  EXPECT_EQ(linker.Item(0).object, 4);
  EXPECT_TRUE(With(WF_OBJECT_HEAD).empty());
  EXPECT_EQ(Heads(), (Ints{0, 4, 4, 4}));

  R(1).text = "take";
  EXPECT_FALSE(MakeWithAdjective(linker, T(1)));
}

TEST_F(Linker, AdjectiveObjectOfBeBeforeANewClause) {
  // "the list is ready users can read it"
  Sentence({{"list", kNoun, kNpAlone},
            {"is", WC_VERB_3SG | WC_AUX, kVerb, {}, WC3_BE},
            {"ready", WC_ADJECTIVE, kNpFirst},
            {"users", kNoun, kNpLast},
            {"can", WC_MODAL, kVerb}});
  Items({{2, 1, 3, 0}});
  R(4).wordFlags = WF_OBJECT_HEAD;
  // "can" begins the next clause, the sign that "users" belongs with it and not with "ready".
  R(5).clauseId = 2;
  EXPECT_TRUE(AdjectiveObjectBeforeClause(linker, T(2)));
  // With two bits, With lists the tokens that have both. "list" at 1 is a head without an end
  // mark, so it does not appear.
  EXPECT_EQ(With(PB_NP_HEAD | PB_NP_END), (Ints{3, 4}));
  EXPECT_EQ(With(PB_NP_START), (Ints{1, 3, 4}));
  // The object mark passes from 4 to the adjective, and "users" becomes a subject instead. It also
  // takes the clause number of "can", so subject and verb stand in one clause.
  EXPECT_EQ(With(WF_OBJECT_HEAD), Ints{3});
  EXPECT_EQ(With(WF_SUBJECT_HEAD), Ints{4});
  EXPECT_EQ(R(4).clauseId, 2);
  EXPECT_EQ(R(3).phraseHead, 3);
}

TEST_F(Linker, LeadingIngPrepositionIsTheVerbInTheWordModes) {
  // "Using the server, ..." read as a run.
  for (int m : {MODE_KEY_TERMS, MODE_TOPICS}) {
    SetMode(m);
    Sentence({{"using", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
              {"the", kDeterminer, kNpFirst | PB_RELATIVE_LINK},
              {"server", kNoun, kNpLast | PB_RELATIVE_LINK | PB_LINK_RUN_END},
              {"works", kVerb3sg, kVerb}});
    // The word is chosen as a preposition but can also be an -ing verb, which gives the rule its
    // other reading.
    R(1).wordClass = WC_PREPOSITION | WC_VERB_ING;
    R(1).wordFlags = WF_ROLELESS_HEAD;
    R(3).wordFlags = WF_ROLELESS_HEAD;
    // In a run the noun head points at the preposition. Once that word is a verb the link no
    // longer fits, so the rule makes 3 its own head.
    R(3).phraseHead = 1;
    const bool words = m == MODE_KEY_TERMS;
    EXPECT_EQ(LeadingIngWord(linker, T(1)), words) << m;
    // In the topic modes the rule must refuse, and there is no changed sentence to check.
    if (!words) continue;
    EXPECT_EQ(R(1).chosenClass, WC_VERB_ING);
    EXPECT_EQ(R(1).phraseBits, kOneWordVerbGroup);
    EXPECT_EQ(With(WF_MAIN_VERB), Ints{1});
    EXPECT_TRUE(With(WF_ROLELESS_HEAD).empty());
    // The whole run is dissolved, not just its first token: "the" and "server" lose their link
    // bits too and stay as an ordinary noun phrase.
    EXPECT_TRUE(With(PB_RELATIVE_LINK).empty());
    EXPECT_TRUE(With(PB_LINK_RUN_END).empty());
    EXPECT_EQ(R(3).phraseHead, 3);
  }
}

TEST_F(Linker, VerbChainsFollowTheParseLinks) {
  Sentence({{"has", WC_AUX, kVerb}, {"been", WC_AUX, PB_VG}, {"asked", WC_VERB_PARTICIPLE, PB_VG}});
  // The chain is 1 to 2 to 3. The links alone decide which tokens are marked, starting from the
  // token that is passed in.
  R(1).parseLink = 2;
  R(2).parseLink = 3;
  EXPECT_FALSE(MarkVerbChain(linker, T(1)));  // without the verb-term setting
  // The same call on the same sentence now succeeds, since the setting is the only thing changed
  // in between.
  settings = SETTING_VERB_TERMS;
  EXPECT_TRUE(MarkVerbChain(linker, T(1)));
  EXPECT_EQ(With(PB_VERB_CHAIN), (Ints{1, 2, 3}));

  R(3).parseLink = 1;  // a chain that leads back into itself still ends
  EXPECT_TRUE(MarkVerbChain(linker, T(1)));
}

// A short sentence whose verb may also be a noun. The padding moves the verb along, which lets a
// test place it on either side of the length limit.
class ShortHeading : public Linker {
 public:
  // "Format Results", or the same after `padding` tokens.
  void FormatResults(int padding) {
    std::vector<Word> words(static_cast<std::size_t>(padding), Word{",", PUNCT});
    words.push_back({"Then", WC_ADVERB});
    words.push_back({"format", WC_VERB_BASE, kOneWordVerbGroup});
    words.push_back({"results", kNoun, kNpAlone | PB_NP_END});
    Sentence(words);
    // Two words past the padding: token 2 without any, token 6 after four commas. The noun after
    // it is the last token, at padding + 3.
    verb = padding + 2;
    // The noun class among the word's own classes is what allows the verb to be read as a noun.
    R(verb).wordClass = WC_VERB_BASE | WC_VERB_ENTRY | WC_NOUN_SINGULAR;
    // The cast is required, because a plain int may not narrow to the item's smaller type inside
    // braces.
    Items({{static_cast<std::int16_t>(verb), 1, 0, 0}});
  }
  int verb = 0;
};

TEST_F(ShortHeading, VerbThatIsANounStartsThePhraseInAShortSentence) {
  FormatResults(0);
  EXPECT_TRUE(VerbNounInShortSentence(linker, T(verb)));
  EXPECT_EQ(R(2).chosenClass, kSingularNoun);
  EXPECT_EQ(R(2).phraseBits, PB_NP_START | PB_NP);
  // The joined phrase now starts at 2, so 3 gives up its start mark and keeps only head and end.
  EXPECT_EQ(R(3).phraseBits, kNpHead | PB_NP_END);
  EXPECT_EQ(R(2).phraseHead, 3);
  // The word is no longer a verb, so the item gives up its verb and its subject together.
  EXPECT_EQ(linker.Item(0).verb, 0);
  EXPECT_EQ(linker.Item(0).subject, 0);
}

TEST_F(ShortHeading, AdjectivePhraseBeforeTheVerbJoinsToo) {
  // "New Format Results": the adjective, a phrase of its own, starts the joined phrase.
  FormatResults(0);
  // Replaces the adverb at 1 with a fresh record. All fields the rule may read are filled in by
  // hand, with the length matching the text.
  R(1) = TokenRecord{};
  R(1).text = "New";
  R(1).length = 3;
  R(1).wordClass = WC_ADJECTIVE;
  R(1).chosenClass = WC_ADJECTIVE;
  // A phrase of one word, marked by PB_SINGLE_NP and without a start bit, so the start found at 1
  // afterwards comes from the rule.
  R(1).phraseBits = PB_SINGLE_NP | PB_NP_HEAD;
  R(1).clauseId = 1;
  EXPECT_TRUE(VerbNounInShortSentence(linker, T(verb)));
  EXPECT_EQ(With(PB_NP_START), Ints{1});
  EXPECT_EQ(With(PB_NP_HEAD), Ints{3});
  EXPECT_EQ(With(PB_NP_END), Ints{3});
  EXPECT_EQ(R(1).phraseHead, 3);
  EXPECT_EQ(R(2).phraseHead, 3);
}

TEST_F(ShortHeading, NeverFromTheEighthTokenOn) {
  FormatResults(4);  // the last token is the 7th
  EXPECT_TRUE(VerbNounInShortSentence(linker, T(verb)));
  FormatResults(5);  // the 8th
  EXPECT_FALSE(VerbNounInShortSentence(linker, T(verb)));
  // A refused repair leaves the verb group as it was.
  EXPECT_EQ(R(verb).phraseBits, kOneWordVerbGroup);
}

// ---- Heads and boundaries -----------------------------------------------------------------------

TEST_F(Linker, HeadWithAPeriodGivesWayToTheNounBefore) {
  // "the file config.sys"
  Sentence({{"the", kDeterminer, kNpFirst},
            {"file", kNoun, PB_NP},
            {"config.sys", kNoun | HAS_PERIOD, kNpLast}});
  for (int i = 1; i <= 3; ++i) R(i).phraseHead = 3;
  EXPECT_TRUE(HeadWithPeriod(linker, T(3)));
  EXPECT_EQ(With(PB_NP_HEAD), Ints{2});
  // The head moves back to 2, and the word with the period points there. The determiner keeps its
  // link to 3, the former head.
  EXPECT_EQ(Heads(), (Ints{3, 2, 2}));
}

TEST_F(Linker, RunEndBeforeAConjunctionHeadsItsPhrase) {
  // "by size and date": the run's last word linked to the head before the conjunction.
  Sentence({{"by", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"size", kNoun, kNpFirst | PB_NP_HEAD | PB_RELATIVE_LINK},
            {"and", WC_CONJUNCTION, PB_NP | PB_RELATIVE_LINK, WC2_COORDINATING},
            {"date", kNoun, PB_NP | PB_NP_END | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
  R(2).phraseHead = 1;
  R(3).phraseHead = 2;
  R(4).phraseHead = 2;
  // The last word becomes a second head beside "size" and takes over that head's link, 1, so both
  // nouns hang on the preposition.
  EXPECT_TRUE(RunEndBeforeConjunction(linker, T(4)));
  EXPECT_EQ(With(PB_NP_HEAD), (Ints{2, 4}));
  EXPECT_EQ(R(4).phraseHead, 1);

  // Takes back the head mark from the first call, so that the word is again a run end without one.
  R(4).phraseBits.Remove(PB_NP_HEAD);
  R(3).wordClass2 = {};  // no coordinating conjunction after the head
  EXPECT_FALSE(RunEndBeforeConjunction(linker, T(4)));
}

TEST_F(Linker, HeadGivesWayToTheLaterHeadsOfItsPhrase) {
  struct Case {
    const char* name;
    WordClass middle;
    PhraseBits middlePhrase;
    // Makes the middle word a coordinating conjunction or a comma. Either one separates the two
    // nouns, so the first keeps its head mark.
    WordClass2 middle2;
    int head;  // 0: i keeps the head
    Ints heads;
  } cases[] = {
      {"a noun between", kNoun, PB_NP, {}, 3, {3}},
      // "data base server": the walk goes on past a head that does not end the phrase.
      {"a head between", kNoun, kNpHead, {}, 3, {2, 3}},
      {"a conjunction between", WC_CONJUNCTION, PB_NP, WC2_COORDINATING, 0, {1, 3}},
      {"a comma between", PUNCT, PB_NP, PK_COMMA, 0, {1, 3}},
      {"an end between", kNoun, kNpHead | PB_NP_END, {}, 2, {2, 3}},
  };
  for (const Case& c : cases) {
    // "the data (and) base"
    Sentence({{"data", kNoun, kNpFirst | PB_NP_HEAD},
              {"x", c.middle, c.middlePhrase, c.middle2},
              {"base", kNoun, kNpLast}});
    // From token 1 the walk looks for a later head. It passes the head at 2 and settles on 3,
    // unless 2 also ends the phrase, in which case it settles on 2.
    EXPECT_EQ(HeadGivesWay(linker, T(1)), c.head != 0) << c.name;
    EXPECT_EQ(With(PB_NP_HEAD), c.heads) << c.name;
    EXPECT_EQ(R(1).phraseHead, c.head) << c.name;
  }
}

TEST_F(Linker, TimeWordAfterANameStartsAPhrase) {
  // "in Paris Monday": one run, two phrases.
  Sentence({{"in", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"Paris", kNoun, kNpFirst | PB_RELATIVE_LINK, WC2_NAME},
            {"Monday", kNoun, kNpLast | PB_RELATIVE_LINK | PB_LINK_RUN_END, WC2_TIME_WORD}});
  // Before the split the time word at 3 heads the phrase and carries the link to the preposition,
  // while the name points at 3.
  R(2).phraseHead = 3;
  R(3).phraseHead = 1;
  EXPECT_TRUE(SplitTwoNouns(linker, T(3)));
  EXPECT_EQ(With(PB_NP_HEAD | PB_NP_END), (Ints{2, 3}));
  EXPECT_EQ(With(PB_NP_START), (Ints{2, 3}));
  // The run now stops at the name, which also takes over the link to 1. The time word is left
  // outside the run as its own head.
  EXPECT_EQ(With(PB_LINK_RUN_END), Ints{2});
  EXPECT_EQ(With(PB_RELATIVE_LINK), (Ints{1, 2}));
  EXPECT_EQ(Heads(), (Ints{0, 1, 3}));
}

TEST_F(Linker, AdjectiveAfterTheHeadLeavesThePhraseInTheTopicModes) {
  for (int m : {MODE_INDEX_TOPICS, MODE_QUERY_LIST}) {
    SetMode(m);
    // "of the files available"
    Sentence({{"of", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
              {"files", kNoun, kNpAlone | PB_RELATIVE_LINK},
              {"available", WC_ADJECTIVE, PB_NP | PB_NP_END | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
    R(3).phraseHead = 2;
    const bool topics = m == MODE_INDEX_TOPICS;
    // The rule is called on the head at 2, not on the adjective it removes.
    EXPECT_EQ(AdjectiveAfterHead(linker, T(2)), topics) << m;
    // Phrase end and run end move back together from 3 to 2. If only one moved, the phrase and the
    // run would stop at different tokens.
    EXPECT_EQ(With(PB_NP_END), Ints{topics ? 2 : 3}) << m;
    EXPECT_EQ(With(PB_LINK_RUN_END), Ints{topics ? 2 : 3}) << m;
    EXPECT_EQ(With(PB_NP), topics ? Ints{2} : (Ints{2, 3})) << m;
  }
}

TEST_F(Linker, CapitalItIsANoun) {
  struct Case {
    const char* name;
    std::string text;
    std::uint8_t caseClass;
    // The case of the following word. If it is in capitals too, the capitals of "IT" say nothing,
    // and the pronoun reading stays.
    std::uint8_t nextCase;
    bool noun;
  } cases[] = {
      {"IT between lower-case words", "IT", CASE_ALL_CAPITALS, CASE_LOWER, true},
      {"it in lower case", "it", CASE_LOWER, CASE_LOWER, false},
      {"IT in a heading in capitals", "IT", CASE_ALL_CAPITALS, CASE_ALL_CAPITALS, false},
  };
  for (const Case& c : cases) {
    // "ask IT staff"
    Sentence({{"ask", WC_VERB_BASE, kVerb},
              {c.text, WC_PRONOUN, kNpAlone | PB_NP_END, {}, {}, c.caseClass},
              {"staff", kNoun, kNpAlone | PB_NP_END, {}, {}, c.nextCase}});
    EXPECT_EQ(CapitalIt(linker, T(2)), c.noun) << c.name;
    EXPECT_EQ(R(2).chosenClass, c.noun ? kSingularNoun : WC_PRONOUN) << c.name;
    // As a noun the word joins the phrase after it: 2 starts the phrase and 3 is the only head. As
    // a pronoun it stays a phrase by itself, so both tokens keep start and head.
    EXPECT_EQ(With(PB_NP_HEAD), c.noun ? Ints{3} : (Ints{2, 3})) << c.name;
    EXPECT_EQ(With(PB_NP_START), c.noun ? Ints{2} : (Ints{2, 3})) << c.name;
  }
}

TEST_F(Linker, CapitalItAtARunEndCarriesTheRunOn) {
  // "for IT staff": the run ended at IT, and now ends with the joined phrase.
  Sentence({{"for", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"IT",
             WC_PRONOUN,
             kNpAlone | PB_NP_END | PB_RELATIVE_LINK | PB_LINK_RUN_END,
             {},
             {},
             CASE_ALL_CAPITALS},
            {"staff", kNoun, kNpAlone | PB_NP_END}});
  // The word heads the run's phrase and points at the preposition; this link has to pass to
  // "staff" along with the run end.
  R(2).phraseHead = 1;
  EXPECT_TRUE(CapitalIt(linker, T(2)));
  EXPECT_EQ(With(PB_LINK_RUN_END), Ints{3});
  // "staff" stood outside the run. It gains the link bit here, so the run has no gap before its
  // new end.
  EXPECT_EQ(With(PB_RELATIVE_LINK), (Ints{1, 2, 3}));
  EXPECT_EQ(R(3).phraseHead, 1);
}

TEST_F(Linker, HeadBeforeABareConjunctionEndsItsRun) {
  // "sorted by size or date": "or" without the coordinating bit inside the run.
  Sentence({{"by", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"size", kNoun, kNpAlone | PB_RELATIVE_LINK},
            {"or", WC_CONJUNCTION, PB_NP | PB_RELATIVE_LINK},
            {"date", kNoun, kNpLast | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
  EXPECT_TRUE(HeadBeforeConjunction(linker, T(2)));
  // The conjunction and everything after it leave both the run and the phrase, so 3 and 4 lose
  // their bits and the two end marks go back to 2.
  EXPECT_EQ(With(PB_RELATIVE_LINK), (Ints{1, 2}));
  EXPECT_EQ(With(PB_NP), Ints{2});
  EXPECT_EQ(With(PB_NP_END | PB_LINK_RUN_END), Ints{2});

  Sentence({{"by", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"size", kNoun, kNpAlone | PB_RELATIVE_LINK},
            {"or", WC_CONJUNCTION, PB_NP | PB_RELATIVE_LINK, WC2_COORDINATING},
            {"date", kNoun, kNpLast | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
  // With the coordinating bit the conjunction joins two members of one run, and the rule leaves
  // them together.
  EXPECT_FALSE(HeadBeforeConjunction(linker, T(2)));
}

// ---- Single words -------------------------------------------------------------------------------

TEST_F(Linker, AmpersandInsideAPhraseIsAConjunction) {
  // "AT & T"
  Sentence(
      {{"AT", kNoun, kNpFirst, WC2_NAME}, {"&", SYMBOL, PB_NP}, {"T", kNoun, kNpLast, WC2_NAME}});
  // The scanner's flag marks the symbol as an ampersand; its class says only that it is a symbol.
  R(2).scanFlags = SF_AMPERSAND;
  R(1).phraseHead = 3;
  R(2).phraseHead = 3;
  EXPECT_TRUE(AmpersandInPhrase(linker, T(2)));
  EXPECT_EQ(R(2).chosenClass, WC_CONJUNCTION);
  // The conjunction is added to the word's own classes as well as chosen, so the two records
  // agree.
  EXPECT_TRUE(R(2).wordClass.Has(WC_CONJUNCTION));
  EXPECT_EQ(R(2).wordClass2, WC2_COORDINATING);
  // The word before the ampersand becomes a head beside the one at 3, and both are marked as
  // coordinated. The ampersand itself is not.
  EXPECT_EQ(With(PB_NP_HEAD), (Ints{1, 3}));
  EXPECT_EQ(With(PB_COORDINATED), (Ints{1, 3}));

  R(2).phraseBits.Add(PB_NP_END);  // at a phrase end it stays
  R(2).chosenClass = SYMBOL;
  EXPECT_FALSE(AmpersandInPhrase(linker, T(2)));
}

TEST_F(Linker, PlainWordMarkedAsASymbolIsOne) {
  struct Case {
    const char* name;
    // The kinds of characters in the word. Any kind besides CF_WORD, here a digit or a slash, is
    // enough to keep the symbol class.
    CharFlags chars;
    bool plain;
  } cases[] = {
      {"letters only", CF_WORD, true},
      {"with a digit", CF_WORD | CF_DIGIT, false},
      {"with a slash", CF_WORD | CF_SLASH, false},
  };
  for (const Case& c : cases) {
    Sentence({{"widget", kNoun | SYMBOL}});
    R(1).charFlags = c.chars;
    EXPECT_EQ(PlainSymbolWord(linker, T(1)), c.plain) << c.name;
    // The symbol bit has to leave both the possible and the chosen classes, or the word would
    // still count as a symbol in one of them.
    EXPECT_EQ(R(1).wordClass.Has(SYMBOL), !c.plain) << c.name;
    EXPECT_EQ(R(1).chosenClass.Has(SYMBOL), !c.plain) << c.name;
  }
}

TEST_F(Linker, AdverbOrIngWordJoinsTheShortPhraseAfterIt) {
  struct Case {
    const char* name;
    std::string text;
    WordClass lexical;
    WordClass chosen;
    WordClass3 frames;
    // The rule under test; both have the same signature, so one loop serves the adverbs and the
    // -ing words.
    bool (*rule)(TermLinker&, Token);
    std::string noun;
    bool joins;
  } cases[] = {
      {"only files",
       "only",
       WC_ADVERB | WC_ADJECTIVE,
       WC_ADVERB,
       {},
       AdverbBeforeNoun,
       "files",
       true},
      {"an adverb before a two-letter phrase",
       "only",
       WC_ADVERB | WC_ADJECTIVE,
       WC_ADVERB,
       {},
       AdverbBeforeNoun,
       "it",
       false},
      {"running water",
       "running",
       WC_VERB_ING | WC_ADJECTIVE,
       WC_VERB_ING,
       {},
       IngBeforeNoun,
       "water",
       true},
      {"an -ing verb that takes an object", "reading", WC_VERB_ING | WC_ADJECTIVE, WC_VERB_ING,
       WC3_TRANSITIVE, IngBeforeNoun, "books", false},
  };
  for (const Case& c : cases) {
    Sentence({{c.text, c.lexical, {}, {}, c.frames}, {c.noun, kNoun, kNpAlone | PB_NP_END}});
    // Set after Sentence, which was given the possible classes. The word may be an adjective but
    // is read as adverb or -ing verb until the rule changes that.
    R(1).chosenClass = c.chosen;
    EXPECT_EQ(c.rule(linker, T(1)), c.joins) << c.name;
    // When the word joins, the phrase starts at 1 and the word points at the noun, 2. When the
    // rule refuses, the start stays at 2 and the link at 0.
    EXPECT_EQ(With(PB_NP_START), Ints{c.joins ? 1 : 2}) << c.name;
    EXPECT_EQ(R(1).chosenClass, c.joins ? WC_ADJECTIVE : c.chosen) << c.name;
    EXPECT_EQ(R(1).phraseHead, c.joins ? 2 : 0) << c.name;
  }
}

// ---- The walk -----------------------------------------------------------------------------------

TEST_F(Linker, RepairWalkTriesEveryRuleOnEveryToken) {
  // "the IT & Telecom staff": the capital IT and the ampersand in one walk.
  Sentence({{"the", kDeterminer, kNpFirst},
            {"IT", WC_PRONOUN, PB_NP, {}, {}, CASE_ALL_CAPITALS},
            {"&", SYMBOL, PB_NP},
            {"Telecom", kNoun, PB_NP, WC2_NAME, {}, CASE_CAPITALISED},
            {"staff", kNoun, kNpLast}});
  R(3).scanFlags = SF_AMPERSAND;
  // One phrase headed by "staff", so the ampersand stands well inside it and its rule can apply.
  for (int i = 1; i <= 5; ++i) R(i).phraseHead = 5;
  RepairPhrases(linker);
  EXPECT_EQ(R(2).chosenClass, kSingularNoun);
  EXPECT_EQ(R(3).chosenClass, WC_CONJUNCTION);
  // This mark on 2 is the work of the ampersand rule at 3, while the noun class comes from the
  // rule for "IT". The token keeps the results of both.
  EXPECT_TRUE(R(2).phraseBits.Has(PB_COORDINATED));
}

}  // namespace
}  // namespace linker_test
