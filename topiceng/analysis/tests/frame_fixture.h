// An analyzer loaded as an engine loads it: lexmod from the build's folder, a morphology data
// file compiled from the small English source, and the English rule file compiled from its
// source, with a character stream over texts given by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/char_stream.h"

namespace frame_test {

// One token as a test compares it.
struct Scanned {
  std::string text;
  TokenRecord record;
};
using Sentence = std::vector<Scanned>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Load with the default files; the LOAD_ code.
  int Load();
  int Load(const std::string& morphology, const std::string& rules);

  // Starts a text and reads its next sentence, leaving the analyzer's state for the test.
  void Start(const std::string& text);
  int ReadNext();

  // Every sentence of a text, as the engine's sentence loop reads them.
  std::vector<Sentence> Read(const std::string& text);
  // The token texts of each sentence joined by '|', the sentences by " / ".
  std::string Texts(const std::string& text);

  SentenceAnalyzer analyzer;
  RuleBase ruleBase;
  CharStream stream;
  ModeRecord mode;
  EngineSettings settings;
  std::int32_t consumed = 0;
  std::int32_t foundWords = 0;
  std::int32_t failedLookups = 0;

 private:
  std::string text_;
};

// The folder of compiled data shared by the tests of one run.
struct DataFiles {
  std::filesystem::path folder;
  std::string morphology;
  std::string rules;
};
const DataFiles& Data();
std::string WriteFile(const std::string& name, const std::string& bytes);

}  // namespace frame_test
