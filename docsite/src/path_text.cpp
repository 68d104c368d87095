/*
 * Small text helpers that work on a copy and return it, or only look at the text. ReplaceAll is
 * built on FindTextFrom and its 1-based positions.
 */
#include "path_text.h"

#include <algorithm>
#include <cctype>

std::string EnsureTrailing(std::string text, char separator) {
  if (text.empty() || text.back() != separator) text += separator;
  return text;
}

std::string RemoveTrailing(std::string text, char separator) {
  if (!text.empty() && text.back() == separator) text.pop_back();
  return text;
}

std::size_t FindTextFrom(std::string_view text, std::size_t from, std::string_view what) {
  if (from == 0 || what.empty() || from > text.size()) return 0;
  const std::size_t found = text.find(what, from - 1);
  return found == std::string_view::npos ? 0 : found + 1;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view by) {
  for (std::size_t at = FindTextFrom(text, 1, what); at != 0;
       at = FindTextFrom(text, at + by.size(), what)) {
    // The next search starts behind the inserted text, so a replacement that contains `what`
    // cannot loop. An empty `what` is never found and leaves the text unchanged.
    text.replace(at - 1, what.size(), by);
  }
  return text;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  // tolower is undefined for negative values other than EOF, hence the casts.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}
