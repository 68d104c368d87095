#include "topic_service.h"

#include <algorithm>
#include <memory>

#include "api/topic_engine.h"
#include "bridges/handle_table.h"
#include "topic_engine_client.h"

namespace {

constexpr int kLanguageOfNatives = TOPIC_LANGUAGE_ENGLISH;
constexpr int kTagOfNatives = 0;
// A QueryList's count that asks for every query.
constexpr std::int16_t kEveryQuery = -1;
// The category of the queries that get their places first.
constexpr std::uint32_t kPreferredCategory = TOPIC_QUERY_QUALITY;

using ClientHandle = std::unique_ptr<TopicEngineClient>;

// The engine owns its list: the table only keeps it until the build call.
struct LeaveToEngine {
  void operator()(ITopicList*) const {}
};
using ListHandle = std::unique_ptr<ITopicList, LeaveToEngine>;

LockedHandleTable<ClientHandle>& Clients() {
  static auto* clients = new LockedHandleTable<ClientHandle>();
  return *clients;
}

LockedHandleTable<ListHandle>& Lists() {
  static auto* lists = new LockedHandleTable<ListHandle>();
  return *lists;
}

// Java passes its limits as shorts; they count up to 65535.
std::uint32_t Limit(std::int16_t value) {
  return static_cast<std::uint16_t>(value);
}

bool IsKind(const TopicEntry* entry, std::uint32_t kind) {
  return entry != nullptr && entry->kind == kind;
}

// Only for an entry of kind TOPIC_ENTRY_QUERY_TERM.
std::uint32_t CategoryOf(const TopicEntry* entry) {
  return static_cast<const TopicQueryTermEntry*>(entry)->category;
}

// Forgets the list waiting for a build call; the engine's results go with it.
void DropStoredList(WrapperObject& self, TopicEngineClient* client) {
  const std::int32_t stored = self.Field(WrapperField::kResults);
  if (stored == 0) return;
  const bool held = static_cast<bool>(Lists().Take(stored));
  if (held && client != nullptr) client->ReleaseResults(0);
  self.SetField(WrapperField::kResults, 0);
}

TopicEngineClient* ClientOf(WrapperObject& self) {
  return Clients().Find(self.Field(WrapperField::kClient));
}

// ProcessText on the whole text and then GetResults: GQ_OK with the engine's list, or the
// first failure. The VM may collect meanwhile.
int Process(WrapperObject& self, TopicEngineClient& client, const std::string& text,
            ITopicList** list) {
  self.AllowCollection(true);
  int consumed = 0;
  int status = client.ProcessText(text.c_str(), &consumed, kTagOfNatives);
  if (status == GQ_OK) status = client.GetResults(list);
  self.AllowCollection(false);
  return status;
}

// Keeps the list for the build call; false when the table cannot take it.
bool Store(WrapperObject& self, ITopicList* list) {
  ListHandle held(list);
  const std::int32_t handle = Lists().Add(held);
  if (handle == 0) return false;
  self.SetField(WrapperField::kResults, handle);
  return true;
}

std::uint32_t CountTopics(ITopicList& list) {
  std::uint32_t count = 0;
  for (TopicEntry* entry = list.First(); IsKind(entry, TOPIC_ENTRY_TOPIC);
       entry = list.Next(entry, TOPIC_WALK_NEXT_TOPIC))
    ++count;
  return count;
}

std::uint32_t CountQueries(ITopicList& list) {
  std::uint32_t count = 0;
  for (TopicEntry* entry = list.First(); entry != nullptr;
       entry = list.Next(entry, TOPIC_WALK_LIST_ORDER))
    count += IsKind(entry, TOPIC_ENTRY_QUERY_TERM) ? 1 : 0;
  return count;
}

// Both processing natives: the stored list of an earlier text is dropped first, so that its
// results do not mix with this text's.
struct Processed {
  TopicEngineClient* client = nullptr;
  ITopicList* list = nullptr;
  int status = GQ_ERR;
};

Processed ProcessForResults(WrapperObject& self, const std::string& text) {
  Processed processed;
  processed.client = ClientOf(self);
  if (processed.client == nullptr) return processed;
  DropStoredList(self, processed.client);
  processed.status = Process(self, *processed.client, text, &processed.list);
  return processed;
}

// Java takes a hit's offset as a short: its low 16 bits.
std::int16_t HitId(const TopicHit& hit) {
  return static_cast<std::int16_t>(hit.offset);
}

void CopySubtopicHits(ITopicList& list, TopicEntry* subtopic, MergedTopicSink& sink) {
  std::int32_t k = 0;
  for (TopicHit* hit = list.FirstHit(subtopic); hit != nullptr; hit = list.NextHit(subtopic))
    sink.SetSubtopicHit(k++, HitId(*hit));
}

std::int32_t CountSubtopics(ITopicList& list, TopicEntry* topic) {
  std::int32_t count = 0;
  for (TopicEntry* entry = list.Next(topic, TOPIC_WALK_LIST_ORDER);
       IsKind(entry, TOPIC_ENTRY_SUBTOPIC); entry = list.Next(entry, TOPIC_WALK_LIST_ORDER))
    ++count;
  return count;
}

// One topic with its subtopics and hits; false when the copy has to stop.
bool CopyTopic(ITopicList& list, TopicEntry* topic, std::int32_t index, MergedTopicSink& sink) {
  if (!sink.AddTopic(index, topic->text, topic->weight, list.HitCount(topic),
                     CountSubtopics(list, topic)))
    return false;
  std::int32_t j = 0;
  for (TopicEntry* subtopic = list.Next(topic, TOPIC_WALK_LIST_ORDER);
       IsKind(subtopic, TOPIC_ENTRY_SUBTOPIC);
       subtopic = list.Next(subtopic, TOPIC_WALK_LIST_ORDER)) {
    if (!sink.AddSubtopic(j++, subtopic->text, list.HitCount(subtopic))) return false;
    CopySubtopicHits(list, subtopic, sink);
  }
  std::int32_t k = 0;
  for (TopicHit* hit = list.FirstHit(topic); hit != nullptr; hit = list.NextHit(topic))
    sink.SetTopicHit(k++, HitId(*hit));
  return true;
}

void CopyEveryQuery(ITopicList& list, QuerySink& sink) {
  std::uint32_t index = 0;
  for (TopicEntry* entry = list.First(); entry != nullptr && index < Limit(kEveryQuery);
       entry = list.Next(entry, TOPIC_WALK_LIST_ORDER)) {
    if (!IsKind(entry, TOPIC_ENTRY_QUERY_TERM)) continue;
    if (!sink.AddQuery(static_cast<std::int32_t>(index++), entry->text, entry->weight)) return;
  }
}

// The queries of the preferred category first get their places, the others take what is left;
// both keep list order.
void CopyPreferredQueries(ITopicList& list, QuerySink& sink, std::uint32_t count) {
  std::uint32_t preferred = 0;
  for (TopicEntry* entry = list.First(); entry != nullptr && preferred < count;
       entry = list.Next(entry, TOPIC_WALK_LIST_ORDER)) {
    if (IsKind(entry, TOPIC_ENTRY_QUERY_TERM) && CategoryOf(entry) == kPreferredCategory)
      ++preferred;
  }
  std::uint32_t othersLeft = count - preferred;
  std::uint32_t j = 0;
  for (TopicEntry* entry = list.First(); entry != nullptr && j < count;
       entry = list.Next(entry, TOPIC_WALK_LIST_ORDER)) {
    if (!IsKind(entry, TOPIC_ENTRY_QUERY_TERM)) continue;
    if (CategoryOf(entry) != kPreferredCategory) {
      if (othersLeft == 0) continue;
      --othersLeft;
    }
    if (!sink.AddQuery(static_cast<std::int32_t>(j++), entry->text, entry->weight)) return;
  }
}

// The list waiting for this object's build call, or null.
ITopicList* StoredList(WrapperObject& self) {
  return Lists().Find(self.Field(WrapperField::kResults));
}

}  // namespace

// A second initialize first closes what the first one opened.
std::int32_t TopicInitialize(WrapperObject& self, std::int32_t mode) {
  TopicUninitialize(self);
  auto client = std::make_unique<TopicEngineClient>();
  const std::int32_t engineMode = mode == MODE_TOPICS ? MODE_QUERY_LIST : mode;
  const int code = client->Create(engineMode, kLanguageOfNatives, nullptr, 0, 0, nullptr, 0,
                                  TOPIC_CLIENT_CREATE_ENGINE);
  const std::int32_t handle = code == GQ_OK ? Clients().Add(client) : 0;
  if (handle == 0) {
    self.SetField(WrapperField::kClient, 0);
    return code == GQ_OK ? GQ_NOMEMORY : code;
  }
  self.SetField(WrapperField::kClient, handle);
  self.SetField(WrapperField::kMode, engineMode);
  self.SetField(WrapperField::kResults, 0);
  return GQ_OK;
}

// Every field is cleared, so that nothing is left pointing at the released engine.
void TopicUninitialize(WrapperObject& self) {
  ClientHandle client = Clients().Take(self.Field(WrapperField::kClient));
  if (!client) return;
  Lists().Take(self.Field(WrapperField::kResults));
  client->ReleaseEngine();
  client.reset();
  self.SetField(WrapperField::kClient, 0);
  self.SetField(WrapperField::kMode, 0);
  self.SetField(WrapperField::kResults, 0);
}

// A failure shuts the engine down.
std::int32_t TopicMerging(WrapperObject& self, const std::string& text, std::int16_t max) {
  const Processed processed = ProcessForResults(self, text);
  if (processed.client == nullptr) return 0;
  if (processed.status != GQ_OK) {
    TopicUninitialize(self);
    return 0;
  }
  // Without a list there is nothing to build from; what the engine kept of the text goes now,
  // so that it does not mix with the next text's.
  if (processed.list == nullptr) {
    processed.client->ReleaseResults(0);
    return 0;
  }
  const std::uint32_t topics = std::min(Limit(max), CountTopics(*processed.list));
  if (!Store(self, processed.list)) {
    processed.client->ReleaseResults(0);
    return 0;
  }
  return static_cast<std::int32_t>(topics);
}

// A failure keeps the engine but drops what it built of this text.
std::int32_t TopicQueryBuilding(WrapperObject& self, const std::string& text, std::int16_t max) {
  const Processed processed = ProcessForResults(self, text);
  if (processed.client == nullptr) return 0;
  if (processed.status != GQ_OK || processed.list == nullptr) {
    processed.client->ReleaseResults(0);
    return 0;
  }
  const std::uint32_t queries = std::min(Limit(max), CountQueries(*processed.list));
  if (!Store(self, processed.list)) {
    processed.client->ReleaseResults(0);
    return 0;
  }
  return static_cast<std::int32_t>(queries);
}

void TopicBuildMergedList(WrapperObject& self, MergedTopicSink& sink, std::int16_t max) {
  TopicEngineClient* client = ClientOf(self);
  ITopicList* list = StoredList(self);
  if (client == nullptr || list == nullptr) return;
  std::int32_t i = 0;
  for (TopicEntry* topic = list->First();
       IsKind(topic, TOPIC_ENTRY_TOPIC) && static_cast<std::uint32_t>(i) < Limit(max);
       topic = list->Next(topic, TOPIC_WALK_NEXT_TOPIC)) {
    if (!CopyTopic(*list, topic, i++, sink)) break;
  }
  DropStoredList(self, client);
}

void TopicBuildQueryList(WrapperObject& self, QuerySink& sink, std::int16_t count) {
  TopicEngineClient* client = ClientOf(self);
  ITopicList* list = StoredList(self);
  if (client == nullptr || list == nullptr) return;
  list->SortByWeight();
  if (count == kEveryQuery)
    CopyEveryQuery(*list, sink);
  else
    CopyPreferredQueries(*list, sink, Limit(count));
  DropStoredList(self, client);
}

std::size_t LiveTopicClients() {
  return Clients().Live();
}

std::size_t StoredTopicLists() {
  return Lists().Live();
}
