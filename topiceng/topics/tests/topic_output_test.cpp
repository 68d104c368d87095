/*
 * Checks what the topic builder makes of a finished tree: subtopic texts, entries of a topic list,
 * key-term items, query strings and lines handed to an output callback. A test typically sets the
 * mode, builds nodes and references, chains them where a phrase has modifiers, and then calls one
 * builder method and reads the result. The mode decides the route: the topic modes fill the list
 * that the fixture hangs on builder.results, mode 4 collects items in builder.keyTerms, and mode 7
 * writes text through the callback. Expected texts are put together from the named mark bytes, so
 * they follow those constants.
 */
#include "topics/topic_output.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ranking_fixture.h"

namespace ranking_test {
namespace {

// Takes ints and casts them one by one, because a mark above 127 in a braced list of char could be
// rejected as narrowing.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

const std::string kOwnWord = Bytes({kOwnWordMark});
// The term suffix of a head in modes 3 and 7 without class letters.
const std::string kSuffix = Bytes({kNameJoint});

// "big red dog": dog <- red <- big, each occurrence spanning to the end of the phrase.
class OutputPhrases : public HandTree {
 protected:
  void BigRedDog(const std::string& headSurface = "dog") {
    dog = Top("dog", 40);
    red = Node(NODE_PRE, "red", 20);
    big = Node(NODE_PRE, "big", 20);
    AddPre(*dog, *red);
    AddPre(*red, *big);
    // The phrase is 11 characters long and all three references end there: 8 + 3, 4 + 7 and 0 +
    // 11.
    TermRef* d = Ref(*dog, 8, 3, headSurface);
    TermRef* r = Ref(*red, 4, 7);
    TermRef* b = Ref(*big, 0, 11);
    Chain({d, r, b});
  }
  TopicNode* dog = nullptr;
  TopicNode* red = nullptr;
  TopicNode* big = nullptr;
};

TEST_F(OutputPhrases, SubtopicTextLeadsToTheHead) {
  struct Case {
    int mode;
    std::string headSurface;
    std::string text;
  };
  // When the head's surface equals topicText, the topic modes write the one-byte mark in its
  // place. "dogs" differs from "dog" and is spelled out, and mode 2 spells the head out even when
  // it is the same.
  const std::vector<Case> cases = {
      {MODE_TOPICS, "dog", "big red " + kOwnWord},
      {MODE_ALT_RULES, "dog", "big red " + kOwnWord},
      {MODE_TOPICS, "dogs", "big red dogs"},
      {MODE_INDEX_TOPICS, "dog", "big red dog"},
  };
  for (const Case& c : cases) {
    record.mode = c.mode;
    // Top appends to whatever the root holds, so it is emptied before the next tree is built.
    record.topicRoot = nullptr;
    BigRedDog(c.headSurface);
    builder.topicText = "dog";
    ASSERT_TRUE(builder.SubtopicText(*big)) << c.text;
    EXPECT_EQ(builder.bufferA, c.text);
    EXPECT_FALSE(builder.SubtopicText(*red)) << "every occurrence of red has a modifier";
    builder.FreeTree();
  }
}

TEST_F(OutputPhrases, PostModifiersFollowTheHead) {
  dog = Top("dog", 40);
  TopicNode* king = Node(NODE_POST, "of the king", 20);
  AddPost(*dog, *king);
  TermRef* d = Ref(*dog, 0, 3);
  // The occurrence of a post-modifier covers its head as well: "dog of the king" is 3 + 1 + 11 =
  // 15 characters from offset 0.
  TermRef* k = Ref(*king, 0, 15);
  k->flags2 = TF2_POST_MODIFIER;
  Chain({d, k});
  builder.topicText = "dog";
  ASSERT_TRUE(builder.SubtopicText(*king));
  EXPECT_EQ(builder.bufferA, kOwnWord + " of the king");
}

struct Entry {
  std::uint32_t kind;
  std::string text;
  std::int32_t hits;
  std::uint32_t flags;
  bool operator==(const Entry&) const = default;
};

// Lets a failed comparison print the entries in readable form; it has to be in Entry's own
// namespace for gtest to find it.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.kind << " '" << e.text << "' " << e.hits << " " << e.flags;
}

class OutputRecords : public OutputPhrases {
 protected:
  OutputRecords() {
    list = TopicList::Create();
    builder.results = list;
  }
  ~OutputRecords() override { list->Destroy(); }

  std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (topiclist::ListEntry* e = list->Head(); e != nullptr; e = e->next) {
      std::uint32_t flags = 0;
      // Just these two kinds are TopicEntry objects, so the cast must not be reached for a
      // sentence entry; its flags are reported as 0.
      if (e->kind == TOPIC_ENTRY_TOPIC || e->kind == TOPIC_ENTRY_SUBTOPIC) {
        flags = static_cast<topiclist::TopicEntry*>(e)->flags;
      }
      entries.push_back({e->kind, e->text != nullptr ? e->text : "", e->hitCount, flags});
    }
    return entries;
  }
  TopicList* list = nullptr;
};

TEST_F(OutputRecords, TopicsSubtopicsHitsAndSentences) {
  BigRedDog();
  // Six display flags go in, and the expected 0x7D has six bits set.
  dog->flags = DISPLAY_NAME_STREET | DISPLAY_ADVICE_2000 | DISPLAY_ADVICE_4000 |
               DISPLAY_ADVICE_8000 | DISPLAY_ADVICE_800000 | DISPLAY_ADVICE_100000;
  TermRef* alone = Ref(*dog, 20, 3);  // "dog" without modifiers: a hit of the topic
  SentenceNode* s = AddSentenceNode();
  s->offset = 0;
  // 24 characters reach past the lone "dog" at 20 to 23, so the hit lies inside its sentence.
  s->length = 24;
  s->score = 77;
  alone->sentence = s;
  settings.Add(SETTING_RANKED_SENTENCES);
  ASSERT_EQ(builder.EmitTopics(), GQ_OK);
  const std::vector<Entry> expected = {
      {TOPIC_ENTRY_TOPIC, "dog", 1, 0x7D},
      {TOPIC_ENTRY_SUBTOPIC, "big red " + kOwnWord, 1, 0},
      {TOPIC_ENTRY_SENTENCE, "", 0, 0},
  };
  EXPECT_EQ(Entries(), expected);
  // The topic's single hit is the occurrence at 20; the one at 8 belongs to the phrase and is
  // counted under the subtopic. The length and score are those of the sentence node set on the
  // reference.
  const TopicHit* hit = list->Head()->firstHit;
  EXPECT_EQ(hit->offset, 20);
  EXPECT_EQ(hit->sentenceLength, 24);
  EXPECT_EQ(hit->sentenceScore, 77);
}

TEST_F(OutputRecords, Mode2WritesPhrasesByWeightThenText) {
  record.mode = MODE_INDEX_TOPICS;
  settings.Add(SETTING_RANKED_SENTENCES);
  // The list's type comes from the first pair alone, and the bare braces after it are converted to
  // that type.
  for (auto [text, weight] : {std::pair{"beta", 5}, {"alpha", 5}, {"gamma", 7}, {"carried", 1}}) {
    Ref(*Top(text, static_cast<std::int16_t>(weight)), 0, 5);
  }
  AddSentenceNode();
  ASSERT_EQ(builder.EmitTopics(), GQ_OK);
  std::vector<std::string> texts;
  for (const Entry& e : Entries()) texts.push_back(e.text);
  // The heaviest comes first, and alpha precedes beta because both weigh 5. The phrase of weight 1
  // gives no entry, and the empty text at the end is the sentence.
  EXPECT_EQ(texts, (std::vector<std::string>{"gamma", "alpha", "beta", ""}));
  EXPECT_EQ(Entries().back().kind, TOPIC_ENTRY_SENTENCE);
}

TEST_F(OutputRecords, Mode2SecondPassNamesByBaseForms) {
  record.mode = MODE_INDEX_TOPICS;
  settings.Add(SETTING_SENTENCE_VARIANTS);
  TermEntry entry;
  entry.baseForm = "mouse";
  TopicNode* mice = Top("mice", 5);
  mice->term = &entry;
  Ref(*mice, 0, 4)->flags = TF_NOUN;
  ASSERT_EQ(builder.EmitTopics(), GQ_OK);
  const std::vector<Entry> expected = {
      {TOPIC_ENTRY_TOPIC, "mice", 0, 0},
      {TOPIC_ENTRY_TOPIC, "mouse", 0, kSecondPassFlag},
  };
  EXPECT_EQ(Entries(), expected);
  // The second pass writes "mouse" to the list but must leave the tree as it was, in the node's
  // text and in the variant's.
  EXPECT_STREQ(mice->text, "mice");
  EXPECT_EQ(mice->references->variant->text, "mice");
}

// ---- Key terms -----------------------------------------------------------------------------

using OutputKeyTerms = HandTree;

TEST_F(OutputKeyTerms, ListStopsSilentlyAt4000Items) {
  record.mode = MODE_QUERY_LIST;
  // The 4001st call returns GQ_OK as well, so a caller cannot tell from the result that its item
  // was not kept.
  for (int k = 0; k < 4001; ++k) ASSERT_EQ(builder.AppendKeyTerm(0, 1, 0, "x", 0), GQ_OK);
  EXPECT_EQ(record.lastKeyTerm, kLastKeyTermIndex);
  EXPECT_EQ(builder.keyTerms.size(), 4000U);
  // The capacity may exceed the limit; it is the item count that stops at 4000.
  EXPECT_EQ(builder.keyTermCapacity, 4200);
  builder.FreeKeyTerms();
  EXPECT_EQ(record.lastKeyTerm, kNoKeyTerm);
}

TEST_F(OutputKeyTerms, QueryEntriesJoinItemsByCategory) {
  record.mode = MODE_QUERY_LIST;
  // The text already holds a joint, so one item can carry several words of a phrase.
  builder.AppendKeyTerm(KT_NEW_QUERY, 1, 60, "red" + Bytes({kWordJoint}) + "car", KC_QUALITY);
  builder.AppendKeyTerm(KT_JOIN_AND, 1, 0, "garage", 0);
  builder.AppendKeyTerm(KT_JOIN_LINKED, 1, 0, "owner", 0);
  builder.AppendKeyTerm(KT_JOIN_DIRECT, 1, 0, "York", KC_NAME_JOIN);
  builder.AppendKeyTerm(KT_JOIN_DIRECT, 1, 0, "Street", 0);
  builder.AppendKeyTerm(KT_NEW_QUERY, 1, 30, "next", 0);
  std::int32_t index = 0;
  auto first = builder.BuildQueryEntry(index);
  ASSERT_NE(first, nullptr);
  // The category of an item decides what is put before it: " & " for garage, the linked joint
  // between blanks for owner. Direct joins have no blanks, and KC_NAME_JOIN on York picks the name
  // joint where Street gets the word joint.
  EXPECT_EQ(std::string(first->text), "red" + Bytes({kWordJoint}) + "car & garage " +
                                          Bytes({kLinkedJoint}) + " owner" + Bytes({kNameJoint}) +
                                          "York" + Bytes({kWordJoint}) + "Street");
  EXPECT_EQ(first->weight, 60);
  EXPECT_EQ(first->category, TOPIC_QUERY_QUALITY);
  // The index is moved on by the call: five items are used up, and it now points at the one that
  // opens the next query. At the end of the list the call returns null.
  EXPECT_EQ(index, 5);
  auto second = builder.BuildQueryEntry(index);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->text, "next");
  EXPECT_EQ(second->category, TOPIC_QUERY_PLAIN);
  EXPECT_EQ(builder.BuildQueryEntry(index), nullptr);
}

int Capture(int code, const char* text, int /*reserved*/, void** user) {
  // The callback gets back the pointer that was given to SetOutputCallback, typed as void**. Here
  // it is really the address of a std::string, so it is cast and not dereferenced as it stands.
  if (code == OUTPUT_WRITE) reinterpret_cast<std::string*>(user)->append(text);
  return 0;
}

class OutputLines : public HandTree {
 protected:
  OutputLines() {
    record.mode = MODE_KEY_TERMS;
    builder.SetOutputCallback(Capture, &written);
  }
  // One head per word of the sentence.
  void Heads(const std::vector<std::string>& words) {
    std::vector<Word> tokens(words.begin(), words.end());
    Sentence(tokens);
    for (std::size_t k = 0; k < words.size(); ++k) {
      // In this mode a node's count is the index of its token, so the first word gets 1.
      TopicNode* head = Top(words[k], 17, static_cast<std::int16_t>(k + 1));
      Ref(*head, static_cast<std::int32_t>(k) * 6, 5);
    }
  }
  std::string written;
};

TEST_F(OutputLines, OneLinePerSentence) {
  Heads({"alpha", "beta", "gamma"});
  ASSERT_EQ(builder.EmitQuery(), GQ_OK);
  EXPECT_EQ(written, "alpha" + kSuffix + " beta" + kSuffix + " gamma" + kSuffix + " \n");
  // The call leaves no tree and no key terms behind, so the next sentence starts from nothing.
  EXPECT_EQ(record.topicRoot, nullptr);
  EXPECT_EQ(record.lastKeyTerm, kNoKeyTerm);
}

TEST_F(OutputLines, NoKeyMarkWaitsForTheNextSentenceWithTopics) {
  Word hidden{"Example"};
  hidden.markup = MK_HIDDEN;
  Sentence({hidden});
  ASSERT_EQ(builder.EmitQuery(), GQ_OK);
  EXPECT_EQ(written, "");
  // This sentence has no heads, so there is no output to put the pending mark in front of; it has
  // to survive the call and appears with "delta", on a line of its own.
  Sentence({{"nothing"}});
  ASSERT_EQ(builder.EmitQuery(), GQ_OK);
  EXPECT_EQ(written, "");
  Heads({"delta"});
  ASSERT_EQ(builder.EmitQuery(), GQ_OK);
  EXPECT_EQ(written, std::string(kNoKeyText) + "\n delta" + kSuffix + " \n");
}

TEST_F(OutputLines, HiddenItemsExpandTheirLastTwoWords) {
  Sentence({{"x"}});
  const std::string sep = Bytes({kAlternativeSeparator});
  // A separator stands between alternatives for one word, so this reads (the or a) (big or large)
  // (dog or hound). The last two words are multiplied out, 2 x 2 = 4 phrases with the last word
  // changing slowest, and the first word keeps just its first alternative.
  builder.AppendKeyTerm(0, 1, 0, "the" + sep + "a big" + sep + "large dog" + sep + "hound",
                        KC_HIDDEN);
  builder.WriteKeyTerms();
  EXPECT_EQ(written, "the big dog" + sep + "the large dog" + sep + "the big hound" + sep +
                         "the large hound \n");
}

TEST_F(OutputLines, ItemOfAThousandCharactersFails) {
  Heads({"long"});
  record.topicRoot->SetOwnText(std::string(kQueryTextLimit, 'x'));
  // Without the suffix the text is exactly kQueryTextLimit long, so a text of the limit itself
  // already fails.
  record.topicRoot->references->flags2 = TF2_HEAD_LINK;  // no suffix
  EXPECT_EQ(builder.EmitQuery(), GQ_NOMEMORY);
}

TEST_F(OutputLines, DefaultCallbackWritesItsFile) {
  const std::string path = ::testing::TempDir() + "/t131_key_terms.txt";
  // The callback keeps its open file in this cell between calls. While it is null, writing and
  // closing do nothing and still return 0, so "lost" does not turn up in the file.
  void* cell = nullptr;
  EXPECT_EQ(DefaultOutputCallback(OUTPUT_WRITE, "lost", 0, &cell), 0);
  EXPECT_EQ(DefaultOutputCallback(OUTPUT_CLOSE, nullptr, 0, &cell), 0);
  ASSERT_EQ(DefaultOutputCallback(OUTPUT_OPEN, path.c_str(), 0, &cell), 0);
  DefaultOutputCallback(OUTPUT_WRITE, "one ", 0, &cell);
  DefaultOutputCallback(OUTPUT_WRITE, "two\n", 0, &cell);
  DefaultOutputCallback(OUTPUT_CLOSE, nullptr, 0, &cell);
  EXPECT_EQ(cell, nullptr);
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "one two\n");
  std::remove(path.c_str());
  // A file that cannot be opened is reported by 1, the one nonzero result here.
  EXPECT_EQ(DefaultOutputCallback(OUTPUT_OPEN, "/nonexistent/dir/out.txt", 0, &cell), 1);
}

// ---- Queries of mode 4 -----------------------------------------------------------------------

class OutputQueries : public HandTree {
 protected:
  OutputQueries() { record.mode = MODE_QUERY_LIST; }
};

// "red car" and "garage": the full phrase, then without its pre-modifier, each combined with
// "garage"; the first combination's weight is the 100 % of the document.
TEST_F(OutputQueries, CombinationsOfPhraseVariants) {
  Sentence({{"red", WC_ADJECTIVE}, {"car"}, {"garage"}});
  TopicNode* car = Top("car", 10, 2);
  TopicNode* red = Node(NODE_PRE, "red", 5, 1);
  AddPre(*car, *red);
  TopicNode* garage = Top("garage", 10, 3);
  TermRef* c = Ref(*car, 4, 3);
  TermRef* r = Ref(*red, 0, 7);
  Chain({c, r});
  Ref(*garage, 8, 6);
  ASSERT_EQ(builder.EmitQuery(), GQ_OK);
  struct Item {
    std::string text;
    std::int16_t category;
    std::int16_t weight;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> items;
  for (const KeyTermItem& k : builder.keyTerms) items.push_back({k.text, k.category, k.weight});
  // Only an item that opens a query carries a weight; joined items have 0. The 80 agrees with the
  // node weights: 10 + 5 + 10 = 25 with "red", 10 + 10 = 20 without it, and 20 of 25 is 80 %.
  const std::vector<Item> expected = {
      {"red" + Bytes({kWordJoint}) + "car", KT_NEW_QUERY, 100},
      {"garage", KT_JOIN_AND, 0},
      {"car", KT_NEW_QUERY, 80},
      {"garage", KT_JOIN_AND, 0},
  };
  // Fatal on purpose, because the loop below indexes both lists by the length of one.
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(items[k].text, expected[k].text) << k;
    EXPECT_EQ(items[k].category, expected[k].category) << k;
    EXPECT_EQ(items[k].weight, expected[k].weight) << k;
  }
}

TEST_F(OutputQueries, AdviceTextReplacesTheNodeText) {
  Sentence({{"NYC"}});
  TopicNode* city = Top("nyc", 10, 1);
  Ref(*city, 0, 3);
  TermPiece* piece = builder.NewPiece();
  piece->text = "new" + Bytes({kAdvicePlaceholder}) + "york";
  piece->category = PIECE_R;
  city->pieces = piece;
  // PrepareQuery is called by itself so that the tree is still there to look at. The PIECE_R text
  // takes the place of "nyc", and its placeholder turns into the word joint.
  ASSERT_EQ(builder.PrepareQuery(), GQ_OK);
  EXPECT_EQ(std::string(city->text), "new" + Bytes({kWordJoint}) + "york");
  EXPECT_TRUE(city->references->flags2.Has(TF2_ADVICE_SUBSTITUTED));
}

// Mode 3: the head gets its suffix, and the rule base's synonym rebuilds the phrase after
// the node's own text, head words marked.
TEST_F(OutputQueries, AdviceExpansionFollowsTheText) {
  record.mode = MODE_QUERY_OUTPUT;
  Sentence({{"red", WC_ADJECTIVE}, {"car"}});
  TopicNode* car = Top("car", 10, 2);
  TopicNode* red = Node(NODE_PRE, "red", 5, 1);
  AddPre(*car, *red);
  Ref(*car, 4, 3);
  Ref(*red, 0, 7);
  TermPiece* piece = builder.NewPiece();
  piece->text = "auto";
  piece->category = PIECE_S;
  car->pieces = piece;
  ASSERT_EQ(builder.PrepareQuery(), GQ_OK);
  // PIECE_S adds instead of replacing: "car" with its suffix stays in front, then the phrase is
  // repeated with "auto" as head, the modifier "red" before it and the same suffix behind, closed
  // by "$". The modifier's own node keeps its text.
  EXPECT_EQ(std::string(car->text), "car" + kSuffix + " red auto" + kSuffix + "$");
  EXPECT_TRUE(car->references->flags2.Has(TF2_ADVICE_EXPANDED));
  EXPECT_STREQ(red->text, "red");
}

// The tree of "find (A) buy (B) car (C) parts (D)": heads A, C, D are plain phrases, B a
// verb whose object is C. The mark goes to a combination of the whole tree, one of every
// plain phrase, one noun head, or a verb and its object; not to the verb alone or the object
// before its verb.
TEST_F(OutputQueries, QualityMarkOfACombination) {
  Sentence({{"find"}, {"buy", WC_VERB_BASE}, {"car"}, {"parts"}});
  TopicNode* a = Top("find", 10, 1);
  TopicNode* b = Top("buy", 10, 2);
  TopicNode* c = Top("car", 10, 3);
  TopicNode* d = Top("parts", 10, 4);
  Ref(*a, 0, 4)->flags = TF_NOUN;
  Ref(*b, 5, 3)->flags = TF_VERB;
  TermRef* object = Ref(*c, 9, 3);
  // The role as object is kept on the reference, not on the node; together with the verb before
  // it, it earns {b, c} the mark.
  object->flags = TF_NOUN;
  object->flags3 = TF3_OBJECT_HEAD;
  Ref(*d, 13, 5)->flags = TF_NOUN;
  struct Case {
    QueryPath combination;
    std::uint32_t mark;
  };
  const std::vector<Case> cases = {
      {{a, b, c, d}, KC_QUALITY}, {{a, c, d}, KC_QUALITY},
      {{b, c}, KC_QUALITY},       {{c, b}, 0},
      {{a}, KC_QUALITY},          {{b}, 0},
  };
  for (const Case& k : cases) {
    QueryBuild build;
    build.combination = k.combination;
    // The pointer difference is the position of the failing case in the table.
    EXPECT_EQ(builder.QualityMark(build), k.mark) << &k - cases.data();
  }
  // A plain phrase out of word order spoils the combination of every plain phrase.
  d->references->flags2.Add(TF2_SECOND_HEAD);
  // As token 0, "parts" would stand before "find" and "car", so the indices of a, c, d run 1, 3, 0
  // instead of rising.
  d->count = 0;
  QueryBuild build;
  build.combination = {a, c, d};
  EXPECT_EQ(builder.QualityMark(build), 0U);
}

TEST_F(OutputQueries, PhraseOfThreeHundredCharactersFails) {
  Sentence({{"long"}});
  TopicNode* head = Top("long", 10, 1);
  Ref(*head, 0, 4);
  // Set after Ref, so the reference keeps the short surface text and just the node's text reaches
  // the limit. As with the item limit, a text of exactly that length is refused.
  head->SetOwnText(std::string(kPhraseTextLimit, 'x'));
  EXPECT_EQ(builder.EmitQuery(), GQ_NOMEMORY);
}

TEST_F(OutputQueries, CategoryBytesByClass) {
  struct Case {
    TermFlags flags;
    WordClass token;
    std::uint8_t byte;
  };
  // Flags on the reference are tried with the noun ahead of the verb, so both together give 0x80.
  // The entries without flags are told apart by the token's class, and a pronoun that may also be
  // a noun has a code of its own, 0x8A instead of 0x86.
  const std::vector<Case> cases = {
      {TF_NOUN | TF_VERB, WC_NOUN_SINGULAR, 0x80},
      {TF_VERB, WC_VERB_BASE, 0x81},
      {TF_NAME, WC_NOUN_SINGULAR, 0x84},
      {{}, WC_PRONOUN, 0x86},
      {{}, WC_PRONOUN | WC_NOUN_SINGULAR, 0x8A},
      {{}, WC_DETERMINER, 0x87},
      {{}, PUNCT, 0x89},
  };
  for (const Case& c : cases) {
    Sentence({{"w", c.token}});
    // The count of 1 ties the node to the sentence's single token, whose class the cases without
    // flags depend on.
    TopicNode* node = Node(NODE_HEAD, "w", 0, 1);
    Ref(*node, 0, 1)->flags = c.flags;
    EXPECT_EQ(linker.CategoryCode(*node), c.byte) << c.flags.Bits();
  }
}

}  // namespace
}  // namespace ranking_test
