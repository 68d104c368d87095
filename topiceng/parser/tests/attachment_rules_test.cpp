// The clause, infinitive and attachment rules over hand-built sentences: the infinitive group
// and its refusals, the clause verb with its clause item and expectations, the prepositional
// phrase with a gerund in it, the second thoughts about an earlier verb, and the rules for
// adverbs and lone adjectives.
#include "../attachment_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/word_tests.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using Indexes = std::vector<int>;

class Attachment : public ClauseParser {
 protected:
  void Begin(const std::vector<Word>& words) {
    OneClause(words);
    parser.clauseItem = -1;
    for (int i = 1; i < parser.Count(); ++i) {
      T(i).Modify([](TokenRecord& r) { r.clauseId = 1; });
    }
  }
  // Items 0 to n - 1 made for earlier clauses, each naming token `verb`.
  void EarlierItems(int n, int verb) {
    for (int k = 0; k < n; ++k) {
      parser.Item(parser.ItemCount()).verb = static_cast<std::int16_t>(verb);
      parser.AddItem();
    }
  }
};

Word W(const std::string& text, WordClass classes, PhraseBits phrase = {}, WordClass3 frames = {},
       WordClass2 classes2 = {}) {
  Word w{text, classes, classes2, phrase};
  w.classes3 = frames;
  return w;
}

constexpr PhraseBits kOneWordPhrase = PB_NP_START | PB_NP | PB_NP_HEAD;
constexpr PhraseBits kOneWordGroup = PB_VG_START | PB_VG | PB_VG_HEAD;

const Word kTo = W("to", WC_INFINITIVE_TO);
const Word kAnd = W("and", WC_CONJUNCTION, {}, {}, WC2_COORDINATING);
const Word kThe = W("the", WC_DETERMINER, {}, {}, WC2_CENTRAL_DETERMINER);
const Word kPeriod = Mark(".", PK_PERIOD);

// ---- The infinitive group -------------------------------------------------------------------

TEST_F(Attachment, InfinitiveAndASecondInfinitiveAfterAnd) {
  // "to accept and to approve."
  Begin({kTo, W("accept", WC_VERB_BASE), kAnd, kTo, W("approve", WC_VERB_BASE), kPeriod});
  EXPECT_EQ(InfinitiveRule(parser, T(1)).Index(), 5);
  EXPECT_EQ(With(PB_INFINITIVE | PB_VG), (Indexes{1, 2, 4, 5}));
  EXPECT_EQ(With(PB_VG_START), (Indexes{1, 4}));
  EXPECT_EQ(With(PB_VG_HEAD), (Indexes{2, 5}));
}

TEST_F(Attachment, InfinitivePassesOverAnAdverb) {
  // "to quickly accept."
  Begin({kTo, W("quickly", WC_ADVERB | WC_ADJECTIVE), W("accept", WC_VERB_BASE), kPeriod});
  EXPECT_EQ(InfinitiveRule(parser, T(1)).Index(), 3);
  EXPECT_EQ(With(PB_INFINITIVE | PB_VG), (Indexes{1, 2, 3}));
  EXPECT_EQ(T(2)->chosenClass & WC_MASK, WC_ADVERB);
  EXPECT_EQ(With(PB_VG_HEAD), (Indexes{3}));
}

TEST_F(Attachment, WordsThatAreNoInfinitiveAfterTo) {
  struct Case {
    const char* phrase;
    std::vector<Word> words;
    int end;  // 1 when "to" opens no group
  };
  const Case cases[] = {
      {"to accept", {kTo, W("accept", WC_VERB_BASE | WC_NOUN_SINGULAR), kPeriod}, 2},
      {"to reports", {kTo, W("reports", WC_NOUN_PLURAL | WC_VERB_3SG), kPeriod}, 1},
      {"to town he said",
       {kTo, W("town", WC_NOUN_SINGULAR | WC_VERB_BASE),
        W("he", WC_PRONOUN, {}, {}, WC2_PRONOUN_SUBJECT), W("said", WC_VERB_PAST), kPeriod},
       1},
      {"to the point", {kTo, kThe, W("point", WC_NOUN_SINGULAR | WC_VERB_BASE), kPeriod}, 1},
  };
  for (const Case& c : cases) {
    Begin(c.words);
    EXPECT_EQ(InfinitiveRule(parser, T(1)).Index(), c.end) << c.phrase;
    if (c.end == 1) {
      EXPECT_EQ(With(PB_INFINITIVE), Indexes{}) << c.phrase;
    }
  }
}

TEST_F(Attachment, AVerbThatTakesAnInfinitiveAcceptsAWordTheContextRefuses) {
  // "wants to light green paint": after an adjective reading before an adjective, "to" is
  // taken as a preposition unless the verb before it takes "to" + infinitive.
  for (const int clauseVerb : {0, 1}) {
    Begin({W("wants", WC_VERB_3SG, kOneWordGroup, WC3_TO_COMPLEMENT), kTo,
           W("light", WC_ADJECTIVE | WC_VERB_BASE | WC_NOUN_SINGULAR),
           W("green", WC_ADJECTIVE | WC_NOUN_SINGULAR), W("paint", WC_NOUN_SINGULAR), kPeriod});
    parser.clauseVerb = static_cast<std::int16_t>(clauseVerb);
    EXPECT_EQ(InfinitiveRule(parser, T(2)).Index(), clauseVerb == 0 ? 2 : 3) << clauseVerb;
    EXPECT_EQ(T(3).Has(PB_INFINITIVE), clauseVerb != 0) << clauseVerb;
  }
}

// ---- The clause verb and its item ------------------------------------------------------------

const Word kBoard = W("board", WC_NOUN_SINGULAR, kOneWordPhrase);

TEST_F(Attachment, AFiniteVerbGetsTheNextClauseItem) {
  // "the board [accepted]"
  Begin({kBoard, W("accepted", WC_VERB_PAST | WC_VERB_PARTICIPLE, kOneWordGroup, WC3_TRANSITIVE),
         kPeriod});
  parser.subjectHead = 1;
  parser.subjectStart = 1;
  VerbGroupClause(parser, T(2), T(2));
  EXPECT_EQ(parser.ItemCount(), 1);
  EXPECT_EQ(parser.clauseItem, 0);
  EXPECT_EQ(parser.Item(0).verb, 2);
  EXPECT_EQ(parser.Item(0).verbConfirmed, 1u);
  EXPECT_EQ(parser.verbSeen, 2);
  EXPECT_EQ(parser.mainVerbFound, 1);
  EXPECT_EQ(parser.objectLimit, 1);
  // A one-word group after its subject is the past tense.
  EXPECT_FALSE(T(2).CanBe(WC_VERB_PARTICIPLE));
}

TEST_F(Attachment, ASixteenthClauseGetsNoItem) {
  Begin({kBoard, W("met", WC_VERB_PAST, kOneWordGroup, WC3_INTRANSITIVE), kPeriod});
  EarlierItems(static_cast<int>(kMaxClauseItems), 1);
  VerbGroupClause(parser, T(2), T(2));
  EXPECT_EQ(parser.ItemCount(), static_cast<int>(kMaxClauseItems));
  EXPECT_EQ(parser.clauseVerb, 2);
  EXPECT_EQ(parser.clauseItem, -1);
  EXPECT_EQ(parser.verbSeen, 0);
  for (int k = 0; k < parser.ItemCount(); ++k) EXPECT_EQ(parser.Item(k).verb, 1) << k;
}

TEST_F(Attachment, AParticipleAfterAnAuxiliaryIsReadAfterIt) {
  struct Case {
    int pendingWord;
    std::uint32_t auxReread;
  };
  // "was [accepted]", the second word parsed as a unit of its own after "was" was seen: a
  // participle; with "was" held back as the pending word, the group is the rest of it.
  for (const Case c : {Case{0, 1}, Case{1, 0}}) {
    Begin({W("was", WC_AUX | WC_VERB_PAST, PB_VG_START | PB_VG, WC3_BE),
           W("accepted", WC_VERB_PAST | WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD, WC3_TRANSITIVE),
           kPeriod});
    parser.verbSeen = 1;
    parser.pendingWord = static_cast<std::int16_t>(c.pendingWord);
    VerbGroupClause(parser, T(2), T(2));
    EXPECT_EQ(parser.Item(0).auxReread, c.auxReread) << c.pendingWord;
    EXPECT_EQ(T(2)->chosenClass & WC_MASK, WC_VERB_PARTICIPLE) << c.pendingWord;
  }
  // The whole group as one unit: the transitive participle takes no object after it.
  Begin({W("was", WC_AUX | WC_VERB_PAST, PB_VG_START | PB_VG, WC3_BE),
         W("accepted", WC_VERB_PAST | WC_VERB_PARTICIPLE, PB_VG | PB_VG_HEAD, WC3_TRANSITIVE),
         kPeriod});
  VerbGroupClause(parser, T(1), T(2));
  EXPECT_EQ(parser.Item(0).auxReread, 1u);
  EXPECT_EQ(parser.objectLimit, 0);
  EXPECT_EQ(parser.clauseEndCount, 0);
}

TEST_F(Attachment, ASecondFiniteVerbRereadsTheAcceptedPastAsAParticiple) {
  struct Case {
    Word subject;
    bool reread;
  };
  // "[the plan] the board approved [was] late": "approved" was taken as the clause's verb;
  // after a noun subject it is read again as a participle, after "he" it stays the past.
  const Case cases[] = {
      {kBoard, true},
      {W("he", WC_PRONOUN, kOneWordPhrase, {}, WC2_PRONOUN_SUBJECT), false},
  };
  for (const Case& c : cases) {
    Begin(
        {c.subject, W("approved", WC_VERB_PAST | WC_VERB_PARTICIPLE, kOneWordGroup, WC3_TRANSITIVE),
         W("was", WC_AUX | WC_VERB_PAST, kOneWordGroup, WC3_BE), W("late", WC_ADJECTIVE), kPeriod});
    T(2).Narrow(WC_VERB_PAST);
    parser.Item(0) = ClauseItem{};
    EarlierItems(1, 2);
    parser.Item(0).verbConfirmed = 1;
    parser.clauseItem = 0;
    parser.subjectHead = 1;
    parser.verbSeen = 2;
    parser.clauseVerb = 2;
    VerbGroupClause(parser, T(3), T(3));
    const WordClass approved = c.reread ? WC_VERB_PARTICIPLE : WC_VERB_PAST;
    EXPECT_EQ(T(2)->chosenClass & WC_MASK, approved) << c.subject.text;
    EXPECT_EQ(parser.Item(0).auxReread, c.reread ? 1u : 0u) << c.subject.text;
    EXPECT_EQ(parser.Item(0).verbConfirmed, c.reread ? 0u : 1u) << c.subject.text;
    // Either way "was" is the clause's verb now, with the next item.
    EXPECT_EQ(parser.verbSeen, 3) << c.subject.text;
    EXPECT_EQ(parser.clauseItem, 1) << c.subject.text;
  }
}

TEST_F(Attachment, AClauseWithoutARelativeWordTakesThePhraseAtItsStartAsObject) {
  struct Case {
    const char* head;
    WordClass2 headKind;
    int object;
  };
  // "[the staff] the board thanked": the verb's object is the phrase before its subject;
  // "[the day] the board thanked them" names a time, no object.
  const Case cases[] = {
      {"staff", WordClass2{}, 1},
      {"day", WC2_TIME_WORD, 0},
  };
  for (const Case& c : cases) {
    Begin({W(c.head, WC_NOUN_SINGULAR, kOneWordPhrase, {}, c.headKind), kBoard,
           W("thanked", WC_VERB_PAST, kOneWordGroup, WC3_TRANSITIVE), kPeriod});
    parser.Item(0) = ClauseItem{};
    parser.verbSeen = parser.clauseVerb = parser.object1 = parser.objectCount = 0;
    parser.complementClause = 1;
    parser.relativeNoLink = 1;
    parser.subjectHead = 2;
    parser.subjectStart = 2;
    VerbGroupClause(parser, T(3), T(3));
    EXPECT_EQ(parser.object1, c.object) << c.head;
    EXPECT_EQ(parser.objectCount, c.object) << c.head;
    EXPECT_EQ(parser.relativeNoLink, c.object == 0 ? 1 : 0) << c.head;
    EXPECT_EQ(T(1).Has(PB_OBJECT), c.object != 0) << c.head;
  }
}

TEST_F(Attachment, VerbFramesGiveTheObjectCounts) {
  struct Case {
    const char* verb;
    WordClass3 frames;
    PhraseBits phrase;
    std::int32_t relativeNoLink;
    std::int16_t objectLimit, clauseEndCount;
  };
  const Case cases[] = {
      {"met", WC3_INTRANSITIVE, PB_VG, 0, 0, 0},
      {"accepted", WC3_TRANSITIVE, PB_VG, 0, 1, 1},
      {"gave", WC3_DITRANSITIVE, PB_VG, 0, 2, 2},
      {"made", WC3_OBJECT_ADJECTIVE, PB_VG, 0, 2, 1},
      {"unknown", WordClass3{}, PB_VG, 0, 0, 1},
      // "the report the board [accepted]": the object stands before the verb.
      {"accepted", WC3_TRANSITIVE, PB_VG, 1, 0, 0},
      // "[accepted]" opening its group is a participle that takes one object less.
      {"accepted", WC3_TRANSITIVE, PB_VG_START | PB_VG, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Begin({W(c.verb, WC_VERB_PAST | WC_VERB_PARTICIPLE, c.phrase, c.frames), kPeriod});
    parser.relativeNoLink = c.relativeNoLink;
    SetVerbExpectations(parser, T(1));
    EXPECT_EQ(parser.objectLimit, c.objectLimit) << c.verb << " " << c.relativeNoLink;
    EXPECT_EQ(parser.clauseEndCount, c.clauseEndCount) << c.verb << " " << c.relativeNoLink;
  }
  // Right after a relative clause opened, its verb ends the wait for a relative word.
  Begin({W("accepted", WC_VERB_PAST, PB_VG, WC3_TRANSITIVE), kPeriod});
  parser.relativeNoLink = 1;
  parser.clauseEndCount = attachment::kRelativeJustOpened;
  SetVerbExpectations(parser, T(1));
  EXPECT_EQ(parser.relativeNoLink, 0);
  EXPECT_EQ(parser.objectLimit, 1);
}

TEST_F(Attachment, ARelativeWordAfterAPhraseOpensARelativeClause) {
  // "the report of [which]": "of" may open a relative clause.
  const std::vector<Word> words = {
      kThe, W("report", WC_NOUN_SINGULAR, PB_NP | PB_NP_HEAD),
      W("of", WC_PREPOSITION, PB_RELATIVE_LINK),
      W("which", WC_PRONOUN, {}, {}, WC2_PRONOUN_RELATIVE | WC2_WH_WORD), kPeriod};
  Begin(words);
  RelativeLinkRule(parser, T(3));
  EXPECT_TRUE(T(3).Has(PB_CLAUSE_OPEN));
  EXPECT_EQ(parser.clauseDepth, 1);
  EXPECT_EQ(parser.relativeClause, 1);
  EXPECT_EQ(parser.clauseEndCount, attachment::kRelativeJustOpened);
  EXPECT_EQ(parser.clauseStart, 4);

  // Inside a trial with the clause stack full, the push is refused and the clause stays.
  Begin(words);
  ResetClauseStack(parser);
  parser.relativeClause = 0;
  parser.clauseEndCount = 0;
  parser.trialActive = 1;
  parser.clauseDepth = kClauseStackDepth;
  RelativeLinkRule(parser, T(3));
  EXPECT_EQ(parser.trialOverflow, 1);
  EXPECT_EQ(parser.relativeClause, 0);
  EXPECT_EQ(parser.clauseEndCount, 0);
  EXPECT_EQ(parser.clauseStart, 1);
}

// ---- The prepositional phrase and the clause-item count ----------------------------------------

TEST_F(Attachment, AGerundInAPrepositionalPhraseLeavesTheItemCountAsItWas) {
  for (const int earlier : {0, static_cast<int>(kMaxClauseItems)}) {
    // "by giving the staff."
    Begin({W("by", WC_PREPOSITION), W("giving", WC_VERB_ING | WC_NOUN_SINGULAR), kThe,
           W("staff", WC_NOUN_SINGULAR), kPeriod});
    EarlierItems(earlier, 9);
    AttachPrepPhrase(parser, T(1));
    EXPECT_EQ(parser.ItemCount(), earlier);
    EXPECT_EQ(parser.clauseVerb, 0) << earlier;
    EXPECT_EQ(parser.attaching, 0) << earlier;
    for (int k = 0; k < earlier; ++k) EXPECT_EQ(parser.Item(k).verb, 9) << k;
  }
}

TEST_F(Attachment, RestoringTheClauseNeverDropsBelowNoItems) {
  Begin({W("giving", WC_VERB_ING | WC_NOUN_SINGULAR), W("it", WC_PRONOUN), kPeriod});
  parser.clauseVerb = 1;
  parser.object1 = 2;
  RestoreClause(parser, T(0), T(0), T(0));
  EXPECT_EQ(parser.ItemCount(), 0);
  EXPECT_EQ(parser.clauseVerb, 0);
  EXPECT_EQ(parser.object1, 0);
  // The gerund keeps only its verb reading.
  EXPECT_EQ(T(1)->chosenClass & WC_MASK, WC_VERB_ING);
}

TEST_F(Attachment, APrepositionBracketsItsObject) {
  // "in the morning."
  Begin({W("in", WC_PREPOSITION), kThe, W("morning", WC_NOUN_SINGULAR), kPeriod});
  EXPECT_EQ(PrepositionRule(parser, T(1)).Index(), 3);
  EXPECT_EQ(With(PB_RELATIVE_LINK), (Indexes{1, 2, 3}));
  EXPECT_EQ(With(PB_NP), (Indexes{2, 3}));
  EXPECT_EQ(parser.attaching, 0);
}

TEST_F(Attachment, APrepositionBeforeAVerbGroupStandsAlone) {
  struct Case {
    const char* phrase;
    Word before;
    bool keepsPreposition;
  };
  // "ahead of being": "of" ends the two-word entry "ahead of" and is no preposition of its
  // own; after a word of its own it stays one.
  const Case cases[] = {
      {"ahead of being", W("ahead", WC_INFINITIVE_TO | INSERTED), false},
      {"far of being", W("far", WC_ADVERB), true},
  };
  for (const Case& c : cases) {
    Begin({c.before, W("of", WC_PREPOSITION | WC_ADVERB),
           W("being", WC_VERB_ING | WC_AUX, {}, WC3_BE), kPeriod});
    EXPECT_EQ(PrepositionRule(parser, T(2)).Index(), 2) << c.phrase;
    EXPECT_EQ(T(2).CanBe(WC_PREPOSITION), c.keepsPreposition) << c.phrase;
  }
}

// ---- The earlier verb ------------------------------------------------------------------------

TEST_F(Attachment, AnEarlierVerbJoinsThePhraseBeforeIt) {
  // "the price [increases] fell": "increases" was taken as the verb.
  Begin({W("the", WC_DETERMINER, PB_NP_START | PB_NP, {}, WC2_CENTRAL_DETERMINER),
         W("price", WC_NOUN_SINGULAR, PB_NP | PB_NP_HEAD),
         W("increases", WC_NOUN_PLURAL | WC_VERB_3SG, kOneWordGroup),
         W("fell", WC_VERB_PAST, kOneWordGroup), kPeriod});
  parser.At(3).Modify([](TokenRecord& r) { r.chosenClass = WC_VERB_3SG; });
  // No clause item was made yet: neither the count nor the item index goes below none.
  EXPECT_EQ(ReconsiderPreviousVerb(parser, T(4), T(4)).Index(), 1);
  EXPECT_EQ(parser.ItemCount(), 0);
  EXPECT_EQ(parser.clauseItem, -1);
  EXPECT_FALSE(T(3).CanBe(WC_VERB));
  EXPECT_TRUE(InNounPhrase(T(3)));
}

TEST_F(Attachment, AnEarlierVerbAfterAPhraseWithoutAStartIsLeftAlone) {
  // "price [increases] fell" with no token marked as the phrase's start: nothing to parse
  // again from, so the verb stays as it was.
  Begin({W("price", WC_NOUN_SINGULAR, PB_NP | PB_NP_HEAD),
         W("increases", WC_NOUN_PLURAL | WC_VERB_3SG, kOneWordGroup),
         W("fell", WC_VERB_PAST, kOneWordGroup), kPeriod});
  T(2).Narrow(WC_VERB_3SG);
  EXPECT_EQ(ReconsiderPreviousVerb(parser, T(3), T(3)).Index(), 3);
  EXPECT_EQ(T(2)->chosenClass & WC_MASK, WC_VERB_3SG);
  EXPECT_TRUE(InVerbGroup(T(2)));
  EXPECT_TRUE(HeadsNounPhrase(T(1)));
}

TEST_F(Attachment, AModalStaysAVerb) {
  // "the board [can] fell"
  Begin({kThe, W("board", WC_NOUN_SINGULAR, PB_NP | PB_NP_HEAD),
         W("can", WC_MODAL | WC_NOUN_SINGULAR, kOneWordGroup),
         W("fell", WC_VERB_PAST, kOneWordGroup), kPeriod});
  EarlierItems(1, 3);
  EXPECT_EQ(ReconsiderPreviousVerb(parser, T(4), T(4)).Index(), 4);
  EXPECT_EQ(parser.ItemCount(), 1);
  EXPECT_TRUE(T(3).CanBe(WC_MODAL));
}

TEST_F(Attachment, ALoneAdjectiveJoinsOnlyBeforeANounOrPreposition) {
  struct Case {
    const char* phrase;
    Word after;
    bool joins;
  };
  const Case cases[] = {
      {"the man alone.", kPeriod, false},
      {"the man alone in", W("in", WC_PREPOSITION), true},
  };
  for (const Case& c : cases) {
    Begin({W("the", WC_DETERMINER, PB_NP_START | PB_NP),
           W("man", WC_NOUN_SINGULAR, PB_NP | PB_NP_HEAD), W("alone", WC_ADJECTIVE, kOneWordPhrase),
           c.after, kPeriod});
    EXPECT_EQ(ExtendPreviousPhrase(parser, T(3), T(3)), c.joins) << c.phrase;
    EXPECT_EQ(StartsNounPhrase(T(3)), !c.joins) << c.phrase;
    EXPECT_TRUE(HeadsNounPhrase(T(2))) << c.phrase;
  }
}

// ---- Adverbs --------------------------------------------------------------------------------

TEST_F(Attachment, SoMarksTheVerbOrTheObjectForAThatClause) {
  // "was [so] clear": the verb takes a that-clause.
  Begin({W("was", WC_AUX | WC_VERB_PAST, kOneWordGroup, WC3_BE), W("so", WC_ADVERB),
         W("clear", WC_ADJECTIVE), kPeriod});
  parser.clauseVerb = 1;
  EXPECT_EQ(AdverbRule(parser, T(2)).Index(), 2);
  EXPECT_TRUE(T(1).Has(WC3_OBJECT_THAT));

  // "made it so [clearly]": the object does; "so" after the object leaves the verb alone.
  Begin({W("made", WC_VERB_PAST, kOneWordGroup, WC3_TRANSITIVE),
         W("it", WC_PRONOUN, kOneWordPhrase), W("so", WC_ADVERB), W("clearly", WC_ADVERB),
         kPeriod});
  parser.clauseVerb = 1;
  parser.object1 = 2;
  AdverbRule(parser, T(3));
  EXPECT_FALSE(T(1).Has(WC3_OBJECT_THAT));
  EXPECT_FALSE(T(2).Has(attachment::kTakesSoClause));
  AdverbRule(parser, T(4));
  EXPECT_TRUE(T(2).Has(attachment::kTakesSoClause));
}

TEST_F(Attachment, ADegreeAdverbKeepsTheModifierReadingAfterIt) {
  // "too [late]"
  Begin({W("too", WC_ADVERB, {}, {}, WC2_DEGREE),
         W("late", WC_ADJECTIVE | WC_ADVERB | WC_NOUN_SINGULAR), kPeriod});
  AdverbRule(parser, T(1));
  EXPECT_EQ(T(2)->chosenClass & WC_MASK, attachment::kAdjectiveOrAdverb);
}

TEST_F(Attachment, NoParticleForAVerbWithoutPhrasalEntries) {
  // "looked [up]" with a verb the lexicon gives no phrasal frame.
  Begin({W("looked", WC_VERB_PAST, kOneWordGroup, WC3_INTRANSITIVE), W("up", WC_ADVERB), kPeriod});
  parser.clauseVerb = 1;
  EXPECT_EQ(AttachParticle(parser, T(2)).Index(), 2);
  EXPECT_EQ(With(PB_LINKED), Indexes{});
}

}  // namespace
}  // namespace parser_test
