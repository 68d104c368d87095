// A bounds-safe cursor over the query text with the token reader of the query language.
//
// The cursor may stand one place past the end after a read that found nothing, so that
// stepping back returns it to the end; no access ever goes beyond the text. Reads that pass the
// end and steps back before the start leave their code in the reader status, which the
// parser takes (and so resets) where the grammar consults it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "api/compiled_query.h"

// The longest token: 511 characters.
inline constexpr std::size_t kMaxTokenLength = 511;

class QueryReader {
 public:
  QueryReader(char16_t* text, std::size_t length) : text_(text), length_(length) {}

  std::size_t Length() const { return length_; }
  std::size_t Position() const { return pos_; }
  void MoveTo(std::size_t position) { pos_ = position; }
  bool AtEnd() const { return pos_ >= length_; }
  const char16_t* Start() const { return text_; }
  char16_t* Start() { return text_; }

  // The character at the cursor, moving past it; 0 at the end.
  char16_t Read();
  void StepBack();
  // The character at the cursor without moving; 0 at the end.
  char16_t Peek() const { return AtEnd() ? 0 : text_[pos_]; }
  void Skip() {
    if (!AtEnd()) ++pos_;
  }
  // Leaves the cursor on the next character that is not a blank.
  void SkipBlanks();

  // The reader status, reset by taking it.
  bool ReaderFailed() const { return FAILED(status_); }
  HRESULT TakeStatus();
  void ResetStatus() { status_ = QUERY_S_OK; }

  // Reads a token ended by a blank, & | ! ( ) ", ; or :, by "..", the end, or `terminator`
  // (0 for none). Returns the character that ended it ('=' when an '=' was taken, 0 at the
  // end). An over-long token sets QUERY_E_TOKEN_TOO_LONG and is empty. Every other character,
  // U+00F0 included (a letter in UTF-16), belongs to the token.
  char16_t ReadToken(char16_t terminator);
  const std::u16string& Token() const { return token_; }
  bool TokenTooLong() const { return tooLong_; }

  // The starts of the last three tokens; the error position is the last one.
  struct History {
    std::array<std::size_t, 3> starts{};
    std::size_t position = 0;
  };
  History Save() const { return {tokenStarts_, pos_}; }
  void Restore(const History& saved) {
    tokenStarts_ = saved.starts;
    pos_ = saved.position;
  }
  std::size_t LastTokenStart() const { return tokenStarts_[0]; }

 private:
  bool EndsToken(char16_t c, char16_t terminator) const;

  char16_t* text_;
  std::size_t length_;
  std::size_t pos_ = 0;
  HRESULT status_ = QUERY_S_OK;
  std::u16string token_;
  bool tooLong_ = false;
  std::array<std::size_t, 3> tokenStarts_{};
};
