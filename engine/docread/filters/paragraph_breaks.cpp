/*
 * Decides whether a paragraph-level break character ends a paragraph, by sliding a three-byte
 * window over the current run of such characters. Decide resets count_ when the run is
 * interrupted, so the window never spans ordinary text.
 */
#include "paragraph_breaks.h"

#include <cstring>

#include "api/word_records.h"

namespace {

constexpr std::uint8_t kPatterns[][3] = {
    {'\r', '\n', '\r'},
    {'\r', '\n', '\t'},
};

bool BreaksByItself(char16_t character) {
  return character == kParagraphSeparator || character == kVerticalTab;
}

}  // namespace

bool ParagraphBreaks::CompletesPattern() const {
  for (const auto& pattern : kPatterns) {
    if (std::memcmp(history_, pattern, kWindow) == 0) return true;
  }
  return false;
}

CharClass ParagraphBreaks::DecideBreak(char16_t character, CharClass charClass) {
  charClass &= ~CHARCLASS_PARAGRAPH_BREAK;
  if (BreaksByItself(character)) charClass |= CHARCLASS_PARAGRAPH_BREAK;
  if (count_ < kWindow) history_[count_++] = static_cast<std::uint8_t>(character & 0xFF);
  if (count_ == kWindow) {
    if (CompletesPattern()) charClass |= CHARCLASS_PARAGRAPH_BREAK;
    // Keeping the last two bytes lets patterns overlap: CR LF CR LF CR breaks at the third and the
    // fifth character.
    history_[0] = history_[1];
    history_[1] = history_[2];
    count_ = kWindow - 1;
  }
  return charClass;
}
