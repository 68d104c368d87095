/*
 * Builds small topic lists through the same record calls a producer would use, then walks, sorts,
 * clears and releases them. The shared fixture depends on call order, since hits, parents and
 * topic links are all derived from what was appended before. Cursor checks also run in sequence,
 * each starting from the position the previous call left.
 */
#include "topiceng_runtime/topic_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Destroy deletes the list whatever its reference count is, so a ListPtr must be the sole owner
// and must not be mixed with Release on the same list.
struct ListDeleter {
  void operator()(TopicList* list) const { list->Destroy(); }
};
using ListPtr = std::unique_ptr<TopicList, ListDeleter>;

ListRecord Topic(std::int16_t weight) {
  ListRecord record;
  record.type = LIST_RECORD_TOPIC;
  record.weight = weight;
  record.textLength = 5;
  record.occurrences = 2;
  return record;
}

ListRecord OfType(std::uint16_t type) {
  ListRecord record;
  record.type = type;
  return record;
}

// The type is left as a new ListRecord has it, and the fixture relies on that being the hit type.
ListRecord Hit(std::int32_t offset, std::int32_t tag) {
  ListRecord record;
  record.offset = offset;
  record.length = 4;
  record.tag = tag;
  return record;
}

// topic "alpha" (2 hits), subtopic "beta" (1 hit), sentence, topic "gamma".
ListPtr MakeTopicList() {
  // A hit goes to the entry appended by the latest record, so the order of these calls decides
  // that alpha gets offsets 10 and 20 and beta gets 30.
  ListPtr list(TopicList::Create());
  list->AppendRecord(Topic(7), "alpha");
  list->AppendRecord(Hit(10, 1), nullptr);
  list->AppendRecord(Hit(20, 1), nullptr);
  list->AppendRecord(OfType(LIST_RECORD_SUBTOPIC), "beta");
  list->AppendRecord(Hit(30, 2), nullptr);
  ListRecord sentence = OfType(LIST_RECORD_SENTENCE);
  sentence.sentenceOffset = 40;
  sentence.sentenceLength = 12;
  list->AppendRecord(sentence, nullptr);
  // This links alpha to gamma as its next topic, passing over the subtopic and the sentence
  // between them.
  list->AppendRecord(Topic(3), "gamma");
  return list;
}

TEST(TopicList, WalksEntriesTopicsAndHits) {
  ListPtr list = MakeTopicList();
  EXPECT_EQ(list->Count(), 4);
  TopicEntry* alpha = list->First();
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->kind, TOPIC_ENTRY_TOPIC);
  EXPECT_STREQ(alpha->text, "alpha");
  EXPECT_EQ(alpha->weight, 7);

  TopicEntry* beta = list->Next(alpha, TOPIC_WALK_LIST_ORDER);
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->kind, TOPIC_ENTRY_SUBTOPIC);
  EXPECT_EQ(list->ParentTopic(beta), alpha);
  EXPECT_EQ(list->ParentTopic(alpha), nullptr);
  // A subtopic has no next topic, and this null result is also stored as the cursor, which is why
  // the Advance below returns null.
  EXPECT_EQ(list->Next(beta, TOPIC_WALK_NEXT_TOPIC), nullptr);
  EXPECT_EQ(list->Advance(TOPIC_WALK_LIST_ORDER), nullptr);  // that walk ended the cursor

  TopicEntry* gamma = list->Next(alpha, TOPIC_WALK_NEXT_TOPIC);
  ASSERT_NE(gamma, nullptr);
  EXPECT_STREQ(gamma->text, "gamma");
  EXPECT_EQ(list->Next(gamma, TOPIC_WALK_NEXT_TOPIC), nullptr);

  // An unknown walk leaves the cursor where it was.
  list->SetCursor(alpha);
  // The value 1 matches neither walk, so Next returns before it touches the cursor and the Advance
  // below steps from alpha to beta.
  EXPECT_EQ(list->Next(alpha, 1), nullptr);
  EXPECT_EQ(list->Advance(TOPIC_WALK_LIST_ORDER), beta);
  EXPECT_EQ(list->Next(nullptr, TOPIC_WALK_LIST_ORDER), nullptr);

  EXPECT_EQ(list->HitCount(alpha), 2);
  TopicHit* hit = list->FirstHit(alpha);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->offset, 10);
  EXPECT_EQ(hit->tag, 1);
  hit = list->NextHit(alpha);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->offset, 20);
  // Calling FirstHit here puts alpha's hit cursor back on offset 10. The next NextHit therefore
  // returns offset 20 again, and the one after it runs off the end.
  EXPECT_EQ(hit->previous, list->FirstHit(alpha));
  list->NextHit(alpha);
  EXPECT_EQ(list->NextHit(alpha), nullptr);
  EXPECT_EQ(list->HitCount(beta), 1);
  EXPECT_EQ(list->HitCount(gamma), 0);

  // A client finds the sentence's place in its own record.
  TopicEntry* sentence = list->Next(beta, TOPIC_WALK_LIST_ORDER);
  ASSERT_NE(sentence, nullptr);
  ASSERT_EQ(sentence->kind, TOPIC_ENTRY_SENTENCE);
  // The cast is unchecked, so the kind has to be asserted first.
  const auto* place = static_cast<const TopicSentenceEntry*>(sentence);
  EXPECT_EQ(place->sentenceOffset, 40);
  EXPECT_EQ(place->sentenceLength, 12);
}

TEST(TopicList, EmptyListAndHitsWithoutEntries) {
  ListPtr list(TopicList::Create());
  EXPECT_EQ(list->First(), nullptr);
  EXPECT_EQ(list->Advance(TOPIC_WALK_LIST_ORDER), nullptr);
  // No record has made an entry yet, so the hit has nothing to attach to and is refused with 0.
  EXPECT_EQ(list->AppendRecord(Hit(1, 1), nullptr), 0);
  EXPECT_EQ(list->AppendRecord(OfType(4), "unknown"), 0);
  EXPECT_EQ(list->Count(), 0);
  // An empty list counts as sorted, and the result comes before the head is looked at.
  EXPECT_EQ(list->SortByWeight(), 1);
}

TEST(TopicList, SortsQueryTermsByWeightAndRefusesOtherLists) {
  ListPtr list(TopicList::Create());
  for (std::int16_t weight : {3, 9, 5}) {
    list->AppendEntry(TopicList::MakeQueryTerm("term", weight, 0));
  }
  EXPECT_EQ(list->SortByWeight(), 1);
  EXPECT_EQ(list->Count(), 3);
  std::vector<std::int16_t> weights;
  const topiclist::ListEntry* previous = nullptr;
  for (TopicEntry* entry = list->First(); entry != nullptr;
       entry = list->Advance(TOPIC_WALK_LIST_ORDER)) {
    // The internal entry type exposes the back links, which the sort must rebuild along with the
    // forward ones.
    const auto* linked = static_cast<topiclist::ListEntry*>(entry);
    EXPECT_EQ(linked->previous, previous);
    previous = linked;
    weights.push_back(entry->weight);
  }
  EXPECT_EQ(weights, (std::vector<std::int16_t>{9, 5, 3}));
  EXPECT_EQ(list->Tail(), previous);

  ListPtr topics = MakeTopicList();
  // The head is a topic, so the sort refuses the list before changing the order.
  EXPECT_EQ(topics->SortByWeight(), TOPIC_SORT_NOT_QUERY_TERMS);
  EXPECT_STREQ(topics->First()->text, "alpha");
}

TEST(TopicList, ClearEmptiesAndLifetimeKeepsTheLiveCount) {
  // The counter is shared by the whole process, so the test compares it with its starting value
  // rather than with zero.
  const std::int32_t before = LiveTopicLists();
  ListPtr list = MakeTopicList();
  list->AppendEntry(TopicList::MakeCandidateWord("ran", "run"));
  EXPECT_EQ(LiveTopicLists(), before + 1);
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->First(), nullptr);
  list.reset();
  EXPECT_EQ(LiveTopicLists(), before);

  TopicList* counted = TopicList::Create();
  // A new list already holds one reference, so the first AddRef returns 2.
  EXPECT_EQ(counted->AddRef(), 2U);
  // Whatever the out-parameter held is never read: only IID_IUnknown is answered.
  void* out = counted;
  EXPECT_EQ(counted->QueryInterface(IID_ITopicEngine, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  void* stale = reinterpret_cast<void*>(std::uintptr_t{0x10});
  EXPECT_EQ(counted->QueryInterface(IID_ITopicEngine, &stale), E_NOINTERFACE);
  EXPECT_EQ(stale, nullptr);
  void* identity = nullptr;
  EXPECT_EQ(counted->QueryInterface(IID_IUnknown, &identity), S_OK);
  EXPECT_EQ(identity, static_cast<IUnknown*>(counted));
  // The successful QueryInterface added a third reference, so the releases count 2, 1, 0. The last
  // one deletes the list, and the pointer must not be used afterwards.
  EXPECT_EQ(counted->Release(), 2U);
  EXPECT_EQ(counted->Release(), 1U);
  EXPECT_EQ(counted->Release(), 0U);
  EXPECT_EQ(LiveTopicLists(), before);
}

TEST(TopicList, CandidateWordsKeepTokenAndBaseForm) {
  std::unique_ptr<topiclist::ListEntry> word = TopicList::MakeCandidateWord("geese", "goose");
  ASSERT_NE(word, nullptr);
  auto* candidate = static_cast<topiclist::CandidateWordEntry*>(word.get());
  // Both strings are copied into the same entry, and the visible text must still be the token
  // after the base form is stored.
  EXPECT_STREQ(candidate->text, "geese");
  EXPECT_STREQ(candidate->BaseForm(), "goose");
}

}  // namespace
