// What the byte-reading callback filters (RTF and the prefix-header, Word for Windows,
// spreadsheet and chunked-document families) share beyond the runtime: the class bits of their
// byte tables, the joiner rule and a break reporter whose paragraph test asks the filter's own
// look-ahead for the next real character.
//
// Use:
//   - classify each byte through the filter's ByteClassTable; the bits below and those of
//     filter_runtime.h name every class bit;
//   - for a joiner met inside a word, find the next real character with the filter's look-ahead,
//     turn it into a NextCharacter and call ApplyJoinerRule;
//   - report breaks with ReportBreakLookingAhead, passing the look-ahead as a NextClassFinder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "filter_context.h"
#include "filter_runtime.h"

// Class bits of these filters' tables besides those of ByteClassBits.
inline constexpr ByteClass BYTE_UNTESTED_8 =
    0x00008;  // carried in the tables; no filter tests them
inline constexpr ByteClass BYTE_UNTESTED_10 = 0x00010;
inline constexpr ByteClass BYTE_FIXED_CODE =
    0x00800;  // fixed length, from the filter's length table
inline constexpr ByteClass BYTE_VARIABLE_CODE = 0x01000;       // a length field follows
inline constexpr ByteClass BYTE_HOLDS_SUBDOCUMENTS = 0x02000;  // a variable code with sub-documents
// In the prefix-header filters a byte that ends the word like a separator ('*', '?'); in the
// Word for Windows, spreadsheet and chunked filters BYTE_UPPER_HALF, a code-page byte.
inline constexpr ByteClass BYTE_ENDS_WORD = 0x04000;
inline constexpr ByteClass BYTE_FILTER_SPECIFIC = 0x08000;  // given with each table

// A run of bytes of one class, for writing a class table as its runs.
struct ByteClassRun {
  std::uint8_t first;
  std::uint8_t last;
  ByteClass byteClass;
};

// The table that `runs` describe; bytes no run covers have class 0.
template <std::size_t kCount>
constexpr ByteClassTable BuildByteClassTable(const ByteClassRun (&runs)[kCount]) {
  ByteClassTable table{};
  for (const ByteClassRun& run : runs) {
    for (int byte = run.first; byte <= run.last; ++byte) table[byte] = run.byteClass;
  }
  return table;
}

// Every bit by which a look-ahead recognises a real character.
inline constexpr ByteClass kRealCharacterBits = 0xC7FF;

// What follows a joiner, as the filter's look-ahead found it.
enum class NextCharacter : std::uint8_t {
  kNone,    // the look-ahead found nothing (end of data, an impossible length)
  kLetter,  // class BYTE_LETTER, or a two-byte code that IsWordCode accepts
  kDigit,   // class BYTE_DIGIT
  kOther,
};

// The NextCharacter of a single-byte class.
NextCharacter NextCharacterOfClass(ByteClass byteClass);

// A filter's break reporter (its own copy of ReportBreak).
using BreakReporter = void (*)(FilterContext* context, ByteClass byteClass);

// True when `joiner`, met inside a non-empty word, stays in it: the next character is a letter
// or digit; a comma stays only between digits.
bool JoinerStays(const FilterContext* context, std::uint8_t joiner, NextCharacter next);

// The joiner rule. Inside a word a joiner that stays is appended and marks the word as holding
// inner punctuation; one that does not stay ends the word and goes to `report` with its own
// class. A joiner at the start of a word only goes to `report` (pass null to ignore it).
// Answers whether the joiner stayed.
bool ApplyJoinerRule(FilterContext* context, std::uint8_t joiner, ByteClass joinerClass,
                     NextCharacter next, BreakReporter report);

// The look-ahead of one filter: stores the class of the next real character and answers true,
// or answers false when there is none. The reporter restores the reader's position after it.
using NextClassFinder = bool (*)(FilterContext* context, ByteClass* nextClass);

// The common ReportBreak with the paragraph test on the next real character: after a sentence
// end or hard line end, a paragraph or hard line end there makes a paragraph break; no character
// means no paragraph break (and, unlike the common form, no end of the document).
void ReportBreakLookingAhead(FilterContext* context, ByteClass byteClass, NextClassFinder findNext);
