// The language an engine opens, and the data files it opens with.
//
//   morphology data file   DIR hv40 LL .mor        modes 0-5 and any other mode value
//                          DIR vu35 LL .mor        modes 6 and 7
//   rule file              the explicit path of Initialize, else DIR BASE LL .rul, with BASE
//                          hv40ti (modes 0-2), hv40ir (3, 4), vuek30 (6, 7), or the base that
//                          Initialize passes (mode 5 and any other mode value)
//
// DIR is the engine's folder with its separator, "./" when none is given; LL is the
// language's file-name code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Two ASCII letters as they travel to lexmod: the first letter in the low byte.
constexpr std::uint16_t LetterCode(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                    (static_cast<unsigned char>(second) << 8));
}

struct LanguageCodes {
  int index = 0;               // as stored: 7 becomes 0
  std::uint16_t language = 0;  // sent to lexmod
  std::uint16_t country = 0;   // sent to lexmod; 0 for none
  const char* fileCode = "";   // in the data-file names
};

// The codes of a language index; none above 7.
std::optional<LanguageCodes> CodesOfLanguage(int index);

struct EngineFiles {
  std::string morphology;
  std::string rules;
};

// The rule base that Initialize passes for mode 5 and any unknown mode.
inline constexpr const char* kAlternativeRuleBase = "qygq61";

EngineFiles EngineFileNames(const char* directory, const char* ruleBase,
                            const char* explicitRulePath, int mode, const char* fileCode);
