// The joiner rule and the look-ahead break reporter of the byte-reading callback filters.
#include "callback_classes.h"

#include "api/word_records.h"
#include "common/buffered_stream.h"

namespace {

constexpr std::uint8_t kComma = ',';
constexpr ByteClass kStartsLookAhead = BYTE_SENTENCE_END | BYTE_HARD_LINE_END;
constexpr ByteClass kEndsParagraphAfterLine = BYTE_PARAGRAPH_END | BYTE_HARD_LINE_END;

bool IsLetterOrDigit(NextCharacter next) {
  return next == NextCharacter::kLetter || next == NextCharacter::kDigit;
}

// The paragraph test of one break.
void ReportParagraphLookingAhead(FilterContext* context, ByteClass byteClass,
                                 NextClassFinder findNext) {
  // Other bytes need no look ahead: a paragraph end is reported at once and the reader stays where
  // it is.
  if ((byteClass & kStartsLookAhead) == 0) {
    if ((byteClass & BYTE_PARAGRAPH_END) != 0) ReportBreakFlag(context, FILTER_PARAGRAPH_BREAK);
    return;
  }
  // The finder may read any number of bytes, so the absolute position is saved and restored
  // whether or not it finds a class.
  const ULONG position = BufferedStreamTell(context->reader);
  ByteClass next = 0;
  const bool found = findNext(context, &next);
  BufferedStreamSeek(context->reader, static_cast<LONG>(position), STREAM_SEEK_SET, nullptr);
  // When no class follows, no paragraph is reported.
  if (found && (next & kEndsParagraphAfterLine) != 0) {
    ReportBreakFlag(context, FILTER_PARAGRAPH_BREAK);
  }
}

}  // namespace

NextCharacter NextCharacterOfClass(ByteClass byteClass) {
  // A byte with both bits counts as a letter.
  if ((byteClass & BYTE_LETTER) != 0) return NextCharacter::kLetter;
  if ((byteClass & BYTE_DIGIT) != 0) return NextCharacter::kDigit;
  return NextCharacter::kOther;
}

// A comma stays only between digits, so "1,000" is one word and "a,b" is two. Any other joiner
// needs just a letter or digit after it.
bool JoinerStays(const FilterContext* context, std::uint8_t joiner, NextCharacter next) {
  if (joiner == kComma) return WordEndsWithDigit(context) && next == NextCharacter::kDigit;
  return IsLetterOrDigit(next);
}

// Returns true only when the joiner became part of the word. The reporter may be null.
bool ApplyJoinerRule(FilterContext* context, std::uint8_t joiner, ByteClass joinerClass,
                     NextCharacter next, BreakReporter report) {
  // A joiner cannot start a word, and there is none to end.
  if (context->word->byteLength == 0) {
    if (report != nullptr) report(context, joinerClass);
    return false;
  }
  if (JoinerStays(context, joiner, next)) {
    EmitByte(context, joiner);
    context->word->wordFlags |= WORD_KEPT_PUNCTUATION;
    return true;
  }
  // The word is ended before its break is reported.
  EndWord(context);
  if (report != nullptr) report(context, joinerClass);
  return false;
}

void ReportBreakLookingAhead(FilterContext* context, ByteClass byteClass,
                             NextClassFinder findNext) {
  if (context->unitLevel == kUnitLevelNoBreaks) return;
  if ((context->unitLevel & FILTER_PARAGRAPH_BREAK) != 0) {
    ReportParagraphLookingAhead(context, byteClass, findNext);
  }
  // Runs whatever the paragraph test found.
  ReportLowerBreaks(context, byteClass);
}
