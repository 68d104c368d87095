// What the tests of these filters build their documents with and read them through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/word_records.h"
#include "char_source.h"
#include "fake_character_info.h"
#include "filter_context.h"
#include "test_streams.h"
#include "token_reader.h"

// A little-endian document written field by field.
class DocumentBuilder {
 public:
  DocumentBuilder& U8(std::uint8_t value);
  DocumentBuilder& U16(std::uint16_t value);
  DocumentBuilder& U16BigEndian(std::uint16_t value);
  DocumentBuilder& U32(std::uint32_t value);
  DocumentBuilder& Text(const std::string& text);
  DocumentBuilder& Fill(std::size_t count, std::uint8_t value = 0);
  // Zeros up to `offset`.
  DocumentBuilder& PadTo(std::size_t offset);
  // Overwrites at `offset`.
  DocumentBuilder& PutU16(std::size_t offset, std::uint16_t value);
  DocumentBuilder& PutU32(std::size_t offset, std::uint32_t value);
  std::size_t Size() const { return bytes_.size(); }
  const Bytes& Get() const { return bytes_; }

 private:
  Bytes bytes_;
};

inline constexpr WordStreamParams kBodyParams{UNIT_BODY, 0x1CE, 4, 0};

// A word's text and field.
struct Word {
  std::string text;
  std::uint32_t fieldId;
  bool operator==(const Word&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Word& word);

// Every token of a callback filter over `bytes`.
std::vector<Token> ReadCallbackTokens(const Bytes& bytes, FormatType format,
                                      const FilterCallbacks& callbacks,
                                      const WordStreamParams& params = kBodyParams);
// The same through a character source made by `make`; an Open failure gives no tokens.
using SourceMaker = CharSourcePtr (*)(CharacterSetCode, const WordStreamParams*, IStream*,
                                      ICharacterInfo*, IDocumentSource*);
std::vector<Token> ReadSourceTokens(const Bytes& bytes, SourceMaker make,
                                    const WordStreamParams& params = kBodyParams);
std::vector<std::string> Texts(const std::vector<Token>& tokens);
std::vector<Word> Words(const std::vector<Token>& tokens);

// Reads `bytes` cut at every length and with bytes changed one at a time, and expects each to
// end within a bounded number of tokens. The sanitizers catch what goes wrong on the way.
void ExpectSurvivesDamage(const Bytes& bytes, FormatType format, const FilterCallbacks& callbacks,
                          const WordStreamParams& params = kBodyParams);
void ExpectSourceSurvivesDamage(const Bytes& bytes, SourceMaker make);
