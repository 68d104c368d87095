// Candidates into the topic tree: the chain of a phrase, the spans of its references, merging
// across sentences in the topic modes and none in the query modes, and the release of the
// whole tree when memory runs out.
#include <vector>

#include "analysis/rule_base.h"
#include "api/topic_engine.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

using TreeInsertion = Tree;

// AddCandidate takes the token indices of the phrase's first word, head and last word, counted
// from 1, so 1, 3, 3 is a phrase that ends at its head.
TEST_F(TreeInsertion, PhraseBecomesChainWhoseReferencesSpanToTheHead) {
  record.mode = 0;
  Sentence({Pre("big"), Pre("red"), Word{"dog"}});
  ASSERT_EQ(builder.AddCandidate(1, 3, 3), 0);

  // Shape writes pre-modifiers in round brackets and post-modifiers in square ones after their
  // parent, with siblings parted by a space. Here "big" lies below "red", not beside it.
  EXPECT_EQ(Shape(Root()), "dog(red(big))");
  const TopicNode& dog = *Root();
  const TopicNode& red = *dog.pre;
  const TopicNode& big = *red.pre;
  EXPECT_EQ(dog.kind, NODE_HEAD);
  EXPECT_EQ(red.kind, NODE_PRE);
  EXPECT_EQ(big.kind, NODE_PRE);
  // "dog", "red dog", "big red dog".
  EXPECT_EQ(Spans(dog), "8+3");
  // Offset plus length: "red dog" starts at 4 and runs 3 + 1 + 3 = 7 characters, so a modifier's
  // reference covers everything up to the end of the head.
  EXPECT_EQ(Spans(red), "4+7");
  EXPECT_EQ(Spans(big), "0+11");
  // The phrase's references chain from the head outwards; display texts link them back.
  EXPECT_EQ(dog.references->chain, red.references);
  EXPECT_EQ(red.references->chain, big.references);
  EXPECT_EQ(big.references->chain, nullptr);
  // The chain exists as soon as the candidate is inserted; the back links are checked after this
  // call, which sets them.
  builder.ChooseDisplayTexts(Root());
  EXPECT_EQ(dog.references->backLink, nullptr);
  EXPECT_EQ(red.references->backLink, dog.references);
  EXPECT_EQ(big.references->backLink, red.references);
}

// The same words give a different tree by mode: modes 0 and 5 put "war" below "big", while mode 7
// keeps it directly on the head.
TEST_F(TreeInsertion, PostModifiersHangFromOutermostPreModifierInTopicModes) {
  struct Case {
    int mode;
    const char* shape;
  };
  const Case cases[] = {{0, "dog(big[war])"}, {5, "dog(big[war])"}, {7, "dog(big)[war]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    builder.FreeTree();
    record.mode = c.mode;
    Word war = Post("war");
    // This flag alone turns the node's kind into NODE_JOINED_POST; the sentence further down
    // leaves it out and gets NODE_POST.
    war.flags.Add(WF_JOINED_POST);
    // An adjective head: the query-mode candidate check keeps a noun head's run to itself.
    Sentence({Pre("big"), Word{"dog", WC_ADJECTIVE}, Word{"of", WC_PREPOSITION}, war});
    ASSERT_EQ(builder.AddCandidate(1, 2, 4), 0);
    EXPECT_EQ(Shape(Root()), c.shape);
    // Follows the expected shape to wherever the mode hangs the post-modifier.
    const TopicNode* post = c.mode == 7 ? Root()->post : Root()->pre->post;
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->kind, NODE_JOINED_POST);
  }
  // The post-modifier's span runs from the start of the outermost pre-modifier's.
  builder.FreeTree();
  record.mode = 0;
  Sentence({Pre("big"), Word{"dog"}, Word{"of", WC_PREPOSITION}, Post("war")});
  ASSERT_EQ(builder.AddCandidate(1, 2, 4), 0);
  const TopicNode& war = *Root()->pre->post;
  EXPECT_EQ(war.kind, NODE_POST);
  EXPECT_TRUE(war.references->flags2.Has(TF2_POST_MODIFIER));
  EXPECT_EQ(war.references->offset, static_cast<std::int32_t>(T(1)->absOffset));
  // "big dog of war" is 3 + 1 + 3 + 1 + 2 + 1 + 3 = 14 characters; the preposition gets no node
  // but counts in the span.
  EXPECT_EQ(war.references->length, 14);

  // Without a pre-modifier each post-modifier hangs from the one before it, and every span
  // starts at the head.
  builder.FreeTree();
  Sentence({Word{"dog"}, Word{"of", WC_PREPOSITION}, Post("war"), Word{"in", WC_PREPOSITION},
            Post("europe")});
  ASSERT_EQ(builder.AddCandidate(1, 1, 5), 0);
  EXPECT_EQ(Shape(Root()), "dog[war[europe]]");
  // Offsets run on from one sentence to the next, so the start is read from the token rather than
  // written as a number. "dog of war" is 10 long and "dog of war in europe" 20.
  const std::string start = std::to_string(T(1)->absOffset);
  EXPECT_EQ(Spans(*Root()->post), start + "+10");
  EXPECT_EQ(Spans(*Root()->post->post), start + "+20");
}

// Four candidates leave two top-level nodes. Equal heads share one node that counts its
// occurrences, and equal modifiers merge only below the same parent.
TEST_F(TreeInsertion, TopicModesMergeEqualTermsAcrossSentences) {
  record.mode = 0;
  Sentence({Pre("red"), Word{"dog"}});
  ASSERT_EQ(builder.AddCandidate(1, 2, 2), 0);
  Sentence({Word{"cat"}});
  ASSERT_EQ(builder.AddCandidate(1, 1, 1), 0);
  Sentence({Pre("red"), Word{"dog"}});
  ASSERT_EQ(builder.AddCandidate(1, 2, 2), 0);
  Sentence({Pre("big"), Word{"dog"}});
  ASSERT_EQ(builder.AddCandidate(1, 2, 2), 0);

  // A new head term stands in front; the modifiers merge below the merged head.
  EXPECT_EQ(Shape(Root()), "cat dog(red big)");
  const TopicNode& dog = *Root()->next;
  EXPECT_EQ(dog.count, 3);
  EXPECT_EQ(dog.pre->count, 2);
  // The dictionary term counts separately by role: "dog" came three times as head, "red" twice as
  // pre-modifier. All three heads are spelt alike, so they share a single variant.
  EXPECT_EQ(dog.term->headCount, 3);
  EXPECT_EQ(dog.pre->term->preCount, 2);
  EXPECT_EQ(dog.term->variants.size(), 1u);
  EXPECT_EQ(dog.term->variants.front().count, 3);
  // Newest first until sorted.
  EXPECT_EQ(Spans(dog), "24+3 16+3 4+3");
  builder.SortReferences(Root());
  // The sentences start at 0, 8, 12 and 20, each one character after the end of the last, which
  // puts "dog" at 4, 16 and 24. Sorting the root also puts the references of its modifiers in
  // order.
  EXPECT_EQ(Spans(dog), "4+3 16+3 24+3");
  EXPECT_EQ(Spans(*dog.pre), "0+7 12+7");
}

// Equal words stay two nodes here, in the order they were added, where a topic mode would merge
// them.
TEST_F(TreeInsertion, QueryModesKeepEveryCandidateWithItsTokenIndex) {
  record.mode = 3;
  Sentence({Word{"dog"}, Word{"and", WC_CONJUNCTION}, Word{"dog"}});
  ASSERT_EQ(builder.AddCandidate(1, 1, 1), 0);
  ASSERT_EQ(builder.AddCandidate(3, 3, 3), 0);

  EXPECT_EQ(Shape(Root()), "dog dog");
  // In this mode count holds the candidate's token index, 1 and then 3, and not a number of
  // occurrences.
  EXPECT_EQ(Root()->count, 1);
  EXPECT_EQ(Root()->next->count, 3);
  // Without a dictionary there is no term to lend its text, so the node points at its own string.
  // The comparison below is between pointers, not between contents.
  EXPECT_EQ(Root()->term, nullptr);
  EXPECT_EQ(Root()->text, Root()->ownText.c_str());
  EXPECT_EQ(builder.dictionary, nullptr);
}

TEST_F(TreeInsertion, ModeOneAddsWeightsFromEachDocument) {
  record.mode = 1;
  SentenceNode first;
  SentenceNode second;
  second.documentNumber = 1;
  struct Round {
    SentenceNode* sentence;
    std::uint16_t document;
    std::uint16_t tag;
    std::int16_t weight;  // of the node afterwards
  };
  // The first reference decides: it is the newest, so a term weighs each document once.
  const Round rounds[] = {
      {&first, 0, 5, 5}, {&first, 0, 3, 5}, {&second, 1, 7, 12}, {&second, 1, 2, 12}};
  // The tree is kept between rounds so that the weight adds up: tag 5 gives 5, tag 3 of the same
  // document changes nothing, tag 7 of the second document makes 12, and its tag 2 changes nothing
  // again.
  for (const Round& s : rounds) {
    record.currentSentence = s.sentence;
    record.documentNumber = s.document;
    record.sentenceTag = s.tag;
    record.textTag = 40 + s.tag;
    Sentence({Word{"dog"}});
    ASSERT_EQ(builder.AddCandidate(1, 1, 1), 0);
    EXPECT_EQ(Root()->weight, s.weight);
    EXPECT_EQ(Root()->references->sentence, s.sentence);
    // textTag is held 40 above sentenceTag, which shows that the reference's value comes from the
    // first and the node's weight from the second.
    EXPECT_EQ(Root()->references->documentValue, 40 + s.tag);
  }
  // Each occurrence counts, even those that added no weight.
  EXPECT_EQ(Root()->count, 4);
}

// The candidate is "company" alone; the link depends on the phrase head outside it being a key
// term, and on the word itself being neither a key term nor a possessive.
TEST_F(TreeInsertion, HeadLinksToKeyTermHeadOfItsPhrase) {
  constexpr AdviceFlags kKeyTerm{0x800};
  struct Case {
    AdviceFlags ownAdvice;
    WordFlags ownFlags;
    bool linked;
  };
  const Case cases[] = {
      {AdviceFlags{}, WordFlags{}, true},
      {kKeyTerm, WordFlags{}, false},        // a key term itself
      {AdviceFlags{}, WF_POSSESSIVE, false}  // "the company's"
  };
  record.mode = 0;
  for (const Case& c : cases) {
    builder.FreeTree();
    Word board{"board"};
    board.advice = kKeyTerm;
    Word company{"company"};
    // Token index of "board", the word that carries the key-term advice.
    company.phraseHead = 1;
    company.advice = c.ownAdvice;
    company.flags = c.ownFlags;
    Sentence({board, Word{"of", WC_PREPOSITION}, company});
    ASSERT_EQ(builder.AddCandidate(3, 3, 3), 0);
    EXPECT_EQ(Root()->references->flags2.Has(TF2_HEAD_LINK), c.linked);
  }
}

TEST_F(TreeInsertion, SurfaceTextIsTheDocumentsWithoutSentenceEndPoint) {
  struct Case {
    Word word;
    const char* surface;
  };
  // The third argument of Cased is the text as the document holds it, where that differs from the
  // token. "end." loses its point, while the capitals of "U.S." and the single letter of "e." keep
  // theirs.
  const Case cases[] = {
      {Cased("U.S.", CASE_ALL_CAPITALS), "U.S."},
      {Cased("end.", CASE_LOWER), "end"},
      {Cased("e.", CASE_LOWER), "e."},
      {Cased("dogs", CASE_CAPITALISED, "Dogs"), "Dogs"},
      // A lower-case occurrence shows as its token, whatever the document holds.
      {Cased("dogs", CASE_LOWER, "DOGS"), "dogs"},
  };
  record.mode = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word.text);
    builder.FreeTree();
    Sentence({Word{"see", WC_VERB_BASE}, c.word});
    ASSERT_EQ(builder.AddCandidate(2, 2, 2), 0);
    // Stops the test here if there is no variant, since the next line reads through the pointer.
    ASSERT_NE(Root()->references->variant, nullptr);
    EXPECT_EQ(Root()->references->variant->text, c.surface);
  }
}

TEST_F(TreeInsertion, ModeFourKeepsWrittenPluralTheLexiconDidNotKnow) {
  struct Case {
    int mode;
    EngineSettings settings;
    WordFlags flags;
    bool kept;
  };
  // The first row meets all three conditions: mode 4, the quoted-terms setting and a failed
  // lookup. Each later row takes one away, and the alternative text is then not stored.
  const Case cases[] = {
      {4, SETTING_QUOTED_TERMS, WF_LOOKUP_FAILED, true},
      {4, SETTING_QUOTED_TERMS, WordFlags{}, false},
      {4, EngineSettings{}, WF_LOOKUP_FAILED, false},
      {3, SETTING_QUOTED_TERMS, WF_LOOKUP_FAILED, false},
  };
  for (const Case& c : cases) {
    builder.FreeTree();
    record.mode = c.mode;
    settings = c.settings;
    Word dogs{"dogs"};
    dogs.flags = c.flags;
    Sentence({dogs});
    ASSERT_EQ(builder.AddCandidate(1, 1, 1), 0);
    EXPECT_EQ(Root()->alternativeText.has_value(), c.kept);
    // Reads "dogs" in every row, because the call falls back to the node's text when there is no
    // alternative.
    EXPECT_STREQ(Root()->AlternativeOrText(), "dogs");
  }
}

// A phrase needs one reference per word, so the insertion fails at its third word, with part of
// the chain already built. The earlier "cat" must go as well, not just the unfinished phrase.
TEST_F(TreeInsertion, RunningOutOfMemoryReleasesTheWholeTree) {
  record.mode = 0;
  Sentence({Word{"cat"}});
  ASSERT_EQ(builder.AddCandidate(1, 1, 1), 0);

  // Leave two references for a phrase of three.
  std::vector<TermRef*> taken;
  while (TermRef* ref = builder.NewRef()) taken.push_back(ref);
  // The pool is empty at this point; handing back two references leaves one too few for "big red
  // dog".
  for (int k = 0; k < 2; ++k) {
    builder.ReturnRef(taken.back());
    taken.pop_back();
  }
  Sentence({Pre("big"), Pre("red"), Word{"dog"}});
  EXPECT_EQ(builder.AddCandidate(1, 3, 3), GQ_NOMEMORY);
  EXPECT_EQ(Root(), nullptr);
  EXPECT_EQ(builder.dictionary, nullptr);
  EXPECT_EQ(record.dictionaryRoot, nullptr);

  // The references held by the test belong to no node, so freeing the tree did not return them.
  // With the pool filled again the same candidate goes in, which shows that the failure left the
  // builder usable.
  for (TermRef* ref : taken) builder.ReturnRef(ref);
  ASSERT_EQ(builder.AddCandidate(1, 3, 3), 0);
  EXPECT_EQ(Shape(Root()), "dog(red(big))");
}

// As a noun, "walk" in a verb chain is dropped, yet AddCandidate still reports 0. As a verb it
// stays as a second topic.
TEST_F(TreeInsertion, NodeTheTermLinkerSetsApartIsDroppedAndFreed) {
  // A head of a verb chain that is no verb stands apart in the verb-chain modes.
  constexpr PhraseBits kVerbChain{0x20000000};
  struct Case {
    WordClass classes;
    const char* shape;
  };
  const Case cases[] = {{WC_NOUN, "dog"}, {WC_VERB_BASE, "dog walk"}};
  record.mode = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    builder.FreeTree();
    Sentence({Word{"dog"}, Word{"walk", c.classes}});
    // Set after Sentence, which lays out the token records.
    analyzer.tokens.records->at(2).phraseBits = kVerbChain;
    ASSERT_EQ(builder.AddCandidate(1, 1, 1), 0);

    // One node left: the second candidate takes it, and a dropped node gives it back.
    std::vector<TopicNode*> taken;
    while (TopicNode* node = builder.NewNode()) taken.push_back(node);
    builder.ReturnNode(taken.back());
    taken.pop_back();
    EXPECT_EQ(builder.AddCandidate(2, 2, 2), 0);
    EXPECT_EQ(Shape(Root()), c.shape);
    const bool dropped = Root()->next == nullptr;
    Sentence({Word{"cat"}});
    // Probes the pool: if "walk" was dropped, its node is free again and "cat" can take it; if it
    // was kept, no node is left and the insertion fails.
    EXPECT_EQ(builder.AddCandidate(1, 1, 1), dropped ? 0 : GQ_NOMEMORY);
    for (TopicNode* node : taken) builder.ReturnNode(node);
  }
}

// Two words count as sharing an entry if both lie in the candidate and carry the same advice
// index. The three cases are a full match, a neighbour left outside and a neighbour without
// advice.
TEST_F(TreeInsertion, WordsOfOneRuleBaseEntryAreMarkedAsSharingIt) {
  // "New York": one replacing entry covers both words.
  RuleBase rules;
  rules.Bind(&analyzer);
  builder.ruleBase = &rules;
  settings = SETTING_CORRECTIONS;
  record.mode = 0;
  constexpr std::uint8_t kEntry = 0;
  struct Case {
    const char* why;
    std::int16_t first;
    bool preModifier;
    std::uint8_t newIndex;  // adviceIndex of "New"
    bool headShares;
    bool preShares;
  };
  const Case cases[] = {
      {"both words in the candidate", 1, true, kEntry, true, true},
      {"the word before outside the candidate", 2, false, kEntry, false, false},
      {"the pre-modifier of another entry", 1, true, kNoAdvice, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    builder.FreeTree();
    // Empties the list so that the entry pushed below is number 0 again, the index that kEntry
    // stands for.
    rules.ClearAdvice();
    Sentence({c.preModifier ? Pre("new") : Word{"new"}, Word{"york"}});
    rules.PushAdvice(0, 1, 2, 'R', AdviceFlags{});
    analyzer.tokens.records->at(1).adviceIndex = c.newIndex;
    analyzer.tokens.records->at(2).adviceIndex = kEntry;
    ASSERT_EQ(builder.AddCandidate(c.first, 2, 2), 0);

    const TopicNode& york = *Root();
    // The pieces below are expected in every case: they come from the head's own entry, whether or
    // not another word shares it.
    EXPECT_EQ(york.references->flags2.Has(TF2_SAME_ADVICE), c.headShares);
    ASSERT_NE(york.pieces, nullptr);
    EXPECT_EQ(york.pieces->category, PIECE_R);
    if (c.preModifier) {
      ASSERT_NE(york.pre, nullptr);
      EXPECT_EQ(york.pre->references->flags2.Has(TF2_SAME_ADVICE), c.preShares);
      EXPECT_EQ(york.pre->pieces != nullptr, c.newIndex == kEntry);
    }
  }
  builder.FreeTree();
  // The rule base is local to this test, so the builder must let go of it before it is destroyed.
  builder.ruleBase = nullptr;
}

TEST_F(TreeInsertion, AdvicePiecesAreCutAtTabs) {
  struct Case {
    int mode;
    std::uint32_t category;
    std::string advice;
    std::vector<std::string> pieces;
  };
  const std::string longPiece(120, 'w');
  // Lower-casing depends on both mode and category: mode 3 lowers PIECE_S, 0xC9 to 0xE9 included,
  // but leaves PIECE_X alone, and mode 0 leaves PIECE_S alone. A tab at the end yields a last,
  // empty piece. The accented literals are split because a hex escape would otherwise swallow the
  // "D" after it.
  const Case cases[] = {
      {0, PIECE_S, "Big\tRed Dog", {"Big", "Red Dog"}},
      {3,
       PIECE_S,
       "Big\tR\xC9"
       "D",
       {"big",
        "r\xE9"
        "d"}},                                          // accented capitals too
      {3, PIECE_X, "Big", {"Big"}},                     // kept as written
      {0, PIECE_R, longPiece + "\t", {longPiece, ""}},  // a long piece stays whole
  };
  for (const Case& c : cases) {
    record.mode = c.mode;
    TopicNode* node = builder.NewNode();
    TopicCandidate candidate;
    TermPiece* first = builder.SplitPieces(*node, c.category, candidate, c.advice);
    // The returned piece is the start of the list that now hangs from the node, not a separate
    // copy.
    EXPECT_EQ(first, node->pieces);
    std::vector<std::string> pieces;
    for (TermPiece* p = first; p != nullptr; p = p->next) {
      pieces.push_back(p->text);
      EXPECT_EQ(p->category, c.category);
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(candidate.status, 0);
    // The node was never put in the tree, so FreeTree would not reach it.
    builder.FreeNode(node);
  }
}

}  // namespace
}  // namespace tree_test
