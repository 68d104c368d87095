// The clause roles, the clause-role links, the lemma choice and the passes of one mode group.
#include "linker_fixture.h"
#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace linker_test {
namespace {

using Ints = std::vector<int>;

// Runs the linking passes over short hand-tagged sentences and compares the flags, phrase heads,
// links and lemma references they leave on the tokens. Filling a sentence resets the token records
// and clause items, so clause ids, items and heads must be set after it and before the pass.
// Clause items are written verb, subject, object and a fourth slot that stays 0 here; a slot holds
// a token number counted from 1, and 0 means empty. Many checks collect the token numbers that
// carry one flag, so a mark on a wrong token fails just like an absent one.
constexpr WordClass kDeterminer = WC_DETERMINER;

// ---- Clause roles -------------------------------------------------------------------------------

// "the user who deleted the file has left": a relative clause inside the main clause.
class ClauseRoles : public Linker {
 public:
  // The slots name the first token of a phrase or verb group, while the tests expect the roles at
  // its head: slot 1 is "the" but the role belongs to 2, "user".
  void SetUp() override {
    Sentence({{"the", kDeterminer, kNpFirst},
              {"user", kNoun, kNpHead | PB_NP_END},
              {"who", WC_PRONOUN, kNpAlone | PB_NP_END | PB_REL_CLAUSE, WC2_PRONOUN_RELATIVE},
              {"deleted", WC_VERB_PAST, kVerb | PB_VG_END | PB_REL_CLAUSE},
              {"the", kDeterminer, kNpFirst | PB_REL_CLAUSE},
              {"file", kNoun, kNpHead | PB_NP_END | PB_REL_CLAUSE},
              {"has", WC_AUX, PB_VG_START | PB_VG},
              {"left", WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD | PB_VG_END}});
    // Filling the sentence put every token in clause 1. Moving 3 to 6 into clause 2 leaves a main
    // clause in two pieces, 1 to 2 and 7 to 8, so clause membership cannot be read from position
    // alone.
    for (int i = 3; i <= 6; ++i) R(i).clauseId = 2;
    // Item 0 is "the user has left" with its verb group starting at 7; item 1 is the relative
    // clause with verb 4 and object phrase 5. Both share subject slot 1, which is what gives
    // "user" two roles.
    Items({{7, 1, 0, 0}, {4, 1, 5, 0}});
    // Set on the item, this must come out as PB_AUX_REREAD on token 8, the head of the verb group,
    // and not on 7, which the item names.
    linker.Item(0).auxReread = 1;
    linker.Item(1).verbConfirmed = 1;
    LinkHeads(linker);
  }
};

// A role counts as the clause's own when the head and the item's verb share a clause id. Token 2
// is in clause 1 with "has left" but not with "deleted" in clause 2, so it carries both subject
// flags.
TEST_F(ClauseRoles, SlotHeadsLearnTheirRoleInTheirOwnClauseOrAnother) {
  MarkClauseRoles(linker);
  EXPECT_EQ(With(WF_SUBJECT_HEAD), Ints{2});        // of "has left"
  EXPECT_EQ(With(WF_OTHER_SUBJECT_HEAD), Ints{2});  // of "deleted", from another clause
  EXPECT_EQ(With(WF_OBJECT_HEAD), Ints{6});
  EXPECT_EQ(With(WF_CONFIRMED_VERB), Ints{4});
  // Item 0 names token 7, yet the mark lands on 8, because "has" opens the group and "left" is its
  // head.
  EXPECT_EQ(With(WF_MAIN_VERB), (Ints{4, 8}));
  EXPECT_EQ(With(PB_AUX_REREAD), Ints{8});
}

TEST_F(ClauseRoles, RelativeClauseIsMarkedFromItsFirstTokenAndNamesTheSlotItFills) {
  MarkClauseRoles(linker);
  // A relative clause carries its start flag on all of its tokens, unlike complement and
  // subordinate clauses, where a later test expects it on the first token alone.
  EXPECT_EQ(With(WF_RELATIVE_CLAUSE_START), (Ints{3, 4, 5, 6}));
  LinkClauseRoles(linker);
  Ints objectHeads;
  for (int i = 1; i <= 8; ++i) objectHeads.push_back(R(i).objectHead);
  // Entry k is token k + 1. Tokens 3 to 6 all name 2, "user", the head the relative clause belongs
  // to; the main clause tokens keep 0.
  EXPECT_EQ(objectHeads, (Ints{0, 0, 2, 2, 2, 2, 0, 0}));
}

// With verb slot 0 there is no verb whose clause could match, so the object head gets the
// other-clause flag even though both tokens sit in clause 1.
TEST_F(Linker, SlotsOfAnItemWithoutAVerbAreRolesInAnotherClause) {
  // "Format Results" after the short-sentence repair took the item's verb and subject.
  Sentence({{"format", kNoun, kNpFirst}, {"results", kNoun, kNpHead | PB_NP_END}});
  // The object slot holds 1, the first token of the phrase, and the expected mark is on its head,
  // 2.
  Items({{0, 0, 1, 0}});
  // The heads are set by hand here in place of a LinkHeads call, so the role step has a head to
  // follow from token 1.
  R(1).phraseHead = 2;
  R(2).phraseHead = 2;
  MarkClauseRoles(linker);
  EXPECT_EQ(With(WF_OTHER_OBJECT_HEAD), Ints{2});
  EXPECT_TRUE(With(WF_OBJECT_HEAD).empty());
  EXPECT_TRUE(With(WF_MAIN_VERB).empty());
}

TEST_F(Linker, ClauseKindsMarkTheFirstTokenOfTheirClause) {
  // "he said that it failed because it was full"
  Sentence({{"he", WC_PRONOUN, kNpAlone},
            {"said", WC_VERB_PAST, kVerb},
            {"that", WC_CONJUNCTION, PB_COMPLEMENT_CLAUSE},
            {"it", WC_PRONOUN, kNpAlone | PB_COMPLEMENT_CLAUSE},
            {"failed", WC_VERB_PAST, kVerb | PB_COMPLEMENT_CLAUSE},
            {"because", WC_CONJUNCTION, PB_SUB_CLAUSE},
            {"it", WC_PRONOUN, kNpAlone | PB_SUB_CLAUSE},
            {"was", WC_VERB_PAST, kVerb | PB_SUB_CLAUSE}});
  // The phrase marks give the kind of each clause and the ids give its extent: 1 to 2, 3 to 5 and
  // 6 to 8.
  for (int i = 3; i <= 5; ++i) R(i).clauseId = 2;
  for (int i = 6; i <= 8; ++i) R(i).clauseId = 3;
  MarkClauseRoles(linker);
  // Tokens 3 to 5 all carry the complement mark, so a result of 3 alone shows that the flag goes
  // to the clause's first token.
  EXPECT_EQ(With(WF_COMPLEMENT_CLAUSE_START), Ints{3});
  EXPECT_EQ(With(WF_SUB_CLAUSE_START), Ints{6});
  EXPECT_TRUE(With(WF_RELATIVE_CLAUSE_START).empty());
}

TEST_F(Linker, SelfHeadsLinkToTheEarliestHeadOfTheirPhrase) {
  // "the board and staff": two heads after the coordination repairs.
  Sentence({{"the", kDeterminer, kNpFirst},
            {"board", kNoun, kNpHead},
            {"and", WC_CONJUNCTION, PB_NP, WC2_COORDINATING},
            {"staff", kNoun, kNpHead | PB_NP_END},
            {"left", WC_VERB_PAST, kVerb}});
  // Each half of the coordination starts with its own head: 1 and 2 point to 2, while 3 and 4
  // point to 4. That makes 2 and 4 heads of themselves.
  R(1).phraseHead = 2;
  R(2).phraseHead = 2;
  R(3).phraseHead = 4;
  R(4).phraseHead = 4;
  MarkClauseRoles(linker);
  // The self-head mark outlives the relinking below: token 4 keeps it although its phraseHead
  // becomes 2. Comparing phraseHead with the token's own number would therefore miss "staff".
  EXPECT_EQ(With(PB_SELF_HEAD), (Ints{2, 4}));
  EXPECT_EQ(R(4).phraseHead, 2);
  EXPECT_EQ(R(2).phraseHead, 2);
}

// A head is marked when two nouns stand before it, or when it is an -ing form after a noun. A
// capitalised first noun or a single noun before an ordinary head is not enough.
TEST_F(Linker, CompoundAndIngHeadsAreMarked) {
  struct Case {
    const char* name;
    std::vector<Word> words;
    std::vector<int> heads;
    // Tokens count from 1, so 0 is free to stand for no mark.
    int marked;  // 0: none
  } cases[] = {
      {"the file server: two nouns before the head",
       {{"the", kDeterminer, kNpFirst},
        {"file", kNoun, PB_NP},
        {"system", kNoun, PB_NP},
        {"server", kNoun, kNpHead | PB_NP_END}},
       {4, 4, 4, 4},
       4},
      {"a capitalised first noun",
       {{"the", kDeterminer, kNpFirst},
        {"Unix", kNoun, PB_NP, {}, {}, CASE_CAPITALISED},
        {"system", kNoun, PB_NP},
        {"server", kNoun, kNpHead | PB_NP_END}},
       {4, 4, 4, 4},
       0},
      {"one noun before the head",
       {{"the", kDeterminer, kNpFirst}, {"file", kNoun, PB_NP}, {"server", kNoun, kNpHead}},
       {3, 3, 3},
       0},
      {"an -ing head after its noun",
       {{"the", kDeterminer, kNpFirst},
        {"file", kNoun, PB_NP},
        {"copying", WC_NOUN_OR_ADJECTIVE | WC_VERB_ING, kNpHead}},
       {3, 3, 3},
       3},
  };
  for (const Case& c : cases) {
    Sentence(c.words);
    for (std::size_t i = 0; i < c.heads.size(); ++i) {
      // The list counts from 0 and tokens from 1, so heads[0] goes to token 1. The cast narrows to
      // the 8-bit field and holds for sentences of up to 255 tokens.
      R(static_cast<int>(i) + 1).phraseHead = static_cast<std::uint8_t>(c.heads[i]);
    }
    MarkClauseRoles(linker);
    Ints marked;
    // The count is one more than the number of words, so this loop covers tokens 1 to n and leaves
    // out slot 0.
    for (int i = 1; i < linker.Count(); ++i) {
      if (R(i).adviceFlags.Has(AF_MARKED_HEAD)) marked.push_back(i);
    }
    // Comparing whole lists also catches a second mark; a case with 0 expects an empty list, not a
    // list holding 0.
    EXPECT_EQ(marked, c.marked == 0 ? Ints{} : Ints{c.marked}) << c.name;
  }
}

TEST_F(Linker, UnknownCapitalisedWordsCountAsFailedLookups) {
  Sentence({{"Zork", kNoun, kNpAlone}, {"runs", kVerb3sg, kVerb}});
  // Set after the sentence is filled, since filling clears the record. "runs" lacks the flag and
  // must stay out of the result.
  R(1).wordFlags = WF_UNKNOWN_CAPITALISED;
  MarkClauseRoles(linker);
  EXPECT_EQ(With(WF_LOOKUP_FAILED), Ints{1});
}

// ---- The subject of an infinitive ---------------------------------------------------------------

class Infinitive : public Linker {
 public:
  // "I want the user to leave"
  void WantTheUser() {
    // The infinitive starts without a subject: item 1 has 0 in that slot, so a value found there
    // later was put in by the pass. Its verb slot names 5, "to", the start of the group.
    Sentence({{"I", WC_PRONOUN, kNpAlone | PB_NP_END},
              {"want", WC_VERB_BASE, kVerb | PB_VG_END},
              {"the", kDeterminer, kNpFirst},
              {"user", kNoun, kNpHead | PB_NP_END},
              {"to", WC_INFINITIVE_TO, PB_VG_START | PB_VG},
              {"leave", WC_VERB_BASE, PB_VG | PB_VG_HEAD | PB_VG_END}});
    Items({{2, 1, 3, 0}, {5, 0, 0, 0}});
    LinkHeads(linker);
  }
};

// In the two modes that apply, the slot receives 3, the first token of "the user", while the flag
// goes to its head, 4. In the other two modes both stay empty.
TEST_F(Infinitive, ObjectOfWantIsTheSubjectInTheQueryListAndWordCheckModes) {
  for (int m : {MODE_QUERY_LIST, MODE_WORD_CHECK, MODE_TOPICS, MODE_KEY_TERMS}) {
    // The mode is chosen before the sentence is built and marked, and each round rebuilds the
    // sentence, so an answer from one mode cannot leak into the next.
    SetMode(m);
    WantTheUser();
    MarkClauseRoles(linker);
    const bool applies = m == MODE_QUERY_LIST || m == MODE_WORD_CHECK;
    EXPECT_EQ(linker.Item(1).subject, applies ? 3 : 0) << m;
    EXPECT_EQ(With(WF_OTHER_SUBJECT_HEAD), applies ? Ints{4} : Ints{}) << m;
  }
}

TEST_F(Infinitive, SubjectOfTheSentenceWhenNothingNearer) {
  SetMode(MODE_QUERY_LIST);
  WantTheUser();
  // Only the text changes; classes, items and heads stay. The object rule therefore hangs on the
  // word "want" itself, and with "asked" the search falls back to token 1, the subject of item 0.
  R(2).text = "asked";
  InfinitiveSubject(linker, T(5));
  EXPECT_EQ(linker.Item(1).subject, 1);
  EXPECT_EQ(With(WF_OTHER_SUBJECT_HEAD), Ints{1});
}

TEST_F(Infinitive, PhraseBeforeWantOrBeforeToBePlusParticiple) {
  SetMode(MODE_QUERY_LIST);
  // "the users want to leave"
  Sentence({{"the", kDeterminer, kNpFirst},
            {"users", kNoun, kNpHead | PB_NP_END},
            {"want", WC_VERB_BASE, kVerb | PB_VG_END},
            {"to", WC_INFINITIVE_TO, PB_VG_START | PB_VG},
            {"leave", WC_VERB_BASE, PB_VG | PB_VG_HEAD | PB_VG_END}});
  Items({{3, 1, 0, 0}, {4, 0, 0, 0}});
  // The step is called directly on the "to" token, without the role marking around it.
  InfinitiveSubject(linker, T(4));
  // Here the phrase before "want" is the subject of both verbs: the slot gets 1 and the flag goes
  // to 2, "users".
  EXPECT_EQ(linker.Item(1).subject, 1);
  EXPECT_EQ(With(WF_OTHER_SUBJECT_HEAD), Ints{2});

  // "the file to be deleted"
  Sentence({{"the", kDeterminer, kNpFirst},
            {"file", kNoun, kNpHead | PB_NP_END},
            {"to", WC_INFINITIVE_TO, PB_VG_START | PB_VG},
            {"be", WC_VERB_BASE, PB_VG},
            {"deleted", WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD | PB_VG_END}});
  // The sole item is the infinitive itself, so no other clause can lend a subject; it has to come
  // from the phrase right before "to".
  Items({{3, 0, 0, 0}});
  InfinitiveSubject(linker, T(3));
  EXPECT_EQ(linker.Item(0).subject, 1);
  EXPECT_EQ(With(WF_OTHER_SUBJECT_HEAD), Ints{2});
}

// ---- Lemma choice -------------------------------------------------------------------------------

// The lemma references of each reading: verb, noun, adjective, adverb, other.
constexpr std::array<std::uint32_t, kLemmaSlots> kReadings = {11, 12, 13, 14, 15};

// Each reading has its own slot, so the surviving number tells which was picked: 11 verb, 12 noun,
// 13 adjective, 14 adverb, 15 other. Several cases share their classes and differ in mode or
// language alone.
TEST_F(Linker, EachTokenKeepsTheLemmaOfItsChosenReading) {
  struct Case {
    const char* name;
    int mode;
    int language;
    // Everything the lexicon allows for the word; it can decide against the chosen reading. A noun
    // that may also be an -ing verb form keeps 11 in the word modes, not 12.
    WordClass lexical;
    WordClass chosen;
    // Zero means the token ends up without a lemma, as for a noun read from an -ing verb entry in
    // a topic mode.
    std::uint32_t lemma;
  } cases[] = {
      {"a verb", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, kVerb3sg | kNoun, kVerb3sg, 11},
      {"a noun", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, kVerb3sg | kNoun, kNoun, 12},
      {"an adjective", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, WC_ADJECTIVE, WC_ADJECTIVE, 13},
      {"an adverb", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, WC_ADVERB, WC_ADVERB, 14},
      {"a preposition", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, WC_PREPOSITION, WC_PREPOSITION, 15},
      {"a noun from an -ing form", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH,
       WC_VERB_ENTRY | WC_VERB_ING | WC_NOUN_SINGULAR, WC_NOUN_SINGULAR, 0},
      {"a participle adjective in the query modes", MODE_QUERY_OUTPUT, TOPIC_LANGUAGE_ENGLISH,
       WC_VERB_PARTICIPLE | WC_ADJECTIVE, WC_ADJECTIVE, 11},
      {"the same in a topic mode", MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH,
       WC_VERB_PARTICIPLE | WC_ADJECTIVE, WC_ADJECTIVE, 13},
      {"a verb entry in the word modes", MODE_KEY_TERMS, TOPIC_LANGUAGE_ENGLISH,
       WC_VERB_ENTRY | kNoun, kNoun, 11},
      {"an -ing noun in the word modes", MODE_KEY_TERMS, TOPIC_LANGUAGE_ENGLISH,
       WC_VERB_ING | kNoun, kNoun, 11},
      {"French in the word modes: the first lemma", MODE_KEY_TERMS, TOPIC_LANGUAGE_FRENCH, kNoun,
       kNoun, 11},
  };
  for (const Case& c : cases) {
    SetMode(c.mode, c.language);
    Sentence({{"word", c.lexical}});
    // Filling the sentence copies the lexical classes into both fields, so the chosen reading must
    // be overwritten afterwards.
    R(1).chosenClass = c.chosen;
    R(1).lemmaRefs = kReadings;
    ChooseLemmas(linker);
    // The winner moves to the front and the rest are cleared: 11, 12, 13, 14, 15 with a noun
    // chosen becomes 12, 0, 0, 0, 0.
    const std::array<std::uint32_t, kLemmaSlots> expected = {c.lemma, 0, 0, 0, 0};
    EXPECT_EQ(R(1).lemmaRefs, expected) << c.name;
  }
}

TEST_F(Linker, IngFormsKeepNoVerbLemmaInModeFourWithQuotedTerms) {
  SetMode(MODE_QUERY_LIST);
  settings = SETTING_QUOTED_TERMS;
  Sentence({{"running", WC_VERB_ING | WC_ADJECTIVE}});
  R(1).chosenClass = WC_ADJECTIVE;
  R(1).lemmaRefs = kReadings;
  ChooseLemmas(linker);
  // Without the -ing rule a verb lemma could win, which would be 11; 13 is the adjective's
  // reference.
  EXPECT_EQ(R(1).lemmaRefs[kChosenLemma], 13u);
}

TEST_F(Linker, OtherLanguagesInTheWordModesSkipEmptyReferences) {
  SetMode(MODE_WORD_CHECK, TOPIC_LANGUAGE_FRENCH);
  Sentence({{"mot", kNoun}, {"vide", kNoun}});
  // Leading zeros are skipped, so the first real reference, 21 in the third slot, wins over 22.
  R(1).lemmaRefs = {0, 0, 21, 22, 0};
  // The end mark stops the search before it reaches 23, so the result is 0 and not the next
  // reference.
  R(2).lemmaRefs = {0, kLemmaListEnd, 23, 0, 0};
  ChooseLemmas(linker);
  EXPECT_EQ(R(1).lemmaRefs[kChosenLemma], 21u);
  EXPECT_EQ(R(2).lemmaRefs[kChosenLemma], 0u);  // nothing before the list end
}

// ---- The passes of one mode group ---------------------------------------------------------------

TEST_F(Linker, InModeOneARunLinksToThePhraseBeforeIt) {
  // "the report of the board"
  for (int m : {MODE_TOPIC_MERGE, MODE_TOPICS}) {
    SetMode(m);
    Sentence({{"the", kDeterminer, kNpFirst},
              {"report", kNoun, kNpHead | PB_NP_END},
              {"of", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
              {"the", kDeterminer, kNpFirst | PB_RELATIVE_LINK},
              {"board", kNoun, kNpHead | PB_NP_END | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
    // In the merging mode the link runs both ways: 3, the first token of the run, names head 2,
    // and head 2 names 3. In the other mode all three fields stay 0.
    LinkRunsToPhrases(linker);
    const bool merge = m == MODE_TOPIC_MERGE;
    EXPECT_EQ(R(3).phraseHead, merge ? 2 : 0) << m;
    EXPECT_EQ(R(3).attachLink, merge ? 2 : 0) << m;
    EXPECT_EQ(R(2).attachLink, merge ? 3 : 0) << m;
  }
}

TEST_F(Linker, InOtherLanguagesAOneWordPhraseIsItsOwnHead) {
  for (int language : {TOPIC_LANGUAGE_FRENCH, TOPIC_LANGUAGE_ENGLISH}) {
    SetMode(MODE_KEY_TERMS, language);
    Sentence({{"Paris", kNoun, PB_SINGLE_NP}, {"dort", kVerb3sg, kVerb}});
    MarkOneWordHeads(linker);
    // The token starts with the one-word phrase mark but no head mark, so a 1 in the French result
    // was added by the pass. English leaves the token as it was.
    EXPECT_EQ(With(PB_NP_HEAD), language == TOPIC_LANGUAGE_FRENCH ? Ints{1} : Ints{}) << language;
  }
}

TEST_F(Linker, RunPassesLinksAWholeSentence) {
  // "the board of the company met": every pass in order.
  Sentence({{"the", kDeterminer, kNpFirst},
            {"board", kNoun, kNpHead},
            {"of", WC_PREPOSITION, PB_RELATIVE_LINK},
            {"the", kDeterminer, kNpFirst | PB_RELATIVE_LINK},
            {"company", kNoun, kNpHead | PB_RELATIVE_LINK},
            {"met", WC_VERB_PAST, kVerb}});
  Items({{6, 1, 0, 0}});
  // The "of" run is attached to "board" by hand, which gives the passes the link they need to hang
  // "company" under it.
  R(3).attachLink = 2;
  linker.RunPasses();
  // Following the numbers, "company" (5) points to "of" (3), which points to "board" (2), so the
  // second phrase reaches the first through its preposition. "met" is its own head.
  EXPECT_EQ(Heads(), (Ints{2, 2, 2, 5, 3, 6}));
  EXPECT_EQ(With(WF_SUBJECT_HEAD), Ints{2});
  // No word was given an end mark in the sentence above, so both marks, on 2 and 5, come from the
  // passes.
  EXPECT_EQ(With(PB_NP_END), (Ints{2, 5}));
}

}  // namespace
}  // namespace linker_test
