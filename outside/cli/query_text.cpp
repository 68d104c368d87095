/*
 * Edits query text and lays out its error display, working throughout in offsets of UTF-16 units.
 */
#include "query_text.h"

#include <algorithm>

#include "platform/text.h"

namespace {

constexpr const char* kIndent = "  ";

bool IsTrailingSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string CleanQueryText(std::u16string text) {
  // Each character is replaced one for one, CR LF giving two blanks, so offsets into the cleaned
  // text match the input.
  for (char16_t& c : text) {
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f') c = u' ';
  }
  return text;
}

std::u16string WithRootsMarkers(const std::u16string& text, std::vector<std::size_t> termStarts) {
  // The copying below only moves forward, so the starts must ascend. "cat dog" with starts 0 and 4
  // gets a blank and marker before "cat" and again before "dog".
  std::sort(termStarts.begin(), termStarts.end());
  std::u16string marked;
  marked.reserve(text.size() + 2 * termStarts.size());
  std::size_t copied = 0;
  for (const std::size_t start : termStarts) {
    if (start < copied || start > text.size()) continue;
    marked.append(text, copied, start - copied);
    marked += u' ';
    marked += kRootsMarker;
    copied = start;
  }
  marked.append(text, copied, std::u16string::npos);
  return marked;
}

std::string QueryWithCaret(const std::u16string& text, std::size_t position) {
  // A position past the end puts the caret just after the last character.
  position = std::min(position, text.size());
  // One column for each character before the position; a surrogate pair is one character.
  std::size_t column = 0;
  for (std::size_t i = 0; i < position; ++i) {
    if (!IsTrailingSurrogate(text[i])) ++column;
  }
  std::string lines = kIndent + Utf16ToUtf8(text) + "\n";
  lines += kIndent + std::string(column, ' ') + "^\n";
  return lines;
}
