// The common break reporter of the callback filters.
#include "common/buffered_stream.h"
#include "filter_runtime.h"

namespace {

// A byte's class bit, the unit-level bit that asks for it, and the word flag reported.
struct BreakStep {
  ByteClass classBit;
  std::uint32_t unitLevelBit;
  std::uint32_t wordFlag;
};
// After the paragraph level, in this order.
constexpr BreakStep kLowerBreaks[] = {
    {BYTE_SENTENCE_END, FILTER_SENTENCE_BREAK, FILTER_SENTENCE_BREAK},
    {BYTE_LINE_END, FILTER_LINE_BREAK, FILTER_LINE_BREAK},
    {BYTE_SECTION_END, FILTER_SECTION_END, FILTER_SECTION_END},
    {BYTE_FIELD_END, FILTER_FIELD_END, FILTER_FIELD_END},
};

constexpr ByteClass kStartsLookAhead = BYTE_SENTENCE_END | BYTE_HARD_LINE_END;
constexpr ByteClass kEndsParagraphAfterLine = BYTE_PARAGRAPH_END | BYTE_HARD_LINE_END;

// A sentence or hard line end makes a paragraph when the byte after it ends one too.
void ReportParagraph(FilterContext* context, ByteClass byteClass, const ByteClassTable& table) {
  if ((byteClass & kStartsLookAhead) == 0) {
    if ((byteClass & BYTE_PARAGRAPH_END) != 0) ReportBreakFlag(context, FILTER_PARAGRAPH_BREAK);
    return;
  }
  const int next = BufferedStreamReadByte(context->reader);
  if (next < 0) {
    context->word->flags |= FILTER_DOCUMENT_END;
    return;
  }
  BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
  if ((table[static_cast<std::uint8_t>(next)] & kEndsParagraphAfterLine) != 0) {
    ReportBreakFlag(context, FILTER_PARAGRAPH_BREAK);
  }
}

}  // namespace

void ReportBreakFlag(FilterContext* context, std::uint32_t flag) {
  FilterWord* word = context->word;
  if ((word->reportedBreaks & flag) != 0) return;
  word->reportedBreaks |= flag;
  word->flags |= flag;
}

void ReportBreak(FilterContext* context, ByteClass byteClass, const ByteClassTable& table) {
  if (context->unitLevel == kUnitLevelNoBreaks) return;
  if ((context->unitLevel & FILTER_PARAGRAPH_BREAK) != 0) {
    ReportParagraph(context, byteClass, table);
  }
  ReportLowerBreaks(context, byteClass);
}

void ReportLowerBreaks(FilterContext* context, ByteClass byteClass) {
  for (const BreakStep& step : kLowerBreaks) {
    if ((context->unitLevel & step.unitLevelBit) != 0 && (byteClass & step.classBit) != 0) {
      ReportBreakFlag(context, step.wordFlag);
    }
  }
}
