// A rule base over a rule file compiled from a small source, and a sentence of tokens built by
// hand, so that each test shows the rule and the tokens it fires on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"

namespace rules_test {

inline constexpr int kFrench = 1;  // a language without built-in words to bind
inline constexpr int kEnglish = 0;

std::vector<std::uint8_t> Compile(const std::string& source);

class RulesTest : public ::testing::Test {
 public:
  RulesTest();
  ~RulesTest() override;

  // Writes the bytes as a rule file and opens it; the Open result.
  int OpenBytes(const std::vector<std::uint8_t>& bytes, int language = kFrench);
  int Open(const std::string& source, int language = kFrench) {
    return OpenBytes(Compile(source), language);
  }
  std::string WriteFile(const std::vector<std::uint8_t>& bytes);

  // Tokens 1 to n; punctuation (a text that begins with no letter or digit) is PUNCT and does
  // not count as the last word. Each word gets a cache entry for its word-table entry and its
  // patterns.
  void Sentence(const std::vector<std::string>& words);
  TokenRecord& T(int index) { return analyzer.Record(static_cast<std::uint16_t>(index)); }
  // Gives token `index` the lemma of pattern "=lemma" in its first lemma slot.
  void Lemma(int index, const std::string& lemma);

  int Process(int mode) { return rules.ProcessSentence(mode, 0); }
  struct Fired {
    int start, end;
    std::uint32_t flags;
    bool operator==(const Fired&) const = default;
  };
  std::vector<Fired> Entries() const;

  SentenceAnalyzer analyzer;
  RuleBase rules;
  ModeRecord mode;
  EngineSettings settings;
  std::filesystem::path folder;

 private:
  std::deque<std::string> texts_;
  int files_ = 0;
};

std::ostream& operator<<(std::ostream& out, const RulesTest::Fired& fired);

}  // namespace rules_test
