/*
 * Cuts a morphology source into tokens one line at a time and reads numbers out of them. The
 * constructor splits the text into raw lines; Next then advances to the following line that still
 * has tokens without its comment, and sets the line, header flag and section together. Fail and
 * the number readers report the line Next stopped at last, so they belong after a successful Next.
 */
#include "source_lines.h"

#include <charconv>
#include <sstream>

namespace morphc {
namespace {

// "#" starts a comment at the start of a line or after white space, so that a letter
// written "#" inside a token stays a letter.
std::string WithoutComment(const std::string& raw) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
      return raw.substr(0, i);
    }
  }
  return raw;
}

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream stream(text);
  std::string token;
  while (stream >> token) tokens.push_back(token);
  return tokens;
}

}  // namespace

SourceLines::SourceLines(const std::string& text, std::string file_name)
    : file_name_(std::move(file_name)) {
  std::string raw;
  std::istringstream stream(text);
  while (std::getline(stream, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    raw_lines_.push_back(raw);
  }
}

bool SourceLines::Next() {
  while (next_ < raw_lines_.size()) {
    std::size_t index = next_++;
    std::vector<std::string> tokens = Tokens(WithoutComment(raw_lines_[index]));
    if (tokens.empty()) continue;
    // Set before the header check, whose Fail reports it. Skipped lines count too, so the number
    // matches the text.
    line_.number = static_cast<int>(index + 1);
    line_.tokens = std::move(tokens);
    const std::string& first = line_.tokens.front();
    // At least one character must stand between the brackets, so "[]" is an ordinary token.
    header_ = first.size() > 2 && first.front() == '[' && first.back() == ']';
    if (header_) {
      if (line_.tokens.size() != 1) Fail("a section header stands alone on its line");
      section_ = first.substr(1, first.size() - 2);
    }
    return true;
  }
  return false;
}

void SourceLines::Fail(const std::string& message) const {
  throw SourceError(file_name_, line_.number, message);
}

std::uint32_t SourceLines::Number(std::string_view token, std::uint32_t max) const {
  int base = 10;
  std::string_view digits = token;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  // Parsed in 64 bits, so 0x100000000 reaches the range check below instead of wrapping to 0.
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The end check refuses trailing characters, as in "12x", and a bare "0x" fails for having no
  // digits.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    Fail("'" + std::string(token) + "' is not a number");
  }
  if (value > max) {
    Fail("the number " + std::string(token) + " is above " + std::to_string(max));
  }
  return static_cast<std::uint32_t>(value);
}

std::int32_t SourceLines::SignedNumber(std::string_view token, std::int32_t min,
                                       std::int32_t max) const {
  bool negative = token.starts_with('-');
  // Number accepts no sign, so the minus is taken off here and applied afterwards.
  if (negative) token.remove_prefix(1);
  std::int64_t magnitude = Number(token, 0x7FFFFFFF);
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value < min || value > max) {
    Fail("the number " + std::string(negative ? "-" : "") + std::string(token) + " lies outside " +
         std::to_string(min) + " to " + std::to_string(max));
  }
  return static_cast<std::int32_t>(value);
}

KeyValue SplitKeyValue(const std::string& token) {
  std::size_t equals = token.find('=');
  // The first "=" splits, so "a=b=c" gives "a" and "b=c". A token that starts with "=" comes back
  // whole as the value.
  if (equals == std::string::npos || equals == 0) return {"", token};
  return {token.substr(0, equals), token.substr(equals + 1)};
}

}  // namespace morphc
