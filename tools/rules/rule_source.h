// The readable source of a rule file, as the compiler reads it (the format is described in
// README.md in this folder).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rulec {

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

struct Rule {
  int line = 0;
  std::uint8_t category = 0;  // 0: the rule gives no advice category
  std::vector<std::string> elements;
  std::string advice;  // "key|text", or empty
};

// A plain word of the word table or a pattern of the pattern table, with its rule list.
struct Entry {
  int line = 0;
  std::string text;
  std::vector<Rule> rules;
};

struct RuleSource {
  std::string file_name;
  std::string header_text;
  std::vector<Entry> words;
  std::vector<Entry> patterns;
};

inline constexpr std::size_t kMaxHeaderText = 47;
inline constexpr std::size_t kMaxElements = 126;
inline constexpr char kNoCategory = '-';

// Throws SourceError naming the file and line of the first fault.
RuleSource ParseRuleSource(const std::string& text, const std::string& file_name);

}  // namespace rulec
