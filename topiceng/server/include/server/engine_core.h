// The engine proper behind one topic engine object: it owns the analysis objects, opens them
// for one mode and language, runs the sentence loop over each text and hands out the result
// list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "server/engine_files.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/char_stream.h"
#include "topiceng_runtime/topic_list.h"

// IWordCheck's verdict on a word: known (or no judge installed), or a candidate.
inline constexpr int WORD_KNOWN = 0;
inline constexpr int WORD_CANDIDATE = 2;

class ParserPass;
class TopicPass;

class EngineCore {
 public:
  EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;
  ~EngineCore();

  // Opens the engine; a GQ_ code. What a failed open built stays for Close.
  int Open(const char* directory, const char* ruleBase, const char* explicitRulePath,
           std::uint16_t language, int mode, const char* options);
  // Closes whatever Open built; 0.
  int Close();

  // Runs the sentence loop over the current text source; `consumed` receives the end offset of
  // the last sentence read.
  int ProcessText(std::int32_t& consumed, int tag);
  // Hands out the engine-owned list (possibly null) and clears the per-text state.
  int GetResults(ITopicList** list);
  // Deletes the result list and the per-text topic and sentence data; 0.
  int ResetResults();
  int SetOutputName(const char* name);
  void SetOptions(int flags, void* value);
  void SetOutputCallback(TopicOutputCallback callback, void* user);
  // WORD_KNOWN or WORD_CANDIDATE.
  int CheckWord(const char* word) const;
  // The process-wide tuning weights of the ranking; GQ_ codes.
  static int SetParameters(const std::int32_t* values, int count);
  static int GetParameters(std::int32_t* values, int count, int defaults);

  CharStream& Stream() { return stream_; }
  EngineSettings& Settings() { return settings_; }
  // Null until an open made it.
  ModeRecord* Mode() { return mode_.get(); }
  const EngineFiles& Files() const { return files_; }
  const LanguageCodes& Language() const { return language_; }
  TopicList* Results() { return results_.get(); }

  // Counted by the word lookup, read by the ranking and the query output.
  std::int32_t foundWords = 0;     // words longer than three letters that the lexicon knows
  std::int32_t failedLookups = 0;  // words whose lookup failed

  // Where the last sentence read lies in the text.
  struct SentenceSpan {
    std::int32_t length = 0;
    std::int32_t start = 0;
    bool read = false;
  };

 private:
  struct DestroyList {
    void operator()(TopicList* list) const { list->Destroy(); }
  };
  using ListPtr = std::unique_ptr<TopicList, DestroyList>;

  int OpenFiles(const char* directory, const char* ruleBase, const char* explicitRulePath,
                int mode);
  int LoadAnalyzer();
  // The topic modes rank the tree and write it into the list.
  int RankAndEmit();
  // Modes 4 and 6: the sentence's queries into the list, and its key terms and tree freed.
  int CollectQueries();
  void DropSentenceQueries();
  // The tree, and the sentence list or the key terms, of the run.
  void FreeTopicState();
  bool RanksTopics() const { return !QueryMode(); }
  bool QueryMode() const;
  int RunSentences();
  void RecordSentenceSpan();
  // Mode 6 with an IWordCheck installed and asked for.
  bool ChecksWords() const;
  // GQ_OK when the client knew every candidate word, else GQ_WORDS_COLLECTED or a failure.
  int CheckSentenceWords();
  int CollectCandidateWords();
  bool IsOpen() const { return opened_; }
  // Modes 4 and 6 fill the result list sentence by sentence.
  bool CollectsPerSentence() const;
  bool WritesOutput() const;

  std::unique_ptr<SentenceAnalyzer> analyzer_;
  CharStream stream_;
  std::unique_ptr<RuleBase> ruleBase_;
  std::unique_ptr<TopicPass> topics_;   // the term linker and the topic builder
  std::unique_ptr<ParserPass> parser_;  // the phrase parser, over the analyzer's sentences
  IWordCheck* wordCheck_ = nullptr;     // the client's; no reference taken
  ListPtr results_;
  std::unique_ptr<ModeRecord> mode_;
  bool opened_ = false;  // every step of the open succeeded
  EngineFiles files_;
  LanguageCodes language_;
  std::int32_t consumedTotal_ = 0;
  EngineSettings settings_;
  bool candidatesFound_ = false;  // mode 6: the last sentence held unknown words
  SentenceSpan span_;
};
