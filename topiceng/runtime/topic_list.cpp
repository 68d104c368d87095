/*
 * Implements a reference-counted, doubly linked list of topics, subtopics, sentences, query terms
 * and candidate words. Producers append records or ready-made entries; the list owns them, and
 * each entry owns its text and its chain of hits. While records arrive, the list remembers the
 * current entry and topic so that hits, parents and next-topic links fall into place. Readers walk
 * with one cursor per list and one hit cursor per entry, so two walks over the same list disturb
 * each other.
 */
#include "topiceng_runtime/topic_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/com.h"

using topiclist::ListEntry;

// The counter is raised and lowered by the constructor and destructor of TopicListBase, so it
// covers each list however it is destroyed.
std::int32_t& LiveTopicLists() {
  static std::int32_t live = 0;
  return live;
}

namespace topiclist {

// An entry frees its own hits, so code that deletes entries need not walk them. The next pointer
// is read before the hit holding it is deleted.
ListEntry::~ListEntry() {
  for (TopicHit* hit = firstHit; hit != nullptr;) {
    TopicHit* following = hit->next;
    delete hit;
    hit = following;
  }
}

// Copies the source and points the entry's text at the copy, so the caller may drop its string
// afterwards. Null becomes an empty text. The size includes the terminator: "beta" takes 5 bytes.
// A failed allocation is reported as false, not thrown.
bool OwnedText::Assign(ListEntry& entry, const char* source) {
  if (source == nullptr) source = "";
  const std::size_t size = std::strlen(source) + 1;
  bytes.reset(new (std::nothrow) char[size]);
  if (bytes == nullptr) return false;
  std::memcpy(bytes.get(), source, size);
  entry.text = bytes.get();
  return true;
}

}  // namespace topiclist

namespace {

// The cast is unchecked: the view must be one that a list handed out, not an object a client built
// itself.
ListEntry* AsEntry(TopicEntry* view) {
  return static_cast<ListEntry*>(view);
}

// Fills topics and subtopics alike, taking over the object passed in. A null object or a failed
// text copy gives null, and the unique_ptr then frees what had been made.
std::unique_ptr<topiclist::TopicEntry> MakeTopic(const ListRecord& record, const char* text,
                                                 std::unique_ptr<topiclist::TopicEntry> topic) {
  if (topic == nullptr || !topic->ownText.Assign(*topic, text)) return nullptr;
  topic->occurrences = record.occurrences;
  topic->textLength = record.textLength;
  topic->weight = record.weight;
  topic->flags = record.flags;
  return topic;
}

}  // namespace

TopicListBase::TopicListBase() {
  ++LiveTopicLists();
}
TopicListBase::~TopicListBase() {
  --LiveTopicLists();
}

// The list has no identifier of its own: it answers IID_IUnknown alone. What the caller left in
// the out-parameter is never read, since it may be anything.
HRESULT TopicListBase::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown) return E_NOINTERFACE;
  AddRef();
  *object = static_cast<IUnknown*>(this);
  return S_OK;
}

ULONG TopicListBase::AddRef() {
  return static_cast<ULONG>(++references_);
}

ULONG TopicListBase::Release() {
  // The count is kept in a local because Destroy deletes this object, after which the member can
  // no longer be read.
  const std::int32_t left = --references_;
  if (left == 0) Destroy();
  return static_cast<ULONG>(left);
}

// Returns null when memory runs out, so callers must test the result.
TopicList* TopicList::Create() {
  return new (std::nothrow) TopicList;
}

TopicList::~TopicList() {
  Clear();
}

void TopicList::Destroy() {
  delete this;
}

void TopicList::Clear() {
  for (ListEntry* entry = head_; entry != nullptr;) {
    ListEntry* following = entry->next;
    delete entry;
    entry = following;
  }
  // The append state must go along with the entries, or the next hit, subtopic or topic would be
  // linked to a deleted one.
  head_ = tail_ = cursor_ = currentEntry_ = nullptr;
  currentTopic_ = previousTopic_ = nullptr;
  count_ = 0;
}

TopicEntry* TopicList::First() {
  cursor_ = head_;
  return head_;
}

// Steps from the given entry, not from the cursor, and then moves the cursor to the result, even
// when that is null. A null view or an unknown walk leaves the cursor alone.
TopicEntry* TopicList::Next(TopicEntry* view, int how) {
  if (view == nullptr) return nullptr;
  ListEntry* result = nullptr;
  if (how == TOPIC_WALK_LIST_ORDER) {
    result = AsEntry(view)->next;
  } else if (how == TOPIC_WALK_NEXT_TOPIC) {
    // Only a topic has a next topic; for any other entry the walk ends here.
    if (view->kind == TOPIC_ENTRY_TOPIC) {
      result = static_cast<topiclist::TopicEntry*>(AsEntry(view))->nextTopic;
    }
  } else {
    return nullptr;
  }
  cursor_ = result;
  return result;
}

// Once a walk has run off the end the cursor is null, and this keeps returning null until First,
// SetCursor or a successful Next places it again.
TopicEntry* TopicList::Advance(int how) {
  return cursor_ == nullptr ? nullptr : Next(cursor_, how);
}

TopicEntry* TopicList::SetCursor(TopicEntry* view) {
  cursor_ = view == nullptr ? nullptr : AsEntry(view);
  return view;
}

// Restarts the hit walk of this entry only; walks over the hits of other entries keep their place.
TopicHit* TopicList::FirstHit(TopicEntry* view) {
  if (view == nullptr) return nullptr;
  ListEntry* entry = AsEntry(view);
  entry->hitCursor = entry->firstHit;
  return entry->hitCursor;
}

TopicHit* TopicList::NextHit(TopicEntry* view) {
  if (view == nullptr) return nullptr;
  ListEntry* entry = AsEntry(view);
  if (entry->hitCursor == nullptr) return nullptr;
  entry->hitCursor = entry->hitCursor->next;
  return entry->hitCursor;
}

// The kind test is what makes the cast valid. A subtopic appended before any topic has a null
// parent too.
TopicEntry* TopicList::ParentTopic(TopicEntry* view) {
  if (view == nullptr || view->kind != TOPIC_ENTRY_SUBTOPIC) return nullptr;
  return static_cast<topiclist::SubtopicEntry*>(AsEntry(view))->parent;
}

std::int32_t TopicList::HitCount(TopicEntry* view) {
  return view == nullptr ? 0 : AsEntry(view)->hitCount;
}

// Sorts by relinking the entries, so pointers that callers hold stay valid. Returns 1 on success,
// and the kind of the head alone decides whether the list is accepted.
int TopicList::SortByWeight() {
  if (count_ < 1) return 1;
  if (head_->kind != TOPIC_ENTRY_QUERY_TERM) return TOPIC_SORT_NOT_QUERY_TERMS;
  std::vector<ListEntry*> entries;
  try {
    entries.reserve(static_cast<std::uint16_t>(count_));
  } catch (const std::bad_alloc&) {
    return TOPIC_SORT_NO_MEMORY;
  }
  // Stopping at the reserved capacity means push_back never has to allocate outside the try block.
  for (TopicEntry* entry = First(); entry != nullptr && entries.size() < entries.capacity();
       entry = Advance(TOPIC_WALK_LIST_ORDER)) {
    entries.push_back(AsEntry(entry));
  }
  if (entries.empty()) return 1;
  // Entries past a 16-bit count stay behind the sorted ones, in their order.
  ListEntry* rest = entries.back()->next;
  // Heavier entries come first, so weights 3, 9, 5 become 9, 5, 3. std::sort is not stable:
  // entries of equal weight may change their order.
  std::sort(entries.begin(), entries.end(),
            [](const ListEntry* a, const ListEntry* b) { return a->weight > b->weight; });
  head_ = entries.front();
  head_->previous = nullptr;
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    entries[i]->next = entries[i + 1];
    entries[i + 1]->previous = entries[i];
  }
  entries.back()->next = rest;
  // With nothing left over, the lightest sorted entry is the new tail. Otherwise the tail stays,
  // and only the first leftover needs its back link changed.
  if (rest == nullptr) {
    tail_ = entries.back();
  } else {
    rest->previous = entries.back();
  }
  // Collecting the entries moved the cursor, so it is cleared and a reader has to begin again with
  // First.
  cursor_ = nullptr;
  return 1;
}

// Takes ownership until Clear deletes the entry. It does not touch the current entry, so later hit
// records still go to the last entry made from a record.
void TopicList::AppendEntry(std::unique_ptr<ListEntry> entry) {
  if (entry == nullptr) return;  // an entry that could not be made is not linked
  ListEntry* linked = entry.release();
  linked->previous = tail_;
  linked->next = nullptr;
  if (tail_ == nullptr) {
    head_ = linked;
  } else {
    tail_->next = linked;
  }
  tail_ = linked;
  ++count_;
}

std::unique_ptr<ListEntry> TopicList::MakeEntry(const ListRecord& record, const char* text) {
  switch (record.type) {
    case LIST_RECORD_TOPIC:
      return MakeTopic(
          record, text,
          std::unique_ptr<topiclist::TopicEntry>(new (std::nothrow) topiclist::TopicEntry));
    case LIST_RECORD_SUBTOPIC:
      return MakeTopic(
          record, text,
          std::unique_ptr<topiclist::TopicEntry>(new (std::nothrow) topiclist::SubtopicEntry));
    case LIST_RECORD_SENTENCE: {
      std::unique_ptr<topiclist::SentenceEntry> sentence(new (std::nothrow)
                                                             topiclist::SentenceEntry);
      if (sentence == nullptr) return nullptr;
      sentence->sentenceOffset = record.sentenceOffset;
      sentence->sentenceLength = record.sentenceLength;
      sentence->sentenceScore = record.sentenceScore;
      return sentence;
    }
    default:
      return nullptr;
  }
}

// The new hit takes the old last hit as its previous link, so it must be built before lastHit
// moves on.
int TopicList::AppendHit(ListEntry* entry, const ListRecord& record) {
  if (head_ == nullptr || entry == nullptr) return 0;
  auto* hit = new (std::nothrow) TopicHit{record.offset,
                                          record.length,
                                          record.sentenceOffset,
                                          record.sentenceLength,
                                          record.sentenceScore,
                                          record.tag,
                                          nullptr,
                                          entry->lastHit};
  if (hit == nullptr) return 0;
  if (entry->lastHit == nullptr) {
    entry->firstHit = hit;
  } else {
    entry->lastHit->next = hit;
  }
  entry->lastHit = hit;
  ++entry->hitCount;
  return 1;
}

// Returns 1 when the record was stored and 0 when it was refused or memory ran out. A refused
// record leaves the current entry and topic unchanged.
int TopicList::AppendRecord(const ListRecord& record, const char* text) {
  if (record.type == LIST_RECORD_HIT) return AppendHit(currentEntry_, record);
  std::unique_ptr<ListEntry> made = MakeEntry(record, text);
  if (made == nullptr) return 0;
  ListEntry* entry = made.get();
  if (record.type == LIST_RECORD_SUBTOPIC) {
    static_cast<topiclist::SubtopicEntry*>(entry)->parent = currentTopic_;
  }
  AppendEntry(std::move(made));
  currentEntry_ = entry;
  if (record.type == LIST_RECORD_TOPIC) {
    auto* topic = static_cast<topiclist::TopicEntry*>(entry);
    // Topics form a chain of their own: for alpha, beta as a subtopic, then gamma, alpha's
    // nextTopic becomes gamma.
    if (previousTopic_ != nullptr) previousTopic_->nextTopic = topic;
    previousTopic_ = topic;
    currentTopic_ = topic;
  }
  return 1;
}

std::unique_ptr<ListEntry> TopicList::MakeQueryTerm(const char* text, std::int16_t weight,
                                                    std::uint32_t category) {
  std::unique_ptr<topiclist::QueryTermEntry> term(new (std::nothrow) topiclist::QueryTermEntry);
  if (term == nullptr || !term->ownText.Assign(*term, text)) return nullptr;
  term->textLength = static_cast<std::int16_t>(std::strlen(term->text));
  term->weight = weight;
  term->category = category;
  return term;
}

std::unique_ptr<ListEntry> TopicList::MakeCandidateWord(const char* token, const char* baseForm) {
  std::unique_ptr<topiclist::CandidateWordEntry> word(new (std::nothrow)
                                                          topiclist::CandidateWordEntry);
  if (word == nullptr || !word->ownText.Assign(*word, token)) return nullptr;
  // The length is taken while text still points at the token: "geese" gives 5.
  word->textLength = static_cast<std::int16_t>(std::strlen(word->text));
  if (!word->ownBase.Assign(*word, baseForm)) return nullptr;
  // Assigning the base form also pointed text at that copy, so text is set back to the token.
  // Without this, "geese" would read as "goose".
  word->text = word->ownText.bytes.get();
  return word;
}
