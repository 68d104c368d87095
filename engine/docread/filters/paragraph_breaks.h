// Which line-break characters of plain text count as paragraph breaks.
//
// Of the characters the host marks as paragraph-level breaks, only U+2029 and VT are
// paragraph breaks by themselves. Any other one is a paragraph break when it completes one of
// the three-character patterns CR LF CR or CR LF TAB over the last consecutive break
// characters; so a run of line breaks yields its paragraph at the CR that ends CR LF CR.
#pragma once

#include <cstdint>

#include "api/word_records.h"
#include "char_class.h"

class ParagraphBreaks {
 public:
  // The class of `character` with CHARCLASS_PARAGRAPH_BREAK kept or taken away. `unitLevel`
  // without the paragraph level, or a character that is no paragraph-level break, forgets the
  // run.
  // Asked for every character; most are no break at all and are answered inline.
  CharClass Decide(char16_t character, CharClass charClass, std::uint32_t unitLevel) {
    if ((unitLevel & TOKEN_PARAGRAPH_BREAK) == 0 || (charClass & CHARCLASS_PARAGRAPH_BREAK) == 0) {
      count_ = 0;
      return charClass;
    }
    return DecideBreak(character, charClass);
  }

 private:
  CharClass DecideBreak(char16_t character, CharClass charClass);
  static constexpr int kWindow = 3;
  bool CompletesPattern() const;

  std::uint8_t history_[kWindow] = {};
  std::uint16_t count_ = 0;
};
