/*
 * Builds byte images of documents and runs filters over them in memory. The builder's appending
 * calls return the builder itself, so a header, functions and text can be chained and the result
 * handed on as plain bytes. RunFilter opens a filter on such bytes and collects its tokens, from
 * which the word helpers pick the text. The robustness check sends many damaged copies through the
 * same path under a call limit and counts those that never reach an end.
 */
#include "kvz_fixture.h"

#include <random>

#include "filter_factory.h"

// Keeps the low 8 bits, so wider values and ints can be passed without a cast.
ByteBuilder& ByteBuilder::U8(std::uint32_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

// Low byte first: 0xFFFB is stored as FB FF.
ByteBuilder& ByteBuilder::U16(std::uint32_t value) {
  return U8(value & 0xFF).U8(value >> 8 & 0xFF);
}

ByteBuilder& ByteBuilder::U32(std::uint32_t value) {
  return U16(value & 0xFFFF).U16(value >> 16);
}

// A literal passed here ends at its first zero byte and its terminator is not stored, so callers
// add U8(0) where a format needs one.
ByteBuilder& ByteBuilder::Text(const std::string& text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

ByteBuilder& ByteBuilder::Raw(std::initializer_list<std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// Must not be given this builder's own bytes(): a vector cannot insert a range of itself.
ByteBuilder& ByteBuilder::Append(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteBuilder& ByteBuilder::Fill(std::size_t count, std::uint8_t value) {
  bytes_.insert(bytes_.end(), count, value);
  return *this;
}

// Takes a total size, not a count, and never shortens: five bytes padded to 26 gain 21.
ByteBuilder& ByteBuilder::PadTo(std::size_t size, std::uint8_t value) {
  if (bytes_.size() < size) bytes_.resize(size, value);
  return *this;
}

// Only overwrites; at() throws when the position is not yet written.
void ByteBuilder::PatchU16(std::size_t at, std::uint32_t value) {
  bytes_.at(at) = static_cast<std::uint8_t>(value);
  bytes_.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void ByteBuilder::PatchU32(std::size_t at, std::uint32_t value) {
  PatchU16(at, value & 0xFFFF);
  PatchU16(at + 2, value >> 16);
}

Bytes PrefixHeader(std::uint32_t documentArea, std::uint8_t product, std::uint8_t fileType,
                   std::uint8_t major, std::uint8_t minor, std::uint16_t indexArea) {
  ByteBuilder header;
  header.Raw({0xFF, 'K', 'V', 'Z'}).U32(documentArea).U8(product).U8(fileType).U8(major).U8(minor);
  header.U16(0).U16(indexArea);
  return header.bytes();
}

Bytes V0Function(std::uint8_t code, std::uint8_t subcode, const Bytes& data) {
  // Counts what follows the length field: the data and the 4-byte trailer. Three data bytes give
  // length 7 and 11 bytes in all.
  const auto length = static_cast<std::uint16_t>(data.size() + 4);
  ByteBuilder function;
  function.U8(code).U8(subcode).U16(length).Append(data).U16(length).U8(subcode).U8(code);
  return function.bytes();
}

Bytes V0Footnote(const std::string& text) {
  ByteBuilder data;
  // Subcode and length take 3 bytes, so 7 more complete the ten-byte head.
  data.Fill(7).Text(text);
  return V0Function(0xD6, 1, data.bytes());
}

FilterRun RunFilter(const FilterCallbacks& callbacks, FormatType format, const Bytes& document,
                    std::uint32_t unitFlags, int limit) {
  FakeCharacterInfo info;
  TestStream stream(document);
  WordStreamParams params{unitFlags, 0x2 | 0x40 | 0x80, 0, 0};
  // Declared after the stream, params and character info, so it is destroyed before them.
  WordFilterPtr filter;
  FilterRun run{
      OpenCallbackFilter(kTestLatin1, &params, format, &stream, &info, nullptr, callbacks, &filter),
      {}};
  if (run.opened != S_OK) return run;
  TokenReader reader;
  run.tokens = reader.All(*filter, limit);
  return run;
}

std::vector<std::string> WordsOf(const FilterRun& run) {
  std::vector<std::string> words;
  for (const std::u16string& text : TextsOf(run.tokens)) words.push_back(Utf8(text));
  return words;
}

std::vector<std::string> WordsIn(const FilterRun& run, std::uint32_t field) {
  std::vector<std::string> words;
  for (const Token& token : run.tokens) {
    // Entries without bit 0x001 or without text are passed over, whatever their field id.
    if ((token.flags & 0x001) != 0 && !token.text.empty() && token.fieldId == field) {
      words.push_back(Utf8(token.text));
    }
  }
  return words;
}

namespace {

constexpr int kCallLimit = 20000;

// A refused open counts as an end. Otherwise the last token must carry a nonzero result; a run
// stopped by the limit with result 0 is stuck.
bool Ends(const FilterCallbacks& callbacks, FormatType format, const Bytes& document) {
  const FilterRun run = RunFilter(callbacks, format, document, kAllUnits, kCallLimit);
  return run.opened != S_OK || (!run.tokens.empty() && run.tokens.back().result != 0);
}

}  // namespace

int RunsThatDidNotEnd(const FilterCallbacks& callbacks, FormatType format, const Bytes& document) {
  int stuck = 0;
  for (std::size_t length = 0; length <= document.size(); ++length) {
    const Bytes cut(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(length));
    if (!Ends(callbacks, format, cut)) ++stuck;
  }
  // The fixed seed gives the same mutations in every run, so a failure can be repeated.
  std::mt19937 random(20261229);
  constexpr std::uint8_t kTelling[] = {0x00, 0x01, 0x02, 0x04, 0x7F, 0x80, 0xFE, 0xFF};
  // An empty document skips the loop, as the remainder by its size below would divide by zero.
  for (int round = 0; round < 600 && !document.empty(); ++round) {
    Bytes mutated = document;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      const std::size_t at = random() % mutated.size();
      // About half the changes use the edge values above, which reach limits of counts and lengths
      // more often than random bytes.
      mutated[at] = (random() & 1) != 0 ? kTelling[random() % std::size(kTelling)]
                                        : static_cast<std::uint8_t>(random());
    }
    if (!Ends(callbacks, format, mutated)) ++stuck;
  }
  return stuck;
}
