// The reader of generation-6 prefix-header text, shared by the generation-6 document filters,
// the graphics filter of type 10 and the product-15 filters of types 23 and 24.
//
// Generation 6 maps the bytes 0-127 through a document character map (or, in the double-byte
// editions, combines a lead byte 1-127 with a trail byte by arithmetic); 0x80-0xCF are one-byte
// codes, 0xD0-0xEF variable functions laid out as
//   code | subcode | u16 total length T (from the code byte) | T - 4 bytes
// and 0xF0-0xFF fixed-length codes, 0xF0 being the extended character
//   F0 | character | character set | F0
// and 0xF1 the start (group byte 0) or end (1) of deleted text: F1 | group byte | 3 bytes.
//
// A filter that reads this text keeps a KvzV6Text as the first member of its private state; the
// context's limits[0] holds the document-area offset and limits[1] the index-area offset, which
// the function codes need to follow packets of the index. Each packet is queued as a
// sub-document at most once.
#pragma once

#include <cstdint>

#include "callback_classes.h"

inline constexpr int kKvzV6MappedBytes = 128;
inline constexpr std::uint8_t kKvzV6DoubleByte = 0x80;  // in the map flag
inline constexpr std::uint32_t kKvzV6PacketNumbers = 65536;

struct KvzV6Text {
  std::uint8_t mapFlag;  // bit 7: double-byte edition; the value selects its arithmetic
  std::uint16_t width;   // 2 in double-byte mode, else 1
  std::uint16_t codes[kKvzV6MappedBytes];
  bool builtInMap;
  std::uint8_t queuedPackets[kKvzV6PacketNumbers / 8];
};

// Context limits used by this text.
inline constexpr int kKvzDocumentAreaLimit = 0;
inline constexpr int kKvzIndexAreaLimit = 1;

// The text state of the filter's private block, which starts with a KvzV6Text.
KvzV6Text* KvzV6TextOf(const FilterContext* context);
// The built-in map of the document filter (map A) and of the other readers (map B).
void KvzV6LoadMapA(KvzV6Text* text);
void KvzV6LoadMapB(KvzV6Text* text);
// Installs a map packet's data; false when it fails the map's tests.
bool KvzV6LoadMap(KvzV6Text* text, const std::uint8_t* data, std::uint32_t size);

// Reads mapped byte text from the current position up to `end`; true when the range has ended
// (at `end`, a code 0 or the end of the data; the pending word is then ended). A range that
// reaches past the data ends at once.
bool KvzV6ReadRange(FilterContext* context, std::uint32_t end);
// Reads the body of a document up to the end of the data, stopping early when the word flags
// are set or the sub-document queue is due; true at the end of the data (the pending word is
// then ended).
bool KvzV6ReadBody(FilterContext* context);
// Reads 16-bit text up to `end`; true when the range has ended.
bool KvzV6ReadWideRange(FilterContext* context, std::uint32_t end);

// The function code `code` whose code byte the reader has just consumed.
void KvzV6Function(FilterContext* context, std::uint8_t code);
// The fixed-length code `code` whose code byte the reader has just consumed.
void KvzV6FixedCode(FilterContext* context, std::uint8_t code);
// A character of set `set`; `back` is the number of bytes it took in the stream.
void KvzV6ExtendedChar(FilterContext* context, std::uint8_t set, std::uint8_t character,
                       std::uint32_t back);
// After a separator (or a code that ends the word like one): the fixed or variable code it
// also is, with the data behind it.
void KvzV6CodeAfterSeparator(FilterContext* context, std::uint16_t code);
void KvzV6ReportBreak(FilterContext* context, ByteClass byteClass);
// The class of a mapped code: the table's below 256, BYTE_FILTER_SPECIFIC above.
ByteClass KvzV6ClassOf(std::uint16_t code);

// The text range of packet `number` when it is valid and has text: [data + the u32 at data + 2,
// data + size).
bool KvzV6PacketText(FilterContext* context, std::uint32_t number, std::uint32_t* start,
                     std::uint32_t* end);
