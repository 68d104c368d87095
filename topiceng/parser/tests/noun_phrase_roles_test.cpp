// The roles of a noun phrase in its clause: the role slots of a clause item, the clause
// openings and endings at a phrase, and the placing of whole phrases in small sentences.
#include "parser/noun_phrase_roles.h"

#include "../noun_phrase_placing.h"
#include "parser/clause_rules.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using Indexes = std::vector<int>;

constexpr PhraseBits kPhraseStart = PB_NP_START | PB_NP;
constexpr PhraseBits kPhraseHead = PB_NP | PB_NP_HEAD;
constexpr PhraseBits kWholePhrase = PB_NP_START | PB_NP | PB_NP_HEAD;
constexpr PhraseBits kVerbGroup = PB_VG_START | PB_VG | PB_VG_HEAD;

class Roles : public ClauseParser {
 protected:
  // One clause item whose verb group starts at `verb`, current for the clause.
  void ClauseWithVerb(int verb, int subjectHead) {
    analyzer.clauseCount = 1;
    parser.Item(0) = ClauseItem{};
    parser.Item(0).verb = static_cast<std::int16_t>(verb);
    parser.Item(0).verbConfirmed = 1;
    parser.clauseItem = 0;
    parser.clauseVerb = static_cast<std::int16_t>(verb);
    parser.verbSeen = static_cast<std::int16_t>(verb);
    parser.subjectHead = static_cast<std::int16_t>(subjectHead);
  }
};

Word GroupVerb(const std::string& text, WordClass classes, WordClass3 frames) {
  Word w = Verb(text, classes, frames);
  w.phrase = kVerbGroup;
  return w;
}

// ---- Role slots -------------------------------------------------------------------------------

TEST_F(Roles, SlotBitsFollowTheTokenTheSlotHolds) {
  Sentence({{"board", WC_NOUN_SINGULAR},
            {"accepted", WC_VERB_PAST},
            {"the", WC_DETERMINER},
            {"plan", WC_NOUN_SINGULAR}});
  analyzer.clauseCount = 1;
  SetObject(parser, 0, T(3));
  SetObject(parser, 0, T(4));
  SetSubject(parser, 0, T(1));
  SetComplement(parser, 0, T(3));
  EXPECT_EQ(parser.Item(0).object, 4);
  EXPECT_EQ(parser.Item(0).subject, 1);
  EXPECT_EQ(parser.Item(0).complement, 3);
  EXPECT_EQ(With(PB_OBJECT), (Indexes{4}));
  EXPECT_EQ(With(PB_SUBJECT), (Indexes{1}));
  EXPECT_EQ(With(PB_COMPLEMENT), (Indexes{3}));

  // Emptying the slot clears the bit; index 0 is no token to mark.
  SetObject(parser, 0, T(0));
  EXPECT_EQ(parser.Item(0).object, 0);
  EXPECT_TRUE(With(PB_OBJECT).empty());
}

TEST_F(Roles, SlotsOutsideTheItemsOrTheSentenceKeepNoWrite) {
  Sentence({{"board", WC_NOUN_SINGULAR}, {"met", WC_VERB_PAST}});
  analyzer.clauseCount = 1;
  // No current item: the write goes nowhere, and no token takes the bit.
  for (int item : {-1, 2, kUsableClauseItems}) {
    SetObject(parser, item, T(1));
    EXPECT_TRUE(With(PB_OBJECT).empty()) << item;
  }
  // A token past the count is stored but never marked.
  SetSubject(parser, 0, T(5));
  EXPECT_EQ(parser.Item(0).subject, 5);
  EXPECT_TRUE(With(PB_SUBJECT).empty());
}

TEST_F(Roles, TakeObjectCountsTheHeadAndFillsTheSlot) {
  Sentence({{"the", WC_DETERMINER}, {"plan", WC_NOUN_SINGULAR}});
  analyzer.clauseCount = 1;
  parser.clauseItem = 0;
  parser.unitHead = 2;
  TakeObject(parser, T(1));
  EXPECT_EQ(parser.object1, 2);
  EXPECT_EQ(parser.objectCount, 1);
  EXPECT_EQ(parser.Item(0).object, 1);
  EXPECT_TRUE(T(1).Has(PB_OBJECT));
}

// ---- Opening and ending clauses ---------------------------------------------------------------

TEST_F(Roles, EndingAndMarkingTouchOnlyTheTokensOfTheClause) {
  Sentence({{"which", WC_PRONOUN},
            {"the", WC_DETERMINER},
            {"board", WC_NOUN_SINGULAR},
            {"met", WC_VERB_PAST}});
  for (int i = 1; i <= 4; ++i) {
    T(i).Modify([i](TokenRecord& r) { r.clauseId = i == 3 ? 5 : 2; });
    T(i).Add(PB_REL_CLAUSE);
  }
  T(1).Add(PB_CLAUSE_OPEN);
  parser.relativeClause = 1;
  parser.relativeNoLink = 1;
  EndRelativeClause(parser, T(1), T(4));
  EXPECT_EQ(With(PB_REL_CLAUSE), (Indexes{3}));
  EXPECT_FALSE(T(1).Has(PB_CLAUSE_OPEN));
  EXPECT_EQ(parser.clauseEndCount, 1);
  EXPECT_EQ(parser.relativeClause, 0);
  EXPECT_EQ(parser.relativeNoLink, 0);

  MarkSubClause(parser, T(2), T(3));
  EXPECT_EQ(With(PB_SUB_CLAUSE), (Indexes{2}));
  EXPECT_EQ(parser.subClause, 1);

  // A range that starts at no token changes no token.
  EndRelativeClause(parser, T(0), T(4));
  EXPECT_EQ(With(PB_REL_CLAUSE), (Indexes{3}));
}

TEST_F(Roles, RelativeClauseOpensWithALinkOrMarksThatItHasNone) {
  for (const bool linked : {true, false}) {
    Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
              {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead},
              {"the", WC_DETERMINER, {}, kPhraseStart},
              {"board", WC_NOUN_SINGULAR, {}, kPhraseHead}});
    ResetClauseStack(parser);
    if (linked) T(2).Add(PB_RELATIVE_LINK);
    parser.subjectHead = 2;
    OpenRelativeClause(parser, T(3), T(2));
    EXPECT_EQ(parser.clauseDepth, 1) << linked;
    EXPECT_EQ(EnclosingClause(parser).subjectHead, 2) << linked;
    EXPECT_EQ(parser.subjectHead, 0) << linked;
    EXPECT_EQ(parser.clauseStart, 3) << linked;
    EXPECT_EQ(parser.relativeClause, 1) << linked;
    EXPECT_EQ(parser.relativeNoLink, linked ? 0 : 1) << linked;
    EXPECT_TRUE(T(3).Has(PB_CLAUSE_OPEN)) << linked;
  }
}

TEST_F(Roles, AWhWordAfterAVerbOfClausesOpensAComplementClause) {
  const struct {
    const char* what;
    WordClass3 frames;
    WordClass2 word;
    int complement;
  } cases[] = {
      {"knows what", WC3_WH_COMPLEMENT, WC2_WH_WORD, 1},
      {"met what", WC3_INTRANSITIVE, WC2_WH_WORD, 0},
      {"knows the", WC3_WH_COMPLEMENT, {}, 0},
  };
  for (const auto& c : cases) {
    Sentence({GroupVerb("knows", WC_VERB_3SG, c.frames), {"what", WC_DETERMINER, c.word}});
    ResetClauseStack(parser);
    parser.clauseVerb = 1;
    OpenComplementClause(parser, T(2), T(1));
    // The frames are read before the push clears the clause verb.
    EXPECT_EQ(parser.complementClause, c.complement) << c.what;
    EXPECT_EQ(parser.clauseDepth, 1) << c.what;
    EXPECT_EQ(parser.clauseStart, 2) << c.what;

    ResetClauseStack(parser);
    parser.clauseVerb = 1;
    parser.complementClause = 0;
    OpenClauseAfterVerb(parser, T(2), T(1));
    const bool opened = c.frames == WC3_WH_COMPLEMENT;
    EXPECT_EQ(parser.clauseDepth, opened ? 1 : 0) << c.what;
    EXPECT_EQ(parser.complementClause, opened ? 1 : 0) << c.what;
  }
}

// ---- Placing whole phrases --------------------------------------------------------------------

TEST_F(Roles, RelativePronounAfterAPhraseOpensAClause) {
  for (const bool comma : {false, true}) {
    std::vector<Word> words = {{"the", WC_DETERMINER, {}, kPhraseStart},
                               {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
                               {"which", WC_PRONOUN, WC2_PRONOUN_RELATIVE, kWholePhrase},
                               {"met", WC_VERB_PAST}};
    if (comma) words.insert(words.begin() + 2, Mark(",", PK_COMMA));
    Sentence(words);
    ResetClauseStack(parser);
    parser.relativeClause = 0;
    parser.subjectHead = 2;
    const int which = comma ? 4 : 3;
    NounPhraseUnit(parser, T(which), T(which));
    EXPECT_TRUE(T(which).Has(PB_CLAUSE_OPEN)) << comma;
    EXPECT_EQ(parser.relativeClause, 1) << comma;
    // After a comma the clause that the comma opened goes on.
    EXPECT_EQ(parser.clauseDepth, comma ? 0 : 1) << comma;
    EXPECT_EQ(EnclosingClause(parser).subjectHead, comma ? 0 : 2) << comma;
  }
}

TEST_F(Roles, FirstPhraseOfAClauseIsItsSubject) {
  Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
            {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
            {"met", WC_VERB_PAST}});
  NounPhraseUnit(parser, T(1), T(2));
  EXPECT_EQ(parser.subjectHead, 2);
  EXPECT_EQ(parser.subjectStart, 1);
  EXPECT_EQ(parser.clauseDepth, 0);
}

TEST_F(Roles, PhraseAfterTheClauseVerbIsItsObject) {
  // "the board accepted [the plan]": the first object, with no object taken before.
  Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
            {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
            GroupVerb("accepted", WC_VERB_PAST, WC3_TRANSITIVE),
            {"the", WC_DETERMINER, {}, kPhraseStart},
            {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead}});
  ClauseWithVerb(3, 2);
  parser.objectLimit = 1;
  parser.clauseEndCount = 1;
  NounPhraseUnit(parser, T(4), T(5));
  EXPECT_EQ(parser.object1, 5);
  EXPECT_EQ(parser.objectCount, 1);
  EXPECT_EQ(parser.Item(0).object, 4);
  EXPECT_EQ(With(PB_OBJECT), (Indexes{4}));
  EXPECT_EQ(parser.subjectHead, 2);
}

TEST_F(Roles, SecondObjectMovesTheFirstToTheThirdSlot) {
  // "the board gave him [the book]".
  Sentence({{"board", WC_NOUN_SINGULAR, {}, kWholePhrase},
            GroupVerb("gave", WC_VERB_PAST, WC3_DITRANSITIVE),
            {"him", WC_PRONOUN, WC2_PRONOUN_OBJECT, kWholePhrase},
            {"the", WC_DETERMINER, {}, kPhraseStart},
            {"book", WC_NOUN_SINGULAR, {}, kPhraseHead}});
  ClauseWithVerb(2, 1);
  SetObject(parser, 0, T(3));
  parser.object1 = 3;
  parser.objectCount = 1;
  parser.objectLimit = 2;
  parser.clauseEndCount = 2;
  NounPhraseUnit(parser, T(4), T(5));
  EXPECT_EQ(parser.Item(0).complement, 3);
  EXPECT_EQ(parser.Item(0).object, 4);
  EXPECT_EQ(With(PB_COMPLEMENT), (Indexes{3}));
  EXPECT_EQ(With(PB_OBJECT), (Indexes{4}));
  EXPECT_EQ(parser.object2, 5);
  EXPECT_EQ(parser.objectCount, 2);
}

TEST_F(Roles, AnObjectAfterSoMayTakeAThatClause) {
  // "the board made it so [clear] that ...".
  Sentence({{"board", WC_NOUN_SINGULAR, {}, kWholePhrase},
            GroupVerb("made", WC_VERB_PAST, WC3_OBJECT_ADJECTIVE),
            {"it", WC_PRONOUN, WC2_PRONOUN_OBJECT | WC2_PRONOUN_SUBJECT, kWholePhrase},
            {"so", WC_ADVERB},
            {"clear", WC_ADJECTIVE, {}, kWholePhrase},
            {"that", WC_CONJUNCTION}});
  ClauseWithVerb(2, 1);
  SetObject(parser, 0, T(3));
  parser.object1 = 3;
  parser.objectCount = 1;
  parser.objectLimit = 2;
  parser.clauseEndCount = 2;
  NounPhraseUnit(parser, T(5), T(5));
  EXPECT_EQ(parser.object2, 5);
  EXPECT_TRUE(T(5).Has(roles::kTakesThatAfterSo));
  EXPECT_FALSE(T(3).Has(roles::kTakesThatAfterSo));
}

TEST_F(Roles, AdverbAfterTheVerbBecomesThePrepositionOfThePhrase) {
  // "the board looked [up] the street": "up" leads the phrase; "looked up" with a number
  // after it keeps "up" and takes the phrase as its object.
  const struct {
    const char* what;
    WordClass2 particle;
    WordClass determiner;
    bool preposition;
  } cases[] = {
      {"up the street", {}, WC_DETERMINER, true},
      {"up two numbers", WC2_PREDETERMINER, WC_NUMERAL, false},
  };
  for (const auto& c : cases) {
    Sentence({{"board", WC_NOUN_SINGULAR, {}, kWholePhrase},
              GroupVerb("looked", WC_VERB_PAST, WC3_TRANSITIVE),
              {"up", WC_ADVERB, c.particle},
              {"the", c.determiner, {}, kPhraseStart},
              {"street", WC_NOUN_SINGULAR, {}, kPhraseHead}});
    T(3).Modify([](TokenRecord& r) { r.wordClass.Add(WC_PREPOSITION); });
    ClauseWithVerb(2, 1);
    parser.objectLimit = 1;
    parser.clauseEndCount = 1;
    NounPhraseUnit(parser, T(4), T(5));
    if (c.preposition) {
      EXPECT_EQ(T(3)->chosenClass, WC_PREPOSITION) << c.what;
      EXPECT_EQ(With(PB_RELATIVE_LINK), (Indexes{3, 4, 5})) << c.what;
      EXPECT_EQ(parser.Item(0).object, 0) << c.what;
    } else {
      EXPECT_EQ(T(3)->chosenClass, WC_ADVERB) << c.what;
      EXPECT_EQ(parser.Item(0).object, 4) << c.what;
    }
  }
}

TEST_F(Roles, PhraseAfterALinkWithAVerbOfItsOwnOpensARelativeClause) {
  // "the board met on the day [the members] chose": the relative clause opens, and the phrase
  // is placed again in it, as its subject.
  Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
            {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
            GroupVerb("met", WC_VERB_PAST, WC3_INTRANSITIVE),
            {"on", WC_PREPOSITION, {}, PB_RELATIVE_LINK},
            {"the", WC_DETERMINER, {}, kPhraseStart | PB_RELATIVE_LINK},
            {"day", WC_NOUN_SINGULAR, {}, kPhraseHead | PB_RELATIVE_LINK},
            {"the", WC_DETERMINER, {}, kPhraseStart},
            {"members", WC_NOUN_PLURAL, {}, kPhraseHead},
            {"chose", WC_VERB_PAST}});
  ClauseWithVerb(3, 2);
  NounPhraseUnit(parser, T(7), T(8));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(EnclosingClause(parser).clauseVerb, 3);
  EXPECT_EQ(parser.relativeClause, 1);
  EXPECT_EQ(parser.relativeNoLink, 0);
  EXPECT_TRUE(T(7).Has(PB_CLAUSE_OPEN));
  EXPECT_EQ(parser.clauseStart, 7);
  EXPECT_EQ(parser.subjectHead, 8);
  EXPECT_EQ(parser.subjectStart, 7);
}

TEST_F(Roles, ThePhraseThatOpensTheRelativeClauseEndsTheCall) {
  // "the plan [that] met": the phrase already opens the relative clause after the link; the
  // call ends and leaves the clause as it was.
  Sentence(
      {{"the", WC_DETERMINER, {}, kPhraseStart},
       {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead | PB_RELATIVE_LINK},
       {"that", WC_PRONOUN | WC_DETERMINER, WC2_PRONOUN_RELATIVE, kWholePhrase | PB_CLAUSE_OPEN},
       {"met", WC_VERB_PAST}});
  T(4).Modify([](TokenRecord& r) { r.wordClass = WC_VERB_PAST | WC_VERB_ENTRY; });
  PushClause(parser, T(2));
  ClauseWithVerb(4, 0);
  parser.relativeClause = 1;
  parser.clauseStart = 3;
  NounPhraseUnit(parser, T(3), T(3));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.relativeClause, 1);
  EXPECT_EQ(parser.clauseStart, 3);
  EXPECT_TRUE(T(3).Has(PB_CLAUSE_OPEN));
}

TEST_F(Roles, PhraseAfterTheSubjectOpensARelativeClauseWithoutPronoun) {
  // "the plan [the board] accepted was good": with a verb for each clause still to come, the
  // phrase opens a relative clause of its own and becomes its subject; with one verb it is no
  // more than a second subject phrase.
  for (const int verbs : {2, 1}) {
    Sentence({{"the", WC_DETERMINER, {}, kPhraseStart},
              {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead},
              {"the", WC_DETERMINER, {}, kPhraseStart},
              {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
              {"accepted", WC_VERB_PAST},
              {"was", WC_VERB_PAST}});
    ResetClauseStack(parser);
    parser.relativeClause = 0;
    parser.relativeNoLink = 0;
    parser.subjectHead = 2;
    parser.finiteVerbCount = static_cast<std::int16_t>(verbs);
    NounPhraseUnit(parser, T(3), T(4));
    const bool opened = verbs == 2;
    EXPECT_EQ(parser.clauseDepth, opened ? 1 : 0) << verbs;
    EXPECT_EQ(parser.relativeClause, opened ? 1 : 0) << verbs;
    EXPECT_EQ(parser.relativeNoLink, opened ? 1 : 0) << verbs;
    EXPECT_EQ(T(3).Has(PB_CLAUSE_OPEN), opened) << verbs;
    EXPECT_EQ(EnclosingClause(parser).subjectHead, opened ? 2 : 0) << verbs;
    EXPECT_EQ(parser.subjectHead, 4) << verbs;
  }
}

TEST_F(Roles, ObjectOfARelativeClauseEndsIt) {
  // "knew the board accepted [the plan]": the clause read as relative ends with its object,
  // and after a verb that takes a that-clause it is marked as a subordinate clause. Before
  // "to" the clause stays open.
  for (const bool toFollows : {false, true}) {
    std::vector<Word> words = {{"knew", WC_VERB_PAST},
                               {"the", WC_DETERMINER, {}, kPhraseStart},
                               {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
                               GroupVerb("accepted", WC_VERB_PAST, WC3_TRANSITIVE),
                               {"the", WC_DETERMINER, {}, kPhraseStart},
                               {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead}};
    words[0].classes3 = WC3_THAT_COMPLEMENT;
    if (toFollows) words.push_back({"to", WC_INFINITIVE_TO});
    Sentence(words);
    for (int i = 2; i <= 6; ++i) {
      T(i).Modify([](TokenRecord& r) { r.clauseId = 2; });
      T(i).Add(PB_REL_CLAUSE);
    }
    ResetClauseStack(parser);
    ClauseWithVerb(4, 3);
    parser.Item(0).subject = 2;
    parser.relativeClause = 1;
    parser.subClause = 0;
    parser.clauseStart = 2;
    parser.objectCount = 0;
    parser.objectLimit = 1;
    parser.clauseEndCount = 1;
    NounPhraseUnit(parser, T(5), T(6));
    EXPECT_EQ(parser.Item(0).object, 5) << toFollows;
    EXPECT_EQ(parser.object1, 6) << toFollows;
    if (toFollows) {
      EXPECT_EQ(parser.relativeClause, 1);
      EXPECT_EQ(With(PB_REL_CLAUSE), (Indexes{2, 3, 4, 5, 6}));
      EXPECT_TRUE(With(PB_SUB_CLAUSE).empty());
    } else {
      EXPECT_EQ(parser.relativeClause, 0);
      EXPECT_EQ(parser.clauseEndCount, 2);
      EXPECT_TRUE(With(PB_REL_CLAUSE).empty());
      EXPECT_EQ(With(PB_SUB_CLAUSE), (Indexes{2, 3, 4, 5, 6}));
      EXPECT_EQ(parser.subClause, 1);
    }
  }
}

TEST_F(Roles, PhraseAfterHowWaitsInTheComplementClause) {
  // "wondered how [long] ...": reached with no clause verb in the complement clause.
  Sentence({GroupVerb("wondered", WC_VERB_PAST, WC3_WH_COMPLEMENT),
            {"how", WC_ADVERB, WC2_WH_WORD},
            {"long", WC_ADJECTIVE, {}, kWholePhrase},
            {"it", WC_PRONOUN, WC2_PRONOUN_SUBJECT, kWholePhrase}});
  parser.complementClause = 1;
  parser.clauseStart = 2;
  NounPhraseUnit(parser, T(3), T(3));
  EXPECT_EQ(parser.relativeNoLink, 1);
  EXPECT_EQ(parser.pendingHead, 3);
  EXPECT_EQ(parser.subjectHead, 0);
}

TEST_F(Roles, TimePhraseBeforeAModalLeavesTheClauseWaiting) {
  // "[next week] could the board meet".
  Sentence({{"next", WC_ADJECTIVE, {}, kPhraseStart},
            {"week", WC_NOUN_SINGULAR, WC2_TIME_WORD, kPhraseHead},
            {"could", WC_MODAL},
            {"the", WC_DETERMINER},
            {"board", WC_NOUN_SINGULAR}});
  NounPhraseUnit(parser, T(1), T(2));
  EXPECT_EQ(parser.pendingWord, 1);
  EXPECT_EQ(parser.subjectHead, 0);
  EXPECT_EQ(parser.subjectStart, 1);
}

TEST_F(Roles, APendingAuxiliaryBecomesTheVerbOnceTheClauseHasASubject) {
  // "[has] the board the report?": the first phrase is the subject and the auxiliary waits;
  // the second finds no verb after it, so the auxiliary becomes the clause verb and takes it
  // as its object.
  Sentence({GroupVerb("has", WC_AUX | WC_VERB_3SG, WC3_HAVE | WC3_TRANSITIVE),
            {"the", WC_DETERMINER, {}, kPhraseStart},
            {"board", WC_NOUN_SINGULAR, {}, kPhraseHead},
            {"the", WC_DETERMINER, {}, kPhraseStart},
            {"report", WC_NOUN_SINGULAR, {}, kPhraseHead},
            Mark("?", PK_QUESTION)});
  for (int i = 1; i <= 6; ++i) T(i).Modify([](TokenRecord& r) { r.clauseId = 1; });
  T(1).Remove(PB_VG_HEAD);
  analyzer.clauseCount = 1;
  parser.Item(0).verb = 1;
  parser.clauseItem = 0;
  parser.clauseNumber = 1;
  parser.pendingWord = 1;

  NounPhraseUnit(parser, T(2), T(3));
  EXPECT_EQ(parser.Item(0).subject, 2);
  EXPECT_EQ(parser.subjectHead, 3);
  EXPECT_EQ(parser.clauseVerb, 0);
  EXPECT_EQ(parser.pendingWord, 1);

  NounPhraseUnit(parser, T(4), T(5));
  EXPECT_EQ(parser.clauseVerb, 1);
  EXPECT_TRUE(T(1).Has(PB_VG_HEAD));
  EXPECT_EQ(parser.object1, 5);
  EXPECT_EQ(parser.Item(0).object, 4);
  EXPECT_EQ(parser.subjectHead, 3);
}

TEST_F(Roles, APhraseWithAVerbOfItsOwnAfterTheObjectOpensAClause) {
  // "the board told the members [the plan] works" reads a relative clause after a noun
  // object; "told them [the plan] works" a clause of its own after a pronoun object, which
  // is no complement clause since no wh-word opens it.
  const struct {
    const char* what;
    Word object;
    int relative;
  } cases[] = {
      {"after a noun", {"members", WC_NOUN_PLURAL, {}, kWholePhrase}, 1},
      {"after a pronoun", {"them", WC_PRONOUN, WC2_PRONOUN_OBJECT, kWholePhrase}, 0},
  };
  for (const auto& c : cases) {
    Sentence({{"board", WC_NOUN_SINGULAR, {}, kWholePhrase},
              GroupVerb("told", WC_VERB_PAST, WC3_DITRANSITIVE),
              c.object,
              {"the", WC_DETERMINER, {}, kPhraseStart},
              {"plan", WC_NOUN_SINGULAR, {}, kPhraseHead},
              GroupVerb("works", WC_VERB_3SG, WC3_INTRANSITIVE)});
    for (int i = 1; i <= 6; ++i) T(i).Modify([](TokenRecord& r) { r.clauseId = 1; });
    ResetClauseStack(parser);
    parser.clauseNumber = 1;
    parser.relativeClause = 0;
    parser.complementClause = 0;
    parser.subClause = 0;
    parser.relativeNoLink = 0;
    ClauseWithVerb(2, 1);
    SetObject(parser, 0, T(3));
    parser.object1 = 3;
    parser.objectCount = 1;
    parser.objectLimit = 1;
    parser.clauseEndCount = 2;
    NounPhraseUnit(parser, T(4), T(5));
    EXPECT_EQ(parser.clauseDepth, 1) << c.what;
    EXPECT_EQ(EnclosingClause(parser).clauseVerb, 2) << c.what;
    EXPECT_EQ(parser.relativeClause, c.relative) << c.what;
    EXPECT_EQ(parser.complementClause, 0) << c.what;
    EXPECT_EQ(parser.clauseStart, 4) << c.what;
    // Placed again in the new clause, the phrase is its subject.
    EXPECT_EQ(parser.subjectHead, 5) << c.what;
  }
}

}  // namespace
}  // namespace parser_test
