/*
 * Checks topic ranking on small hand-built inputs: the tuning table, the cut-off weight, term
 * scores, query weights, sentence flags and scores, pruning, and the ranking of a whole tree. The
 * fixture's helpers hang nodes and references into a tree or load tokens for a sentence; a test
 * then runs a builder step and reads the result back from the nodes, the sentences or the record.
 * Flags, sentences and chain links have to be in place before that step runs. The tuning slots are
 * static state, reached without a builder, while the mode and settings are set on the fixture's
 * own objects.
 */
#include "topics/topic_ranking.h"

#include <array>
#include <memory>
#include <vector>

#include "ranking_fixture.h"
#include "topics/topic_extraction.h"

namespace ranking_test {
namespace {

using Slots = std::vector<std::int32_t>;

// The 21 values of SetTuning that leave every slot at its initial value.
Slots InitialValues() {
  // Slot 15 takes no value, so the list is one shorter than the slot table and shifts behind it:
  // value 14 sets slot 14, value 15 sets slot 16 and value 20 sets slot 21.
  Slots values;
  for (std::size_t slot = 0; slot < kTuningSlots; ++slot) {
    if (slot != TUNE_UNUSED_15) values.push_back(TopicTuning::kInitial[slot]);
  }
  return values;
}

Slots Reported(int defaults) {
  Slots values(kTuningSlots);
  EXPECT_EQ(GetTuning(values.data(), static_cast<int>(values.size()), defaults), GQ_OK);
  return values;
}

using RankingTuning = HandTree;

TEST_F(RankingTuning, ReportsBothLayouts) {
  const Slots defaults = {5, 5, 20, 5, 5, 5,  10, 5,  -10, 10, 5,
                          5, 7, 6,  4, 4, 30, 25, 15, 40,  50, 51};
  // The two reports differ in one slot only: the defaults give 4 for slot 15, the current table
  // -6. SetTuning has no value for that slot, so it must still read -6 after the store below.
  Slots current = defaults;
  current[TUNE_UNUSED_15] = -6;
  EXPECT_EQ(Reported(1), defaults);
  EXPECT_EQ(Reported(0), current);

  Slots values = InitialValues();
  values[15] = 20;  // the 16th value sets the markup target, slot 16
  ASSERT_EQ(SetTuning(values.data(), static_cast<int>(values.size())), GQ_OK);
  EXPECT_EQ(TopicTuning::Slot(TUNE_MARKUP_TARGET), 20);
  EXPECT_EQ(TopicTuning::Slot(TUNE_UNUSED_15), -6);
}

TEST_F(RankingTuning, RefusesWholeTablesOutOfRange) {
  struct Case {
    std::size_t value;
    std::int32_t setting;
  };
  // Each pass spoils one value behind value 0. A table stored value by value would already have
  // turned slot 0 from 5 to 9 when the bad one is met, so the check has to come before the first
  // store. Value 16 belongs to slot 17, because slot 15 is skipped.
  for (const Case& c : {Case{3, 100}, Case{14, 0}, Case{8, 5}, Case{16, 1000}}) {
    Slots values = InitialValues();
    values[0] = 9;  // would change slot 0 if anything were stored
    values[c.value] = c.setting;
    EXPECT_EQ(SetTuning(values.data(), static_cast<int>(values.size())), GQ_BADINPUTBUFFER)
        << "value " << c.value;
    EXPECT_EQ(TopicTuning::Slot(0), 5);
  }
  // The count is checked as well, with a different minimum for each direction: SetTuning refuses
  // 19 values but takes 20 in the next test, while GetTuning refuses 20 places.
  Slots values = InitialValues();
  EXPECT_EQ(SetTuning(values.data(), 19), GQ_BADINPUTBUFFER);
  std::array<std::int32_t, kTuningSlots> out{};
  EXPECT_EQ(GetTuning(out.data(), 20, 0), GQ_BADINPUTBUFFER);
}

// Arrays of exactly the count: any read or write past it is caught by the sanitizer.
TEST_F(RankingTuning, StaysWithinTheCallersCount) {
  const Slots initial = InitialValues();
  auto twenty = std::make_unique<std::int32_t[]>(20);
  // Twenty values reach slots 0 to 14 and 16 to 20. The value for slot 21 would be at index 20,
  // past the end of the array, so that slot has to keep its 51.
  for (std::size_t i = 0; i < 20; ++i) twenty[i] = initial[i];
  twenty[0] = 8;
  EXPECT_EQ(SetTuning(twenty.get(), 20), GQ_OK);
  EXPECT_EQ(TopicTuning::Slot(0), 8);
  EXPECT_EQ(TopicTuning::Slot(TUNE_UNUSED_21), 51);

  auto room = std::make_unique<std::int32_t[]>(kTuningValues);
  EXPECT_EQ(GetTuning(room.get(), static_cast<int>(kTuningValues), 1), GQ_OK);
  // A report is indexed by slot, with slot 15 included, unlike the list SetTuning takes.
  EXPECT_EQ(room[TUNE_FREQUENCY_LIMIT], 50);
}

TEST(RankingCutOff, BalancesOvershootAgainstShortfall) {
  struct Case {
    std::vector<std::int16_t> weights;
    int target;
    std::int32_t cutOff;
  };
  // The cut-off is the weight whose number of nodes at or above it comes closest to the target. In
  // the first row 50 keeps one node, two short of 3, and 40 keeps four, one over, so 40 wins. In
  // the second row 40 keeps two, one short, and 30 keeps six, three over, so it is 40 again. An
  // empty list gives 0.
  const std::vector<Case> cases = {
      {{50, 40, 40, 40, 10}, 3, 40},
      {{50, 40, 30, 30, 30, 30, 10}, 3, 40},
      {{50, 40, 40, 40, 10}, 5, 10},
      {{}, 3, 0},
  };
  for (const Case& c : cases) {
    std::vector<TopicNode> nodes(c.weights.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      nodes[k].weight = c.weights[k];
      // The vector has its full size before the links are set, so the addresses of its elements
      // stay valid.
      if (k + 1 < nodes.size()) nodes[k].next = &nodes[k + 1];
    }
    EXPECT_EQ(CutOffWeight(nodes.empty() ? nullptr : &nodes[0], c.target), c.cutOff);
  }
}

class RankingScores : public HandTree {
 protected:
  // Makes a new node with a single reference for each call, so that no case sees the flags of
  // another, and returns what TermScore gives for that reference.
  std::int16_t ScoreOf(TermFlags f, TermFlags2 g, SentenceFlags s, std::uint8_t kind, bool chain) {
    TopicNode* node = Node(kind, "term");
    TermRef* ref = Ref(*node, 0, 4);
    ref->flags = f;
    ref->flags2 = g;
    sentence_.flags = s;
    ref->sentence = &sentence_;
    TermRef other;
    if (chain) ref->chain = &other;
    const std::int16_t score = builder.TermScore(*ref, *node);
    // The reference stays on its node's list after the call but `other` does not outlive it, so
    // the link has to be taken off again.
    ref->chain = nullptr;
    return score;
  }
  // The references of all ScoreOf calls point here, so it has to live as long as the fixture; its
  // flags are overwritten before each score is taken.
  SentenceNode sentence_;
};

TEST_F(RankingScores, TermScoreAddsTheSlotsOfItsFlags) {
  struct Case {
    TermFlags f;
    TermFlags2 g;
    SentenceFlags s;
    std::uint8_t kind;
    bool chain;
    std::int16_t score;
  };
  // A flag can count differently by node kind and chain. TF_ADVICE_TERM gives 5 on a pre-modifier
  // but lifts a head with TF_ADVICE_CLASS by 10, from -10 to 0. TF_ADVICE_NAME gives -20 on a
  // head, -10 when the head's reference is chained, and 0 on a chained pre-modifier.
  const std::vector<Case> cases = {
      {TF_BOLD | TF_ITALIC, {}, {}, NODE_PRE, false, 5},
      {TF_SCORE_DOWN, {}, {}, NODE_PRE, false, -5},
      {TF_MARKED, TF2_IN_BRACKETS, {}, NODE_PRE, false, -20},
      {{}, {}, SN_FIRST | SN_HEADING | SN_NEW_LINE, NODE_PRE, false, 35},
      {TF_SCORE_HEADING, {}, SN_OPENING | SN_CLOSING, NODE_PRE, false, 20},
      {TF_ADVICE_TERM, {}, {}, NODE_PRE, false, 5},
      {TF_ADVICE_TERM | TF_ADVICE_CLASS, {}, {}, NODE_HEAD, false, 0},
      {TF_ADVICE_CLASS, {}, {}, NODE_HEAD, false, -10},
      {TF_ADVICE_NAME, {}, {}, NODE_HEAD, false, -20},
      {TF_ADVICE_NAME, {}, {}, NODE_HEAD, true, -10},
      {TF_ADVICE_NAME, {}, {}, NODE_PRE, true, 0},
      {TF_ADVICE_BONUS, {}, SN_ADVICE, NODE_PRE, false, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreOf(c.f, c.g, c.s, c.kind, c.chain), c.score) << c.f.Bits() << " " << c.s.Bits();
  }
}

TEST_F(RankingScores, MarkupClassesScaleToTheTarget) {
  // With one sentence for each class the counts are equal, so the differences come from the
  // classes themselves: the strongest get the full target of 30, the last one 0.
  for (const MarkupClassInfo& c : kMarkupClassTable) AddSentenceNode(c.flag);
  builder.ApplyMarkupWeights(30);
  std::vector<std::int16_t> weights;
  for (const MarkupClass& c : builder.markupClasses) weights.push_back(c.weight);
  EXPECT_EQ(weights, (std::vector<std::int16_t>{30, 28, 26, 23, 18, 12, 26, 30, 18, 12, 0}));

  settings.Add(SETTING_MARKUP);
  // The title class weighs 30 and the list class 12 after the scaling above, and a sentence with
  // both adds them: 30 + 12 = 42. The target limits a single class, not the sum.
  EXPECT_EQ(ScoreOf({}, {}, SN_TITLE | SN_LIST, NODE_PRE, false), 42);
}

TEST_F(RankingScores, MarkupClassesWithoutAMagnitudeWeighNothing) {
  AddSentenceNode(SN_OPTION);
  AddSentenceNode();
  builder.ApplyMarkupWeights(30);
  for (const MarkupClass& c : builder.markupClasses) EXPECT_EQ(c.weight, 0) << c.name;

  // These resets belong together: the record's pointers would otherwise lead to sentences that are
  // gone, and the numbering would go on from the old document.
  builder.sentences.clear();
  record.sentenceList = record.currentSentence = nullptr;
  record.sentenceNumber = kNoSentence;
  AddSentenceNode(SN_TITLE);  // a document of one sentence
  builder.ApplyMarkupWeights(30);
  // Class 7 is the title. It weighs 30 when there is a sentence for each class, but 0 when its
  // sentence is the whole document, although that sentence is still counted.
  EXPECT_EQ(builder.markupClasses[7].weight, 0);
  EXPECT_EQ(builder.markupClasses[7].sentenceCount, 1);
}

class RankingQueryWeights : public HandTree {
 protected:
  // TermWeight is asked about the node while the flags sit on its references, so the node gets
  // exactly one and the flags of the case alone decide.
  std::int16_t WeightOf(std::uint8_t kind, TermFlags f, TermFlags2 g, TermFlags3 h = {}) {
    TopicNode* node = Node(kind, "term", 0, 1);
    TermRef* ref = Ref(*node, 0, 4);
    ref->flags = f;
    ref->flags2 = g;
    ref->flags3 = h;
    return builder.TermWeight(*node);
  }
};

TEST_F(RankingQueryWeights, StartFromTheKindAndMoveByPercent) {
  record.mode = MODE_QUERY_LIST;
  // The tokens of the query take part in the weight, so a sentence has to be loaded before
  // WeightOf is called: a verb as head weighs 9 here, but 18 after "How to cook" below.
  Sentence({{"Where"}, {"is"}, {"it"}});
  struct Case {
    std::uint8_t kind;
    TermFlags f;
    TermFlags2 g;
    TermFlags3 h;
    std::int16_t weight;
  };
  const std::vector<Case> cases = {
      {NODE_HEAD, {}, {}, {}, 17},
      {NODE_HEAD, {}, TF2_SECOND_HEAD, {}, 10},
      {NODE_HEAD, TF_VERB, {}, {}, 9},
      {NODE_HEAD, {}, {}, TF3_OBJECT_HEAD, 20},
      {NODE_HEAD, {}, TF2_ADVICE_200, {}, 2},
      {NODE_PRE, {}, {}, {}, 3},
      {NODE_PRE, TF_NAME, {}, {}, 10},
      {NODE_PRE, TF_NAME | TF_JOINED_PART, TF2_ADVICE_SUBSTITUTED, {}, 13},
      {NODE_PRE, TF_ADVERB, {}, {}, 2},
      {NODE_PRE, {}, TF2_ADVICE_200, {}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeightOf(c.kind, c.f, c.g, c.h), c.weight) << c.f.Bits() << " " << c.g.Bits();
  }
  Sentence({{"How"}, {"to"}, {"cook"}});
  EXPECT_EQ(WeightOf(NODE_HEAD, TF_VERB, {}), 18);
}

using RankingSentences = HandTree;

TEST_F(RankingSentences, FlagsComeFromTheFirstToken) {
  record.mode = MODE_ALT_RULES;  // sentence nodes are made in every ranking mode
  Word first{"Dogs"};
  first.markup = MK_FIRST_SENTENCE;
  Sentence({first, {"bark"}, {".", PUNCT}});
  ASSERT_EQ(builder.AddSentence(), GQ_OK);
  Word he{"He", WC_PRONOUN};
  he.classes2 = WC2_PRONOUN_SUBJECT;
  he.advice = AdviceFlags{0x40};  // marks the sentence before it as well
  Sentence({he, {"barks"}});
  ASSERT_EQ(builder.AddSentence(), GQ_OK);
  Word it{"It", WC_PRONOUN};
  it.classes2 = WC2_PRONOUN_SUBJECT;
  it.markup = MK_PARAGRAPH;
  Sentence({it, {"rains"}});
  ASSERT_EQ(builder.AddSentence(), GQ_OK);

  // Numbering starts at 0, so three sentences end at 2.
  ASSERT_EQ(record.sentenceNumber, 2);
  // "It" has the same classes as "He" but does not set SN_PRONOUN_START. Its paragraph mark puts
  // the third sentence into paragraph 2, which also ends SN_OPENING.
  const SentenceNode* s = record.sentenceList;
  EXPECT_EQ(s->flags, SN_FIRST | SN_OPENING | SN_ADVICE);
  EXPECT_EQ(s->paragraph, 1);
  EXPECT_EQ(s->length, 9);  // "Dogs bark" without the point
  EXPECT_EQ(s->next->flags, SN_OPENING | SN_ADVICE | SN_PRONOUN_START);
  EXPECT_EQ(s->next->next->flags, SN_NEW_LINE);
  EXPECT_EQ(s->next->next->paragraph, 2);
  // Two words from each of the three sentences; the point does not count.
  EXPECT_EQ(builder.contentWords, 6);

  // Which paragraph is the last is known only when all sentences have been added, so this step
  // comes after the last AddSentence.
  builder.MarkClosingParagraph();
  EXPECT_TRUE(s->next->next->flags.Has(SN_CLOSING));
  EXPECT_FALSE(s->next->flags.Has(SN_CLOSING));

  // The sentence number and the word count go back with the list, so that the next document starts
  // afresh. `s` leads into the released list and is not read after this.
  builder.ReleaseSentences();
  EXPECT_EQ(record.sentenceList, nullptr);
  EXPECT_EQ(record.sentenceNumber, kNoSentence);
  EXPECT_EQ(builder.contentWords, 0);
}

// The same title token is added before and after the setting, and its marker makes a title only
// while SETTING_MARKUP is on. In the third sentence the marker is on a punctuation token, which
// does not make a title even then.
TEST_F(RankingSentences, MarkupClassesNeedMarkerTokens) {
  Word title{"Title"};
  title.markup = MK_MARKER_4 | MK_BOLD;
  Sentence({title});
  builder.AddSentence();
  settings.Add(SETTING_MARKUP);
  Sentence({title});
  builder.AddSentence();
  Word bang{"!", PUNCT};
  bang.markup = MK_MARKER_4;
  Sentence({bang});
  builder.AddSentence();
  const SentenceNode* s = record.sentenceList;
  EXPECT_FALSE(s->flags.Has(SN_TITLE));
  EXPECT_TRUE(s->next->flags.HasAll(SN_TITLE | SN_BOLD));
  EXPECT_FALSE(s->next->next->flags.Has(SN_TITLE));
}

// No sentence has a reference here, so there is no raw score to scale by. The plain sentence still
// gets the top value of 100, and the one that starts with a pronoun falls to 1.
TEST_F(RankingSentences, RankingScalesWithoutAnyScore) {
  SentenceNode* pronoun = AddSentenceNode(SN_PRONOUN_START);
  SentenceNode* plain = AddSentenceNode();
  builder.RankSentences();
  EXPECT_EQ(pronoun->score, 1);
  EXPECT_EQ(plain->score, 100);
}

TEST_F(RankingSentences, SevenBestAreShownAsBest) {
  std::vector<SentenceNode*> nodes;
  nodes.reserve(9);
  for (int k = 0; k < 9; ++k) nodes.push_back(AddSentenceNode());
  TopicNode* dog = Top("dog", 40);
  // One entry for each occurrence of "dog", naming its sentence. At a weight of 40 each, sentence
  // 8 collects 3 * 40 = 120 and sentence 1 collects 80; scaling rounds down, so 80 * 100 / 120
  // gives 66 and 15 * 100 / 120 gives 12.
  const std::vector<int> hits = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
  for (int k : hits) Ref(*dog, k, 3)->sentence = nodes[static_cast<std::size_t>(k)];
  builder.RankSentences();
  // Scaled to the best (sentence 8: 120 -> 100): sentence 0 has the first occurrence's 15 ->
  // 12, sentence 1 two weights -> 66, the others one weight -> 33. The first seven take the
  // places; sentence 7 displaces sentence 0, sentence 8 one of the lowest; only sentences
  // above 50 are shown as best.
  EXPECT_EQ(nodes[0]->score, 12);
  // The scaled 66 is above 50 and holds one of the seven places, so it is raised to 100; the
  // sentences at 33 hold places too but keep their score.
  EXPECT_EQ(nodes[1]->score, 100);
  EXPECT_EQ(nodes[2]->score, 33);
  EXPECT_EQ(nodes[7]->score, 33);
  EXPECT_EQ(nodes[8]->score, 100);
}

class RankingPruning : public HandTree {};

// "big red dog of the king" without "red": "of the king" moves up to "dog" and its span
// starts where "dog" starts.
TEST_F(RankingPruning, RemovedPreModifierHandsUpItsPostModifiers) {
  // The tree is dog(red(big[king])). Only "red" is below the limit of 5, but "big" hangs under it
  // and goes with it in spite of its weight of 10.
  TopicNode* dog = Top("dog", 50);
  TopicNode* red = Node(NODE_PRE, "red", 0);
  TopicNode* big = Node(NODE_PRE, "big", 10);
  TopicNode* king = Node(NODE_POST, "king", 10);
  AddPre(*dog, *red);
  AddPre(*red, *big);
  AddPost(*big, *king);
  // The span of a pre-modifier runs from its own word to the end of the head, so these three all
  // end at 11.
  TermRef* d = Ref(*dog, 8, 3);
  TermRef* r = Ref(*red, 4, 7);
  TermRef* b = Ref(*big, 0, 11);
  TermRef* k = Ref(*king, 0, 22);
  Chain({d, r, b, k});

  builder.PruneTopics(5, PRUNE_MARKED);
  ASSERT_EQ(record.topicRoot, dog);
  EXPECT_EQ(dog->pre, nullptr);
  ASSERT_EQ(dog->post, king);
  EXPECT_EQ(d->chain, k);
  EXPECT_EQ(k->backLink, d);
  // Only the start of the span moves; the end stays where it was: 0 + 22 = 8 + 14.
  EXPECT_EQ(k->offset, 8);
  EXPECT_EQ(k->length, 14);
}

// "the big red dog of the king ... the dog of the king" without "red": the handed-up
// "of the king" joins the one "dog" has, and goes back to its pools with its advice piece.
TEST_F(RankingPruning, HandedUpPostModifierJoinsAnEqualOne) {
  TermEntry kingTerm;
  TopicNode* dog = Top("dog", 50);
  TopicNode* red = Node(NODE_PRE, "red", 0);
  TopicNode* ownKing = Node(NODE_POST, "king", 10);
  TopicNode* handedKing = Node(NODE_POST, "king", 10);
  // Both nodes get the same term entry, as two occurrences of one term would have, so that they
  // count as equal when the lists are joined.
  ownKing->term = &kingTerm;
  handedKing->term = &kingTerm;
  AddPre(*dog, *red);
  AddPost(*dog, *ownKing);
  AddPost(*red, *handedKing);
  TermPiece* piece = builder.NewPiece();
  piece->text = "sovereign of the realm and of its lands";
  piece->category = PIECE_S;
  handedKing->pieces = piece;
  TermRef* d = Ref(*dog, 30, 3);
  TermRef* k = Ref(*ownKing, 30, 18);
  Chain({d, k});
  TermRef* d2 = Ref(*dog, 4, 3);
  TermRef* r = Ref(*red, 0, 7);
  TermRef* k2 = Ref(*handedKing, 0, 18);
  Chain({d2, r, k2});

  builder.PruneTopics(5, PRUNE_MARKED);
  ASSERT_EQ(dog->pre, nullptr);
  ASSERT_EQ(dog->post, ownKing);
  EXPECT_EQ(ownKing->next, nullptr);
  EXPECT_EQ(ownKing->count, 2);
  // The list is walked in addition to reading the count, because the two have to agree: the node
  // that stays must hold both its own reference and the one handed up.
  int references = 0;
  for (const TermRef* ref = ownKing->references; ref != nullptr; ref = ref->nextOfNode) {
    ++references;
  }
  EXPECT_EQ(references, 2);
  EXPECT_EQ(d2->chain, k2);
  EXPECT_EQ(k2->offset, 4);
  EXPECT_EQ(k2->length, 14);
}

// "weak" and "Smith" both weigh 3 against a limit of 10, but the TF_NAME on its reference keeps
// "Smith". With SETTING_TOPIC_DICTIONARY on, that protection ends, and the second call, which
// works on what the first one left, removes it.
TEST_F(RankingPruning, TopLevelKeepsNamesOfTheRuleBase) {
  TopicNode* weak = Top("weak", 3);
  TopicNode* name = Top("Smith", 3);
  TopicNode* strong = Top("strong", 30);
  Ref(*weak, 0, 4);
  Ref(*name, 5, 5)->flags = TF_NAME;
  Ref(*strong, 11, 6);
  builder.PruneTopics(10, PRUNE_TOP_LEVEL);
  EXPECT_EQ(record.topicRoot, name);
  EXPECT_EQ(name->next, strong);
  settings.Add(SETTING_TOPIC_DICTIONARY);
  builder.PruneTopics(10, PRUNE_TOP_LEVEL);
  EXPECT_EQ(record.topicRoot, strong);
}

class RankingTree : public HandTree {};

// Mode 1 neither scores nor prunes modifiers: the weights it is given are scaled and
// ordered, and a weight of 0 goes.
TEST_F(RankingTree, ScalesOrdersAndRemoves) {
  record.mode = MODE_TOPIC_MERGE;
  SentenceNode* s = AddSentenceNode();
  // Ranking in this mode replaces the offset of a reference by the document number of its
  // sentence. Both references of a topic are in document 4, so the first becomes 4 and the repeat
  // -1.
  s->documentNumber = 4;
  // The strongest topic is not first in the list, so the order below shows the sorting. The scale
  // is not proportional: 1200 becomes 100, but 150 becomes 91 and not 12.
  for (auto [text, weight] : {std::pair{"cat", 150}, {"dog", 1200}, {"eel", 0}}) {
    TopicNode* node = Top(text, static_cast<std::int16_t>(weight));
    TermRef* first = Ref(*node, 0, 3);
    TermRef* second = Ref(*node, 10, 3);
    first->sentence = second->sentence = s;
  }
  builder.RankTopics();
  ASSERT_NE(record.topicRoot, nullptr);
  EXPECT_STREQ(record.topicRoot->text, "dog");
  EXPECT_EQ(record.topicRoot->weight, 100);
  ASSERT_NE(record.topicRoot->next, nullptr);
  EXPECT_STREQ(record.topicRoot->next->text, "cat");
  EXPECT_EQ(record.topicRoot->next->weight, 91);
  EXPECT_EQ(record.topicRoot->next->next, nullptr);
  // Each document is reported once.
  EXPECT_EQ(record.topicRoot->references->offset, 4);
  EXPECT_EQ(record.topicRoot->references->nextOfNode->offset, -1);
}

// The commonest topic of a long text saturates at the top instead of wrapping to a negative
// weight and being cut off.
TEST_F(RankingTree, CommonestTopicOfALongTextStays) {
  TopicNode* common = Top("common");
  // A weight has 16 bits and ends at 32767, so even 7 points for each occurrence would pass it:
  // 5000 * 7 = 35000.
  for (int k = 0; k < 5000; ++k) Ref(*common, k * 10, 6);
  TopicNode* rare = Top("rare");
  Ref(*rare, 3, 4);
  builder.RankTopics();
  ASSERT_NE(record.topicRoot, nullptr);
  EXPECT_EQ(record.topicRoot, common);
  EXPECT_EQ(common->weight, 100);
  EXPECT_EQ(common->next, rare);
}

// "old dog" once in ten, "big dog" every time: the rare modifier is pruned against its head,
// the constant one shares the head's weight (mode 2: takes it down its best path), and two
// in ten of the head's occurrences are enough for a display flag, one in ten is not.
TEST_F(RankingTree, ModifiersArePrunedAgainstTheirHeadAndShareItsWeight) {
  struct Case {
    std::uint8_t mode;
    std::int16_t headWeight;
    std::int16_t modifierWeight;
    std::uint32_t displayFlags;
  };
  for (const Case& c :
       {Case{MODE_TOPICS, 70, 70, DISPLAY_ADVICE_8000}, Case{MODE_INDEX_TOPICS, 1, 70, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The second pass builds the same tree again for the other mode, so the nodes of the first
    // have to go.
    builder.FreeTree();
    record.mode = c.mode;
    TopicNode* dog = Top("dog");
    TopicNode* old = Node(NODE_PRE, "old");
    TopicNode* big = Node(NODE_PRE, "big");
    AddPre(*dog, *old);
    AddPre(*dog, *big);
    for (int k = 0; k < 10; ++k) {
      // Two of ten references carry TF2_ADVICE_8000 and one carries TF2_ADVICE_4000, so only the
      // first can reach the node's flags, and it does so in MODE_TOPICS only.
      TermRef* ref = Ref(*dog, k * 20 + 4, 3);
      if (k < 2) ref->flags2.Add(TF2_ADVICE_8000);
      if (k == 2) ref->flags2.Add(TF2_ADVICE_4000);
      Ref(*big, k * 20, 3);
    }
    Ref(*old, 300, 3);
    builder.RankTopics();
    ASSERT_EQ(record.topicRoot, dog);
    EXPECT_EQ(dog->weight, c.headWeight);
    EXPECT_EQ(dog->flags, c.displayFlags);
    ASSERT_EQ(dog->pre, big);
    EXPECT_EQ(big->next, nullptr);
    EXPECT_EQ(big->weight, c.modifierWeight);
  }
}

TEST_F(RankingTree, TextOfUnknownWordsGivesNoTopics) {
  // Failed lookups outnumber found words two to one, and ranking then drops the whole tree,
  // although it holds a topic.
  std::int32_t found = 10;
  std::int32_t failed = 20;
  analyzer.links.foundWords = &found;
  analyzer.links.failedLookups = &failed;
  Ref(*Top("qwrt"), 0, 4);
  builder.RankTopics();
  EXPECT_EQ(record.topicRoot, nullptr);
}

}  // namespace
}  // namespace ranking_test
