// Record spreadsheets: the strings of their cells, headers and footers. The file is a chain of
// records,
//
//   u16 type | u16 body length L | L bytes of body
//
// of which cell strings (types 15 and 51) hold their text from the 8th body byte to the body's
// end or a 0 byte, and header- and footer-like strings (37, 38, 204) from the body's start.
// Type 1 ends the file; type 203 marks a paragraph.
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "filter_runtime.h"
#include "legacy_bytes.h"
#include "legacy_filters.h"

namespace {

constexpr std::uint16_t kEndOfFile = 1;
constexpr std::uint16_t kCellString = 15;
constexpr std::uint16_t kFormulaString = 51;
constexpr std::uint16_t kHeaderString = 37;
constexpr std::uint16_t kFooterString = 38;
constexpr std::uint16_t kNoteString = 204;
constexpr std::uint16_t kParagraphMark = 203;
// Row, column and format before a cell's text.
constexpr std::uint32_t kCellPrefix = 7;

constexpr ByteClass kParagraphMarkClass = 0x1C;
// Every cell string ends with a sentence and paragraph break, and a line break when asked.
constexpr ByteClass kStringEndClass = BYTE_LINE_END | BYTE_SENTENCE_END | BYTE_PARAGRAPH_END;

constexpr ByteClassRun kRuns[] = {
    {0, 32, 0x80},      {33, 33, 0x82},   {34, 38, 0x80},     {39, 39, 0x400},
    {40, 41, 0x80},     {42, 42, 0x8000}, {43, 43, 0x80},     {44, 45, 0x400},
    {46, 46, 0x402},    {47, 47, 0x400},  {48, 57, 0x100},    {58, 62, 0x80},
    {63, 63, 0x8002},   {64, 64, 0x80},   {65, 90, 0x200},    {91, 94, 0x80},
    {95, 95, 0x400},    {96, 96, 0x80},   {97, 122, 0x200},   {123, 139, 0x80},
    {140, 140, 0x4000}, {141, 155, 0x80}, {156, 156, 0x4000}, {157, 180, 0x80},
    {181, 181, 0x4000}, {182, 191, 0x80}, {192, 214, 0x4000}, {215, 215, 0x80},
    {216, 246, 0x4000}, {247, 247, 0x80}, {248, 255, 0x4000},
};
constexpr ByteClassTable kClasses = BuildByteClassTable(kRuns);

// The end of the open text record; 0 while none is open.
std::uint32_t& RecordEnd(FilterContext* context) {
  return context->limits[0];
}

// Paragraph, sentence and line breaks only, without looking ahead.
void ReportSheetBreak(FilterContext* context, ByteClass byteClass) {
  if (context->unitLevel == kUnitLevelNoBreaks) return;
  constexpr struct {
    ByteClass classBit;
    std::uint32_t flag;
  } kSteps[] = {{BYTE_PARAGRAPH_END, FILTER_PARAGRAPH_BREAK},
                {BYTE_SENTENCE_END, FILTER_SENTENCE_BREAK},
                {BYTE_LINE_END, FILTER_LINE_BREAK}};
  for (const auto& step : kSteps) {
    if ((context->unitLevel & step.flag) != 0 && (byteClass & step.classBit) != 0) {
      ReportBreakFlag(context, step.flag);
    }
  }
}

void EndDocument(FilterContext* context) {
  context->word->flags |= FILTER_DOCUMENT_END;
}

bool SkipTo(FilterContext* context, std::uint32_t offset) {
  return SUCCEEDED(
      BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr));
}

// Reads records up to the next text record and opens it; false at the end of the file.
bool OpenTextRecord(FilterContext* context) {
  for (;;) {
    const int first = BufferedStreamReadByte(context->reader);
    if (first < 0) return false;
    const int second = BufferedStreamReadByte(context->reader);
    if (second < 0) return false;
    const auto type = static_cast<std::uint16_t>(second << 8 | first);
    if (type == kEndOfFile) return false;
    const std::uint32_t length = ReadU16LE(context);
    const std::uint32_t end = BufferedStreamTell(context->reader) + length;
    switch (type) {
      case kCellString:
      case kFormulaString:
        RecordEnd(context) = end;
        return SkipTo(context, BufferedStreamTell(context->reader) + kCellPrefix);
      case kHeaderString:
      case kFooterString:
      case kNoteString:
        RecordEnd(context) = end;
        return true;
      case kParagraphMark:
        EndPendingWord(context);
        ReportSheetBreak(context, kParagraphMarkClass);
        break;
      default:
        break;
    }
    if (!SkipTo(context, end)) return false;
  }
}

void CloseTextRecord(FilterContext* context) {
  EndPendingWord(context);
  ReportSheetBreak(context, kStringEndClass);
  RecordEnd(context) = 0;
}

void TakeJoiner(FilterContext* context, std::uint8_t byte, ByteClass byteClass) {
  // A joiner that ends the string is dropped.
  if (BufferedStreamTell(context->reader) >= RecordEnd(context)) return;
  ApplyJoinerRule(context, byte, byteClass, PeekNextByte(context, kClasses), ReportSheetBreak);
}

constexpr TableByteActions kActions = {TakeJoiner, ReportSheetBreak};

void TakeByte(FilterContext* context, std::uint8_t byte) {
  TakeTableByte(context, byte, kClasses[byte], kActions);
  // A 0 byte ends the string.
  if (byte == 0) SkipTo(context, RecordEnd(context));
}

int SheetOpen(FilterContext* context) {
  ResetFilterState(context);
  RecordEnd(context) = 0;
  return FILTER_OPENED;
}

void SheetClose(FilterContext*) {}

void SheetMain(FilterContext* context) {
  FilterWord* word = context->word;
  while ((word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    if (RecordEnd(context) == 0) {
      if (!OpenTextRecord(context)) {
        EndPendingWord(context);
        EndDocument(context);
        return;
      }
    }
    if (BufferedStreamTell(context->reader) >= RecordEnd(context)) {
      CloseTextRecord(context);
      continue;
    }
    const int byte = BufferedStreamReadByte(context->reader);
    if (byte < 0) {
      if (word->byteLength > 0) {
        EndWord(context);
      } else {
        EndDocument(context);
      }
      return;
    }
    TakeByte(context, static_cast<std::uint8_t>(byte));
    // The string's end belongs to the word before it.
    if (RecordEnd(context) != 0 && BufferedStreamTell(context->reader) >= RecordEnd(context)) {
      CloseTextRecord(context);
    }
  }
}

}  // namespace

const FilterCallbacks kRecordSheetFilter = {SheetOpen, SheetClose, SheetMain};
