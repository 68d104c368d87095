// The topic bridges' algorithm against a scripted engine and a result list that each test
// fills: what the natives hand the engine, what they copy into the Java lists, and how every
// failure leaves the object.
#include "topic_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/com.h"
#include "testing/temporary_registry.h"
#include "topic_engine_client.h"

namespace {
// A result list over the records clients read, walked as the engine's list is walked: entries in
// list order, each with its hits. Every entry is a query term's record, as in the engine's list.
class ScriptedList final : public ITopicList {
 public:
  void Append(std::uint32_t kind, const char* text, std::int16_t weight,
              std::uint32_t category = TOPIC_QUERY_PLAIN) {
    // Each entry has its own allocation, so the record pointers handed to clients stay valid while
    // the vector grows or is sorted.
    auto entry = std::make_unique<Entry>();
    entry->text = text;
    entry->record.kind = kind;
    entry->record.textLength = static_cast<std::int16_t>(std::strlen(text));
    entry->record.weight = weight;
    // The record points into the string held beside it in the same entry, so the text lives
    // exactly as long as the record.
    entry->record.text = entry->text.c_str();
    entry->record.category = category;
    entries_.push_back(std::move(entry));
  }
  // A hit of the entry appended last.
  void AddHit(std::int32_t offset) {
    // There must already be an entry, since back() on an empty list is undefined. Adding a hit can
    // move the entry's hits in memory, so tests fill the list before anything walks it.
    entries_.back()->hits.push_back(TopicHit{offset, 0, 0, 0, 0, 0, nullptr, nullptr});
  }

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // References are not counted: the list ends only through Destroy, whatever number of releases it
  // sees.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  void Destroy() override { delete this; }
  void Clear() override {
    entries_.clear();
    cursor_ = kNone;
  }
  TopicEntry* First() override {
    cursor_ = entries_.empty() ? kNone : 0;
    return At(cursor_);
  }
  // Steps from the given entry and moves the cursor there. In a list of topic, subtopic, topic,
  // list order goes from index 0 to 1, while the next-topic walk goes from 0 to 2 and gives null
  // when it starts from anything but a topic. An unknown entry or walk returns null and leaves the
  // cursor alone, whereas running off the end clears it.
  TopicEntry* Next(TopicEntry* entry, int how) override {
    const std::size_t at = IndexOf(entry);
    if (at == kNone) return nullptr;
    std::size_t next = kNone;
    if (how == TOPIC_WALK_LIST_ORDER) {
      next = at + 1 < entries_.size() ? at + 1 : kNone;
    } else if (how == TOPIC_WALK_NEXT_TOPIC) {
      if (entry->kind == TOPIC_ENTRY_TOPIC) next = Following(TOPIC_ENTRY_TOPIC, at);
    } else {
      return nullptr;
    }
    cursor_ = next;
    return At(next);
  }
  TopicEntry* Advance(int how) override {
    return cursor_ == kNone ? nullptr : Next(At(cursor_), how);
  }
  TopicEntry* SetCursor(TopicEntry* entry) override {
    // An entry that is not in this list, null included, clears the cursor, so a following Advance
    // returns null.
    cursor_ = IndexOf(entry);
    return entry;
  }
  std::int32_t Count() override { return static_cast<std::int32_t>(entries_.size()); }
  // Every entry keeps its own hit cursor, so walking a subtopic's hits does not disturb a walk
  // over its topic's hits.
  TopicHit* FirstHit(TopicEntry* entry) override {
    Entry* held = Held(entry);
    if (held == nullptr) return nullptr;
    held->hitCursor = 0;
    return HitAt(*held);
  }
  TopicHit* NextHit(TopicEntry* entry) override {
    Entry* held = Held(entry);
    // The cursor stops at the number of hits, so asking again after the last one keeps giving null
    // until FirstHit restarts the walk.
    if (held == nullptr || held->hitCursor >= held->hits.size()) return nullptr;
    ++held->hitCursor;
    return HitAt(*held);
  }
  TopicEntry* ParentTopic(TopicEntry* entry) override {
    const std::size_t at = IndexOf(entry);
    if (at == kNone || entry->kind != TOPIC_ENTRY_SUBTOPIC) return nullptr;
    // The test compares before it decrements, so index 0 is still examined and the unsigned index
    // does not wrap inside the loop. The nearest topic before the subtopic is its parent.
    for (std::size_t i = at; i-- > 0;)
      if (entries_[i]->record.kind == TOPIC_ENTRY_TOPIC) return At(i);
    return nullptr;
  }
  std::int32_t HitCount(TopicEntry* entry) override {
    Entry* held = Held(entry);
    return held == nullptr ? 0 : static_cast<std::int32_t>(held->hits.size());
  }
  int SortByWeight() override {
    if (entries_.empty()) return 1;
    // Only the first entry's kind is checked, so a mixed list that begins with a query term is
    // sorted as a whole.
    if (entries_.front()->record.kind != TOPIC_ENTRY_QUERY_TERM) return TOPIC_SORT_NOT_QUERY_TERMS;
    // Heaviest first, with equal weights left in the order they were appended. Only the owning
    // pointers move, so record addresses held by a client remain good.
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      return a->record.weight > b->record.weight;
    });
    // The cursor is an index and would name a different entry after sorting, so it is cleared.
    cursor_ = kNone;
    return 1;
  }

 private:
  struct Entry {
    TopicQueryTermEntry record{};
    std::string text;
    std::vector<TopicHit> hits;
    std::size_t hitCursor = 0;
  };
  // The largest size_t value, which can't be an index into the list. It stands for both "not
  // found" and "no cursor".
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // A private destructor rules out lists on the stack and direct deletes, which leaves Destroy as
  // the way to end one.
  ~ScriptedList() = default;

  TopicEntry* At(std::size_t at) { return at == kNone ? nullptr : &entries_[at]->record; }
  std::size_t IndexOf(const TopicEntry* entry) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (&entries_[i]->record == entry) return i;
    return kNone;
  }
  Entry* Held(const TopicEntry* entry) {
    const std::size_t at = IndexOf(entry);
    return at == kNone ? nullptr : entries_[at].get();
  }
  std::size_t Following(std::uint32_t kind, std::size_t at) const {
    for (std::size_t i = at + 1; i < entries_.size(); ++i)
      if (entries_[i]->record.kind == kind) return i;
    return kNone;
  }
  static TopicHit* HitAt(Entry& entry) {
    return entry.hitCursor < entry.hits.size() ? &entry.hits[entry.hitCursor] : nullptr;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  std::size_t cursor_ = kNone;
};

// What the scripted engine answers and what it saw.
struct Script {
  // The defaults describe an engine on which everything succeeds, so a test sets only the answer
  // it wants to go wrong.
  HRESULT createResult = S_OK;
  int initializeCode = GQ_OK;
  int processCode = GQ_OK;
  int resultsCode = GQ_OK;
  bool nullList = false;
  // Bytes each ProcessText call reports consumed; the whole piece once they run out.
  std::vector<int> consumed;

  CLSID createdClass{};
  std::vector<int> initializedModes;
  std::vector<std::string> texts;
  int releasedResults = 0;
  int liveEngines = 0;
  // The list the next GetResults hands out; tests fill it.
  ScriptedList* list = nullptr;
};

// CreateScripted is a plain function and the engines are made inside the code under test, so both
// reach the running test's script through this pointer. It must be set before an engine is created
// and stay set until the last one is gone.
Script* script = nullptr;
class ScriptedEngine final : public ITopicEngine {
 public:
  ScriptedEngine() { ++script->liveEngines; }

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // Reading references_ after Destroy would touch a deleted object, so the last release returns
    // a literal 0.
    if (--references_ > 0) return references_;
    Destroy(1);
    return 0;
  }
  // The engine owns the results while it lives, so the list goes with it. The live count lets
  // TearDown notice an engine that was never closed.
  void Destroy(int) override {
    DropList();
    --script->liveEngines;
    delete this;
  }
  int Initialize(int mode, int language, const char* options, int, const char* rules,
                 int) override {
    // The bridges are expected to pass no language, options or rules, and these checks hold for
    // each engine that a test opens.
    EXPECT_EQ(language, 0);
    EXPECT_EQ(options, nullptr);
    EXPECT_EQ(rules, nullptr);
    script->initializedModes.push_back(mode);
    return script->initializeCode;
  }
  int ProcessText(const char* text, int* consumed, int) override {
    script->texts.emplace_back(text);
    // The number of texts seen so far selects the entry in consumed, so a test that clears texts
    // also starts again at the first entry. With consumed {40, 0}, the first call reports 40
    // bytes, the second 0, and a third its whole piece.
    const std::size_t call = script->texts.size() - 1;
    *consumed = call < script->consumed.size() ? script->consumed[call]
                                               : static_cast<int>(std::string(text).size());
    // A text for which the test prepared nothing still gets a list, only an empty one, as a
    // successful run without findings would.
    if (script->list == nullptr) script->list = new ScriptedList;
    return script->processCode;
  }
  int ProcessFile(const char*, int) override { return GQ_OK; }
  // The list is handed out even along with a failing resultsCode, so a caller that looked only at
  // the pointer would be caught keeping it.
  int GetResults(ITopicList** list) override {
    *list = script->nullList ? nullptr : script->list;
    return script->resultsCode;
  }
  int SetParameters(const std::int32_t*, int) override { return GQ_OK; }
  int GetParameters(std::int32_t*, int, int) override { return GQ_OK; }
  int SetTextSource(int, ITextSource*) override { return GQ_OK; }
  int SetOutputName(const char*) override { return GQ_OK; }
  int SetOptions(int, void*) override { return GQ_OK; }
  int Reserved(int, int) override { return GQ_OK; }
  int ReleaseResults(int) override {
    // The count lets tests check when results are given back. Results dropped by Destroy are not
    // counted, which keeps an explicit release apart from closing the engine.
    ++script->releasedResults;
    DropList();
    return GQ_OK;
  }
  int DiscardResults(int, int) override { return ReleaseResults(0); }
  void SetFlag() override {}
  std::uint16_t GetStatus() override { return 0; }
  int Uninitialize() override { return GQ_OK; }
  int SetOutputCallback(TopicOutputCallback, void*) override { return GQ_OK; }
  const char* GetVersion() override { return ""; }

 private:
  // The pointer is cleared along with the list, so neither a later release nor TearDown destroys
  // it twice, and the next text starts with a fresh list.
  static void DropList() {
    if (script->list != nullptr) script->list->Destroy();
    script->list = nullptr;
  }

  // The creator hands its caller one reference, so a single Release closes the engine.
  ULONG references_ = 1;
};

HRESULT CreateScripted(REFCLSID clsid, IUnknown*, DWORD, REFIID, void** out) {
  // The class is recorded before the scripted failure is applied, so it is known even when no
  // engine is made.
  script->createdClass = clsid;
  *out = nullptr;
  if (FAILED(script->createResult)) return script->createResult;
  *out = static_cast<ITopicEngine*>(new ScriptedEngine);
  return S_OK;
}

class FakeWrapper final : public WrapperObject {
 public:
  // The enumerator's value is the index into fields. The accessors below read the same array by
  // position: client 0, mode 1, results 2.
  std::int32_t Field(WrapperField field) override { return fields[Index(field)]; }
  void SetField(WrapperField field, std::int32_t value) override { fields[Index(field)] = value; }
  // The whole sequence is kept, not just the last state, because the order of allowing and
  // forbidding is what the merging test checks.
  void AllowCollection(bool allowed) override { collecting.push_back(allowed); }

  std::int32_t client() const { return fields[0]; }
  std::int32_t mode() const { return fields[1]; }
  std::int32_t results() const { return fields[2]; }

  std::int32_t fields[3] = {0, 0, 0};
  std::vector<bool> collecting;

 private:
  static int Index(WrapperField field) { return static_cast<int>(field); }
};

// Every Java call, one line each.
class RecordingSink final : public MergedTopicSink, public QuerySink {
 public:
  // The whole call becomes one string, such as "topic 0 dog w12 h4 s2" for weight 12, four hits
  // and two subtopics, so a test can compare order and values at once. Returning true reports that
  // the item was added.
  bool AddTopic(std::int32_t index, const char* text, std::int16_t weight, std::int32_t hits,
                std::int32_t subtopics) override {
    calls.push_back("topic " + std::to_string(index) + " " + text + " w" + std::to_string(weight) +
                    " h" + std::to_string(hits) + " s" + std::to_string(subtopics));
    return true;
  }
  bool AddSubtopic(std::int32_t index, const char* text, std::int32_t hits) override {
    calls.push_back("subtopic " + std::to_string(index) + " " + text + " h" + std::to_string(hits));
    return true;
  }
  void SetSubtopicHit(std::int32_t index, std::int16_t id) override {
    calls.push_back("subtopic hit " + std::to_string(index) + " " + std::to_string(id));
  }
  void SetTopicHit(std::int32_t index, std::int16_t id) override {
    calls.push_back("topic hit " + std::to_string(index) + " " + std::to_string(id));
  }
  bool AddQuery(std::int32_t index, const char* text, std::int16_t weight) override {
    calls.push_back("query " + std::to_string(index) + " " + text + " w" + std::to_string(weight));
    return true;
  }

  std::vector<std::string> calls;
};

class TopicServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script = &script_;
    SetTopicEngineCreator(CreateScripted);
  }
  // Uninitializing first closes the engine, which drops its list, and only then can the counts be
  // expected to be zero. A list filled without an engine to own it is destroyed here. The script
  // pointer is cleared last, because a closing engine still writes through it.
  void TearDown() override {
    TopicUninitialize(wrapper_);
    EXPECT_EQ(LiveTopicClients(), 0U);
    EXPECT_EQ(StoredTopicLists(), 0U);
    EXPECT_EQ(script_.liveEngines, 0);
    SetTopicEngineCreator(nullptr);
    if (script_.list != nullptr) script_.list->Destroy();
    script = nullptr;
  }

  // Creates the list on first use, and again after the engine has released one, so tests always
  // fill the list that the next GetResults hands out.
  ScriptedList& List() {
    if (script_.list == nullptr) script_.list = new ScriptedList;
    return *script_.list;
  }

  void AddTopic(const char* text, std::int16_t weight, const std::vector<std::int32_t>& hits = {}) {
    List().Append(TOPIC_ENTRY_TOPIC, text, weight);
    // Hits go to the entry appended last, so they must be added before another entry is.
    AddHits(hits);
  }
  void AddSubtopic(const char* text, const std::vector<std::int32_t>& hits = {}) {
    List().Append(TOPIC_ENTRY_SUBTOPIC, text, 0);
    AddHits(hits);
  }
  void AddHits(const std::vector<std::int32_t>& offsets) {
    for (std::int32_t offset : offsets) List().AddHit(offset);
  }
  void AddQuery(const char* text, std::int16_t weight, std::uint32_t category) {
    List().Append(TOPIC_ENTRY_QUERY_TERM, text, weight, category);
  }

  Script script_;
  FakeWrapper wrapper_;
  RecordingSink sink_;
};

TEST_F(TopicServiceTest, InitializeOpensTheEngineOfTheModeAndStoresIt) {
  struct Case {
    std::int32_t mode;
    std::int32_t engineMode;
    const CLSID& engineClass;
  };
  const Case cases[] = {
      {0, 4, CLSID_TopicEngine},
      {2, 2, CLSID_TopicEngine},
      {6, 6, TopicEngineClassFor(6, 0)},
      {7, 7, TopicEngineClassFor(7, 0)},
  };
  for (const Case& c : cases) {
    // The same wrapper is reused for each case, so every pass after the first also replaces an
    // engine that is still open. Mode 0 is the one case where the engine's mode differs from the
    // requested one: it opens as 4.
    EXPECT_EQ(TopicInitialize(wrapper_, c.mode), GQ_OK);
    EXPECT_NE(wrapper_.client(), 0);
    EXPECT_EQ(wrapper_.mode(), c.engineMode);
    EXPECT_EQ(script_.initializedModes.back(), c.engineMode);
    EXPECT_TRUE(script_.createdClass == c.engineClass);
  }
  EXPECT_FALSE(TopicEngineClassFor(6, 0) == CLSID_TopicEngine);
  EXPECT_TRUE(TopicEngineClassFor(4, 0) == CLSID_TopicEngine);
  EXPECT_TRUE(TopicEngineClassFor(4, 6) == CLSID_TopicEngine);
  // The second argument matters as well: with mode 4, a value of 0 or 6 gives the plain engine
  // class and 1 a different one.
  EXPECT_FALSE(TopicEngineClassFor(4, 1) == CLSID_TopicEngine);
}

// Each initialize closes the engine of the one before.
TEST_F(TopicServiceTest, ASecondInitializeReleasesTheFirstEngine) {
  ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
  ASSERT_EQ(TopicInitialize(wrapper_, 2), GQ_OK);
  EXPECT_EQ(LiveTopicClients(), 1U);
  EXPECT_EQ(script_.liveEngines, 1);
  EXPECT_EQ(wrapper_.mode(), 2);
}

TEST_F(TopicServiceTest, AFailedCreationGivesItsCodeAndLeavesNoClient) {
  struct Case {
    HRESULT createResult;
    int initializeCode;
    int expected;
  };
  // The first four cases fail before an engine exists. In the last one the engine is created and
  // its Initialize fails, so the check for no live engines shows that it was closed again.
  const Case cases[] = {
      {REGDB_E_CLASSNOTREG, GQ_OK, GQ_COM_CLASSNOTREG},
      {CO_E_DLLNOTFOUND, GQ_OK, GQ_COM_DLLNOTFOUND},
      {E_OUTOFMEMORY, GQ_OK, GQ_COM_NOMEMORY},
      {E_FAIL, GQ_OK, GQ_COM_ERR},
      {S_OK, GQ_OPENFAIL_MORPH, GQ_OPENFAIL_MORPH},
  };
  for (const Case& c : cases) {
    script_.createResult = c.createResult;
    script_.initializeCode = c.initializeCode;
    wrapper_.fields[0] = 77;  // a handle that names no client
    EXPECT_EQ(TopicInitialize(wrapper_, 4), c.expected);
    EXPECT_EQ(wrapper_.client(), 0);
    EXPECT_EQ(LiveTopicClients(), 0U);
    EXPECT_EQ(script_.liveEngines, 0);
  }
}

// Uninitialize clears every field, so a later object's build call finds no stale list.
TEST_F(TopicServiceTest, UninitializeLeavesNothingBehind) {
  ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
  AddQuery("stale", 5, 0);
  // The results are left unbuilt on purpose, so that uninitializing has both a stored list and a
  // client to clear.
  ASSERT_EQ(TopicQueryBuilding(wrapper_, "text", -1), 1);
  ASSERT_NE(wrapper_.results(), 0);
  TopicUninitialize(wrapper_);
  EXPECT_EQ(wrapper_.client(), 0);
  EXPECT_EQ(wrapper_.mode(), 0);
  EXPECT_EQ(wrapper_.results(), 0);
  EXPECT_EQ(LiveTopicClients(), 0U);
  EXPECT_EQ(StoredTopicLists(), 0U);
  EXPECT_EQ(script_.liveEngines, 0);
  // With no client in the object, processing reports no results and building writes nothing to the
  // sink.
  EXPECT_EQ(TopicMerging(wrapper_, "text", 5), 0);
  EXPECT_EQ(TopicQueryBuilding(wrapper_, "text", 5), 0);
  TopicBuildQueryList(wrapper_, sink_, -1);
  EXPECT_TRUE(sink_.calls.empty());
  TopicUninitialize(wrapper_);  // again: nothing happens
}

TEST_F(TopicServiceTest, TopicMergingCountsTopLevelTopicsUpToMax) {
  ASSERT_EQ(TopicInitialize(wrapper_, 0), GQ_OK);
  for (const char* text : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
    AddTopic(text, 9);
    AddSubtopic("sub");
  }
  // There are five topics, each with a subtopic, and a max of 3 gives 3: the limit applies to
  // topics alone.
  EXPECT_EQ(TopicMerging(wrapper_, "the text", 3), 3);
  EXPECT_EQ(script_.texts, std::vector<std::string>{"the text"});
  // Collection is allowed once and then forbidden again, so it does not stay allowed after the
  // native is done with the engine.
  EXPECT_EQ(wrapper_.collecting, (std::vector<bool>{true, false}));
  TopicBuildMergedList(wrapper_, sink_, 3);
  std::vector<std::string> topics;
  for (const std::string& call : sink_.calls)
    if (call.rfind("topic ", 0) == 0) topics.push_back(call);
  EXPECT_EQ(topics, (std::vector<std::string>{"topic 0 alpha w9 h0 s1", "topic 1 beta w9 h0 s1",
                                              "topic 2 gamma w9 h0 s1"}));
  EXPECT_EQ(wrapper_.results(), 0);
  // Building the list also gives the results back to the engine, which destroys the scripted list.
  // The topic added next therefore starts a new one and is counted alone.
  EXPECT_EQ(script_.releasedResults, 1);
  // A max of -1 counts as 65535.
  AddTopic("one", 1);
  EXPECT_EQ(TopicMerging(wrapper_, "more", -1), 1);
}

TEST_F(TopicServiceTest, BuildMergedListCopiesSubtopicsAndHitsInOrder) {
  ASSERT_EQ(TopicInitialize(wrapper_, 0), GQ_OK);
  // The last offset is wider than the 16-bit hit ID that the sink takes.
  AddTopic("dog", 12, {10, 20, 30, 0x12345});
  AddSubtopic("big red \x92", {10});
  AddSubtopic("old \x92", {20, 30});
  AddTopic("cat", 7, {40});
  ASSERT_EQ(TopicMerging(wrapper_, "text", 10), 2);
  TopicBuildMergedList(wrapper_, sink_, 10);
  // A topic comes first, then each subtopic directly followed by its own hits, and the topic's
  // hits last. Hit numbers restart at 0 for each subtopic and each topic, while subtopic numbers
  // run on within their topic.
  EXPECT_EQ(sink_.calls, (std::vector<std::string>{
                             "topic 0 dog w12 h4 s2",
                             "subtopic 0 big red \x92 h1",
                             "subtopic hit 0 10",
                             "subtopic 1 old \x92 h2",
                             "subtopic hit 0 20",
                             "subtopic hit 1 30",
                             "topic hit 0 10",
                             "topic hit 1 20",
                             "topic hit 2 30",
                             "topic hit 3 9029",  // the low 16 bits of 0x12345
                             "topic 1 cat w7 h1 s0",
                             "topic hit 0 40",
                         }));
}

TEST_F(TopicServiceTest, BuildMergedListCopiesNothingWhenTheListStartsWithoutATopic) {
  ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
  AddQuery("query", 5, 0);
  // The topic behind the query term is not searched for: a list that does not begin with a topic
  // counts as having none. The results are still released once.
  AddTopic("late", 5);
  EXPECT_EQ(TopicMerging(wrapper_, "text", 10), 0);
  TopicBuildMergedList(wrapper_, sink_, 10);
  EXPECT_TRUE(sink_.calls.empty());
  EXPECT_EQ(script_.releasedResults, 1);
}

// Merging shuts the engine down on any failure, query building only drops this text's
// results; neither keeps a list.
TEST_F(TopicServiceTest, AFailedProcessingKeepsNoResults) {
  struct Case {
    int processCode;
    int resultsCode;
  };
  // One case fails while processing the text and the other while fetching its results, after the
  // scripted engine has already handed out a list pointer.
  for (const Case c : {Case{GQ_NOMEMORY, GQ_OK}, Case{GQ_OK, GQ_EMPTY_OUTPUT}}) {
    // The merging call at the end of each pass closes the client, so each pass needs a new one.
    ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
    script_.processCode = c.processCode;
    script_.resultsCode = c.resultsCode;
    AddQuery("partial", 5, 0);
    // The earlier count is subtracted, because releases from the previous pass are still included
    // in it.
    const int released = script_.releasedResults;
    EXPECT_EQ(TopicQueryBuilding(wrapper_, "text", 10), 0);
    EXPECT_EQ(script_.releasedResults, released + 1);
    EXPECT_EQ(script_.list, nullptr);
    EXPECT_EQ(wrapper_.results(), 0);
    EXPECT_NE(wrapper_.client(), 0);

    // The failed query building released the first list, so this topic goes into a new one, and
    // merging fails on results of its own.
    AddTopic("partial", 5);
    EXPECT_EQ(TopicMerging(wrapper_, "text", 10), 0);
    EXPECT_EQ(wrapper_.client(), 0);
    EXPECT_EQ(wrapper_.results(), 0);
    EXPECT_EQ(LiveTopicClients(), 0U);
    EXPECT_EQ(script_.liveEngines, 0);
    script_.processCode = GQ_OK;
    script_.resultsCode = GQ_OK;
  }
}

// An engine that answers GQ_OK without a list (the output modes) has nothing to copy, and what
// it kept of the text is released before the next one.
TEST_F(TopicServiceTest, ASuccessWithoutAListGivesNoResults) {
  ASSERT_EQ(TopicInitialize(wrapper_, 3), GQ_OK);
  // ProcessText still creates its list, but GetResults hides it and succeeds. That is not a
  // failure, so even merging keeps the client open here.
  script_.nullList = true;
  EXPECT_EQ(TopicQueryBuilding(wrapper_, "text", 10), 0);
  EXPECT_EQ(script_.releasedResults, 1);
  EXPECT_EQ(TopicMerging(wrapper_, "text", 10), 0);
  EXPECT_EQ(script_.releasedResults, 2);
  EXPECT_EQ(wrapper_.results(), 0);
  EXPECT_NE(wrapper_.client(), 0);
}

// The results of a text that was never built are dropped before the next text.
TEST_F(TopicServiceTest, ASecondProcessingDropsTheUnbuiltResults) {
  ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
  AddQuery("first", 5, 0);
  ASSERT_EQ(TopicQueryBuilding(wrapper_, "one", -1), 1);
  // The second text finds nothing because releasing the results of "one" destroyed the list that
  // held "first". The empty list of "two" is stored all the same, hence the one stored list.
  EXPECT_EQ(TopicQueryBuilding(wrapper_, "two", -1), 0);
  EXPECT_EQ(script_.releasedResults, 1);
  EXPECT_EQ(StoredTopicLists(), 1U);
}

TEST_F(TopicServiceTest, BuildQueryListGivesThePreferredCategoryItsPlacesFirst) {
  struct Case {
    std::int16_t count;
    std::vector<std::string> expected;
  };
  // The term of category 2 gets a place before heavier ones: with one place green wins over red,
  // although it weighs 50 against 90. With two places red takes the one left over, and the chosen
  // terms are written by weight. A count of -1 gives every term and 0 gives none.
  const Case cases[] = {
      {2, {"query 0 red w90", "query 1 green w50"}},
      {1, {"query 0 green w50"}},
      {-1, {"query 0 red w90", "query 1 green w50", "query 2 blue w40"}},
      {0, {}},
  };
  ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
  for (const Case& c : cases) {
    // Building releases the list, so the same three terms are added again for each count.
    AddQuery("blue", 40, 1);
    AddQuery("green", 50, 2);
    AddQuery("red", 90, 1);
    ASSERT_EQ(TopicQueryBuilding(wrapper_, "text", -1), 3);
    sink_.calls.clear();
    TopicBuildQueryList(wrapper_, sink_, c.count);
    EXPECT_EQ(sink_.calls, c.expected) << c.count;
    EXPECT_EQ(wrapper_.results(), 0);
  }
}

// Entries of other kinds are neither counted nor copied as queries, whether the call asks for
// every query or for a number of them.
TEST_F(TopicServiceTest, QueryBuildingReadsOnlyQueryTerms) {
  ASSERT_EQ(TopicInitialize(wrapper_, 4), GQ_OK);
  for (const std::int16_t count : {std::int16_t{2}, std::int16_t{-1}}) {
    AddQuery("first", 30, 2);
    // This weight is above both query terms, so sorting by weight alone would let the topic take
    // the first place.
    AddTopic("topic", 99);
    AddSubtopic("subtopic");
    List().Append(TOPIC_ENTRY_CANDIDATE_WORD, "words", 0);
    AddQuery("second", 20, 0);
    EXPECT_EQ(TopicQueryBuilding(wrapper_, "text", -1), 2);
    sink_.calls.clear();
    TopicBuildQueryList(wrapper_, sink_, count);
    EXPECT_EQ(sink_.calls, (std::vector<std::string>{"query 0 first w30", "query 1 second w20"}))
        << count;
  }
}

TEST_F(TopicServiceTest, ProcessTextChunkedFeedsPiecesAndReportsTheLastStatus) {
  struct Case {
    std::int32_t length;
    std::vector<int> consumed;
    int status;
    std::vector<std::size_t> pieces;
    std::int32_t total;
  };
  // Pieces hold at most 32767 bytes: 70000 splits into 32767, 32767 and 4466. If the engine
  // consumes only 30000 of the first piece, the next starts there, and 70000 - 30000 - 32767
  // leaves 7233. Consuming 0 bytes ends the run, as does a status other than GQ_OK, and the total
  // counts only what was consumed.
  const Case cases[] = {
      {70000, {}, GQ_OK, {32767, 32767, 4466}, 70000},
      {70000, {30000, 32767, 7233}, GQ_OK, {32767, 32767, 7233}, 70000},
      {100, {40, 0}, GQ_OK, {100, 60}, 40},
      {100, {40}, GQ_WORDS_COLLECTED, {100}, 40},
      {100, {0}, GQ_NOMEMORY, {100}, 0},
  };
  for (const Case& c : cases) {
    // Clearing the texts also restarts the scripted consumed counts, which are indexed by the
    // number of texts.
    script_.texts.clear();
    script_.consumed = c.consumed;
    script_.processCode = c.status;
    TopicEngineClient client;
    ASSERT_EQ(client.Create(4, 0, nullptr, 0, 0, nullptr, 0, TOPIC_CLIENT_CREATE_ENGINE), GQ_OK);
    const std::string text(static_cast<std::size_t>(c.length), 'a');
    // The length goes in as the size of the text and comes back as the number of bytes consumed.
    std::int32_t length = c.length;
    EXPECT_EQ(client.ProcessTextChunked(text.c_str(), &length, 0), c.status);
    EXPECT_EQ(length, c.total);
    std::vector<std::size_t> pieces;
    for (const std::string& piece : script_.texts) pieces.push_back(piece.size());
    EXPECT_EQ(pieces, c.pieces) << c.length;
  }
  script_.processCode = GQ_OK;
}

TEST_F(TopicServiceTest, TheClientAnswersWithoutAnEngine) {
  TopicEngineClient client;
  ITopicList* list = nullptr;
  EXPECT_EQ(client.ProcessFile("x", 0), GQ_ERR);
  EXPECT_EQ(client.GetResults(&list), GQ_ERR);
  // Releasing succeeds without an engine, since there is nothing to release, while the other calls
  // report an error.
  EXPECT_EQ(client.ReleaseResults(0), GQ_OK);
  EXPECT_EQ(client.DiscardResults(0, 0), GQ_ERR);
  EXPECT_EQ(client.GetStatus(), TOPIC_CLIENT_NO_STATUS);
  // There is no result to check: the call only has to return without an engine to pass the flag
  // to.
  client.SetFlag();
}

TEST(GqErrorTextTest, EveryCodeOfTheTableAndNoFurther) {
  EXPECT_STREQ(GqErrorText(0), "GQ_OK This is what we all aspire for.");
  EXPECT_STREQ(GqErrorText(11), "GQ_COM_DLLNOTFOUND\tCOM error: the dll could not be found");
  EXPECT_STREQ(GqErrorText(23),
               "GQ_NTK_NO_REQUESTHANDLER The morphology dll doesn't export the requesthandler "
               "function");
  // A code outside the table gives an empty string and not null, so callers can print the result
  // without checking it. Code 23 is the last with a text.
  EXPECT_STREQ(GqErrorText(GQ_WORDS_COLLECTED), "");
  EXPECT_STREQ(GqErrorText(-1), "");
  EXPECT_STREQ(TopicEngineClient().ErrorText(24), "");
}

// The component runtime itself: a class that is not registered, and one whose module is
// missing.
TEST(TopicEngineCreationTest, TheRuntimesFailuresBecomeTheirCodes) {
  // These tests don't use the fixture, so the scripted creator is not installed and creation goes
  // through the component runtime. The temporary registry decides which classes that runtime can
  // find.
  TemporaryRegistry registry;
  TopicEngineClient unregistered;
  EXPECT_EQ(unregistered.Create(4, 0, nullptr, 0, 0, nullptr, 0, TOPIC_CLIENT_CREATE_ENGINE),
            GQ_COM_CLASSNOTREG);
  // Now the class is registered, but its module path does not exist, so creation gets past the
  // class lookup and fails on loading the module, with a different code.
  registry.Overwrite(
      "tessary registry 1\n"
      "key HKEY_CLASSES_ROOT \"CLSID\"\n"
      "key HKEY_CLASSES_ROOT \"CLSID\" \"{C4A19B85-2D8E-11D0-93C1-00A0C9E4F2B7}\"\n"
      "key HKEY_CLASSES_ROOT \"CLSID\" \"{C4A19B85-2D8E-11D0-93C1-00A0C9E4F2B7}\" "
      "\"InProcServer32\"\n"
      "  \"\" sz \"/nonexistent/no_such_engine.dll\"\n");
  TopicEngineClient missing;
  EXPECT_EQ(missing.Create(4, 0, nullptr, 0, 0, nullptr, 0, TOPIC_CLIENT_CREATE_ENGINE),
            GQ_COM_DLLNOTFOUND);
  // A failed creation must not leave the client believing that it holds an engine.
  EXPECT_FALSE(missing.HasEngine());
}

}  // namespace
