// Drives a WordFilter the way the word stream does, one token per call, and keeps what each
// token said.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/word_records.h"
#include "word_filter.h"

struct Token {
  std::u16string text;
  std::uint32_t flags;
  std::u16string trailing;
  std::uint32_t fieldId;
  std::uint32_t position;
  std::uint32_t digitCount;
  std::uint32_t doubleByteCount;
  std::uint32_t wordFlags;
  std::uint32_t charClass;
  std::uint32_t wordNumber;
  std::uint32_t attributes;
  int result;  // Fill's answer
};

class TokenReader {
 public:
  TokenReader() : buffer_(std::make_unique<TokenBuffer>()) { *buffer_ = TokenBuffer{}; }

  // One call: the fields the word stream clears are cleared first.
  Token Next(WordFilter& filter);
  // Calls until the filter answers non-zero (at most `limit` calls).
  std::vector<Token> All(WordFilter& filter, int limit = 10000);

 private:
  std::unique_ptr<TokenBuffer> buffer_;
};

// The texts of the tokens that hold a word.
std::vector<std::u16string> TextsOf(const std::vector<Token>& tokens);
std::string Utf8(const std::u16string& text);
