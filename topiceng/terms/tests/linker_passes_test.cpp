// The passes of the term linker, each through the construction it handles.
#include "terms/linker_passes.h"

#include "linker_fixture.h"
#include "linker_words.h"

using namespace linking;

namespace linker_test {
namespace {

using Ints = std::vector<int>;

constexpr WordClass kDeterminer = WC_DETERMINER;
// Each part of a joined word carries WC_JOINED_PART, and the last part carries WC_JOINED_END as
// well, so a pass can tell where the word stops. These bits are combined with the part's own class
// in the tables below.
constexpr WordClass kPart = WC_JOINED_PART;
constexpr WordClass kPartEnd = WC_JOINED_PART | WC_JOINED_END;

// ---- Navigation ---------------------------------------------------------------------------------

// "the annual report of the board has been read": a phrase, a run and a verb group.
class Navigation : public Linker {
 protected:
  // Tokens are counted from 1: the phrase is 1 to 3, the inserted token 4, the run 5 to 7 and the
  // verb group 8 to 10. The run's own noun phrase, 6 to 7, lies inside the run.
  void SetUp() override {
    Sentence({{"the", kDeterminer, kNpFirst},
              {"annual", WC_ADJECTIVE, PB_NP},
              {"report", kNoun, kNpHead | PB_NP_END},
              {"", INSERTED},
              {"of", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
              {"the", kDeterminer, kNpFirst | PB_RELATIVE_LINK},
              {"board", kNoun, kNpHead | PB_NP_END | PB_RELATIVE_LINK | PB_LINK_RUN_END},
              {"has", WC_AUX, PB_VG_START | PB_VG},
              {"been", WC_AUX, PB_VG},
              {"read", WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD | PB_VG_END}});
    // The first three slots of an item are verb, subject and object. The verb is named by the
    // first token of its group, 8, not by its head at 10, and 0 in the object slot means there is
    // none.
    Items({{8, 1, 0, 0}});
  }
};

TEST_F(Navigation, WalksFindPhrasesGroupsAndRuns) {
  EXPECT_EQ(linker.NextWord(T(3)).Index(), 5);  // the inserted token is passed over
  EXPECT_EQ(linker.PrevWord(T(5)).Index(), 3);
  // The two ends differ: a forward walk that runs out of words stops on Count(), a backward one on
  // 0.
  EXPECT_EQ(linker.NextWord(T(10)).Index(), linker.Count());
  EXPECT_EQ(linker.PrevWord(T(1)).Index(), 0);
  EXPECT_EQ(linker.PhraseStart(T(7)).Index(), 5);  // a run before its noun phrase
  EXPECT_EQ(linker.PhraseStart(T(2)).Index(), 1);
  EXPECT_EQ(linker.PhraseStart(T(9)).Index(), 8);
  EXPECT_EQ(linker.PhraseEnd(T(5)).Index(), 7);
  EXPECT_EQ(linker.PhraseEnd(T(1)).Index(), 3);
  EXPECT_EQ(linker.PhraseEnd(T(8)).Index(), 10);
  // PhraseStart gave 5 for this token; here the preposition that opens the run is left out. A
  // token outside a noun phrase, such as the auxiliary at 8, gives 0.
  EXPECT_EQ(linker.NounPhraseStart(T(7)).Index(), 6);
  EXPECT_EQ(linker.NounPhraseStart(T(8)).Index(), 0);
  EXPECT_EQ(linker.VerbGroupStart(T(10)).Index(), 8);
  EXPECT_EQ(linker.NounPhraseHead(T(1)).Index(), 3);
  EXPECT_EQ(linker.PhraseHeadOfNounPhrase(T(6)).Index(), 7);
  EXPECT_EQ(linker.VerbGroupHead(T(8)).Index(), 10);
  // A token outside a verb group gives -1, not the 0 that NounPhraseStart gives, so the two
  // results need different tests.
  EXPECT_EQ(linker.VerbGroupHead(T(3)).Index(), -1);
  EXPECT_EQ(linker.MainVerb(T(9)).Index(), 10);
}

TEST_F(Navigation, ClausesAndSlots) {
  // Cuts the sentence between subject and verb: 8 to 10 become clause 2, while 1 to 7 keep their
  // number. The item's verb is token 8, so clause 2 has an item and the clause before it has none.
  for (int i = 8; i <= 10; ++i) R(i).clauseId = 2;
  EXPECT_EQ(linker.ClauseStart(T(9)).Index(), 8);
  EXPECT_EQ(linker.ClauseEnd(T(2)).Index(), 7);
  EXPECT_EQ(linker.ClauseItemOf(T(9)), 0);
  EXPECT_EQ(linker.ClauseItemOf(T(2)), kNoClauseItem);  // its clause has no verb
  // Token 1 stands in the other clause, yet it is found, because the item for token 10's clause
  // names it as the subject.
  EXPECT_EQ(linker.ClauseSubject(T(10)).Index(), 1);
  EXPECT_TRUE(linker.IsWord(T(7), "board"));
  EXPECT_FALSE(linker.IsWord(T(0), ""));

  // Slot and mark change together: after 6 and then 1 are stored, only 1 carries PB_OBJECT, so no
  // earlier object stays marked.
  linker.SetObject(0, T(6));
  EXPECT_EQ(With(PB_OBJECT), Ints{6});
  linker.SetObject(0, T(1));
  EXPECT_EQ(With(PB_OBJECT), Ints{1});
  linker.SetObject(0, T(0));  // outside the sentence: stored, no mark
  EXPECT_EQ(linker.Item(0).object, 0);
  EXPECT_TRUE(With(PB_OBJECT).empty());
}

TEST_F(Navigation, TermsPassOverTheInnerPartsOfAJoinedWord) {
  // "send e-mail now"
  Sentence({{"send", WC_VERB_BASE, kVerb},
            {"e", kNoun | kPart, kNpFirst},
            {"-", kNoun | kPart, PB_NP},
            {"mail", kNoun | kPartEnd, kNpHead},
            {"now", WC_ADVERB}});
  EXPECT_EQ(linker.NextTerm(T(1)).Index(), 2);
  EXPECT_EQ(linker.NextTerm(T(2)).Index(), 5);
  // Going back, the walk enters the joined word at its last part, 4, while going forward it
  // entered at the first, 2. From either of these the next step leaves the word altogether, to 5
  // or to 1.
  EXPECT_EQ(linker.PrevTerm(T(5)).Index(), 4);
  EXPECT_EQ(linker.PrevTerm(T(4)).Index(), 1);
}

// ---- Joined words -------------------------------------------------------------------------------

TEST_F(Linker, JoinedWordOfThreePartsTakesTheLastPartsClasses) {
  // "send e-mail": the parser left the phrase start on the first part, the head on the last.
  Sentence({{"send", WC_VERB_BASE, kVerb},
            {"e", WC_ADJECTIVE | kPart, kNpFirst},
            {"-", PUNCT | kPart, PB_NP},
            {"mail", kNoun | kPartEnd, kNpHead | PB_NP_END, WC2_NAME, WC3_TRANSITIVE}});
  // The object slot names the last part, and only that part is put in clause 2, so the checks
  // below show which values travel back to parts 2 and 3.
  Items({{1, 0, 4, 0}});
  R(4).clauseId = 2;
  MergeJoinedWords(linker);
  for (int i = 2; i <= 3; ++i) {
    // The earlier parts become nouns but do not gain the end bit, which has to stay on 4 alone.
    EXPECT_EQ(R(i).chosenClass, kNoun | kPart) << i;
    EXPECT_EQ(R(i).wordClass2, WC2_NAME) << i;
    EXPECT_EQ(R(i).wordClass3, WC3_TRANSITIVE) << i;
    EXPECT_EQ(R(i).clauseId, 2) << i;
  }
  EXPECT_EQ(R(4).chosenClass, kNoun | kPartEnd);
  // Phrase marks are not copied as the classes are. The head stays on the last part and the start
  // on the first, so the three tokens still make one phrase with one head.
  EXPECT_EQ(With(PB_NP_HEAD), Ints{4});
  EXPECT_EQ(With(PB_NP_START), Ints{2});
  EXPECT_EQ(With(PB_NP), (Ints{2, 3, 4}));
  EXPECT_EQ(linker.Item(0).object, 2);  // the slot names the word's first part
  EXPECT_EQ(With(PB_OBJECT), Ints{2});
}

TEST_F(Linker, JoinedNumberKeepsItsParts) {
  Sentence({{"pages", kNoun, kNpAlone},
            {"1", WC_NUMERAL | kPart, kNpFirst},
            {"2", WC_NUMERAL | kPartEnd, kNpHead | PB_NP_END}});
  MergeJoinedWords(linker);
  EXPECT_EQ(R(2).chosenClass, WC_NUMERAL | kPart);
  EXPECT_EQ(R(3).chosenClass, WC_NUMERAL | kPartEnd);
  // "pages" keeps its own head at 1, and the number has a single head on its last part, 3.
  EXPECT_EQ(With(PB_NP_HEAD), (Ints{1, 3}));
}

TEST_F(Linker, JoinedWordReachingBeforeTheSentenceEndsThePass) {
  Sentence({{"e", kNoun | kPart, kNpFirst},
            {"-", kNoun | kPart, PB_NP},
            {"mail", kNoun | kPartEnd, kNpHead}});
  // With the sentence starting at 2, the word's first part lies before it. The parts inside stay
  // as they were: 3 is still the end part, and 2 has PB_NP and nothing more.
  analyzer.tokens.first = 2;
  MergeJoinedWords(linker);
  EXPECT_EQ(R(3).chosenClass, kNoun | kPartEnd);
  EXPECT_EQ(R(2).phraseBits, PB_NP);
}

TEST_F(Linker, JoinedWordOpensWhatItsPartsOpen) {
  struct Case {
    const char* name;
    std::vector<Word> words;
    // The tokens that should carry PB_NP_START and PB_CLAUSE_OPEN after the pass. The first two
    // cases differ only in the class of part 1, which decides whether its phrase start survives.
    // In the third the opening mark moves from 2 to 1.
    Ints starts;
    Ints opens;
  } cases[] = {
      // "in-house" read inside a run: its preposition part opens no noun phrase.
      {"a preposition part of a run",
       {{"in", WC_PREPOSITION | kPart, kNpFirst | PB_RELATIVE_LINK},
        {"-", PUNCT | kPart, PB_NP | PB_RELATIVE_LINK},
        {"house", kNoun | kPartEnd, kNpHead | PB_NP_END | PB_RELATIVE_LINK}},
       {},
       {}},
      {"a noun part",
       {{"in", kNoun | kPart, kNpFirst | PB_RELATIVE_LINK},
        {"-", PUNCT | kPart, PB_NP | PB_RELATIVE_LINK},
        {"house", kNoun | kPartEnd, kNpHead | PB_NP_END | PB_RELATIVE_LINK}},
       {1},
       {}},
      // A relative pronoun as the last part: the first part opens the clause.
      {"a clause-opening last part",
       {{"x", kNoun | kPart, kNpFirst},
        {"which", WC_PRONOUN | kPartEnd, kNpHead | PB_NP_END | PB_CLAUSE_OPEN,
         WC2_PRONOUN_RELATIVE}},
       {1},
       {1}},
  };
  for (const Case& c : cases) {
    Sentence(c.words);
    MergeJoinedWords(linker);
    EXPECT_EQ(With(PB_NP_START), c.starts) << c.name;
    EXPECT_EQ(With(PB_CLAUSE_OPEN), c.opens) << c.name;
  }
}

// ---- Clause numbers and shared objects ----------------------------------------------------------

TEST_F(Linker, ClausesSharingANumberAreSplit) {
  // "the board met and the chairman resigned"; a clause number is one byte, so the last
  // number splits no further.
  struct Case {
    std::uint8_t number;
    Ints expected;
  } cases[] = {
      {1, {1, 1, 1, 1, 2, 2, 2}},
      {255, {255, 255, 255, 255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    Sentence({{"the", kDeterminer, kNpFirst},
              {"board", kNoun, kNpHead},
              {"met", WC_VERB_PAST, kVerb},
              {"and", WC_CONJUNCTION, {}, WC2_COORDINATING},
              {"the", kDeterminer, kNpFirst},
              {"chairman", kNoun, kNpHead},
              {"resigned", WC_VERB_PAST, kVerb}});
    // Only token 1 has a number, and the zeros after it take that number over. The second item's
    // subject, 5, starts the new clause, so "and" at 4 stays with the first one. From 255 the next
    // number would wrap to 0 in a byte, so all seven tokens keep 255.
    R(1).clauseId = c.number;
    for (int i = 2; i <= 7; ++i) R(i).clauseId = 0;
    Items({{3, 1, 0, 0}, {7, 5, 0, 0}});
    NumberClauses(linker);
    Ints numbers;
    for (int i = 1; i <= 7; ++i) numbers.push_back(R(i).clauseId);
    // A std::uint8_t is streamed as a character, so it is widened to int to make the failure
    // message show the number.
    EXPECT_EQ(numbers, c.expected) << int{c.number};
  }
}

// Two coordinated verbs, with the noun object in either the first or the second clause. The second
// item has subject 0, since no subject stands before its verb after "and".
class SharedObjects : public Linker {
 protected:
  // "Sales prints and files the report" / "Sales prints the report and files it".
  void Clauses(bool objectFirst) {
    if (objectFirst) {
      Sentence({{"Sales", kNoun, kNpAlone},
                {"prints", kVerb3sg, kVerb, {}, WC3_TRANSITIVE},
                {"the", kDeterminer, kNpFirst},
                {"report", kNoun, kNpHead},
                {"and", WC_CONJUNCTION, {}, WC2_COORDINATING},
                {"files", kVerb3sg, kVerb, {}, WC3_TRANSITIVE},
                {"it", WC_PRONOUN, kNpAlone}});
      Items({{2, 1, 3, 0}, {6, 0, 7, 0}});
      // The marks match the object slots 3 and 7, so that a test can see the mark leave the
      // pronoun when its slot changes.
      R(3).phraseBits.Add(PB_OBJECT);
      R(7).phraseBits.Add(PB_OBJECT);
    } else {
      Sentence({{"Sales", kNoun, kNpAlone},
                {"prints", kVerb3sg, kVerb, {}, WC3_TRANSITIVE},
                {"and", WC_CONJUNCTION, {}, WC2_COORDINATING},
                {"files", kVerb3sg, kVerb, {}, WC3_TRANSITIVE},
                {"the", kDeterminer, kNpFirst},
                {"report", kNoun, kNpHead}});
      // Item 0 has no object yet. The object of item 1 is named by the first token of its phrase,
      // 5, and not by the head at 6.
      Items({{2, 1, 0, 0}, {4, 0, 5, 0}});
    }
  }
};

TEST_F(SharedObjects, CoordinatedVerbsShareTheObjectInTheWordModes) {
  SetMode(MODE_KEY_TERMS);
  Clauses(false);
  ShareObjects(linker);
  // The empty slot is filled from the later clause, so both verbs now have the phrase at 5 as
  // their object.
  EXPECT_EQ(linker.Item(0).object, 5);

  Clauses(true);
  ShareObjects(linker);
  EXPECT_EQ(linker.Item(1).object, 3);  // the pronoun gives way
  // The mark on 7 went when the slot changed, which leaves 3 as the only marked object.
  EXPECT_EQ(With(PB_OBJECT), Ints{3});
}

TEST_F(SharedObjects, OnlyParallelClausesInTheWordModes) {
  struct Case {
    const char* name;
    int mode;
    // Breaks one condition of the sentence that does share its object in the test above, so each
    // case shows that this condition is needed. The lambdas capture nothing and therefore convert
    // to a plain function pointer.
    void (*change)(Linker&);
  } cases[] = {
      {"a topic mode", MODE_TOPICS, [](Linker&) {}},
      {"an intransitive first verb", MODE_KEY_TERMS,
       [](Linker& t) { t.R(2).wordClass3 = WC3_INTRANSITIVE; }},
      {"different heads", MODE_KEY_TERMS, [](Linker& t) { t.R(4).chosenClass = WC_VERB_PAST; }},
      {"one verb confirmed", MODE_KEY_TERMS, [](Linker& t) { t.linker.Item(0).verbConfirmed = 1; }},
      {"nothing joins them", MODE_KEY_TERMS, [](Linker& t) { t.R(3).wordClass2 = {}; }},
  };
  for (const Case& c : cases) {
    SetMode(c.mode);
    Clauses(false);
    // The change has to follow Clauses, which writes the sentence, and come before the pass reads
    // it.
    c.change(*this);
    ShareObjects(linker);
    EXPECT_EQ(linker.Item(0).object, 0) << c.name;
  }
}

TEST_F(SharedObjects, PronounKeepsItsPlaceWhenTheEarlierClauseHasNoObject) {
  // "Sales sleeps and files it": nothing for the pronoun to give way to.
  SetMode(MODE_KEY_TERMS);
  Clauses(true);
  R(2).wordClass3 = WC3_INTRANSITIVE;
  // Storing token 0 empties the slot and takes the mark off 3, so the earlier clause has no object
  // to lend even though "the report" still stands in the sentence.
  linker.SetObject(0, T(0));
  ShareObjects(linker);
  EXPECT_EQ(linker.Item(1).object, 7);
  EXPECT_EQ(With(PB_OBJECT), Ints{7});
}

// ---- Phrase ends ------------------------------------------------------------------------------

TEST_F(Linker, PhraseEndsAreMarkedGoingBack) {
  // "the board of the company has met"
  Sentence({{"the", kDeterminer, kNpFirst},
            {"board", kNoun, kNpHead},
            {"of", WC_PREPOSITION, PB_RELATIVE_LINK},
            {"the", kDeterminer, kNpFirst | PB_RELATIVE_LINK},
            {"company", kNoun, kNpHead | PB_RELATIVE_LINK},
            {"in", WC_PREPOSITION, PB_RELATIVE_LINK},
            {"Paris", kNoun, kNpAlone | PB_RELATIVE_LINK},
            {"has", WC_AUX, PB_VG_START | PB_VG},
            {"met", WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD},
            {"staff", kNoun, kNpAlone}});
  MarkPhraseEnds(linker);
  // No end is marked in the table above; the pass finds each one from the tokens around it. The
  // last phrase, at 10, has no token after it and still gets its end.
  EXPECT_EQ(With(PB_NP_END), (Ints{2, 5, 7, 10}));
  EXPECT_EQ(With(PB_VG_END), Ints{9});
  // Tokens 3 to 7 all carry PB_RELATIVE_LINK, but the preposition at 6 opens a run of its own. The
  // first run therefore ends at 5 and the second covers 6 and 7.
  EXPECT_EQ(With(PB_LINK_RUN_START), (Ints{3, 6}));
  EXPECT_EQ(With(PB_LINK_RUN_END), (Ints{5, 7}));
}

// ---- Head links ---------------------------------------------------------------------------------

TEST_F(Linker, HeadLinksOfVerbsRunsAndPhrases) {
  // "the report has been read by the staff"
  Sentence({{"the", kDeterminer, kNpFirst},
            {"report", kNoun, kNpHead | PB_NP_END},
            {"has", WC_AUX, PB_VG_START | PB_VG},
            {"been", WC_AUX, PB_VG},
            {"read", WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD | PB_VG_END},
            {"up", WC_PREPOSITION | WC_ADVERB, PB_VG},
            {"by", WC_PREPOSITION, PB_RELATIVE_LINK | PB_LINK_RUN_START},
            {"the", kDeterminer, kNpFirst | PB_RELATIVE_LINK},
            {"staff", kNoun, kNpHead | PB_NP_END | PB_RELATIVE_LINK | PB_LINK_RUN_END}});
  Items({{3, 1, 0, 0}});
  // Attaches the run to the verb at 5; the pass reads this link for the head of the preposition.
  R(7).attachLink = 5;
  LinkHeads(linker);
  // Inside a plain phrase or verb group each token points at the head, and the head at itself. In
  // the run the noun head 9 points at its preposition 7, which points on to 5. The particle at 6
  // goes to 5 too, though the group's end is marked before it.
  EXPECT_EQ(Heads(), (Ints{2, 2, 5, 5, 5, 5, 5, 9, 7}));
}

TEST_F(Linker, NumberHeadHandsTheHeadToTheNameBefore) {
  // "Windows 95": in modes 0 to 4 the name heads the phrase.
  for (int m : {MODE_TOPICS, MODE_QUERY_LIST, MODE_ALT_RULES}) {
    SetMode(m);
    Sentence({{"Windows", kNoun, kNpFirst, WC2_NAME}, {"95", WC_NUMERAL, kNpHead | PB_NP_END}});
    LinkHeads(linker);
    // Both tokens point at the head, so the first entry also tells which token should carry
    // PB_NP_HEAD. In MODE_ALT_RULES the number at 2 keeps it.
    const Ints expected = m == MODE_ALT_RULES ? Ints{2, 2} : Ints{1, 1};
    EXPECT_EQ(Heads(), expected) << m;
    EXPECT_EQ(With(PB_NP_HEAD), Ints{expected[0]}) << m;
  }
}

TEST_F(Linker, IngHeadGivesWayToTheNounBefore) {
  // "the file copying": "copying" is known only as a verb form.
  for (int m : {MODE_TOPIC_MERGE, MODE_QUERY_OUTPUT}) {
    SetMode(m);
    Sentence({{"the", kDeterminer, kNpFirst},
              {"file", kNoun, PB_NP},
              {"copying", WC_NOUN_OR_ADJECTIVE, kNpHead | PB_NP_END}});
    // The word's own classes hold no noun, while its chosen class still reads it as noun or
    // adjective. The rule depends on this difference.
    R(3).wordClass = WC_VERB_ENTRY | WC_VERB_ING;
    LinkHeads(linker);
    const bool topics = m == MODE_TOPIC_MERGE;
    // When the head moves to 2, tokens 2 and 3 point there, but the determiner at 1 keeps its link
    // to 3.
    EXPECT_EQ(Heads(), topics ? (Ints{3, 2, 2}) : (Ints{3, 3, 3})) << m;
    EXPECT_EQ(With(PB_NP_HEAD), Ints{topics ? 2 : 3}) << m;
  }
}

// ---- Unit words ---------------------------------------------------------------------------------

TEST_F(Linker, MegAndWinAreNoUnits) {
  Sentence({{"meg", kNoun, {}, {}, kUnitWord},
            {"megs", kNoun, {}, {}, kUnitWord},
            {"win", kNoun, {}, {}, kUnitWord},
            {"kb", kNoun, {}, {}, kUnitWord},
            {"wins", kNoun, {}, {}, kUnitWord}});
  // All five words start with the unit mark. It is taken from both "meg" and "megs", but only from
  // "win" in the singular: "wins" at 5 keeps it, as "kb" does.
  ClearUnitWords(linker);
  Ints units;
  for (int i = 1; i <= 5; ++i) {
    if (R(i).wordClass3.Has(kUnitWord)) units.push_back(i);
  }
  EXPECT_EQ(units, (Ints{4, 5}));
}

}  // namespace
}  // namespace linker_test
