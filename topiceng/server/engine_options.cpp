/*
 * Settings bits are worked out in three steps whose order matters: SetModeSettings adds the mode's
 * defaults, ApplyEngineOptions lets the option string change them, and ForceModeSettings then
 * overrides what the mode does not leave open. The steps share only the settings word. Inside the
 * string, ApplyOption picks a reader by the option's letter; the reader starts just after that
 * letter and returns where the scan resumes, never beyond the terminator.
 */
#include "server/engine_options.h"

#include "api/topic_engine.h"
#include "server/engine_modes.h"

namespace {

constexpr char kOptionMark = '-';
constexpr char kBlank = ' ';
constexpr int kTopicDigits = 3;
constexpr int kDecimal = 10;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool EndsArgument(char c) {
  return c == '\0' || c == kBlank;
}

void ApplyDebugLetter(char letter, EngineSettings& settings) {
  switch (letter) {
    case 'C':
      settings.Add(SETTING_TRACE_CLAUSES);
      break;
    case 'D':
      settings.Add(SETTING_TRACE_CLAUSES);
      settings.Add(SETTING_TRACE_DETAILS);
      break;
    case 'L':
      settings.Add(SETTING_CLASS_LETTERS);
      break;
    case 'M':
      settings.Add(SETTING_NUMBER_TERMS);
      break;
    case 'P':
      settings.Add(SETTING_TRACE_PHRASES);
      break;
    case 'R':
      settings.Add(SETTING_SENTENCE_VARIANTS);
      break;
    case 'S':
      settings.Add(SETTING_RANKED_SENTENCES);
      break;
    default:
      break;
  }
}

// The clearing letters work on bits that the mode has already set: in mode 3, "-nlvwxyz" takes
// 0x3211 down to 0x201.
void ApplyNegationLetter(char letter, EngineSettings& settings) {
  switch (letter) {
    case 'H':
      settings.Add(SETTING_QUERY_HINTS);
      break;
    case 'K':
      settings.Remove(SETTING_QUOTED_TERMS);
      break;
    case 'L':
      settings.Remove(SETTING_RULE_LOOKUP);
      break;
    case 'V':
      settings.Remove(SETTING_VERB_TERMS);
      break;
    case 'W':
      settings.Remove(SETTING_TOPIC_DICTIONARY);
      break;
    case 'X':
      settings.Remove(SETTING_TERM_WEIGHTS);
      break;
    case 'Y':
      settings.Remove(SETTING_RULE_TERMS);
      break;
    case 'Z':
      settings.Remove(SETTING_CORRECTIONS);
      break;
    default:
      break;
  }
}

void ApplyExtraLetter(char letter, EngineSettings& settings) {
  if (letter == 'M') settings.Add(SETTING_QUERY_MERGE);
  if (letter == 'P') settings.Add(SETTING_QUERY_PATHS);
}

// The letters after D, N or X up to the next blank; returns where the scan goes on.
const char* ApplyLetters(const char* at, void (*apply)(char, EngineSettings&),
                         EngineSettings& settings) {
  // A '-' does not end the letters: in "-DS-NK" the '-', N and K also go to ApplyDebugLetter,
  // which ignores them, so no N option is applied.
  for (; !EndsArgument(*at); ++at) apply(Upper(*at), settings);
  return at;
}

const char* ReadTopicCount(const char* at, std::uint16_t& targetTopics) {
  int digits = 0;
  int value = 0;
  for (; !EndsArgument(*at); ++at) {
    // Non-digits and digits past the third are passed over without ending the scan, so "-h1x2"
    // gives 12 and "-H98765" gives 987. The limit keeps the value at 999 or less, which fits the
    // 16-bit target.
    if (!IsDigit(*at) || digits == kTopicDigits) continue;
    value = value * kDecimal + (*at - '0');
    ++digits;
  }
  if (digits > 0) targetTopics = static_cast<std::uint16_t>(value);
  return at;
}

const char* SkipOutputName(const char* at) {
  // Only one blank is skipped, so "-O -DS" takes "-DS" as the name, while "-O a -DS" still applies
  // the D option.
  if (*at == kBlank) ++at;
  while (!EndsArgument(*at)) ++at;
  return at;
}

// One option whose letter was just read; returns where the scan goes on.
const char* ApplyOption(char letter, const char* at, EngineSettings& settings,
                        std::uint16_t& targetTopics) {
  switch (letter) {
    case 'D':
      return ApplyLetters(at, ApplyDebugLetter, settings);
    case 'N':
      return ApplyLetters(at, ApplyNegationLetter, settings);
    case 'X':
      return ApplyLetters(at, ApplyExtraLetter, settings);
    case 'H':
      return ReadTopicCount(at, targetTopics);
    case 'O':
      return SkipOutputName(at);
    default:
      // The scan resumes right after an unknown letter, so in "-Q-DS" the second option still
      // counts.
      return at;
  }
}

}  // namespace

void SetModeSettings(int mode, bool english, EngineSettings& settings) {
  const bool topics = IsTopicMode(mode);
  const bool queries = IsQueryMode(mode);
  const bool words = IsWordMode(mode);
  if (topics || queries) settings.Add(SETTING_MARKUP);
  if (mode == MODE_QUERY_LIST) settings.Add(SETTING_QUOTED_TERMS);
  if (topics || queries || words) settings.Add(SETTING_RULE_TERMS);
  if (queries || words) settings.Add(SETTING_QUERY_HINTS);
  if (topics) {
    settings.Add(SETTING_TERM_WEIGHTS);
    settings.Add(SETTING_TOPIC_DICTIONARY);
  }
  if (queries || (words && english)) settings.Add(SETTING_VERB_TERMS);
  if (queries || words) settings.Add(SETTING_CORRECTIONS);
}

void ApplyEngineOptions(const char* options, EngineSettings& settings,
                        std::uint16_t& targetTopics) {
  if (options == nullptr) return;
  for (const char* at = options; *at != '\0';) {
    // Reading at[1] stays inside the string because at[0] is not the terminator; a '-' at the very
    // end fails IsLetter and is stepped over.
    if (at[0] != kOptionMark || !IsLetter(at[1])) {
      ++at;
      continue;
    }
    at = ApplyOption(Upper(at[1]), at + 2, settings, targetTopics);
  }
}

void ForceModeSettings(int mode, EngineSettings& settings) {
  if (mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK) {
    // Neither the mode defaults nor any option letter sets this bit in mode 6, so there the query
    // bits come from -X alone. In mode 4 it is set unless -NK cleared it, and then too only -X can
    // supply them.
    if (settings.Has(SETTING_QUOTED_TERMS)) {
      settings.Add(SETTING_QUERY_MERGE);
      settings.Add(SETTING_QUERY_PATHS);
    }
  } else {
    settings.Remove(SETTING_QUERY_MERGE);
    settings.Remove(SETTING_QUERY_PATHS);
  }
  if (mode == MODE_TOPICS) {
    settings.Add(SETTING_RANKED_SENTENCES);
    settings.Remove(SETTING_SENTENCE_VARIANTS);
  }
  if (mode == MODE_TOPIC_MERGE) {
    settings.Remove(SETTING_RANKED_SENTENCES);
    settings.Remove(SETTING_SENTENCE_VARIANTS);
  }
}
