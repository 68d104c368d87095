// The result list the engine hands to its clients: a doubly linked list of entries of six
// kinds, each with its own doubly linked list of hits. The list belongs to the engine, which
// destroys it directly whatever its reference count.
#pragma once

#include <cstdint>
#include <memory>

#include "api/topic_engine.h"

// Lists alive in the process; the server's unload test reads it.
std::int32_t& LiveTopicLists();

namespace topiclist {

// Every entry begins with the records clients read. Each kind carries the query term's and the
// sentence's records, so that the category and the sentence's place sit where a client of that
// kind reads them; other kinds leave them TOPIC_QUERY_PLAIN and 0.
struct ListEntry : ::TopicSentenceEntry {
  explicit ListEntry(std::uint32_t entryKind)
      : ::TopicSentenceEntry{{{entryKind, 0, 0, nullptr}, TOPIC_QUERY_PLAIN}, 0, 0, 0} {}
  ListEntry(const ListEntry&) = delete;
  ListEntry& operator=(const ListEntry&) = delete;
  virtual ~ListEntry();

  std::int32_t hitCount = 0;
  ListEntry* next = nullptr;
  ListEntry* previous = nullptr;
  TopicHit* firstHit = nullptr;
  TopicHit* lastHit = nullptr;
  TopicHit* hitCursor = nullptr;
};

// An owned NUL-terminated copy; the client view's text points at it.
struct OwnedText {
  bool Assign(ListEntry& entry, const char* source);
  std::unique_ptr<char[]> bytes;
};

struct TopicEntry : ListEntry {
  explicit TopicEntry(std::uint32_t entryKind = TOPIC_ENTRY_TOPIC) : ListEntry(entryKind) {}
  TopicEntry* nextTopic = nullptr;
  std::int16_t occurrences = 0;
  std::uint32_t flags = 0;
  OwnedText ownText;
};

struct SubtopicEntry : TopicEntry {
  SubtopicEntry() : TopicEntry(TOPIC_ENTRY_SUBTOPIC) {}
  TopicEntry* parent = nullptr;
};

// Its offset, length and score are in the client record.
struct SentenceEntry : ListEntry {
  SentenceEntry() : ListEntry(TOPIC_ENTRY_SENTENCE) {}
};

// Query terms keep their weight and category in the client records.
struct QueryTermEntry : ListEntry {
  QueryTermEntry() : ListEntry(TOPIC_ENTRY_QUERY_TERM) {}
  OwnedText ownText;
};

struct CandidateWordEntry : ListEntry {
  CandidateWordEntry() : ListEntry(TOPIC_ENTRY_CANDIDATE_WORD) {}
  OwnedText ownText;
  OwnedText ownBase;  // the base form
  const char* BaseForm() const { return ownBase.bytes.get(); }
};

}  // namespace topiclist

// Record types of ListRecord.
inline constexpr std::uint16_t LIST_RECORD_HIT = 0;
inline constexpr std::uint16_t LIST_RECORD_TOPIC = 1;
inline constexpr std::uint16_t LIST_RECORD_SUBTOPIC = 2;
inline constexpr std::uint16_t LIST_RECORD_SENTENCE = 3;

// What the topic output appends: a topic or subtopic takes occurrences, textLength, weight
// and flags; a hit takes offset to tag; a sentence takes sentenceOffset, sentenceLength and
// sentenceScore.
struct ListRecord {
  std::uint16_t type = LIST_RECORD_HIT;
  std::int16_t occurrences = 0;
  std::int16_t textLength = 0;
  std::int16_t weight = 0;
  std::uint32_t flags = 0;
  std::int32_t offset = 0;
  std::int16_t length = 0;
  std::int32_t sentenceOffset = 0;
  std::int16_t sentenceLength = 0;
  std::int16_t sentenceScore = 0;
  std::int32_t tag = 0;
};
class TopicListBase : public ITopicList {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

 protected:
  TopicListBase();
  ~TopicListBase();

 private:
  std::int32_t references_ = 1;
};

class TopicList final : public TopicListBase {
 public:
  // A new list with one reference, null when memory runs out.
  static TopicList* Create();

  void Destroy() override;
  void Clear() override;
  TopicEntry* First() override;
  TopicEntry* Next(TopicEntry* entry, int how) override;
  TopicEntry* Advance(int how) override;
  TopicEntry* SetCursor(TopicEntry* entry) override;
  std::int32_t Count() override { return count_; }
  TopicHit* FirstHit(TopicEntry* entry) override;
  TopicHit* NextHit(TopicEntry* entry) override;
  TopicEntry* ParentTopic(TopicEntry* entry) override;
  std::int32_t HitCount(TopicEntry* entry) override;
  int SortByWeight() override;

  // Builders.
  void AppendEntry(std::unique_ptr<topiclist::ListEntry> entry);
  // A topic, subtopic or sentence made from the record, null for other types or without
  // memory.
  static std::unique_ptr<topiclist::ListEntry> MakeEntry(const ListRecord& record,
                                                         const char* text);
  // The entries that the query modes and mode 6 append.
  static std::unique_ptr<topiclist::ListEntry> MakeQueryTerm(const char* text, std::int16_t weight,
                                                             std::uint32_t category);
  static std::unique_ptr<topiclist::ListEntry> MakeCandidateWord(const char* token,
                                                                 const char* baseForm);
  // 1 when a hit was linked after the entry's last; 0 on an empty list or without memory.
  int AppendHit(topiclist::ListEntry* entry, const ListRecord& record);
  // The topic output's record routine: hits go to the current entry, topics chain to the
  // previous topic, subtopics take the current topic as parent. 0 when nothing was appended.
  int AppendRecord(const ListRecord& record, const char* text);

  topiclist::ListEntry* Head() const { return head_; }
  topiclist::ListEntry* Tail() const { return tail_; }

 private:
  TopicList() = default;
  ~TopicList();

  topiclist::ListEntry* head_ = nullptr;
  topiclist::ListEntry* tail_ = nullptr;
  topiclist::ListEntry* cursor_ = nullptr;
  std::int32_t count_ = 0;
  topiclist::ListEntry* currentEntry_ = nullptr;
  topiclist::TopicEntry* currentTopic_ = nullptr;
  topiclist::TopicEntry* previousTopic_ = nullptr;
};
