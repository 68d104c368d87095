// Tests on the spelling of a token that the disambiguation rules ask: whether its text is a
// given word or begins with given letters. Letters compare without regard to case, as the
// parser sees "A" and "a" as one word, and a token outside the sentence has no text.
#pragma once

#include <cstddef>

#include "topiceng_api/token.h"

namespace spelling {

constexpr char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text begins with `prefix`.
inline bool BeginsWith(Token t, const char* prefix) {
  const char* text = t->text == nullptr ? "" : t->text;
  for (std::size_t k = 0; prefix[k] != '\0'; ++k) {
    if (LowerLetter(text[k]) != prefix[k]) return false;
  }
  return true;
}

// The text is `word`.
inline bool Spelled(Token t, const char* word) {
  const char* text = t->text == nullptr ? "" : t->text;
  std::size_t k = 0;
  for (; word[k] != '\0'; ++k) {
    if (LowerLetter(text[k]) != word[k]) return false;
  }
  return text[k] == '\0';
}

// The letter at `position` of the text, '\0' past its end.
inline char LetterAt(Token t, std::size_t position) {
  const char* text = t->text == nullptr ? "" : t->text;
  for (std::size_t k = 0; k < position; ++k) {
    if (text[k] == '\0') return '\0';
  }
  return LowerLetter(text[position]);
}

// The last letter of the text, '\0' when it is empty.
inline char LastLetter(Token t) {
  const char* text = t->text == nullptr ? "" : t->text;
  char last = '\0';
  for (; *text != '\0'; ++text) last = *text;
  return LowerLetter(last);
}

}  // namespace spelling
