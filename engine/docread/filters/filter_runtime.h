// The small operations that the callback filters share: building the word, reading
// little-endian numbers, the queue of sub-document ranges and the break reporter.
//
// Each takes the filter's context first; "the word" is the context's FilterWord and "the
// reader" its BufferedStream.
#pragma once

#include <array>
#include <cstdint>

#include "filter_context.h"

// Word building.
void EmitByte(FilterContext* context, std::uint8_t byte);
// EmitByte, counting a digit even when the byte no longer fits.
void EmitDigit(FilterContext* context, std::uint8_t byte);
// Appends a framed two-byte code. The first code of a word takes its position `backCount`
// bytes before the reader's position.
void EmitCodePair(FilterContext* context, std::uint8_t high, std::uint8_t low,
                  std::uint32_t backCount);
// The code when it belongs in words; otherwise the end of a non-empty word.
void EmitCodeOrEndWord(FilterContext* context, FilterCharCode code);
void EndWord(FilterContext* context);
bool WordEndsWithDigit(const FilterContext* context);
// Ends a non-empty word before a code of another script: FILTER_SECTION_END into `*flags`, the
// reader moved by `back` bytes and 0 returned. Otherwise the code itself.
FilterCharCode CheckScriptChange(FilterContext* context, std::int16_t back, FilterCharCode code,
                                 std::uint32_t* flags);

// Reading; a byte past the end reads as 0xFF.
std::uint16_t ReadU16LE(FilterContext* context);
std::uint32_t ReadU32LE(FilterContext* context);
// Reads through the next 0 byte: the number of other bytes read, kSkipHitEnd when the stream
// ends first.
inline constexpr std::uint32_t kSkipHitEnd = 0xFFFF;
std::uint32_t SkipZeroTerminated(FilterContext* context);

// The sub-document queue: ranges come out in the order they went in; at most 100 are queued
// between two emptyings. Push answers 1 when queued, 0 when full; Pop 1 with the oldest range,
// 0 when empty (the indices then return to kQueueEmpty). Pop's outs may be null.
int PushSubDocument(FilterContext* context, std::uint32_t start, std::uint32_t end,
                    std::int16_t kind);
int PopSubDocument(FilterContext* context, std::uint32_t* start, std::uint32_t* end,
                   std::int32_t* kind);

// Clears the filter-owned parts of the context at open. The private state is forgotten, not
// freed.
void ResetFilterState(FilterContext* context);

// A zeroed private block of `size` bytes in the context; null when out of memory.
void* AllocatePrivateState(FilterContext* context, std::size_t size);
void FreePrivateState(FilterContext* context);
template <typename State>
State* PrivateState(const FilterContext* context) {
  return static_cast<State*>(context->privateState);
}

// The class of one document byte in a callback filter's table. Further bits are a filter's own.
using ByteClass = std::uint32_t;
enum ByteClassBits : ByteClass {
  BYTE_LINE_END = 0x00001,       // break level 2
  BYTE_SENTENCE_END = 0x00002,   // break level 4; starts the paragraph look-ahead
  BYTE_PARAGRAPH_END = 0x00004,  // break level 8
  BYTE_FIELD_END = 0x00020,      // break level 0x40
  BYTE_SECTION_END = 0x00040,    // break level 0x80
  BYTE_SEPARATOR = 0x00080,      // ends the word
  BYTE_DIGIT = 0x00100,
  BYTE_LETTER = 0x00200,
  BYTE_JOINER = 0x00400,         // kept inside a word when a letter or digit follows
  BYTE_UPPER_HALF = 0x04000,     // mapped through the code page
  BYTE_HARD_LINE_END = 0x10000,  // a paragraph break after a sentence end or hard line end
};
using ByteClassTable = std::array<ByteClass, 256>;

// Adds `flag` to the word's flags unless it was reported since the word was completed.
void ReportBreakFlag(FilterContext* context, std::uint32_t flag);
// The common break reporter over a filter's byte table. A sentence or hard line end looks at
// the next byte: a paragraph or hard line end there makes a paragraph break.
void ReportBreak(FilterContext* context, ByteClass byteClass, const ByteClassTable& table);
// The break levels below the paragraph (sentence, line, section, field) that `byteClass` asks
// for and the unit level allows.
void ReportLowerBreaks(FilterContext* context, ByteClass byteClass);
