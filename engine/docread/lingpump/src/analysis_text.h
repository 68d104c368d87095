// The document's text as the topic engine reads it: 8-bit, with attribute markers around
// formatted words and "! " after each sentence or paragraph that ends without its own mark.
#pragma once

#include <array>
#include <cstdint>

#include "api/word_records.h"
#include "attribute_markers.h"
#include "fixed_text.h"

class AnalysisText {
 public:
  void Clear();
  // Appends a word with its markers and trailing characters; closes the text at the end of the
  // document or when the next word would reach the limit. 0, or 1 when the text is closed.
  int Append(const TokenBuffer& token);

  bool Closed() const { return bytes_.Full(); }
  const char* Text() const { return bytes_.Text(); }
  // The topic engine writes the offset it consumed here.
  std::int32_t* LengthCell() { return bytes_.LengthCell(); }

 private:
  void UpdateMarkers(std::uint32_t attributes);
  void AppendMarker(char kind, char code);
  void AppendCharacter(char16_t character);
  void AppendSentenceMark(const TokenBuffer& token);
  void Close();

  FixedText<char, 8192> bytes_;  // full once closed
  std::array<bool, kAttributeMarkers.size()> open_{};
  int openCount_ = 0;
};
