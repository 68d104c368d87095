// The reader of generation-5 prefix-header text: the body loop, the range reader that the
// sub-documents, the summary fields, the graphics text records and the product-15 records use,
// and the pieces behind them (function codes, extended characters, the look-ahead and this
// text's break reporter). Byte classes and code lengths are in kvz_v0_classes.h.
//
// Sub-document ranges found in function codes are queued with PushSubDocument, kind 0. A range
// never reaches past the function that holds it, nor past the range being read, so nested
// sub-documents form a tree and each is read once.
#pragma once

#include <cstdint>

#include "callback_classes.h"
#include "kvz_passes.h"
#include "prefix_header.h"

// Reads bytes until the word flags are set or the data ends; true at the end of the data (the
// pending word, if any, is then ended).
bool KvzV0ReadBody(FilterContext* context);
// Reads from the current position up to `end`; true when the range has ended: at `end`, at a
// 0 byte or at the end of the data (the pending word is then ended).
bool KvzV0ReadRange(FilterContext* context, std::uint32_t end);

// A look-ahead: the class of the next real character, the reader left behind what was read;
// false when there is none.
using KvzLookAhead = bool (*)(FilterContext* context, ByteClass* nextClass, NextCharacter* next);

// How a filter that reads generation-5 codes sees the text around them: its look-ahead and its
// break reporter (the type-58 filter reads its text as double-byte codes).
struct KvzV0Reading {
  KvzLookAhead lookAhead;
  BreakReporter report;
};
// Plain generation-5 bytes.
extern const KvzV0Reading kKvzV0Reading;

// The function code `code` whose code byte the reader has just consumed; `limit` bounds the
// ranges it queues.
void KvzV0Function(FilterContext* context, std::uint8_t code, std::uint32_t limit,
                   const KvzV0Reading& reading);
// Skips the rest of the fixed-length code `code`.
void KvzV0SkipFixedCode(FilterContext* context, std::uint8_t code);
// The joiner rule for `joiner`, already taken as the character it stands for. At the start of
// a word the joiner only reports its break; in a range (`inRange`) a look-ahead that finds
// nothing, or passes `end`, ends the word with no break.
void KvzV0Joiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass,
                 std::uint32_t end, bool inRange, const KvzV0Reading& reading);
// What a look-ahead makes of a code that is no character (the code byte read).
enum class KvzPassedCode {
  kPassed,       // skipped: the look-ahead goes on
  kMark,         // a field or section mark, the answer; the reader is back at its subcode
  kNoCharacter,  // a length of 0: the look-ahead ends with no character
};
// Fixed-length codes are skipped; a variable-length code is skipped by its length unless it is
// a field or section mark.
KvzPassedCode KvzV0PassCode(FilterContext* context, std::uint8_t code, ByteClass codeClass);
bool KvzV0LookAhead(FilterContext* context, ByteClass* nextClass, NextCharacter* next);
void KvzV0ReportBreak(FilterContext* context, ByteClass byteClass);
