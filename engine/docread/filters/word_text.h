// Turns a callback filter's finished word into UTF-16 through the host's character set 30.
//
// When the host turns a character into a blank, the word is cut there: each run of characters
// between blanks becomes a word of its own.
#pragma once

#include <cstdint>

#include "api/word_records.h"
#include "filter_context.h"
#include "host_answer_cache.h"

class WordText {
 public:
  explicit WordText(ICharacterInfo* info) : conversions_(info, kFilterCodeCharacterSet) {}

  // Converts the word's bytes and splits them into parts; returns the number of parts (at
  // least 1, an empty part for a word of blanks only).
  int Convert(const FilterWord& word);
  int PartCount() const { return partCount_; }
  // Writes part `index` into the token's text, length, charClass, doubleByteCount and
  // digitCount. A word that was not cut keeps the filter's counts; the parts of a cut word
  // count their two-byte codes and the characters the host classes as digits.
  void WritePart(int index, TokenBuffer* token, const FilterWord& word,
                 CharacterClassCache* classes) const;

 private:
  struct Part {
    std::uint16_t start;
    std::uint16_t end;
  };

  // The character of the code at `offset` and the number of bytes it took.
  char16_t ConvertAt(const FilterWord& word, std::uint32_t offset, std::uint32_t* taken,
                     bool* isPair);

  ConversionCache conversions_;
  char16_t characters_[kFilterWordCapacity];
  bool pairs_[kFilterWordCapacity];
  std::uint16_t characterCount_ = 0;
  Part parts_[kFilterWordCapacity];
  int partCount_ = 0;
};
