// Rule files of any bytes, opened as the topic engine opens one: every section read and checked,
// the header text restored, then each entry of the word, pattern, rule and element tables looked
// up through the accessors the matcher uses, with the texts they lead to. An input is
//
//   language | rule file
//
// where an odd language byte opens the file for English, which also binds its built-in words.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"
#include "fuzz_support.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"

namespace {

constexpr std::size_t kLanguageByte = 0;
constexpr std::size_t kFileStart = 1;
constexpr int kEnglish = 0;
constexpr int kFrench = 1;  // a language without built-in words

struct Engine {
  SentenceAnalyzer analyzer;
  RuleBase rules;
  ModeRecord mode;
  EngineSettings settings;

  Engine() {
    analyzer.tokens.records = std::make_unique<TokenRecords>();
    analyzer.links.ruleBase = &rules;
    analyzer.links.mode = &mode;
    analyzer.links.settings = &settings;
    rules.Bind(&analyzer);
  }
  ~Engine() { rules.Free(); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

// Reads every text a table leads to, so that an offset the checks let through is seen.
std::size_t ReadEveryText(const RuleFile& file) {
  std::size_t length = std::strlen(file.HeaderText().c_str());
  for (std::uint16_t w = 1; w <= file.WordCount() && w != 0; ++w) {
    length += std::strlen(file.Text(file.Word(w).poolOffset));
  }
  for (std::uint16_t p = 1; p <= file.LastPattern() && p != 0; ++p) {
    length += std::strlen(file.Text(file.Pattern(p).poolOffset));
  }
  for (std::size_t r = 0; r < file.RuleCount(); ++r) {
    const RuleRecord rule = file.Rule(static_cast<std::uint16_t>(r));
    for (int e = 0; e < rule.ElementCount(); ++e) {
      const std::size_t element = std::size_t{rule.firstElement} + static_cast<std::size_t>(e);
      if (element < file.ElementCount()) length += std::strlen(file.Text(file.Element(element)));
    }
  }
  for (int c = 0; c < 256; ++c) length += file.FirstPattern(static_cast<std::uint8_t>(c));
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kFileStart) return 0;
  const std::string path = WriteScratchFile("rules.rul", data + kFileStart, size - kFileStart);
  Engine engine;
  engine.mode.language = data[kLanguageByte] % 2 == 1 ? kEnglish : kFrench;
  if (engine.rules.Open(path.c_str()) == RuleBase::kOpened) ReadEveryText(engine.rules.File());
  return 0;
}
