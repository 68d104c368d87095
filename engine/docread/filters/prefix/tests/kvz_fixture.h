// Builders of prefix-header fixtures and a runner of the family's filters over them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "fake_character_info.h"
#include "filter_context.h"
#include "test_streams.h"
#include "token_reader.h"

// Appends little-endian values and text; Patch writes over what is already there.
class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint32_t value);
  ByteBuilder& U16(std::uint32_t value);
  ByteBuilder& U32(std::uint32_t value);
  ByteBuilder& Text(const std::string& text);
  ByteBuilder& Raw(std::initializer_list<std::uint8_t> bytes);
  ByteBuilder& Append(const Bytes& bytes);
  ByteBuilder& Fill(std::size_t count, std::uint8_t value = 0);
  ByteBuilder& PadTo(std::size_t size, std::uint8_t value = 0);
  void PatchU16(std::size_t at, std::uint32_t value);
  void PatchU32(std::size_t at, std::uint32_t value);
  std::size_t Size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// The 16-byte prefix header.
Bytes PrefixHeader(std::uint32_t documentArea, std::uint8_t product, std::uint8_t fileType,
                   std::uint8_t major, std::uint8_t minor, std::uint16_t indexArea = 16);

// A generation-5 variable function: code, subcode, u16 length, the data, and the trailer that
// repeats length, subcode and code.
Bytes V0Function(std::uint8_t code, std::uint8_t subcode, const Bytes& data);
// A generation-5 footnote (0xD6, subcode 1): ten bytes of head from the subcode on, the text.
Bytes V0Footnote(const std::string& text);

inline constexpr std::uint32_t kAllUnits = 0x7;

struct FilterRun {
  HRESULT opened;
  std::vector<Token> tokens;
};

// Opens `callbacks` over `document` as `format` with the unit flags given and reads every token
// (at most `limit` calls).
FilterRun RunFilter(const FilterCallbacks& callbacks, FormatType format, const Bytes& document,
                    std::uint32_t unitFlags = kAllUnits, int limit = 100000);
// The words of a run, in UTF-8.
std::vector<std::string> WordsOf(const FilterRun& run);
// The words of a run whose field id is `field`.
std::vector<std::string> WordsIn(const FilterRun& run, std::uint32_t field);

// Runs the filter over every cut of `document` and over mutations of it; each run must end
// within a bounded number of calls. Answers the number of runs that did not end.
int RunsThatDidNotEnd(const FilterCallbacks& callbacks, FormatType format, const Bytes& document);
