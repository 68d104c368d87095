/*
 * Turns a language number and an engine mode into the names of the morphology and rule files. The
 * language table supplies the file code that goes between base name and extension. Nothing here
 * tests whether a file exists.
 */
#include "server/engine_files.h"

#include <array>

#include "api/topic_engine.h"
#include "server/engine_modes.h"

namespace {

constexpr const char* kCurrentFolder = "./";
constexpr const char* kTopicMorphology = "hv40";
constexpr const char* kWordMorphology = "vu35";
constexpr const char* kMorphologyExtension = ".mor";
constexpr const char* kRuleExtension = ".rul";
constexpr const char* kTopicRules = "hv40ti";
constexpr const char* kQueryRules = "hv40ir";
constexpr const char* kWordRules = "vuek30";

// The position of a row is the language number it answers, so rows must not be reordered. Row 7
// repeats English, and a request for 7 goes on with English's own index.
constexpr std::array<LanguageCodes, 8> kLanguages = {{
    {TOPIC_LANGUAGE_ENGLISH, LetterCode('E', 'N'), LetterCode('U', 'S'), "EN"},
    {TOPIC_LANGUAGE_FRENCH, LetterCode('F', 'R'), 0, "FR"},
    {TOPIC_LANGUAGE_GERMAN, LetterCode('D', 'E'), LetterCode('D', 'E'), "DE"},
    {TOPIC_LANGUAGE_DUTCH, LetterCode('N', 'L'), LetterCode('S', 'T'), "NL"},
    {TOPIC_LANGUAGE_SPANISH, LetterCode('E', 'S'), LetterCode('E', 'S'), "ES"},
    {TOPIC_LANGUAGE_ITALIAN, LetterCode('I', 'T'), LetterCode('I', 'T'), "IT"},
    {TOPIC_LANGUAGE_PORTUGUESE, LetterCode('P', 'O'), LetterCode('P', 'O'), "PO"},
    {TOPIC_LANGUAGE_ENGLISH, LetterCode('E', 'N'), LetterCode('U', 'S'), "EN"},
}};

// The caller's base name counts only for modes not listed here.
const char* RuleBaseOfMode(int mode, const char* passedBase) {
  switch (mode) {
    case MODE_TOPICS:
    case MODE_TOPIC_MERGE:
    case MODE_INDEX_TOPICS:
      return kTopicRules;
    case MODE_QUERY_OUTPUT:
    case MODE_QUERY_LIST:
      return kQueryRules;
    case MODE_WORD_CHECK:
    case MODE_KEY_TERMS:
      return kWordRules;
    default:
      return passedBase;
  }
}

}  // namespace

std::optional<LanguageCodes> CodesOfLanguage(int index) {
  // Numbers outside 0 to 7 give no codes, which Open reports as GQ_BADLANGUAGE.
  if (index < 0 || static_cast<std::size_t>(index) >= kLanguages.size()) return std::nullopt;
  return kLanguages[static_cast<std::size_t>(index)];
}

EngineFiles EngineFileNames(const char* directory, const char* ruleBase,
                            const char* explicitRulePath, int mode, const char* fileCode) {
  // Names are appended without a separator, so a directory must end with one: "data/", MODE_TOPICS
  // and "EN" give "data/hv40tiEN.rul".
  const std::string folder =
      directory == nullptr || *directory == '\0' ? kCurrentFolder : directory;
  EngineFiles files;
  files.morphology = folder + (IsWordMode(mode) ? kWordMorphology : kTopicMorphology) + fileCode +
                     kMorphologyExtension;
  // An explicit path is taken whole, without folder, language code or extension.
  files.rules = explicitRulePath != nullptr
                    ? std::string(explicitRulePath)
                    : folder + RuleBaseOfMode(mode, ruleBase) + fileCode + kRuleExtension;
  return files;
}
