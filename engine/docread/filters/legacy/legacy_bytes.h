// What the byte filters of Word for Windows, record spreadsheets and chunked documents do with
// a byte whose class is a code-page character or a joiner, and how they look one byte ahead.
#pragma once

#include <cstdint>

#include "callback_classes.h"
#include "filter_context.h"

// Class bits these tables give beyond the shared ones: a character of the current code page,
// and a separator that is also a wildcard ('*', '?').
inline constexpr ByteClass BYTE_CODE_PAGE = BYTE_UPPER_HALF;
inline constexpr ByteClass BYTE_WILDCARD_SEPARATOR = BYTE_FILTER_SPECIFIC;

// What the next byte is, the reader left where it was; kNone at the end of the data.
NextCharacter PeekNextByte(FilterContext* context, const ByteClassTable& table);

// A byte of the current code page: its code in the word when it belongs there, otherwise the
// end of a non-empty word.
void EmitCodePageByte(FilterContext* context, std::uint8_t byte);

// Ends a non-empty word; the common step before a break is reported.
void EndPendingWord(FilterContext* context);

// How one filter takes the bytes these tables have in common.
struct TableByteActions {
  void (*joiner)(FilterContext* context, std::uint8_t byte, ByteClass byteClass);
  BreakReporter report;
};
// Letters and digits into the word, code-page bytes through the code page, joiners to the
// filter's rule; a separator ends the word and reports its break. Other classes are ignored.
void TakeTableByte(FilterContext* context, std::uint8_t byte, ByteClass byteClass,
                   const TableByteActions& actions);
