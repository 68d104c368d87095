/*
 * Assembles test documents byte by byte, reads them through a filter and stresses filters with
 * damaged input. DocumentBuilder's calls return the builder, so fields can be chained. The two
 * Read functions differ only in how they open the filter; both then collect its tokens up to a
 * fixed limit. The damage checks run either reader over many variants of one document through a
 * shared template.
 */
#include "legacy_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "filter_factory.h"

namespace {

// Bounds a filter that never finishes; ExpectEachEnds then sees a last token whose result is still
// 0.
constexpr int kTokenLimit = 100000;
// The values a mutated byte takes: the extremes and the ones these formats give meaning to.
constexpr std::uint8_t kMutations[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};

class NullSource {};

}  // namespace

DocumentBuilder& DocumentBuilder::U8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}
// Low byte first: 0x0809 is appended as 09 08.
DocumentBuilder& DocumentBuilder::U16(std::uint16_t value) {
  return U8(value & 0xFF).U8(value >> 8);
}
DocumentBuilder& DocumentBuilder::U16BigEndian(std::uint16_t value) {
  return U8(value >> 8).U8(value & 0xFF);
}
DocumentBuilder& DocumentBuilder::U32(std::uint32_t value) {
  return U16(value & 0xFFFF).U16(value >> 16);
}
// Adds neither a length nor a closing 0; a caller that needs one writes it.
DocumentBuilder& DocumentBuilder::Text(const std::string& text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}
DocumentBuilder& DocumentBuilder::Fill(std::size_t count, std::uint8_t value) {
  bytes_.insert(bytes_.end(), count, value);
  return *this;
}
// Never shortens: a document already past the offset stays as it is.
DocumentBuilder& DocumentBuilder::PadTo(std::size_t offset) {
  if (bytes_.size() < offset) bytes_.resize(offset, 0);
  return *this;
}
DocumentBuilder& DocumentBuilder::PutU16(std::size_t offset, std::uint16_t value) {
  // Grows the document where needed, so a field can be set before the bytes ahead of it exist. On
  // an empty builder, PutU32(24, 512) leaves 28 bytes, with 00 02 00 00 at the end.
  PadTo(offset + 2);
  bytes_[offset] = value & 0xFF;
  bytes_[offset + 1] = value >> 8;
  return *this;
}
DocumentBuilder& DocumentBuilder::PutU32(std::size_t offset, std::uint32_t value) {
  return PutU16(offset, value & 0xFFFF).PutU16(offset + 2, value >> 16);
}

std::ostream& operator<<(std::ostream& out, const Word& word) {
  return out << '"' << word.text << "\"/" << word.fieldId;
}

std::vector<Token> ReadCallbackTokens(const Bytes& bytes, FormatType format,
                                      const FilterCallbacks& callbacks,
                                      const WordStreamParams& params) {
  // The stream and the character info are declared before the filter, so they are destroyed after
  // it and outlive its use of them.
  TestStream stream(bytes);
  FakeCharacterInfo info;
  WordFilterPtr filter;
  if (OpenCallbackFilter(kTestLatin1, &params, format, &stream, &info, nullptr, callbacks,
                         &filter) != S_OK) {
    // A filter that does not open looks like a document without tokens, so a test that expects no
    // words cannot tell the two apart.
    return {};
  }
  TokenReader reader;
  return reader.All(*filter, kTokenLimit);
}

std::vector<Token> ReadSourceTokens(const Bytes& bytes, SourceMaker make,
                                    const WordStreamParams& params) {
  TestStream stream(bytes);
  FakeCharacterInfo info;
  WordFilterPtr filter;
  if (OpenCharSourceFilter(make(kTestLatin1, &params, &stream, &info, nullptr), &params, &info,
                           nullptr, &filter) != S_OK) {
    return {};
  }
  TokenReader reader;
  return reader.All(*filter, kTokenLimit);
}

std::vector<std::string> Texts(const std::vector<Token>& tokens) {
  std::vector<std::string> texts;
  for (const std::u16string& text : TextsOf(tokens)) texts.push_back(Utf8(text));
  return texts;
}

std::vector<Word> Words(const std::vector<Token>& tokens) {
  std::vector<Word> words;
  for (const Token& token : tokens) {
    // Tokens without text, such as one that only marks an end, are left out.
    if (!token.text.empty()) words.push_back({Utf8(token.text), token.fieldId});
  }
  return words;
}

namespace {

template <typename Read>
void ExpectEachEnds(const Bytes& bytes, Read read) {
  // Runs from the empty document to the whole one, so the undamaged bytes are read too. With the
  // mutations below, n bytes cost 6n + 1 reads, 601 for 100 bytes, so samples should stay small.
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    const std::vector<Token> tokens = read(cut);
    // No tokens at all is accepted, since damage may keep the filter from opening. ASSERT_TRUE
    // leaves this function at the first failure, which is why it returns void.
    ASSERT_TRUE(tokens.empty() || tokens.back().result != 0) << "cut at " << length;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (std::uint8_t value : kMutations) {
      // A fresh copy each time, so one byte at most differs from the original.
      Bytes mutated = bytes;
      mutated[at] = value;
      const std::vector<Token> tokens = read(mutated);
      ASSERT_TRUE(tokens.empty() || tokens.back().result != 0)
          << "byte " << at << " set to " << int{value};
    }
  }
}

}  // namespace

void ExpectSurvivesDamage(const Bytes& bytes, FormatType format, const FilterCallbacks& callbacks,
                          const WordStreamParams& params) {
  // Capturing by reference is enough because the lambda is called only before ExpectEachEnds
  // returns.
  ExpectEachEnds(bytes, [&](const Bytes& document) {
    return ReadCallbackTokens(document, format, callbacks, params);
  });
}

void ExpectSourceSurvivesDamage(const Bytes& bytes, SourceMaker make) {
  ExpectEachEnds(bytes, [&](const Bytes& document) { return ReadSourceTokens(document, make); });
}
