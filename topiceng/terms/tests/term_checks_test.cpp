// The term checks on hand-built sentences: the base-form test, the candidate and query-node
// checks, the phrase link and the query path check, the attachment, head and modifier tests,
// and the command clauses.
#include "terms/term_checks.h"

#include <array>
#include <span>

#include "term_check_words.h"
#include "term_fixture.h"

namespace term_test {
namespace {

using term_checks::WF_NUMBER_RUN;

// Puts hand-built sentences, topic nodes and candidates through the term checks and compares both
// the answers and the changes left on tokens, nodes and candidates. Mode numbers and settings
// select the rules, so many tests keep one sentence and change a single mode, setting or field to
// show what the answer depends on. Several checks write to what they are given, and settings and
// the last key term stay in force between calls, so a test must reset or rebuild them before it
// asks again. Node positions, candidate bounds and clause slots are token numbers from 1; a
// candidate whose head becomes 0 has been dropped.
inline constexpr WordFlags kUnknownCapitalised{0x1000000};
inline constexpr AdviceFlags kTitleWord{0x40000};
inline constexpr AdviceFlags kAdviceTerm{0x800};

class Checks : public Terms {};

// ---- Base-form test --------------------------------------------------------------------------

struct BaseFormCase {
  const char* name;
  int mode;
  Word word;
  std::uint8_t kind;
  // The text handed in, which the check may shorten in place; the expected result is in `after`.
  std::string buffer;
  bool answer;
  std::string after;
};

// The answer and the buffer are separate results. "anti-" and "company's" both answer false, yet
// the buffer still changes to "anti" and "company", so a caller has to use the buffer even when
// the base form is refused.
TEST_F(Checks, BaseFormFollowsTheKindAndTheMarksOfTheWord) {
  const BaseFormCase cases[] = {
      {"a head", 0, {"files", kPlural}, NODE_HEAD, "files", true, "files"},
      {"an unknown capital",
       0,
       {"Acme", kNoun, {}, {}, kUnknownCapitalised},
       NODE_HEAD,
       "Acme",
       false,
       "Acme"},
      {"a pre-modifier", 0, {"files", kPlural}, NODE_PRE, "files", false, "files"},
      {"an adverb in a query", 4, {"fast", kNoun | WC_ADVERB}, NODE_HEAD, "fast", false, "fast"},
      {"an adverb in a topic", 0, {"fast", kNoun | WC_ADVERB}, NODE_HEAD, "fast", true, "fast"},
      {"a hyphenated part", 0, {"anti-", kNoun}, NODE_HEAD, "anti-", false, "anti"},
      {"a possessive",
       0,
       {"company's", kNoun, {}, {}, WF_POSSESSIVE},
       NODE_HEAD,
       "company's",
       false,
       "company"},
      {"a name of mode 6",
       6,
       {"Acme", kNoun, {}, WC2_NAME, kUnknownCapitalised},
       NODE_PRE,
       "Acme",
       true,
       "Acme"},
      {"an -ing word of mode 7", 7, {"running", WC_VERB_ING}, NODE_PRE, "running", true, "running"},
  };
  for (const BaseFormCase& c : cases) {
    SetMode(c.mode);
    Sentence({c.word});
    TopicNode node;
    node.kind = c.kind;
    // A copy is needed because the check edits the buffer and the cases are const.
    std::string buffer = c.buffer;
    EXPECT_EQ(UseBaseForm(linker, node, T(1), buffer), c.answer) << c.name;
    EXPECT_EQ(buffer, c.after) << c.name;
  }
}

TEST_F(Checks, JoinedFirstPartKeepsItsTextWithRuleTerms) {
  Sentence({{"e", kNoun | WC_JOINED_PART}, {"mail", kNoun | WC_JOINED_PART | WC_JOINED_END}});
  TopicNode node;
  std::string buffer = "e";
  EXPECT_TRUE(UseBaseForm(linker, node, T(1), buffer));
  // Sentence, node and buffer stay the same, so the setting alone turns the answer from true to
  // false.
  settings = SETTING_RULE_TERMS;
  EXPECT_FALSE(UseBaseForm(linker, node, T(1), buffer));
}

TEST_F(Checks, BaseFormLooksAtTheWordBeforeAndAtTheQuerySettings) {
  TopicNode head;
  head.kind = NODE_HEAD;
  // One buffer serves every call below, even where the token is "printer" or "files"; this test
  // compares the answers and not the text.
  std::string buffer = "Acme";
  // "The Acme": a capitalised noun candidate after a determiner that is a name keeps its text.
  Sentence({{"The", WC_DETERMINER, kNpFirst, WC2_NAME},
            {"Acme", kNoun, kNpHead, {}, WF_NOUN_CANDIDATE}});
  EXPECT_FALSE(UseBaseForm(linker, head, T(2), buffer));
  // The name mark on the determiner is the one thing removed, which shows that the rule looks at
  // the word before and not just at "Acme".
  R(1).wordClass2 = WordClass2{};
  EXPECT_TRUE(UseBaseForm(linker, head, T(2), buffer));

  // Mode 4 with quoted terms: a quoted word and a name keep their texts.
  SetMode(4);
  Sentence({{"printer", kNoun, kNpAlone, {}, WF_QUOTED}});
  // The quoted mark has no effect until the setting is on as well.
  EXPECT_TRUE(UseBaseForm(linker, head, T(1), buffer));
  settings = SETTING_QUOTED_TERMS;
  EXPECT_FALSE(UseBaseForm(linker, head, T(1), buffer));
  R(1).wordFlags = WordFlags{};
  EXPECT_TRUE(UseBaseForm(linker, head, T(1), buffer));
  // The quoted mark was cleared above, so this false comes from the name class alone.
  R(1).wordClass2 = WC2_NAME;
  EXPECT_FALSE(UseBaseForm(linker, head, T(1), buffer));

  // A joined post-modifier that is a second head takes its base form in the topic modes only.
  TopicNode joined;
  joined.kind = NODE_JOINED_POST;
  // The quoted-terms setting from the part above would otherwise still be active and could decide
  // the answers below.
  settings = EngineSettings{};
  Sentence({{"files", kPlural, kNpHead, {}, WF_SECOND_HEAD}});
  // The mode is still 4 here, so the second-head mark does not help; it counts once mode 2 is set.
  EXPECT_FALSE(UseBaseForm(linker, joined, T(1), buffer));
  SetMode(2);
  EXPECT_TRUE(UseBaseForm(linker, joined, T(1), buffer));
  // Mode 2 stays on, so this shows that a joined post-modifier needs both conditions, the topic
  // mode and the second-head mark.
  R(1).wordFlags = WordFlags{};
  EXPECT_FALSE(UseBaseForm(linker, joined, T(1), buffer));
}

// ---- Candidate check -------------------------------------------------------------------------

TopicCandidate Candidate(int first, int head, int last) {
  // The bounds are inclusive token numbers, and the casts narrow them to the 16-bit fields. In
  // these tests the head lies between first and last.
  TopicCandidate c;
  c.first = static_cast<std::int16_t>(first);
  c.head = static_cast<std::int16_t>(head);
  c.last = static_cast<std::int16_t>(last);
  return c;
}

// The number joins when the word before it is a name already marked as a pre-modifier. "95" then
// goes with "Windows" in "Windows 95 driver", and the head stays at 3.
TEST_F(Checks, NumberBetweenMarkedNameAndHeadJoinsTheName) {
  SetMode(4);
  Sentence({{"Windows", kNoun, kNpFirst, WC2_NAME, WF_PRE_MODIFIER},
            {"95", WC_NUMERAL, PB_NP},
            {"driver", kNoun, kNpHead}});
  TopicCandidate c = Candidate(1, 3, 3);
  CheckCandidate(linker, c);
  EXPECT_TRUE(R(2).wordFlags.Has(WF_PRE_MODIFIER));
  EXPECT_EQ(c.head, 3);

  // In the topic modes the number stays apart.
  SetMode(0);
  // The first check marked token 2, so the sentence is built again; otherwise the old mark would
  // make the expectation below fail.
  Sentence({{"Windows", kNoun, kNpFirst, WC2_NAME, WF_PRE_MODIFIER},
            {"95", WC_NUMERAL, PB_NP},
            {"driver", kNoun, kNpHead}});
  CheckCandidate(linker, c);
  EXPECT_FALSE(R(2).wordFlags.Has(WF_PRE_MODIFIER));
}

TEST_F(Checks, NumberAtTheEndMarksItsRunOnceAndDropsALaterCandidateOfIt) {
  SetMode(3);
  Sentence({{"page", kNoun, kNpFirst}, {"12", WC_NUMERAL, kNpHead}});
  // The numeral class alone does not set the character flags, so the number mark has to be added
  // by hand.
  R(2).charFlags = CF_NUMBER;
  // The head is "page" and the number is the last token, which is the shape the rule looks for.
  TopicCandidate c = Candidate(1, 1, 2);
  CheckCandidate(linker, c);
  EXPECT_EQ(c.head, 1);
  EXPECT_TRUE(R(2).wordFlags.Has(WF_NUMBER_RUN));
  EXPECT_FALSE(R(1).wordFlags.Has(WF_NUMBER_RUN));

  // With the mark now on both tokens, the run looks already taken, and the same candidate loses
  // its head on the second call.
  R(1).wordFlags.Add(WF_NUMBER_RUN);
  CheckCandidate(linker, c);
  EXPECT_EQ(c.head, 0);
}

TEST_F(Checks, NameAfterTheHeadTakesTheHeadAndOtherPostModifiersEndTheCandidate) {
  SetMode(6);
  Sentence({{"printer", kNoun, kNpFirst}, {"Acme", kNoun, kNpHead, WC2_NAME, WF_POST_MODIFIER}});
  // The candidate comes in with "printer" as head and the name behind it.
  TopicCandidate c = Candidate(1, 1, 2);
  CheckCandidate(linker, c);
  // The two words trade roles: the head moves from 1 to 2, "printer" turns into a pre-modifier and
  // "Acme" drops its post-modifier mark. A change that moved the head alone would leave a head
  // still marked as a modifier.
  EXPECT_EQ(c.head, 2);
  EXPECT_EQ(c.last, 2);
  EXPECT_TRUE(R(1).wordFlags.Has(WF_PRE_MODIFIER));
  EXPECT_FALSE(R(2).wordFlags.Has(WF_POST_MODIFIER));
  EXPECT_TRUE(R(2).markup.Has(term_checks::MK_NAME_RUN));

  Sentence({{"printer", kNoun, kNpFirst}, {"jam", kNoun, kNpHead, {}, WF_POST_MODIFIER}});
  c = Candidate(1, 1, 2);
  CheckCandidate(linker, c);
  EXPECT_EQ(c.head, 1);
  // "jam" is no name, so it does not take over; the range is cut from 1 to 2 down to 1 to 1 and
  // "printer" remains the head.
  EXPECT_EQ(c.last, 1);
}

TEST_F(Checks, HeadInsideAJoinedWordMovesToItsLastPart) {
  SetMode(4);
  const WordClass part = kNoun | WC_JOINED_PART;
  // The last part of a joined word carries the part mark and the end mark together, so a test for
  // parts matches it as well.
  const WordClass end = part | WC_JOINED_END;
  Sentence({{"e", part, kNpFirst}, {"mail", end, kNpHead}});
  TopicCandidate c = Candidate(1, 1, 2);
  CheckCandidate(linker, c);
  // The head moves from "e" to "mail", the part with the end mark, and the part it left becomes a
  // pre-modifier.
  EXPECT_EQ(c.head, 2);
  EXPECT_TRUE(R(1).wordFlags.Has(WF_PRE_MODIFIER));

  // A last part whose parts all lie before the candidate gives none.
  c = Candidate(2, 2, 2);
  CheckCandidate(linker, c);
  EXPECT_EQ(c.head, 0);
}

// The candidate holds just the number, so the rule has to look at token 1, which lies outside it,
// to find the time word.
TEST_F(Checks, TopicModesDropANumberAfterATimeWord) {
  SetMode(1);
  Sentence({{"June", kNoun, kNpFirst, WC2_TIME_WORD}, {"12", WC_NUMERAL, kNpHead}});
  TopicCandidate c = Candidate(2, 2, 2);
  CheckCandidate(linker, c);
  EXPECT_EQ(c.head, 0);
  SetMode(5);
  // The candidate is made afresh because the first check set its head to 0; reusing it would test
  // a dropped candidate.
  c = Candidate(2, 2, 2);
  CheckCandidate(linker, c);
  EXPECT_EQ(c.head, 2);
}

// ---- Query node check ------------------------------------------------------------------------

TEST_F(Checks, JoinedWordNodeTakesTheTextOfEveryPartInTheCandidate) {
  const WordClass part = kNoun | WC_JOINED_PART;
  const WordClass end = part | WC_JOINED_END;
  // Both modes absorb the parts in the same way and differ in the separator alone.
  for (const int m : {4, 3}) {
    SetMode(m);
    settings = SETTING_RULE_TERMS;
    // The joined word has three parts, but the candidate below starts at the second, so "net" must
    // be left out of the text and keep its mark.
    Sentence({{"net", part, kNpFirst, {}, WF_PRE_MODIFIER},
              {"e", part, PB_NP, {}, WF_PRE_MODIFIER},
              {"mail", end, kNpHead}});
    TopicNode* node = Node(3, NODE_HEAD, "mail", TF_JOINED_PART | TF_ADVICE_TERM);
    TopicCandidate c = Candidate(2, 3, 3);
    // False leaves the node in place; the check changes its text and reference and does not drop
    // it.
    EXPECT_FALSE(CheckQueryNode(linker, *node, T(3), c));
    // Mode 4 puts the byte 1B between the parts and mode 3 a space. The escape ends before "mail"
    // because m is no hexadecimal digit; a part that began with a to f would be swallowed into it.
    EXPECT_EQ(std::string(node->text), m == 4 ? "e\x1Bmail" : "e mail");
    const TermRef& ref = *node->references;
    EXPECT_EQ(ref.offset, 20);
    // Four letters of "mail", one of "e" and one position between them make 6, so the reference
    // spans the whole joined text and not just the last part.
    EXPECT_EQ(ref.length, 4 + 1 + 1);
    EXPECT_TRUE(ref.flags2.Has(TF2_JOINED_TEXT));
    EXPECT_FALSE(ref.flags.Has(TF_JOINED_PART | TF_ADVICE_TERM));
    // An absorbed part must stop being a pre-modifier, or it could appear a second time beside the
    // joined text.
    EXPECT_FALSE(R(2).wordFlags.Has(WF_PRE_MODIFIER));
    EXPECT_TRUE(R(1).wordFlags.Has(WF_PRE_MODIFIER));  // before the candidate
    EXPECT_EQ(c.status, 0);
  }
}

// The dictionary entry is "e mail" in all three cases; what differs is the spelling kept as the
// variant. Mode 0 with a name keeps "e Mail", while a name in mode 5 and a plain noun in mode 1
// give the lower-case form.
TEST_F(Checks, JoinedWordOfTheTopicModesIsEnteredIntoTheDictionary) {
  struct JoinedCase {
    int mode;
    WordClass2 endClasses2;
    const char* variant;
  };
  // A name of modes 0 to 2 keeps the words as written; any other joined word its joined text.
  const JoinedCase cases[] = {{0, WC2_NAME, "e Mail"}, {5, WC2_NAME, "e mail"}, {1, {}, "e mail"}};
  const WordClass part = kNoun | WC_JOINED_PART;
  for (const JoinedCase& c : cases) {
    SetMode(c.mode);
    settings = SETTING_RULE_TERMS;
    Sentence({{"e", part, kNpFirst, {}, WF_PRE_MODIFIER},
              {"Mail", part | WC_JOINED_END, kNpHead, c.endClasses2}});
    TopicNode* node = Node(2, NODE_HEAD, "mail", TF_JOINED_PART);
    // The node is first entered under its last part alone, so the check has an existing entry to
    // move it away from.
    node->term = topics.LookupTerm(*node, "mail", 2);
    // A null here must stop the test, since the next lines follow the pointer.
    ASSERT_NE(node->term, nullptr);
    // Kept separately because the check replaces node->term, and the old entry is examined
    // afterwards.
    TermEntry* single = node->term;
    node->text = single->baseForm.c_str();
    TopicCandidate c2 = Candidate(1, 2, 2);
    EXPECT_FALSE(CheckQueryNode(linker, *node, T(2), c2));
    ASSERT_NE(node->term, nullptr);
    EXPECT_EQ(node->term->baseForm, "e mail") << c.mode;
    EXPECT_EQ(std::string(node->text), "e mail");
    // The old entry for "mail" must let go of the node; otherwise the node would be listed under
    // two terms.
    EXPECT_NE(single->firstHead, node);
    ASSERT_NE(node->references->variant, nullptr);
    EXPECT_EQ(node->references->variant->text, c.variant) << c.mode;
    EXPECT_FALSE(node->alternativeText.has_value());
    EXPECT_EQ(c2.status, 0);
  }
}

// The node stands on "95" but takes its kind from token 1: noun and lower case go in, name and
// capitalised come out.
TEST_F(Checks, NumberEndOfAJoinedWordTakesTheNameOfItsFirstPart) {
  SetMode(4);
  settings = SETTING_RULE_TERMS;
  const WordClass part = WC_JOINED_PART;
  Sentence({{"Windows", kNoun | part, kNpFirst, WC2_NAME, {}, {}, CASE_CAPITALISED},
            {"95", WC_NUMERAL | part | WC_JOINED_END, kNpHead}});
  TopicNode* node = Node(2, NODE_HEAD, "95", TF_JOINED_PART | TF_NOUN | TF_LOWER);
  TopicCandidate c = Candidate(1, 2, 2);
  CheckQueryNode(linker, *node, T(2), c);
  // Copied after the check, so the expectations below read the updated flags.
  const TermFlags flags = node->references->flags;
  EXPECT_TRUE(flags.Has(TF_NAME));
  EXPECT_FALSE(flags.Has(TF_NOUN));
  EXPECT_TRUE(flags.Has(TF_CAPITALISED));
}

TEST_F(Checks, QueryReferenceInARunOfJoinedNounsIsMarked) {
  SetMode(6);
  settings = SETTING_RULE_TERMS;
  // Neither word has the joined-part class. The mark expected below comes from the run of nouns, a
  // modifier followed by its head, while rule terms are on.
  Sentence({{"disk", kNoun, kNpFirst, {}, WF_PRE_MODIFIER}, {"drive", kNoun, kNpHead}});
  TopicNode* node = Node(2, NODE_HEAD, "drive", TF_NOUN);
  TopicCandidate c = Candidate(1, 2, 2);
  CheckQueryNode(linker, *node, T(2), c);
  EXPECT_TRUE(node->references->flags.Has(TF_JOINED_PART));

  settings = EngineSettings{};
  // The first call added the joined-part flag, so it is cleared here; without this the second
  // expectation would see the old value.
  node->references->flags = TF_NOUN;
  CheckQueryNode(linker, *node, T(2), c);
  EXPECT_FALSE(node->references->flags.Has(TF_JOINED_PART));
}

TEST_F(Checks, VerbChainBecomesOneNode) {
  for (const bool quoted : {false, true}) {
    SetMode(4);
    settings = quoted ? SETTING_QUOTED_TERMS : EngineSettings{};
    Sentence(
        {{"has", WC_AUX, kVerb | PB_VERB_CHAIN}, {"running", WC_VERB_ING, kVerb | PB_VERB_CHAIN}});
    // This link from "has" to "running" is what ties the two tokens into one chain.
    R(1).parseLink = 2;
    TopicNode* chain = Node(1, NODE_HEAD, "has", TF_VERB, TF2_VERB_CHAIN);
    // The chain head has to hang in the topic list before the check runs, since "running" is to be
    // merged into an existing node.
    mode.topicRoot = chain;
    TopicNode* node = Node(2, NODE_HEAD, "running", TF_VERB, TF2_VERB_CHAIN);
    node->pieces = topics.NewPiece();
    // The pointer is saved because the node gives up its piece; comparing it later proves that the
    // same piece moved and was not copied.
    TermPiece* piece = node->pieces;
    TopicCandidate c = Candidate(2, 2, 2);
    // True tells the caller that this node is not to stand by itself, because its text now lives
    // in the chain node.
    EXPECT_TRUE(CheckQueryNode(linker, *node, T(2), c));
    // The quoted setting changes the separator alone: an underscore by default, or the byte BB
    // between two spaces. The space after the escape also ends it.
    EXPECT_EQ(std::string(chain->text), quoted ? "has \xBB running" : "has_running");
    EXPECT_EQ(chain->count, 2);
    // The piece must have exactly one holder afterwards, so the chain gains it and the absorbed
    // node is left with null.
    EXPECT_EQ(chain->pieces, piece);
    EXPECT_EQ(node->pieces, nullptr);
  }
}

TEST_F(Checks, VerbChainHeadThatNothingAbsorbsStandsOnlyAsAVerb) {
  SetMode(7);
  Sentence({{"running", WC_VERB_ING, kVerb | PB_VERB_CHAIN}});
  TopicCandidate c = Candidate(1, 1, 1);
  // The same token is tried as two nodes, so the flag on the node's reference decides and not the
  // word: the verb stays and the noun is refused.
  TopicNode* verb = Node(1, NODE_HEAD, "running", TF_VERB);
  EXPECT_FALSE(CheckQueryNode(linker, *verb, T(1), c));
  TopicNode* noun = Node(1, NODE_HEAD, "running", TF_NOUN);
  EXPECT_TRUE(CheckQueryNode(linker, *noun, T(1), c));
  // Not the candidate's head, or a mode without verb chains: nothing to decide.
  c = Candidate(1, 2, 2);
  // The candidate's head is 2 while the node stands on 1, so the rule is not reached although the
  // mode is still 7.
  EXPECT_FALSE(CheckQueryNode(linker, *noun, T(1), c));
  SetMode(3);
  c = Candidate(1, 1, 1);
  // Now the node is the candidate's head again, which leaves mode 3 as the reason for the answer.
  EXPECT_FALSE(CheckQueryNode(linker, *noun, T(1), c));
}

// ---- Phrase link -----------------------------------------------------------------------------

TEST_F(Checks, ObjectPhraseLinksToTheVerbOfItsClause) {
  SetMode(4);
  Sentence({{"battery", kNoun, kNpAlone}, {"replace", kBareVerb, kVerb}});
  // The object role sits on the node's reference here and not on the token; the next test covers
  // the token flag.
  TopicNode* object = Node(1, NODE_HEAD, "battery", TF_NOUN, {}, TF3_OBJECT_HEAD);
  TopicNode* verb = Node(2, NODE_HEAD, "replace", TF_VERB);
  EXPECT_TRUE(PhrasesLinked(linker, *object, *verb));
  // An object mark is not enough by itself: with the verb in clause 2 the pair has no common
  // clause and falls apart.
  R(2).clauseId = 2;
  EXPECT_FALSE(PhrasesLinked(linker, *object, *verb));
  // The verb of another clause whose object is this phrase.
  Items({{2, 0, 1, 0}});
  // The clause item names verb 2 and object 1, and that direct pairing links them even though the
  // clause ids still differ.
  EXPECT_TRUE(PhrasesLinked(linker, *object, *verb));
  // Placed on the verb's own token, so the change from verb to noun on the reference is what
  // breaks the link.
  TopicNode* noun = Node(2, NODE_HEAD, "case", TF_NOUN);
  EXPECT_FALSE(PhrasesLinked(linker, *object, *noun));
}

TEST_F(Checks, HeadThatLinksToAnObjectHeadLinksToTheVerbOfItsClause) {
  SetMode(6);
  Sentence(
      {{"fan", kNoun, kNpAlone | PB_SELF_HEAD, {}, WF_OBJECT_HEAD}, {"clean", kBareVerb, kVerb}});
  // The head points to itself and carries the self-head mark, so the object head it links to is
  // its own token.
  R(1).phraseHead = 1;
  TopicNode* head = Node(1, NODE_HEAD, "fan", TF_NOUN);
  TopicNode* verb = Node(2, NODE_HEAD, "clean", TF_VERB);
  EXPECT_TRUE(PhrasesLinked(linker, *head, *verb));
  // The node never had an object mark of its own, so clearing the token's flag removes the one
  // reason for the link.
  R(1).wordFlags = WordFlags{};
  EXPECT_FALSE(PhrasesLinked(linker, *head, *verb));
}

// ---- Query path check ------------------------------------------------------------------------

TEST_F(Checks, LonePhraseThatNeedsItsClauseIsRejectedOnlyOnceAKeyIsSet) {
  SetMode(4);
  Sentence({{"printer", kNoun, kNpAlone}});
  TopicNode* node = Node(1, NODE_HEAD, "printer", TF_NOUN, TF2_SHORT_TOPIC);
  const std::array<TopicNode*, 1> path{node};
  // Key term 0 is a real key, not an empty value. Code that tested for zero or non-zero here would
  // treat the first key as none.
  mode.lastKeyTerm = 0;
  EXPECT_TRUE(RejectQueryPath(linker, path));
  mode.lastKeyTerm = kNoKeyTerm;
  // Before a key is set the same lone phrase is accepted, so a query can still start with it.
  EXPECT_FALSE(RejectQueryPath(linker, path));
}

TEST_F(Checks, PathWithOneTokenTwiceIsRejected) {
  SetMode(4);
  Sentence({{"printer", kNoun, kNpAlone}, {"jam", kNoun, kNpAlone}});
  TopicNode* a = Node(1, NODE_HEAD, "printer", TF_NOUN);
  TopicNode* b = Node(2, NODE_HEAD, "jam", TF_NOUN);
  // A separate node on token 1, as a modifier this time. Repeats are recognised by token, so
  // comparing node pointers would not find this one.
  TopicNode* again = Node(1, NODE_PRE, "printer", TF_NOUN);
  const std::array<TopicNode*, 2> plain{a, b};
  const std::array<TopicNode*, 3> twice{a, again, b};
  EXPECT_FALSE(RejectQueryPath(linker, plain));
  EXPECT_TRUE(RejectQueryPath(linker, twice));
}

TEST_F(Checks, HeadThatNeedsItsOfPhraseIsRejectedWithoutIt) {
  SetMode(4);
  // The run marks on tokens 2 and 3 show where the "of" phrase starts and ends, which is how
  // "sales" is known to belong to "head".
  Sentence({{"head", kNoun, kNpAlone},
            {"of", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"sales", kNoun, kNpAlone | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
  TopicNode* head = Node(1, NODE_HEAD, "head", TF_NOUN, TF2_OF_PHRASE_NEEDED);
  TopicNode* sales = Node(3, NODE_HEAD, "sales", TF_NOUN);
  const std::array<TopicNode*, 2> both{head, sales};
  const std::array<TopicNode*, 1> alone{head};
  EXPECT_FALSE(RejectQueryPath(linker, both));
  // The flag on "head" demands its "of" phrase, so the word alone gives no query, whereas the pair
  // above is accepted.
  EXPECT_TRUE(RejectQueryPath(linker, alone));
}

TEST_F(Checks, SecondHeadOfAnotherClauseGivesOnePathPerKey) {
  SetMode(4);
  Sentence({{"file", kNoun, kNpAlone, {}, WF_OTHER_OBJECT_HEAD}});
  TopicNode* node = Node(1, NODE_HEAD, "file", TF_NOUN);
  const std::array<TopicNode*, 1> path{node};
  mode.lastKeyTerm = 0;
  // The check remembers in the linker that such a head has been used, so the start state is set
  // explicitly.
  linker.secondHead = false;
  EXPECT_FALSE(RejectQueryPath(linker, path));
  // The same path now gets the other answer: the first call used up the one allowed path. The
  // check is therefore not free of side effects, and an extra call for one path changes the
  // result.
  EXPECT_TRUE(RejectQueryPath(linker, path));
  // The first query of a document starts over.
  mode.lastKeyTerm = kNoKeyTerm;
  EXPECT_FALSE(RejectQueryPath(linker, path));
}

TEST_F(Checks, CompoundAfterAnAdjectiveHeadMustFollowIt) {
  SetMode(4);
  Sentence({{"fast", WC_ADJECTIVE, kNpAlone}, {"disk", kNoun, kNpAlone}});
  TopicNode* adjective = Node(1, NODE_HEAD, "fast", TF_ADJECTIVE);
  TopicNode* compound = Node(2, NODE_HEAD, "disk", TF_NOUN, TF2_COMPOUND_HEAD);
  // The rule looks at the node's next sibling, so the two must be linked; standing next to each
  // other in the sentence is not enough.
  adjective->next = compound;
  const std::array<TopicNode*, 2> together{adjective, compound};
  const std::array<TopicNode*, 1> alone{adjective};
  EXPECT_FALSE(RejectQueryPath(linker, together));
  // The compound exists as a sibling but is left out of the path, and that is what rejects it.
  EXPECT_TRUE(RejectQueryPath(linker, alone));
}

TEST_F(Checks, VerbWithAnObjectSiblingNeedsANounAfterIt) {
  SetMode(4);
  Sentence({{"replace", kBareVerb, kVerb}, {"battery", kNoun, kNpAlone}});
  TopicNode* verb = Node(1, NODE_HEAD, "replace", TF_VERB);
  TopicNode* object = Node(2, NODE_HEAD, "battery", TF_NOUN, {}, TF3_OBJECT_HEAD);
  // The sibling link shows that the verb has an object available. A path with the verb alone then
  // says too little and is rejected.
  verb->next = object;
  const std::array<TopicNode*, 1> alone{verb};
  const std::array<TopicNode*, 2> withObject{verb, object};
  EXPECT_TRUE(RejectQueryPath(linker, alone));
  EXPECT_FALSE(RejectQueryPath(linker, withObject));
}

TEST_F(Checks, OtherLanguageModesRejectPhrasesOfUnlinkedClauses) {
  Sentence({{"printer", kNoun, kNpAlone}, {"driver", kNoun, kNpAlone}});
  R(2).clauseId = 2;
  TopicNode* a = Node(1, NODE_HEAD, "printer", TF_NOUN);
  TopicNode* b = Node(2, NODE_HEAD, "driver", TF_NOUN);
  const std::array<TopicNode*, 2> path{a, b};
  // Key 1 means that the second key term has been reached. It is set before the mode changes and
  // still counts after them.
  mode.lastKeyTerm = 1;
  SetMode(6);
  EXPECT_TRUE(RejectQueryPath(linker, path));
  SetMode(4);
  // The same path with the same key passes in mode 4, so the demand for linked clauses is tied to
  // the mode.
  EXPECT_FALSE(RejectQueryPath(linker, path));
  // Before the second key term of a document the path stands.
  SetMode(7);
  mode.lastKeyTerm = 0;
  // Mode 7 would apply the rule, but key 0 is still the first key term, so unlinked clauses are
  // tolerated.
  EXPECT_FALSE(RejectQueryPath(linker, path));
}

TEST_F(Checks, QuotedRunStaysTogetherInTheQuotedQueryMode) {
  SetMode(4);
  Sentence({{"laser", kNoun, kNpFirst, {}, WF_QUOTED}, {"printer", kNoun, kNpHead, {}, WF_QUOTED}});
  TopicNode* laser = Node(1, NODE_PRE, "laser", TF_NOUN);
  TopicNode* printer = Node(2, NODE_HEAD, "printer", TF_NOUN);
  // The modifier hangs on the head, so the check can see that the quoted run is larger than a path
  // holding "printer" alone.
  printer->pre = laser;
  const std::array<TopicNode*, 1> alone{printer};
  const std::array<TopicNode*, 2> together{laser, printer};
  // Without the setting, quotation marks do not bind the words together, and the head may stand
  // alone.
  EXPECT_FALSE(RejectQueryPath(linker, alone));
  settings = SETTING_QUOTED_TERMS;
  EXPECT_TRUE(RejectQueryPath(linker, alone));
  // Both quoted tokens are on the path, so the run is whole and the path is accepted with the
  // setting still on.
  EXPECT_FALSE(RejectQueryPath(linker, together));
}

TEST_F(Checks, ObjectHeadsOfOtherClausesAfterAVerbMustBeItsNextSibling) {
  SetMode(4);
  Sentence({{"replace", kBareVerb, kVerb},
            {"battery", kNoun, kNpAlone, {}, WF_OTHER_OBJECT_HEAD},
            {"case", kNoun, kNpAlone, {}, WF_OTHER_OBJECT_HEAD}});
  TopicNode* verb = Node(1, NODE_HEAD, "replace", TF_VERB);
  TopicNode* battery = Node(2, NODE_HEAD, "battery", TF_NOUN);
  TopicNode* box = Node(3, NODE_HEAD, "case", TF_NOUN);
  // "battery" is the verb's next sibling and "case" is not, although both carry the same object
  // role from another clause.
  verb->next = battery;
  const std::array<TopicNode*, 2> sibling{verb, battery};
  const std::array<TopicNode*, 2> other{verb, box};
  const std::array<TopicNode*, 3> both{verb, battery, box};
  const std::array<TopicNode*, 2> before{box, verb};
  EXPECT_FALSE(RejectQueryPath(linker, sibling));
  EXPECT_TRUE(RejectQueryPath(linker, other));
  // One fitting object does not excuse the other: "battery" is in place, but "case" also follows
  // the verb and still rejects the path.
  EXPECT_TRUE(RejectQueryPath(linker, both));
  // Backwards only once a key term is set.
  EXPECT_FALSE(RejectQueryPath(linker, before));
  mode.lastKeyTerm = 0;
  // The order is reversed, with the object before the verb, and the first key is now enough to
  // make the same rule apply backwards.
  EXPECT_TRUE(RejectQueryPath(linker, before));
}

TEST_F(Checks, AdverbHeadNeedsAVerbOfItsClause) {
  SetMode(4);
  mode.lastKeyTerm = 0;
  Sentence({{"fast", WC_ADVERB}, {"runs", WC_VERB_3SG, kVerb}, {"printer", kNoun, kNpAlone}});
  TopicNode* adverb = Node(1, NODE_HEAD, "fast", TF_ADVERB);
  TopicNode* verb = Node(2, NODE_HEAD, "runs", TF_VERB);
  TopicNode* printer = Node(3, NODE_HEAD, "printer", TF_NOUN);
  const std::array<TopicNode*, 2> withVerb{adverb, verb};
  const std::array<TopicNode*, 2> withNoun{adverb, printer};
  EXPECT_FALSE(RejectQueryPath(linker, withVerb));
  // "printer" shares the clause with the adverb but is no verb, and the clause does have one in
  // "runs", so the path is incomplete.
  EXPECT_TRUE(RejectQueryPath(linker, withNoun));
  // A clause without any verb asks for none.
  R(2).chosenClass = kNoun;
  EXPECT_FALSE(RejectQueryPath(linker, withNoun));
}

TEST_F(Checks, SubClausePhraseNeedsAPhraseThatLinksToIt) {
  SetMode(4);
  Sentence({{"printer", kNoun, kNpAlone}, {"driver", kNoun, kNpAlone}});
  // Clause 2 starts at "driver", and its node carries the matching start flag, so the phrase
  // depends on something in clause 1.
  R(2).clauseId = 2;
  TopicNode* printer = Node(1, NODE_HEAD, "printer", TF_NOUN);
  TopicNode* driver = Node(2, NODE_HEAD, "driver", TF_NOUN, TF2_SUB_CLAUSE_START);
  const std::array<TopicNode*, 2> path{printer, driver};
  EXPECT_FALSE(RejectQueryPath(linker, path));
  mode.lastKeyTerm = 0;
  EXPECT_TRUE(RejectQueryPath(linker, path));
  // A phrase that another clause takes as subject links them.
  R(1).wordFlags = WF_OTHER_SUBJECT_HEAD;
  EXPECT_FALSE(RejectQueryPath(linker, path));
}

TEST_F(Checks, NameHeadRepeatedAsAPreModifierOfTheHeadBeforeIt) {
  // The name appears twice, once before "printer" and once as a head of its own. Unlike the test
  // for repeated tokens, these are two different tokens with the same text.
  Sentence({{"Acme", kNoun, kNpFirst, WC2_NAME},
            {"printer", kNoun, kNpHead},
            {"Acme", kNoun, kNpAlone, WC2_NAME}});
  TopicNode* pre = Node(1, NODE_PRE, "Acme", TF_NAME);
  TopicNode* printer = Node(2, NODE_HEAD, "printer", TF_NOUN);
  TopicNode* name = Node(3, NODE_HEAD, "Acme", TF_NAME, TF2_SECOND_HEAD);
  const std::array<TopicNode*, 3> path{pre, printer, name};
  SetMode(4);
  EXPECT_TRUE(RejectQueryPath(linker, path));
  SetMode(3);
  // Mode 3 accepts the repetition, so the path itself is valid and the rule belongs to the other
  // mode.
  EXPECT_FALSE(RejectQueryPath(linker, path));
  SetMode(4);
  // Without the second-head flag the name counts as a head in its own right, and repeating it is
  // allowed even in mode 4.
  name->references->flags2 = TermFlags2{};
  EXPECT_FALSE(RejectQueryPath(linker, path));
}

// ---- Attachment test -------------------------------------------------------------------------

struct AttachmentCase {
  const char* preposition;
  Word head;
  // True means that the prepositional phrase does not belong to the head before it.
  bool apart;
};

// The outcome depends on both words. "with", "during" and "like" separate from a plain noun while
// "of" and "about" stay; a name gives up "at" but keeps "of" and "de".
TEST_F(Checks, PrepositionalPhrasesThatStayApartFromTheHead) {
  const Word plain{"meeting", kNoun, kNpAlone};
  const Word name{"Smith", kNoun, kNpAlone, WC2_NAME};
  const AttachmentCase cases[] = {
      {"with", plain, true},   {"during", plain, true}, {"like", plain, true}, {"of", plain, false},
      {"about", plain, false}, {"at", name, true},      {"of", name, false},   {"de", name, false},
  };
  for (const AttachmentCase& c : cases) {
    Sentence(
        {c.head, {c.preposition, WC_PREPOSITION, PB_RELATIVE_LINK}, {"board", kNoun, kNpAlone}});
    // The preposition is token 2 and the possible head token 1, the order in which the check takes
    // them.
    EXPECT_EQ(PrepositionStaysApart(linker, T(2), T(1)), c.apart) << c.preposition;
  }
}

TEST_F(Checks, OfPhraseFollowedByAClauseStaysApart) {
  Sentence({{"report", kNoun, kNpAlone},
            {"of", WC_PREPOSITION, PB_RELATIVE_LINK},
            {"committee", kNoun, kNpAlone},
            {"which", WC_PRONOUN, PB_CLAUSE_OPEN, WC2_PRONOUN_RELATIVE}});
  // "of" normally stays with its head. Here the relative pronoun opens a clause right after the
  // phrase, which overrides that.
  EXPECT_TRUE(PrepositionStaysApart(linker, T(2), T(1)));
  // A phrase already linked to the head stays with it.
  R(2).phraseHead = 1;
  // The link to token 1 comes first, so the clause that follows no longer matters.
  EXPECT_FALSE(PrepositionStaysApart(linker, T(2), T(1)));
}

TEST_F(Checks, PhraseOfAnEarlierClauseHeadStaysApart) {
  Sentence({{"file", kNoun, kNpAlone},
            {"in", WC_PREPOSITION, PB_RELATIVE_LINK},
            {"box", kNoun, kNpAlone}});
  EXPECT_FALSE(PrepositionStaysApart(linker, T(2), T(1)));
  // Moving the preposition into clause 2 leaves "file" behind in clause 1; the words are the same,
  // so the clause ids decide.
  R(2).clauseId = 2;
  EXPECT_TRUE(PrepositionStaysApart(linker, T(2), T(1)));
}

// ---- Head and modifier tests -----------------------------------------------------------------

struct WordCase {
  const char* name;
  int mode;
  Word word;
  // The expected answer of whichever test uses the table: whether the word may head a topic, or
  // whether it is kept as a modifier.
  bool answer;
};

TEST_F(Checks, HeadTest) {
  // An adjective is judged by mode and role. Alone it fails in mode 0 but passes in mode 4; in
  // mode 0 a quoted one with the extra flag passes, while a subject mark with a different flag
  // does not.
  const WordCase cases[] = {
      {"a noun", 0, {"printer", kNoun, kNpAlone, {}, WF_OBJECT_HEAD}, true},
      {"no", 4, {"no", kNoun, kNpAlone}, false},
      {"an -ing word", 4, {"running", WC_VERB_ING | kNoun, kNpAlone}, false},
      {"a symbol", 4, {"#", kNoun | SYMBOL, kNpAlone}, false},
      {"a lone adjective", 0, {"big", WC_ADJECTIVE, kNpAlone}, false},
      {"an adjective of a query", 4, {"big", WC_ADJECTIVE, kNpAlone}, true},
      {"an adjective with a role",
       0,
       {"big", WC_ADJECTIVE, kNpAlone, {}, WF_QUOTED | WordFlags{0x10000}},
       true},
      {"a subject adjective",
       0,
       {"big", WC_ADJECTIVE, kNpAlone, {}, WF_SUBJECT_HEAD | WordFlags{0x2}},
       false},
      {"a form of be", 0, {"being", kNoun, kNpAlone, {}, {}, {}, CASE_LOWER, WC3_BE}, false},
  };
  for (const WordCase& c : cases) {
    SetMode(c.mode);
    // The word under test is token 2, behind a determiner, so rules about the start of a sentence
    // do not interfere.
    Sentence({{"the", WC_DETERMINER, kNpFirst}, c.word});
    EXPECT_EQ(MayHeadTopic(linker, T(2)), c.answer) << c.name;
  }
}

TEST_F(Checks, ModifierTest) {
  // "asleep" has no attributive mark and fails in mode 0 but passes in mode 1, while "fast" with
  // the mark passes in mode 0. A second class can also exclude a word: "no" is a noun but a
  // determiner too.
  const WordCase cases[] = {
      {"a noun", 0, {"disk", kNoun, kNpFirst}, true},
      {"no", 0, {"no", kNoun | WC_DETERMINER, kNpFirst}, false},
      {"an attributive adjective", 0, {"fast", WC_ADJECTIVE, kNpFirst, WC2_ATTRIBUTIVE}, true},
      {"a predicative adjective", 0, {"asleep", WC_ADJECTIVE, kNpFirst}, false},
      {"a predicative adjective of mode 1", 1, {"asleep", WC_ADJECTIVE, kNpFirst}, true},
      {"a joined adverb", 0, {"well", WC_ADVERB | WC_JOINED_PART, kNpFirst}, false},
      {"a named noun", 0, {"Acme", kNoun, kNpFirst, WC2_NAME}, true},
      {"a determiner", 0, {"the", WC_DETERMINER, kNpFirst}, false},
  };
  for (const WordCase& c : cases) {
    SetMode(c.mode);
    Sentence({c.word, {"drive", kNoun, kNpHead}});
    // The word is tested against token 2, the head "drive", since a modifier is judged together
    // with its head.
    EXPECT_EQ(KeepModifier(linker, T(1), T(2)), c.answer) << c.name;
  }
}

TEST_F(Checks, ModifierBeforeTheLastNumberOfThePhraseIsDropped) {
  SetMode(0);
  Sentence({{"annual", WC_ADJECTIVE, kNpFirst, WC2_ATTRIBUTIVE},
            {"1995", WC_NUMERAL, PB_NP},
            {"report", kNoun, kNpHead}});
  // "annual" would pass by itself, as it is attributive; the number between it and the head is
  // what drops it.
  EXPECT_FALSE(KeepModifier(linker, T(1), T(3)));
  // Only the lexical classes change and the chosen reading stays a numeral, so the rule reads
  // wordClass.
  R(2).wordClass = kNoun;
  EXPECT_TRUE(KeepModifier(linker, T(1), T(3)));
}

TEST_F(Checks, TheWayIsNoModifier) {
  SetMode(0);
  Sentence({{"the", WC_DETERMINER, kNpFirst}, {"way", kNoun, PB_NP}, {"forward", kNoun, kNpHead}});
  EXPECT_FALSE(KeepModifier(linker, T(2), T(3)));
  // Changing the article's text alone keeps "way" as a modifier, so the rule matches the exact
  // pair of words and not the determiner class.
  R(1).text = "a";
  EXPECT_TRUE(KeepModifier(linker, T(2), T(3)));
}

TEST_F(Checks, HeadTestOfTheTopicModesLooksAtTheWordAndItsNeighbours) {
  SetMode(0);
  // The same bit that lets an adjective through in the table above; with it, the adjective here
  // can fail only because of its neighbour.
  constexpr WordFlags kHeadMark{0x10000};
  // "12 big": an adjective after a number.
  Sentence({{"12", WC_NUMERAL}, {"big", WC_ADJECTIVE, kNpAlone, {}, kHeadMark}});
  R(1).charFlags = CF_NUMBER;
  EXPECT_FALSE(MayHeadTopic(linker, T(2)));
  // Token 1 keeps its numeral class, so it is the character flags and not the word class that make
  // it count as a number.
  R(1).charFlags = CF_WORD;
  EXPECT_TRUE(MayHeadTopic(linker, T(2)));

  // "the running": read as a noun, but the lexicon knows only the verb.
  Sentence({{"the", WC_DETERMINER, kNpFirst}, {"running", kNoun, kNpHead}});
  // The chosen reading stays a noun while the lexical classes now hold verb readings alone; the
  // two disagree and the head is refused.
  R(2).wordClass = kBareVerb | WC_VERB_ING;
  EXPECT_FALSE(MayHeadTopic(linker, T(2)));
  // Adding the noun to the lexical classes backs the chosen reading, and the word may head a topic
  // again.
  R(2).wordClass = kBareVerb | WC_VERB_ING | kNoun;
  EXPECT_TRUE(MayHeadTopic(linker, T(2)));

  // A phrase-break word at the sentence start or between punctuation.
  const Word etc{"etc", kNoun | WC_PHRASE_BREAK, kNpAlone};
  Sentence({etc});
  // There is no word before it at all, which is treated like punctuation on the left.
  EXPECT_FALSE(MayHeadTopic(linker, T(1)));
  Sentence({{",", PUNCT}, etc, {".", PUNCT}});
  EXPECT_FALSE(MayHeadTopic(linker, T(2)));
  Sentence({{"the", WC_DETERMINER, kNpFirst}, etc, {".", PUNCT}});
  // Punctuation still follows, but a determiner now stands before the word, so it is no longer cut
  // off on both sides.
  EXPECT_TRUE(MayHeadTopic(linker, T(2)));

  // "One" that starts its noun phrase as a determiner.
  Sentence({{"one", WC_NUMERAL | WC_DETERMINER, kNpFirst}, {"printer", kNoun, kNpHead}});
  R(1).charFlags = CF_WORD;
  EXPECT_FALSE(MayHeadTopic(linker, T(1)));
  // A digit flag shows that the word is written as a figure and not as the determiner "one", so it
  // may be a head.
  R(1).charFlags = CF_WORD | CF_DIGIT;
  EXPECT_TRUE(MayHeadTopic(linker, T(1)));
}

TEST_F(Checks, ModifierTestLooksAtItsNeighbours) {
  SetMode(0);
  // "very large": an adverb before an adjective, unless the adjective's advice says otherwise
  // or the adjective is a verb outside a compound term.
  Sentence({{"very", WC_ADVERB}, {"large", WC_ADJECTIVE}, {"drive", kNoun, kNpHead}});
  // The word tested is 1 and the head is 3, yet the answer depends on token 2 between them, as the
  // changes below show.
  EXPECT_TRUE(KeepModifier(linker, T(1), T(3)));
  R(2).adviceFlags = term_checks::AF_ADVERB_STAYS;
  EXPECT_FALSE(KeepModifier(linker, T(1), T(3)));
  // Cleared so that the next false can come from the verb reading alone.
  R(2).adviceFlags = AdviceFlags{};
  R(2).wordClass = WC_ADJECTIVE | kBareVerb;
  EXPECT_FALSE(KeepModifier(linker, T(1), T(3)));
  R(2).phraseHead = 3;
  // Two changes work together: "large" is linked to head 3, and that head is marked as an advice
  // term. The verb reading no longer drops the adverb.
  R(3).adviceFlags = kAdviceTerm;
  EXPECT_TRUE(KeepModifier(linker, T(1), T(3)));

  // "5 days": a time word after a number goes; after "the" it stays.
  Sentence({{"5", WC_NUMERAL},
            {"days", kPlural, {}, WC2_TIME_WORD, {}, AdviceFlags{0x4}},
            {"drive", kNoun, kNpHead}});
  EXPECT_FALSE(KeepModifier(linker, T(2), T(3)));
  // Only the word before changes, from a numeral to a determiner. "days" itself is the same, so
  // the number is what had excluded it.
  R(1).wordClass = WC_DETERMINER;
  EXPECT_TRUE(KeepModifier(linker, T(2), T(3)));

  // "Play the song": a command verb at the start of a sentence.
  const Word play{"play", kNoun | kBareVerb, kNpFirst};
  Sentence({play, {"list", kNoun, kNpHead}});
  // "play" can be a verb and opens the sentence, so it is taken for a command and not for a
  // modifier of "list".
  EXPECT_FALSE(KeepModifier(linker, T(1), T(2)));
  Sentence({{"the", WC_DETERMINER, kNpFirst}, play, {"list", kNoun, kNpHead}});
  EXPECT_TRUE(KeepModifier(linker, T(2), T(3)));
  Sentence({{",", PUNCT}, play, {"list", kNoun, kNpHead}});
  // A comma before the word has the same effect as the start of the sentence, while the determiner
  // above rules a command out.
  EXPECT_FALSE(KeepModifier(linker, T(2), T(3)));
}

// ---- Command clauses and titles --------------------------------------------------------------

void ClickTheButton(Checks& t, const char* end) {
  // The end mark is a parameter so that a statement and a question differ in that token alone. The
  // verb and the noun both start with the advice mark, which makes its removal visible.
  t.Sentence({{"click", kBareVerb, kVerb, {}, {}, kTitleWord | kAdviceTerm},
              {"the", WC_DETERMINER, kNpFirst},
              {"button", kNoun, kNpHead, {}, {}, kAdviceTerm},
              {end, PUNCT}});
  // Verb 1, no subject and object phrase 2: the empty subject slot is what makes this clause a
  // command.
  t.Items({{1, 0, 2, 0}});
}

TEST_F(Checks, CommandClauseGivesNoAdviceTerms) {
  SetMode(4);
  ClickTheButton(*this, ".");
  MarkCommandClauses(linker);
  // On the verb the advice mark is exchanged for the function-word mark and the title mark
  // survives. The noun below just loses its advice mark, so the two are not treated alike.
  EXPECT_EQ(R(1).adviceFlags, kTitleWord | AF_FUNCTION_WORD);
  EXPECT_EQ(R(3).adviceFlags, AdviceFlags{});
  EXPECT_EQ(R(2).adviceFlags, AdviceFlags{});
}

TEST_F(Checks, QuestionHasNoCommandClauses) {
  SetMode(4);
  ClickTheButton(*this, "?");
  MarkCommandClauses(linker);
  // All marks are untouched, including those of the verb, so a question is left alone as a whole.
  EXPECT_EQ(R(1).adviceFlags, kTitleWord | kAdviceTerm);
  EXPECT_EQ(R(3).adviceFlags, kAdviceTerm);
}

TEST_F(Checks, ClauseWithASubjectIsNoCommand) {
  SetMode(4);
  Sentence({{"you", WC_PRONOUN, kNpAlone},
            {"click", kBareVerb, kVerb, {}, {}, kTitleWord | kAdviceTerm},
            {"buttons", kPlural, kNpAlone, {}, {}, kAdviceTerm}});
  // The subject slot names token 1, "you"; with it filled and no modal before the verb, the clause
  // is no command and "buttons" keeps its advice mark.
  Items({{2, 1, 3, 0}});
  MarkCommandClauses(linker);
  EXPECT_EQ(R(3).adviceFlags, kAdviceTerm);
}

TEST_F(Checks, ModalBeforeABareVerbIsACommand) {
  SetMode(4);
  // "you can restart the server": the whole clause gives no advice terms.
  Sentence(
      {{"you", WC_PRONOUN, kNpAlone},
       {"can", WC_MODAL, PB_VG_START | PB_VG, {}, {}, kAdviceTerm},
       {"restart", kBareVerb, PB_VG | PB_VG_HEAD | PB_VG_END, {}, {}, kTitleWord | kAdviceTerm},
       {"servers", kPlural, kNpAlone, {}, {}, kAdviceTerm}});
  // This clause has a subject, which would normally rule a command out; the modal before the bare
  // verb overrides that.
  Items({{2, 1, 4, 0}});
  MarkCommandClauses(linker);
  // The modal loses its advice mark but does not get the function-word mark; that goes to the main
  // verb at 3.
  EXPECT_EQ(R(2).adviceFlags, AdviceFlags{});
  EXPECT_EQ(R(3).adviceFlags, kTitleWord | AF_FUNCTION_WORD);
  EXPECT_EQ(R(4).adviceFlags, AdviceFlags{});

  // "you can fix it by replacing fans": only the instruction after "by" is unmarked.
  Sentence({{"you", WC_PRONOUN, kNpAlone},
            {"can", WC_MODAL, PB_VG_START | PB_VG},
            {"fix", kBareVerb, PB_VG | PB_VG_HEAD | PB_VG_END, {}, {}, kTitleWord | kAdviceTerm},
            {"it", WC_PRONOUN, kNpAlone},
            {"by", WC_PREPOSITION, PB_RELATIVE_LINK, {}, {}, kAdviceTerm},
            {"replacing", WC_VERB_ING, kVerb | PB_RELATIVE_LINK, {}, {}, kTitleWord | kAdviceTerm},
            {"fans", kPlural, kNpAlone | PB_RELATIVE_LINK, {}, {}, kAdviceTerm}});
  Items({{2, 1, 4, 0}});
  MarkCommandClauses(linker);
  // The main verb keeps its marks although the modal is there, because the instruction now lies
  // after "by". Unmarking runs from 5 to 7 and leaves the tokens before it alone.
  EXPECT_EQ(R(3).adviceFlags, kTitleWord | kAdviceTerm);
  EXPECT_EQ(R(5).adviceFlags, AdviceFlags{});
  EXPECT_EQ(R(6).adviceFlags, kTitleWord | AF_FUNCTION_WORD);
  EXPECT_EQ(R(7).adviceFlags, AdviceFlags{});
}

TEST_F(Checks, CommandBeforeAnInfinitiveIsUnmarkedWhenTheInfinitiveTakesAnObject) {
  SetMode(4);
  // "use the tool to open files": the infinitive's transitive verb carries the instruction on,
  // so the clause of "use" gives no advice terms; the infinitive's own clause keeps them.
  const auto useToOpen = [this](WordClass3 open) {
    // The verb's third class word is the one variable part. Each call rebuilds the sentence, so
    // the second run does not see marks already removed by the first.
    Sentence({{"use", kBareVerb, kVerb, {}, {}, kTitleWord | kAdviceTerm},
              {"the", WC_DETERMINER, kNpFirst},
              {"tool", kNoun, kNpHead, {}, {}, kAdviceTerm},
              {"to", WC_INFINITIVE_TO, PB_VG_START | PB_VG | PB_INFINITIVE},
              {"open", kBareVerb, PB_VG | PB_VG_HEAD | PB_VG_END, {}, {}, {}, CASE_LOWER, open},
              {"files", kPlural, kNpAlone, {}, {}, kAdviceTerm}});
    // Two items: "use" with object phrase 2, and the infinitive group starting at 4 with object 6.
    // The object in the second is what carries the instruction on.
    Items({{1, 0, 2, 0}, {4, 0, 6, 0}});
    MarkCommandClauses(linker);
  };
  useToOpen(WC3_TRANSITIVE);
  EXPECT_EQ(R(1).adviceFlags, kTitleWord | AF_FUNCTION_WORD);
  EXPECT_EQ(R(3).adviceFlags, AdviceFlags{});
  // The infinitive's own object keeps its mark, so unmarking stops at the end of the first clause.
  EXPECT_EQ(R(6).adviceFlags, kAdviceTerm);
  useToOpen(WordClass3{});
  EXPECT_EQ(R(1).adviceFlags, kTitleWord | AF_FUNCTION_WORD);
  // Without the transitive mark "use" is still treated as a command verb, but its object "tool"
  // stays an advice term. The verb and its clause are therefore unmarked under different
  // conditions.
  EXPECT_EQ(R(3).adviceFlags, kAdviceTerm);
}

TEST_F(Checks, TitleLineIsUnmarkedUpToItsFirstTo) {
  const auto title = [this](const char* middle) {
    // Every call restores the marks, which matters because the check removes them as it goes. The
    // middle word is the one difference between the calls.
    Sentence({{"Guide", kNoun, kNpFirst, {}, {}, kTitleWord | kAdviceTerm, CASE_CAPITALISED},
              {"Networks", kPlural, kNpHead, {}, {}, kAdviceTerm, CASE_CAPITALISED},
              {middle, WC_PREPOSITION},
              {"Printers", kPlural, kNpAlone, {}, {}, kAdviceTerm, CASE_CAPITALISED}});
  };
  title("to");
  // False does not mean that nothing changed: "Networks" before the "to" has already lost its
  // mark, while "Printers" after it keeps it.
  EXPECT_FALSE(TitleSentence(linker));
  EXPECT_EQ(R(2).adviceFlags, AdviceFlags{});
  EXPECT_EQ(R(4).adviceFlags, kAdviceTerm);

  title("for");
  // With no "to" in the line the check reaches the end, unmarks "Printers" as well and reports the
  // whole sentence as a title.
  EXPECT_TRUE(TitleSentence(linker));
  EXPECT_EQ(R(4).adviceFlags, AdviceFlags{});

  title("for");
  // The title mark is taken from the first word and the advice mark stays. Without it the line is
  // not treated as a title, and the other words keep their marks.
  R(1).adviceFlags = kAdviceTerm;
  EXPECT_FALSE(TitleSentence(linker));
  EXPECT_EQ(R(2).adviceFlags, kAdviceTerm);
}

}  // namespace
}  // namespace term_test
