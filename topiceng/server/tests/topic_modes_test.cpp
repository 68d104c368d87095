// The engine's topic and query modes end to end, over the English data files the build ships:
// a few paragraphs of expository prose go in through ProcessText, and what comes out (the
// result list, or the lines of the output callback) must point back into the text, hold the
// words of its topics, be ranked, and be the same from any fresh engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kArticle =
    "Glaciers form where more snow falls in winter than melts in summer. Over many years the "
    "snow is pressed into dense ice, and the ice begins to flow downhill under its own "
    "weight.\n\n"
    "A moving glacier carves deep valleys into the mountains. The ice carries rocks and gravel "
    "for great distances and leaves them behind when the glacier melts. Such deposits of rock "
    "are called moraines.\n\n"
    "Scientists measure the thickness of a glacier with radar. Most glaciers in the Alps have "
    "lost much of their ice during the last century, and the melting glaciers raise the level "
    "of the sea.\n";

// Topic lists of two documents for mode 1: each document opens with the document mark and its
// number, and each topic is its weight (one character), its text and "!".
constexpr const char* kMergedTopics =
    "\x1d"
    "1 2river valley! 2spring flood! (rice field!"
    "\x1d"
    "2 2river delta! (river valley! (silt deposit!";

// The data files each mode opens, and the shipped file each is a copy of.
struct DataFile {
  const char* name;
  const char* shipped;
};
constexpr DataFile kDataFiles[] = {
    {"hv40EN.mor", "HV40en.mor"},     {"vu35EN.mor", "VU35en.mor"},
    {"hv40tiEN.rul", "hv40tiEN.rul"}, {"hv40irEN.rul", "hv40irEN.rul"},
    {"vuek30EN.rul", "vuek30EN.rul"}, {"qygq61EN.rul", "qygq61EN.rul"},
};

struct Hit {
  int offset = 0;
  int length = 0;
  int sentenceOffset = 0;
  int sentenceLength = 0;
  int tag = 0;
};

struct Entry {
  std::uint32_t kind = 0;
  std::string text;
  int weight = 0;
  std::vector<Hit> hits;
};

std::vector<Entry> Entries(ITopicList* list) {
  std::vector<Entry> entries;
  if (list == nullptr) return entries;
  for (TopicEntry* e = list->First(); e != nullptr; e = list->Advance(TOPIC_WALK_LIST_ORDER)) {
    Entry entry{e->kind, e->text != nullptr ? e->text : "", e->weight, {}};
    if (e->kind != TOPIC_ENTRY_QUERY_TERM && e->kind != TOPIC_ENTRY_CANDIDATE_WORD) {
      for (TopicHit* h = list->FirstHit(e); h != nullptr; h = list->NextHit(e)) {
        entry.hits.push_back({h->offset, h->length, h->sentenceOffset, h->sentenceLength, h->tag});
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// A topic shows its words in base form ("glacier" for "glaciers"): each word of the topic
// begins with at least its first four letters (all of a shorter word) inside the hit's text.
bool HoldsWordsOf(const std::string& hitText, const std::string& topic) {
  const std::string lowered = Lower(hitText);
  for (const std::string& word : Words(topic)) {
    const std::string stem = word.substr(0, std::min<std::size_t>(word.size(), 4));
    if (lowered.find(stem) == std::string::npos) return false;
  }
  return true;
}

std::string Text(const std::string& text, int offset, int length) {
  return text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// What the output callback of modes 3 and 7 was handed, in one string.
int CollectOutput(int code, const char* text, int /*reserved*/, void** user) {
  auto* output = static_cast<std::string*>(*user);
  if (code == OUTPUT_WRITE && text != nullptr) *output += text;
  return 0;
}

class TopicModes : public testing::Test {
 protected:
  void SetUp() override {
    for (const DataFile& file : kDataFiles) {
      const fs::path shipped = fs::path(ModuleFolder()) / file.shipped;
      if (!fs::exists(shipped)) GTEST_SKIP() << "the build has no English data: " << shipped;
      fs::copy_file(shipped, folder_.Path() / file.name);
    }
  }

  ComPtr<ITopicEngine> Open(int mode, const char* options = nullptr) {
    ComPtr<ITopicEngine> engine = folder_.CreateEngine();
    EXPECT_TRUE(engine);
    if (engine) {
      EXPECT_EQ(engine->Initialize(mode, TOPIC_LANGUAGE_ENGLISH, options, 0, nullptr, 0), GQ_OK);
    }
    return engine;
  }

  // The entries a fresh engine gives for the text in the mode; the list is read before it is
  // released.
  std::vector<Entry> Results(int mode, const char* text, const char* options = nullptr,
                             int expectedStatus = GQ_OK) {
    ComPtr<ITopicEngine> engine = Open(mode, options);
    if (!engine) return {};
    int consumed = 0;
    EXPECT_EQ(engine->ProcessText(text, &consumed, kTag), expectedStatus);
    ITopicList* list = nullptr;
    const int status = engine->GetResults(&list);
    EXPECT_TRUE(status == GQ_OK || status == GQ_EMPTY_OUTPUT) << status;
    std::vector<Entry> entries = Entries(list);
    EXPECT_EQ(engine->ReleaseResults(0), GQ_OK);
    return entries;
  }

  // Every topic and subtopic: each hit lies inside the text and its sentence, carries the
  // text's tag and holds the words of the entry's text (a subtopic stands for its topic's
  // text by a control byte); every topic has hits of its own or through its subtopics; the
  // top-level topics come in descending weight.
  void ExpectSoundTopics(const std::vector<Entry>& entries, const std::string& text) {
    int topics = 0;
    int previousWeight = 0x7FFF;
    std::size_t topicHits = 1;
    for (const Entry& e : entries) {
      if (e.kind == TOPIC_ENTRY_TOPIC) {
        EXPECT_GT(topicHits, 0U) << "a topic before " << e.text << " has no hits";
        ++topics;
        topicHits = 0;
        EXPECT_LE(e.weight, previousWeight) << e.text;
        previousWeight = e.weight;
      }
      if (e.kind != TOPIC_ENTRY_TOPIC && e.kind != TOPIC_ENTRY_SUBTOPIC) continue;
      EXPECT_FALSE(e.text.empty());
      topicHits += e.hits.size();
      for (const Hit& h : e.hits) {
        ASSERT_GE(h.offset, 0) << e.text;
        ASSERT_GT(h.length, 0) << e.text;
        ASSERT_LE(h.offset + h.length, static_cast<int>(text.size())) << e.text;
        EXPECT_GE(h.offset, h.sentenceOffset) << e.text;
        EXPECT_LE(h.offset + h.length, h.sentenceOffset + h.sentenceLength) << e.text;
        EXPECT_EQ(h.tag, kTag);
        EXPECT_TRUE(HoldsWordsOf(Text(text, h.offset, h.length), e.text))
            << e.text << " / " << Text(text, h.offset, h.length);
      }
    }
    EXPECT_GT(topics, 0);
    EXPECT_GT(topicHits, 0U);
  }

  static constexpr int kTag = 41;
  EngineFolder folder_;
};

std::vector<std::string> TopicTexts(const std::vector<Entry>& entries) {
  std::vector<std::string> texts;
  for (const Entry& e : entries) {
    if (e.kind == TOPIC_ENTRY_TOPIC) texts.push_back(Lower(e.text));
  }
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(TopicModes, Mode0RanksTopicsAndThenSentences) {
  const std::vector<Entry> entries = Results(MODE_TOPICS, kArticle);
  ExpectSoundTopics(entries, kArticle);
  const std::vector<std::string> topics = TopicTexts(entries);
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.front().substr(0, 7), "glacier");
  EXPECT_TRUE(Contains(topics, "ice"));
  // The ranked sentences follow the topics and are sentences of the text.
  const auto firstSentence = std::find_if(entries.begin(), entries.end(), [](const Entry& e) {
    return e.kind == TOPIC_ENTRY_SENTENCE;
  });
  ASSERT_NE(firstSentence, entries.end());
  for (auto e = firstSentence; e != entries.end(); ++e) {
    EXPECT_EQ(e->kind, TOPIC_ENTRY_SENTENCE);
  }
}

// Mode 1 hits carry the number of the document where the other modes carry an offset; the
// weight of each topic comes from the character in front of it.
TEST_F(TopicModes, Mode1GivesTheDocumentNumberOfEachHit) {
  const std::vector<Entry> entries = Results(MODE_TOPIC_MERGE, kMergedTopics);
  std::map<std::string, std::set<int>> documents;
  int previousWeight = 0x7FFF;
  for (const Entry& e : entries) {
    EXPECT_NE(e.kind, TOPIC_ENTRY_SENTENCE);
    if (e.kind == TOPIC_ENTRY_TOPIC) {
      EXPECT_LE(e.weight, previousWeight) << e.text;
      previousWeight = e.weight;
    }
    for (const Hit& h : e.hits) {
      documents[e.text].insert(h.offset);
      EXPECT_EQ(h.tag, kTag);
    }
  }
  EXPECT_EQ(documents["river valley"], (std::set<int>{1, 2}));
  EXPECT_EQ(documents["spring flood"], (std::set<int>{1}));
  EXPECT_EQ(documents["river delta"], (std::set<int>{2}));
  EXPECT_EQ(documents["silt deposit"], (std::set<int>{2}));
}

// Mode 2 writes the phrases of the best topics as one flat list for the indexer: each a phrase
// of the text, the heaviest first; -H sets how many topics they come from.
TEST_F(TopicModes, Mode2ListsPhrasesOfTheAskedNumberOfTopics) {
  const std::vector<Entry> five = Results(MODE_INDEX_TOPICS, kArticle, "-H5");
  ASSERT_FALSE(five.empty());
  int previousWeight = 0x7FFF;
  for (const Entry& e : five) {
    EXPECT_EQ(e.kind, TOPIC_ENTRY_TOPIC);
    EXPECT_NE(Lower(kArticle).find(Lower(e.text)), std::string::npos) << e.text;
    EXPECT_LE(e.weight, previousWeight) << e.text;
    previousWeight = e.weight;
  }
  EXPECT_LT(Results(MODE_INDEX_TOPICS, kArticle, "-H2").size(), five.size());
  const std::vector<Entry> withSentences = Results(MODE_INDEX_TOPICS, kArticle, "-H5 -DS");
  EXPECT_TRUE(std::any_of(withSentences.begin(), withSentences.end(),
                          [](const Entry& e) { return e.kind == TOPIC_ENTRY_SENTENCE; }));
}

TEST_F(TopicModes, Mode5RanksAsTheTopicModesDo) {
  const std::vector<Entry> entries = Results(MODE_ALT_RULES, kArticle);
  ExpectSoundTopics(entries, kArticle);
  const std::vector<std::string> topics = TopicTexts(entries);
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.front().substr(0, 7), "glacier");
}

TEST_F(TopicModes, Mode3WritesOneLineOfQueriesPerSentence) {
  ComPtr<ITopicEngine> engine = Open(MODE_QUERY_OUTPUT);
  ASSERT_TRUE(engine);
  std::string output;
  void* cell = &output;
  engine->SetOutputCallback(CollectOutput, &cell);
  int consumed = 0;
  EXPECT_EQ(engine->ProcessText(kArticle, &consumed, kTag), GQ_OK);
  ITopicList* list = nullptr;
  EXPECT_EQ(engine->GetResults(&list), GQ_OK);
  EXPECT_TRUE(Entries(list).empty());
  std::istringstream lines(output);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) ++count;
  }
  EXPECT_GE(count, 5) << output;
  EXPECT_NE(Lower(output).find("glacier"), std::string::npos) << output;
}

TEST_F(TopicModes, Mode4ListsWeightedQueriesOfTheText) {
  const std::vector<Entry> entries = Results(MODE_QUERY_LIST, kArticle);
  ASSERT_FALSE(entries.empty());
  bool glacier = false;
  for (const Entry& e : entries) {
    EXPECT_EQ(e.kind, TOPIC_ENTRY_QUERY_TERM);
    EXPECT_FALSE(e.text.empty());
    EXPECT_GT(e.weight, 0) << e.text;
    glacier = glacier || Lower(e.text).find("glacier") != std::string::npos;
  }
  EXPECT_TRUE(glacier);
}

// A judge of words that knows every word but the ones it is given.
class WordList final : public IWordCheck {
 public:
  explicit WordList(std::vector<std::string> unknown) : unknown_(std::move(unknown)) {}
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int ClientSlot3() override { return 0; }
  int ClientSlot4() override { return 0; }
  int CheckWord(const char* word) override {
    const bool unknown = std::find(unknown_.begin(), unknown_.end(), Lower(word)) != unknown_.end();
    return unknown ? 0 : WORD_CHECK_KNOWN;
  }

 private:
  std::vector<std::string> unknown_;
};

TEST_F(TopicModes, Mode6StopsAtTheSentenceWithAnUnknownWord) {
  ComPtr<ITopicEngine> engine = Open(MODE_WORD_CHECK);
  ASSERT_TRUE(engine);
  WordList judge({"moraine", "moraines"});
  engine->SetOptions(ENGINE_OPTION_WORD_CHECK | ENGINE_OPTION_WORD_CHECKER, &judge);
  const std::string text = kArticle;
  int consumed = 0;
  EXPECT_EQ(engine->ProcessText(kArticle, &consumed, kTag), GQ_WORDS_COLLECTED);
  // The text stops after the sentence that holds the word.
  EXPECT_GE(consumed, static_cast<int>(text.find("moraines.") + 9));
  EXPECT_LT(consumed, static_cast<int>(text.find("Scientists")));
  ITopicList* list = nullptr;
  EXPECT_EQ(engine->GetResults(&list), GQ_OK);
  const std::vector<Entry> entries = Entries(list);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().kind, TOPIC_ENTRY_CANDIDATE_WORD);
  EXPECT_EQ(Lower(entries.back().text).substr(0, 7), "moraine");
  // The sentences before it gave their queries.
  EXPECT_EQ(entries.front().kind, TOPIC_ENTRY_QUERY_TERM);
  EXPECT_EQ(engine->ReleaseResults(0), GQ_OK);
}

// A sentence "Examples!" stops the key terms until the markup code that ends the examples.
TEST_F(TopicModes, Mode7WritesKeyTermsToTheNamedOutput) {
  ComPtr<ITopicEngine> engine = Open(MODE_KEY_TERMS);
  ASSERT_TRUE(engine);
  const std::string path = folder_.File("terms.txt");
  ASSERT_EQ(engine->SetOutputName(path.c_str()), GQ_OK);
  const std::string text = std::string(kArticle) +
                           "Examples!\nRivers carry silt to the delta.\n"
                           "\xCD Lakes fill the old valleys.\n";
  int consumed = 0;
  EXPECT_EQ(engine->ProcessText(text.c_str(), &consumed, kTag), GQ_OK);
  ITopicList* list = nullptr;
  EXPECT_EQ(engine->GetResults(&list), GQ_OK);
  EXPECT_EQ(engine->Uninitialize(), GQ_OK);  // closes the output
  std::ifstream in(path);
  std::ostringstream written;
  written << in.rdbuf();
  const std::string terms = Lower(written.str());
  EXPECT_NE(terms.find("glacier"), std::string::npos) << terms;
  EXPECT_EQ(terms.find("silt"), std::string::npos) << terms;
  EXPECT_NE(terms.find("lake"), std::string::npos) << terms;
}

// Nothing of one engine's run leaks into another's: two fresh engines, and one engine after
// releasing its results, give the same list.
TEST_F(TopicModes, FreshEnginesGiveIdenticalResults) {
  for (const int mode : {MODE_TOPICS, MODE_QUERY_LIST}) {
    const std::vector<Entry> first = Results(mode, kArticle);
    const std::vector<Entry> second = Results(mode, kArticle);
    ASSERT_EQ(first.size(), second.size()) << mode;
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i].kind, second[i].kind);
      EXPECT_EQ(first[i].text, second[i].text);
      EXPECT_EQ(first[i].weight, second[i].weight);
      EXPECT_EQ(first[i].hits.size(), second[i].hits.size());
    }
  }
  ComPtr<ITopicEngine> engine = Open(MODE_TOPICS);
  ASSERT_TRUE(engine);
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    int consumed = 0;
    ASSERT_EQ(engine->ProcessText(kArticle, &consumed, kTag), GQ_OK);
    ITopicList* list = nullptr;
    ASSERT_EQ(engine->GetResults(&list), GQ_OK);
    runs.push_back(TopicTexts(Entries(list)));
    ASSERT_EQ(engine->ReleaseResults(0), GQ_OK);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// The weights are the process's: they need no open engine. SetParameters takes 21 values and
// skips slot 15, GetParameters hands out all 22 slots; neither goes past the caller's count.
TEST_F(TopicModes, TuningWeightsRoundTripWithinTheCallersCount) {
  ComPtr<ITopicEngine> engine = folder_.CreateEngine();
  ASSERT_TRUE(engine);
  std::vector<std::int32_t> current(22, -1);
  ASSERT_EQ(engine->GetParameters(current.data(), 22, 0), GQ_OK);
  std::vector<std::int32_t> values;
  for (std::size_t slot = 0; slot < current.size(); ++slot) {
    if (slot != 15) values.push_back(current[slot]);
  }
  EXPECT_EQ(engine->SetParameters(values.data(), 21), GQ_OK);
  std::vector<std::int32_t> after(22, -1);
  ASSERT_EQ(engine->GetParameters(after.data(), 22, 0), GQ_OK);
  EXPECT_EQ(after, current);

  std::vector<std::int32_t> shortArray(22, -7);
  ASSERT_EQ(engine->GetParameters(shortArray.data(), 21, 1), GQ_OK);
  EXPECT_EQ(shortArray[21], -7);
  EXPECT_EQ(engine->GetParameters(shortArray.data(), 20, 0), GQ_BADINPUTBUFFER);
  EXPECT_EQ(engine->SetParameters(values.data(), 19), GQ_BADINPUTBUFFER);
}

// The counts of words whose lookup failed belong to the text: a text of unknown words gives no
// topics, and once its results are released a short text of known words gives its own.
TEST_F(TopicModes, WordCountsEndWithTheResults) {
  std::string unknown;
  for (char c = 'a'; c <= 'z'; ++c) unknown += std::string("Zorbl") + c + "qvt ";
  unknown += ".";
  ComPtr<ITopicEngine> engine = Open(MODE_TOPICS);
  ASSERT_TRUE(engine);
  int consumed = 0;
  ITopicList* list = nullptr;
  ASSERT_EQ(engine->ProcessText(unknown.c_str(), &consumed, kTag), GQ_OK);
  engine->GetResults(&list);
  EXPECT_TRUE(TopicTexts(Entries(list)).empty());
  ASSERT_EQ(engine->ReleaseResults(0), GQ_OK);
  ASSERT_EQ(engine->ProcessText("Glaciers carve valleys. The glacier melts.", &consumed, kTag),
            GQ_OK);
  ASSERT_EQ(engine->GetResults(&list), GQ_OK);
  EXPECT_TRUE(Contains(TopicTexts(Entries(list)), "glaciers"));
  EXPECT_EQ(engine->ReleaseResults(0), GQ_OK);
}

void** userOfLastCall = nullptr;
int RecordUser(int /*code*/, const char* /*text*/, int /*reserved*/, void** user) {
  userOfLastCall = user;
  return 0;
}

// A client's callback is handed the user pointer it was installed with, null included; the
// default callback without a client's cell keeps its file in the engine.
TEST_F(TopicModes, OutputCallbackGetsTheClientsUserPointer) {
  ComPtr<ITopicEngine> engine = Open(MODE_KEY_TERMS);
  ASSERT_TRUE(engine);
  void* cell = nullptr;
  engine->SetOutputCallback(RecordUser, &cell);
  ASSERT_EQ(engine->SetOutputName("terms"), GQ_OK);
  EXPECT_EQ(userOfLastCall, &cell);
  engine->SetOutputCallback(RecordUser, nullptr);
  ASSERT_EQ(engine->SetOutputName("terms"), GQ_OK);
  EXPECT_EQ(userOfLastCall, nullptr);
  engine->SetOutputCallback(nullptr, nullptr);
  const std::string path = folder_.File("terms.txt");
  EXPECT_EQ(engine->SetOutputName(path.c_str()), GQ_OK);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(engine->Uninitialize(), GQ_OK);
}

}  // namespace
