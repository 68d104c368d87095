// The line reader of morphology sources: sections, comments, tokens and the numbers in them,
// each fault reported with the file and line it was found on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mor_source.h"

namespace morphc {

struct SourceLine {
  int number = 0;
  std::vector<std::string> tokens;
};

class SourceLines {
 public:
  SourceLines(const std::string& text, std::string file_name);

  bool Next();
  const SourceLine& line() const { return line_; }
  // The section the current line belongs to; empty before the first header.
  const std::string& section() const { return section_; }
  bool IsSectionHeader() const { return header_; }
  const std::string& file_name() const { return file_name_; }

  [[noreturn]] void Fail(const std::string& message) const;
  std::uint32_t Number(std::string_view token, std::uint32_t max) const;
  std::int32_t SignedNumber(std::string_view token, std::int32_t min, std::int32_t max) const;

 private:
  std::vector<std::string> raw_lines_;
  std::string file_name_;
  std::size_t next_ = 0;
  SourceLine line_;
  std::string section_;
  bool header_ = false;
};

// Splits "key=value"; key is empty when the token has no "=".
struct KeyValue {
  std::string key;
  std::string value;
};
KeyValue SplitKeyValue(const std::string& token);

}  // namespace morphc
