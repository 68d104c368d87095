// Profile files: "[section]" headers and "key=value" lines, read afresh on every call.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "file_names.h"
#include "platform/files.h"

namespace {

// Looks up one value in an INI-style text file and copies it, cut short if need be, into the
// caller's buffer. GetPrivateProfileStringA checks its arguments and asks FindValue, which scans
// the file line by line and stops at the first match. The small helpers work on views into the
// current line, so the result is copied into a string of its own before that line goes away.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, const char* b) {
  // The view has no terminator of its own, so the lengths must agree before the bounded
  // comparison.
  return a.size() == std::strlen(b) && ::strncasecmp(a.data(), b, a.size()) == 0;
}

std::string_view WithoutQuotes(std::string_view value) {
  constexpr std::size_t kQuotes = 2;
  if (value.size() >= kQuotes && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - kQuotes);
  }
  return value;
}

// The value of the first `key` line within the first `[section]`, if any.
std::optional<std::string> FindValue(const char* section, const char* key, const char* file) {
  std::ifstream in(WithForwardSlashes(file), std::ios::binary);
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      // Each header decides anew, so a later section of the same name is searched too while the
      // key has not turned up. A header without `]` ends the current section.
      const std::size_t close = text.find(']');
      inSection =
          close != std::string_view::npos && SameName(Trimmed(text.substr(1, close - 1)), section);
      continue;
    }
    const std::size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    if (SameName(Trimmed(text.substr(0, equals)), key)) {
      return std::string(WithoutQuotes(Trimmed(text.substr(equals + 1))));
    }
  }
  return std::nullopt;
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* fallback,
                               char* out, DWORD size, const char* file) {
  if (out == nullptr || size == 0) return 0;
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr && file != nullptr)
    value = FindValue(section, key, file);
  // A key with an empty value gives an empty string, not the fallback.
  const std::string text = value ? *value : std::string(fallback != nullptr ? fallback : "");
  // One byte is kept for the terminator: with size 4, "hello" becomes "hel" and the call returns
  // 3.
  const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(out, text.data(), copied);
  out[copied] = '\0';
  return static_cast<DWORD>(copied);
}
