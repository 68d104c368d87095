/*
 * Calls a word filter on one reused buffer and copies each answer into a token of its own, so
 * earlier tokens survive later calls.
 */
#include "token_reader.h"

Token TokenReader::Next(WordFilter& filter) {
  TokenBuffer& token = *buffer_;
  // Position, class, word number and attributes are not cleared, so they keep the previous call's
  // values unless the filter writes them.
  token.doubleByteCount = 0;
  token.fieldId = 0;
  token.flags = 0;
  token.digitCount = 0;
  token.text[0] = 0;
  token.wordFlags = 0;
  token.length = 0;
  token.trailingCount = 0;
  token.spanCount = 0;
  const int result = filter.Fill(&token);
  return Token{std::u16string(token.text, token.length),
               token.flags,
               std::u16string(token.trailing, token.trailingCount),
               token.fieldId,
               token.position,
               token.digitCount,
               token.doubleByteCount,
               token.wordFlags,
               token.charClass,
               token.wordNumber,
               token.attributes,
               result};
}

std::vector<Token> TokenReader::All(WordFilter& filter, int limit) {
  std::vector<Token> tokens;
  for (int i = 0; i < limit; ++i) {
    // Stored before the check, so the token that came with the non-zero answer is the last in the
    // list.
    tokens.push_back(Next(filter));
    if (tokens.back().result != 0) break;
  }
  return tokens;
}

std::vector<std::u16string> TextsOf(const std::vector<Token>& tokens) {
  std::vector<std::u16string> texts;
  for (const Token& token : tokens) {
    if (!token.text.empty()) texts.push_back(token.text);
  }
  return texts;
}

// Each UTF-16 unit is encoded by itself: U+00E9 becomes C3 A9 and U+4E9C becomes E4 BA 9C.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
