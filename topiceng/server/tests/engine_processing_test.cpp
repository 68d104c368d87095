// The engine opened on its data files and fed with text: the codes of damaged and missing
// files, of the morphology module missing, and of texts and files processed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// The engine builds these names itself from the mode and the language code EN, so a test file
// under another name would not be found.
constexpr const char* kTopicMorphology = "hv40EN.mor";
constexpr const char* kTopicRules = "hv40tiEN.rul";

class EngineProcessing : public testing::Test {
 protected:
  void SetUp() override {
    engine_ = folder_.CreateEngine();
    ASSERT_TRUE(engine_);
  }

  // The null rule path leaves the choice of the rule file to the mode.
  int Open(int mode, const char* options = nullptr) {
    return engine_->Initialize(mode, TOPIC_LANGUAGE_ENGLISH, options, 0, nullptr, 0);
  }

  // Both data files of the mode, the rules compiled from the English source.
  void WriteDataFiles(const char* morphology, const char* rules) {
    folder_.WriteMorphology(morphology);
    // The skip returns only from this helper, so a test has to check IsSkipped() after the call
    // and return by itself.
    if (!folder_.WriteRules(rules)) GTEST_SKIP() << "the build has no rule compiler";
  }

  // Members are destroyed in reverse order, so the engine is released before the folder unloads
  // the module that holds its code.
  EngineFolder folder_;
  ComPtr<ITopicEngine> engine_;
};

TEST_F(EngineProcessing, DamagedDataFilesGiveReadFail) {
  folder_.Write(kTopicMorphology, "not a morphology data file");
  folder_.Write(kTopicRules, "not a rule file");
  EXPECT_EQ(Open(MODE_INDEX_TOPICS, "-H5"), GQ_READFAIL);
  // With the morphology file now valid, the failures that follow can only come from the rule file,
  // first with wrong content and then empty.
  folder_.WriteMorphology(kTopicMorphology);
  EXPECT_EQ(Open(MODE_INDEX_TOPICS, "-H5"), GQ_READFAIL);
  folder_.Write(kTopicRules, "");
  EXPECT_EQ(Open(MODE_INDEX_TOPICS, "-H5"), GQ_READFAIL);
  // There was no Uninitialize after the failed opens, so releasing the engine has to free what
  // they built before the module can report that it may unload.
  engine_.Reset();
  EXPECT_EQ(folder_.CanUnloadNow(), S_OK);
}

TEST_F(EngineProcessing, MissingMorphologyModuleGivesLoadFail) {
  folder_.Remove("lexmod.dll");
  folder_.WriteMorphology(kTopicMorphology);
  // The rule file is damaged as well, yet the expected code names the module: its absence is
  // reported first.
  folder_.Write(kTopicRules, "not a rule file");
  EXPECT_EQ(Open(MODE_INDEX_TOPICS), GQ_NTK_LOADFAIL);
  // A failed open still counts as initialised, so there is something to close and the answer is
  // GQ_OK, not GQ_ERR.
  EXPECT_EQ(engine_->Uninitialize(), GQ_OK);
  // A module of that name without the request handler.
  std::filesystem::copy_file(folder_.File("topiceng.dll"), folder_.File("lexmod.dll"));
  EXPECT_EQ(Open(MODE_INDEX_TOPICS), GQ_NTK_NO_REQUESTHANDLER);
  EXPECT_EQ(engine_->Uninitialize(), GQ_OK);
}

// After an open that failed the engine still answers every slot, with an error where it
// would need the open.
TEST_F(EngineProcessing, FailedOpenAnswersWithErrors) {
  // Only the morphology file is written, so the open gets as far as the missing rule file.
  folder_.WriteMorphology(kTopicMorphology);
  ASSERT_EQ(Open(MODE_INDEX_TOPICS), GQ_OPENFAIL_RULE);
  // Starting at -1 shows that ProcessText stores 0 even when it fails.
  int consumed = -1;
  EXPECT_EQ(engine_->ProcessText("A text.", &consumed, 0), GQ_ERR);
  EXPECT_EQ(consumed, 0);
  EXPECT_EQ(engine_->ProcessFile(folder_.File("missing.txt").c_str(), 0), GQ_OPENFAIL);
  // A folder opens but cannot be read: a failure, never an empty text.
  EXPECT_EQ(engine_->ProcessFile(folder_.Path().c_str(), 0), GQ_READFAIL);
  folder_.Write("text.txt", "A text.");
  // The file is readable this time, so the failed open itself shows; the two calls before reported
  // their file errors ahead of it.
  EXPECT_EQ(engine_->ProcessFile(folder_.File("text.txt").c_str(), 0), GQ_ERR);
  EXPECT_EQ(engine_->SetOutputName("out"), GQ_BADMODE);
  ITopicList* list = nullptr;
  EXPECT_EQ(engine_->GetResults(&list), GQ_ERR);
  EXPECT_EQ(engine_->ReleaseResults(0), GQ_OK);
}

TEST_F(EngineProcessing, OpensInEveryModeWithItsFiles) {
  struct Case {
    int mode;
    const char* morphology;
    const char* rules;
  };
  const Case cases[] = {
      {MODE_TOPICS, "hv40EN.mor", "hv40tiEN.rul"},
      {MODE_TOPIC_MERGE, "hv40EN.mor", "hv40tiEN.rul"},
      {MODE_INDEX_TOPICS, "hv40EN.mor", "hv40tiEN.rul"},
      {MODE_QUERY_OUTPUT, "hv40EN.mor", "hv40irEN.rul"},
      {MODE_QUERY_LIST, "hv40EN.mor", "hv40irEN.rul"},
      {MODE_ALT_RULES, "hv40EN.mor", "qygq61EN.rul"},
      {MODE_WORD_CHECK, "vu35EN.mor", "vuek30EN.rul"},
      {MODE_KEY_TERMS, "vu35EN.mor", "vuek30EN.rul"},
      {12, "hv40EN.mor", "qygq61EN.rul"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    WriteDataFiles(c.morphology, c.rules);
    if (IsSkipped()) return;
    EXPECT_EQ(Open(c.mode, "-H5 -DS"), GQ_OK);
    // Initialising again without Uninitialize must work, and the alias has to lead to the same EN
    // files, as no others are written.
    EXPECT_EQ(engine_->Initialize(c.mode, TOPIC_LANGUAGE_ENGLISH_ALIAS, nullptr, 0, nullptr, 0),
              GQ_OK);
    EXPECT_EQ(engine_->Uninitialize(), GQ_OK);
    // The first call closed everything, so a second one finds nothing open and gives an error.
    EXPECT_EQ(engine_->Uninitialize(), GQ_ERR);
  }
  // An explicit rule path wins over the mode's file.
  const std::string missing = folder_.File("elsewhere.rul");
  // The file that mode 0 would choose is in the folder from the first case, so this failure shows
  // that a missing explicit path does not fall back to it.
  EXPECT_EQ(
      engine_->Initialize(MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, nullptr, 0, missing.c_str(), 0),
      GQ_OPENFAIL_RULE);
  // This is the rule file of modes 3 and 4, and mode 0 opens with it when it is named explicitly.
  const std::string rules = folder_.File("hv40irEN.rul");
  EXPECT_EQ(engine_->Initialize(MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, nullptr, 0, rules.c_str(), 0),
            GQ_OK);
}

TEST_F(EngineProcessing, ProcessTextReportsTheEndOfTheLastSentence) {
  WriteDataFiles(kTopicMorphology, kTopicRules);
  if (IsSkipped()) return;
  ASSERT_EQ(Open(MODE_INDEX_TOPICS, "-H5"), GQ_OK);
  struct Case {
    const char* text;
    int consumed;
  };
  // The expected value is the offset just past the closing punctuation, counted from the start of
  // the whole text: the second sentence of "The dog ran. The cat sat." starts at 13 and ends at
  // 25. A line end of \r\n counts as two characters.
  const Case cases[] = {
      {"The cat sat on the mat.", 23},
      {"", 0},
      {"The dog ran. The cat sat.", 25},
      {"Lines end\r\nhere.", 16},
  };
  for (const Case& c : cases) {
    int consumed = -1;
    EXPECT_EQ(engine_->ProcessText(c.text, &consumed, 7), GQ_OK) << c.text;
    EXPECT_EQ(consumed, c.consumed) << c.text;
  }
  // A text longer than 32767 bytes still reports its end.
  std::string longText;
  while (longText.size() < 40000) longText += "The cat sat on the mat. ";
  // The loop stops after 1667 sentences of 24 characters, 40008 in all, and this makes 40012, more
  // than a signed 16-bit offset can hold.
  longText += "End.";
  int consumed = -1;
  EXPECT_EQ(engine_->ProcessText(longText.c_str(), &consumed, 0), GQ_OK);
  EXPECT_EQ(consumed, static_cast<int>(longText.size()));

  ITopicList* list = nullptr;
  EXPECT_EQ(engine_->GetResults(&list), GQ_OK);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->First(), nullptr);
  // The list belongs to the engine, so the test hands it back here and never deletes it; the
  // pointer must not be used afterwards.
  EXPECT_EQ(engine_->ReleaseResults(0), GQ_OK);
  EXPECT_EQ(engine_->DiscardResults(0, 0), GQ_OK);
}

TEST_F(EngineProcessing, GetResultsWithoutOutputDependsOnTheMode) {
  WriteDataFiles(kTopicMorphology, "hv40irEN.rul");
  if (IsSkipped()) return;
  ASSERT_EQ(Open(MODE_QUERY_OUTPUT), GQ_OK);
  ITopicList* list = nullptr;
  // No text has been processed in either half of this test: mode 3 accepts that, while mode 0
  // reports the empty output as a code of its own.
  EXPECT_EQ(engine_->GetResults(&list), GQ_OK);

  ASSERT_TRUE(folder_.WriteRules(kTopicRules));
  ASSERT_EQ(Open(MODE_TOPICS), GQ_OK);
  EXPECT_EQ(engine_->GetResults(&list), GQ_EMPTY_OUTPUT);
}

TEST_F(EngineProcessing, ProcessFileReadsEveryBlockAndLeavesTheCallersText) {
  WriteDataFiles(kTopicMorphology, kTopicRules);
  if (IsSkipped()) return;
  ASSERT_EQ(Open(MODE_INDEX_TOPICS), GQ_OK);
  std::string text;
  while (text.size() < 10000) text += "Small words fill the file. ";
  folder_.Write("long.txt", text);

  // The file's blocks are read into the engine's own buffer, never into the caller's text.
  std::vector<char> callers(64, 'x');
  // The text and its terminator take 8 of the 64 bytes; the 'x' bytes behind them would reveal a
  // write past the end of the text too.
  std::strcpy(callers.data(), "Before.");
  const std::vector<char> kept = callers;
  int consumed = 0;
  ASSERT_EQ(engine_->ProcessText(callers.data(), &consumed, 0), GQ_OK);
  EXPECT_EQ(engine_->ProcessFile(folder_.File("long.txt").c_str(), 3), GQ_OK);
  EXPECT_EQ(callers, kept);
  EXPECT_EQ(engine_->GetStatus(), 0);
  // An empty file counts as a successfully read text without sentences, unlike a path that cannot
  // be read.
  folder_.Write("empty.txt", "");
  EXPECT_EQ(engine_->ProcessFile(folder_.File("empty.txt").c_str(), 3), GQ_OK);
}

struct OutputCalls {
  std::vector<int> codes;
  std::string name;
  int answer = 0;
};

// The engine passes back the pointer it was given, here the address of a cell that holds the
// OutputCalls pointer, hence the double indirection. A nonzero answer to OUTPUT_OPEN makes
// SetOutputName fail.
int RecordOutput(int code, const char* text, int /*reserved*/, void** user) {
  auto* calls = static_cast<OutputCalls*>(*user);
  calls->codes.push_back(code);
  // The text is taken as a name only for OUTPUT_OPEN; other codes are just recorded.
  if (code == OUTPUT_OPEN) calls->name = text;
  return calls->answer;
}

TEST_F(EngineProcessing, OutputNameOpensOnlyInKeyTermMode) {
  WriteDataFiles("vu35EN.mor", "vuek30EN.rul");
  if (IsSkipped()) return;
  ASSERT_TRUE(folder_.WriteRules(kTopicRules));
  folder_.WriteMorphology(kTopicMorphology);
  OutputCalls calls;
  void* cell = &calls;  // the callback's user cell
  // Both modes' files are in place because the test opens the index mode first and then reopens
  // the same engine in key-term mode.
  ASSERT_EQ(Open(MODE_INDEX_TOPICS), GQ_OK);
  EXPECT_EQ(engine_->SetOutputCallback(RecordOutput, &cell), 0);
  EXPECT_EQ(engine_->SetOutputName("terms.txt"), GQ_BADMODE);

  // The default callback opens the named file, and fails where it cannot.
  ASSERT_EQ(Open(MODE_KEY_TERMS), GQ_OK);
  EXPECT_EQ(engine_->SetOutputName(folder_.File("missing/terms.txt").c_str()), GQ_OPENFAIL_INDEX);
  EXPECT_EQ(engine_->SetOutputName(folder_.File("terms.txt").c_str()), GQ_OK);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("terms.txt")));
  // The reopen put the default callback back, so the recording one has to be installed again.
  engine_->SetOutputCallback(RecordOutput, &cell);
  // Empty and null names are refused before the callback is asked, so they leave no entry in the
  // recorded codes.
  EXPECT_EQ(engine_->SetOutputName(""), GQ_OPENFAIL);
  EXPECT_EQ(engine_->SetOutputName(nullptr), GQ_OPENFAIL);
  calls.answer = 1;
  EXPECT_EQ(engine_->SetOutputName("terms.txt"), GQ_OPENFAIL_INDEX);
  calls.answer = 0;
  EXPECT_EQ(engine_->SetOutputName("terms.txt"), GQ_OK);
  EXPECT_EQ(calls.name, "terms.txt");
  EXPECT_EQ(engine_->Uninitialize(), GQ_OK);
  // The two opens are the refused call and the accepted one; only the accepted one is closed, by
  // Uninitialize.
  EXPECT_EQ(calls.codes, (std::vector<int>{OUTPUT_OPEN, OUTPUT_OPEN, OUTPUT_CLOSE}));
}

// A client's judge of words that gives one answer to every word.
class FixedWordCheck final : public IWordCheck {
 public:
  explicit FixedWordCheck(int answer) : answer_(answer) {}
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The object lives on the test's stack and the engine takes no reference to it, so the counts
  // are constants and the object has to outlive its use by the engine.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int ClientSlot3() override { return 0; }
  int ClientSlot4() override { return 0; }
  int CheckWord(const char* word) override {
    asked.emplace_back(word);
    return answer_;
  }
  std::vector<std::string> asked;

 private:
  int answer_;
};

TEST_F(EngineProcessing, WordCheckThatKnowsEveryWordCollectsNothing) {
  WriteDataFiles("vu35EN.mor", "vuek30EN.rul");
  if (IsSkipped()) return;
  ASSERT_EQ(Open(MODE_WORD_CHECK), GQ_OK);
  FixedWordCheck knowsAll(WORD_CHECK_KNOWN);
  // One flag asks for the check and the other installs the object passed as the value; the judge
  // is consulted only when both are in effect.
  EXPECT_EQ(engine_->SetOptions(ENGINE_OPTION_WORD_CHECK | ENGINE_OPTION_WORD_CHECKER, &knowsAll),
            0);
  int consumed = 0;
  // GQ_OK rather than GQ_WORDS_COLLECTED means that no candidate word was left over, so the
  // sentence goes on to its queries.
  EXPECT_EQ(engine_->ProcessText("Zorbles wibble the frumious cat.", &consumed, 0), GQ_OK);
  EXPECT_EQ(consumed, 32);
  // The sentence gives its queries, and no candidate word.
  ITopicList* list = nullptr;
  EXPECT_EQ(engine_->GetResults(&list), GQ_OK);
  for (TopicEntry* e = list->First(); e != nullptr; e = list->Advance(TOPIC_WALK_LIST_ORDER)) {
    EXPECT_NE(e->kind, TOPIC_ENTRY_CANDIDATE_WORD);
  }

  // Without the check asked for, the judge is never called.
  FixedWordCheck knowsNone(0);
  // Each SetOptions call sets the word-check bit anew, so leaving that flag out switches off the
  // check turned on above, although a judge is installed.
  engine_->SetOptions(ENGINE_OPTION_WORD_CHECKER, &knowsNone);
  EXPECT_EQ(engine_->ProcessText("Zorbles wibble.", &consumed, 0), GQ_OK);
  EXPECT_TRUE(knowsNone.asked.empty());
}

// Every engine loads the morphology module once more; closing one leaves the other working.
TEST_F(EngineProcessing, TwoEnginesShareTheMorphologyModule) {
  WriteDataFiles(kTopicMorphology, kTopicRules);
  if (IsSkipped()) return;
  ComPtr<ITopicEngine> other = folder_.CreateEngine();
  ASSERT_TRUE(other);
  ASSERT_EQ(Open(MODE_INDEX_TOPICS), GQ_OK);
  ASSERT_EQ(other->Initialize(MODE_INDEX_TOPICS, TOPIC_LANGUAGE_ENGLISH, "-H5", 0, nullptr, 0),
            GQ_OK);
  // Released while open and without Uninitialize, so its cleanup runs while the first engine still
  // depends on the morphology module.
  other.Reset();
  int consumed = 0;
  EXPECT_EQ(engine_->ProcessText("The cat sat.", &consumed, 0), GQ_OK);
  EXPECT_EQ(consumed, 12);
  engine_.Reset();
  EXPECT_EQ(folder_.CanUnloadNow(), S_OK);
}

}  // namespace
