// Word for Windows 1.x, 2.0 and 6.0/95: the text bytes the File Information Block points to,
// read through the code page of the document's language, and for Word 2 the summary strings
// of its associated-strings table:
//
//   @280 u32 table offset;  table: u32 | five × (length byte, that many bytes)
//
// holding the title, subject, keywords, comments and author.
#include <cstdint>

#include "common/buffered_stream.h"
#include "filter_results.h"
#include "filter_runtime.h"
#include "legacy_bytes.h"
#include "legacy_filters.h"
#include "winword_text.h"

namespace {

constexpr std::uint32_t kStringsTableOffset = 280;
// The order is that of the strings in the table, because the string's index picks the field. The
// count below must match the number of entries.
constexpr DocumentFieldId kSummaryFields[] = {DocumentFieldId::DESCRIPTIVE_NAME,
                                              DocumentFieldId::SUBJECT, DocumentFieldId::KEYWORDS,
                                              DocumentFieldId::COMMENTS, DocumentFieldId::AUTHOR};
constexpr int kSummaryFieldCount = 5;

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCellEnd = 7;
constexpr std::uint8_t kRightQuote = 146;
constexpr std::uint8_t kApostrophe = '\'';
constexpr std::uint16_t kLatinCodePage = 1252;
constexpr ByteClass kFieldEndClass = BYTE_FIELD_END;
constexpr ByteClass kSectionEndClass = BYTE_SECTION_END;

// The runs cover 0 to 255 without a gap. Byte 146 has the same class as the plain apostrophe, 39,
// which is what brings it to TakeJoiner.
constexpr ByteClassRun kRuns[] = {
    {0, 6, 0x80},     {7, 7, 0x85},       {8, 10, 0x80},    {11, 11, 0x81},
    {12, 12, 0x9D},   {13, 13, 0x10081},  {14, 14, 0x85},   {15, 29, 0x80},
    {30, 31, 0x800},  {32, 32, 0x80},     {33, 33, 0x82},   {34, 38, 0x80},
    {39, 39, 0x400},  {40, 41, 0x80},     {42, 42, 0x8000}, {43, 43, 0x80},
    {44, 45, 0x400},  {46, 46, 0x402},    {47, 47, 0x400},  {48, 57, 0x100},
    {58, 62, 0x80},   {63, 63, 0x8002},   {64, 64, 0x80},   {65, 90, 0x200},
    {91, 94, 0x80},   {95, 95, 0x400},    {96, 96, 0x80},   {97, 122, 0x200},
    {123, 139, 0x80}, {140, 140, 0x4000}, {141, 145, 0x80}, {146, 146, 0x400},
    {147, 155, 0x80}, {156, 156, 0x4000}, {157, 180, 0x80}, {181, 181, 0x4000},
    {182, 191, 0x80}, {192, 214, 0x4000}, {215, 215, 0x80}, {216, 246, 0x4000},
    {247, 247, 0x80}, {248, 255, 0x4000},
};
constexpr ByteClassTable kClasses = BuildByteClassTable(kRuns);

struct LanguageCodePage {
  std::uint16_t language;
  std::uint16_t codePage;
};
constexpr LanguageCodePage kLanguageCodePages[] = {
    {0x405, 1250}, {0x40E, 1250}, {0x415, 1250}, {0x418, 1250}, {0x41A, 1250},
    {0x41B, 1250}, {0x41C, 1250}, {0x424, 1250}, {0x438, 1250}, {0x81A, 1250},
    {0x402, 1251}, {0x419, 1251}, {0x422, 1251}, {0x423, 1251}, {0xC1A, 1251},
    {0x408, 1253}, {0x41F, 1254}, {0x40D, 1255}, {0x401, 1256}, {0x429, 1256},
};
// Arabic of every country: 0x801 to 0x4001 in steps of 0x400.
constexpr std::uint16_t kArabicFirst = 0x801;
constexpr std::uint16_t kArabicLast = 0x4001;
constexpr std::uint16_t kArabicStep = 0x400;
constexpr std::uint16_t kArabicCodePage = 1256;

// A listed language wins over the Arabic range. 0xC01 is not listed, but 0xC01 - 0x801 is 0x400, a
// whole step, so it gives 1256; 0x409 matches neither and gives 1252.
std::uint16_t CodePageOfLanguage(std::uint16_t language) {
  for (const LanguageCodePage& known : kLanguageCodePages) {
    if (known.language == language) return known.codePage;
  }
  if (language >= kArabicFirst && language <= kArabicLast &&
      (language - kArabicFirst) % kArabicStep == 0) {
    return kArabicCodePage;
  }
  return kLatinCodePage;
}

enum class SummaryStep : std::uint8_t { kStart, kNextString, kInString };

// Lives from open to close, as Main returns after each finished word and has to go on in the
// middle of a string or stretch. A stringsOffset of 0 means there is no table, and stringEnd is a
// position in the stream, not a length.
struct WinWordState {
  TextStretches text;
  std::uint16_t savedCodePage;
  bool summaryPass;
  bool bodyPass;
  bool word2;
  SummaryStep step;
  std::uint32_t stringsOffset;
  int stringIndex;
  std::uint32_t stringEnd;
};

WinWordState* StateOf(FilterContext* context) {
  return PrivateState<WinWordState>(context);
}

void ReportWordBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreak(context, byteClass, kClasses);
}

void SeekTo(FilterContext* context, std::uint32_t offset) {
  BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr);
}

// Whether a joiner stays in the word depends on the byte after it: the comma stays in "3,5" but
// splits "a,b". With nothing behind it the word ends and the joiner is dropped.
void TakeJoiner(FilterContext* context, std::uint8_t byte, ByteClass byteClass) {
  NextCharacter next = PeekNextByte(context, kClasses);
  if (next == NextCharacter::kNone) return EndPendingWord(context);
  if (byte == kRightQuote) {
    // The typographic apostrophe stays in Word 6 words as the plain one.
    if (StateOf(context)->word2) next = NextCharacter::kOther;
    byte = kApostrophe;
  }
  ApplyJoinerRule(context, byte, byteClass, next, ReportWordBreak);
}

// Under code pages other than 1252 the table does not know which upper-half bytes are letters;
// the character codes decide.
bool TakeOtherCodePageByte(FilterContext* context, std::uint8_t byte) {
  if (byte < 0x80 || context->charset->GetCodePage() == kLatinCodePage) return false;
  const FilterCharCode code = context->charset->MapToFilterCode(byte);
  if (IsWordCode(FilterCodeSet(code), FilterCodeCharacter(code))) {
    EmitCodePair(context, FilterCodeSet(code), FilterCodeCharacter(code), 1);
  } else {
    EndPendingWord(context);
    ReportWordBreak(context, BYTE_SEPARATOR);
  }
  return true;
}

// A Word 2 carriage return takes a following line feed with it, and before a 7 it ends a cell.
ByteClass CarriageReturnClass(FilterContext* context, ByteClass byteClass) {
  const int next = BufferedStreamReadByte(context->reader);
  if (next == kLineFeed) return byteClass;
  if (next == kCellEnd) return kClasses[kCellEnd];
  // The byte belongs to the text and must be read again. At the end of the stream nothing was
  // taken, so there is nothing to step back over.
  if (next >= 0) BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
  return byteClass;
}

constexpr TableByteActions kActions = {TakeJoiner, ReportWordBreak};

void TakeByte(FilterContext* context, std::uint8_t byte, bool inBody) {
  ByteClass byteClass = kClasses[byte];
  // Joiners are kept out of the code page path, otherwise byte 146 under 1250 would never reach
  // the apostrophe handling in TakeJoiner.
  if ((byteClass & BYTE_JOINER) == 0 && TakeOtherCodePageByte(context, byte)) return;
  // Only the body looks past a carriage return. In a summary string the byte behind it may be the
  // length of the next string, and a length of 10 or 7 would be swallowed as a line feed or cell
  // end.
  if (inBody && byte == kCarriageReturn && StateOf(context)->word2) {
    byteClass = CarriageReturnClass(context, byteClass);
  }
  TakeTableByte(context, byte, byteClass, kActions);
}

void EndSummary(FilterContext* context) {
  WinWordState* state = StateOf(context);
  state->summaryPass = false;
  context->word->fieldId = static_cast<std::uint32_t>(DocumentFieldId::FIELD_BODY);
  // The summary strings left the reader elsewhere, so the body pass needs it back at the first
  // text byte.
  SeekTo(context, state->text.first);
  if (state->stringsOffset != 0) ReportWordBreak(context, kSectionEndClass);
}

// Does one small step per call, so that Main can return as soon as a word is complete. After
// kStart the other two steps alternate until five strings are read or the stream ends.
void SummaryStepOnce(FilterContext* context) {
  WinWordState* state = StateOf(context);
  switch (state->step) {
    case SummaryStep::kStart:
      if (state->stringsOffset == 0) return EndSummary(context);
      SeekTo(context, state->stringsOffset);
      ReadU32LE(context);
      state->stringIndex = -1;
      state->step = SummaryStep::kNextString;
      return;
    case SummaryStep::kNextString: {
      if (++state->stringIndex >= kSummaryFieldCount) return EndSummary(context);
      const int length = BufferedStreamReadByte(context->reader);
      if (length < 0) return EndSummary(context);
      context->word->fieldId = static_cast<std::uint32_t>(kSummaryFields[state->stringIndex]);
      // Taken after the length byte was read: with the length 5 at offset 604 the string fills 605
      // to 609 and the end is 610. For an empty string the end is the current position, so the
      // next step closes the field at once.
      state->stringEnd = BufferedStreamTell(context->reader) + static_cast<std::uint32_t>(length);
      state->step = SummaryStep::kInString;
      return;
    }
    case SummaryStep::kInString: {
      if (BufferedStreamTell(context->reader) >= state->stringEnd) {
        // Without this the last word of one string would run into the first word of the next.
        EndPendingWord(context);
        ReportWordBreak(context, kFieldEndClass);
        state->step = SummaryStep::kNextString;
        return;
      }
      const int byte = BufferedStreamReadByte(context->reader);
      if (byte < 0) {
        EndPendingWord(context);
        return EndSummary(context);
      }
      TakeByte(context, static_cast<std::uint8_t>(byte), false);
      return;
    }
  }
}

// A pending word is finished first and the end is not flagged here. As bodyPass is already false,
// the next turn of Main's loop sets the document end.
void EndBody(FilterContext* context) {
  StateOf(context)->bodyPass = false;
  if (context->word->byteLength > 0) {
    EndWord(context);
  } else {
    context->word->flags |= FILTER_DOCUMENT_END;
  }
}

void BodyStepOnce(FilterContext* context) {
  WinWordState* state = StateOf(context);
  // Has to come before the read, or the first byte behind a stretch would be taken as text. Moving
  // on to the further stretch does not end a pending word.
  if (!AdvanceStretches(context, &state->text)) return EndBody(context);
  const int byte = BufferedStreamReadByte(context->reader);
  if (byte < 0) return EndBody(context);
  TakeByte(context, static_cast<std::uint8_t>(byte), true);
}

int WinWordOpen(FilterContext* context) {
  ResetFilterState(context);
  if (AllocatePrivateState(context, sizeof(WinWordState)) == nullptr) return FILTER_UNREADABLE;
  WinWordState* state = StateOf(context);
  state->word2 = (context->formatType & FMT_NUMBER_MASK) == FMT_WINWORD_2;
  state->summaryPass = (context->unitFlags & UNIT_SUMMARY) != 0;
  state->bodyPass = (context->unitFlags & UNIT_BODY) != 0;
  state->step = SummaryStep::kStart;
  if (state->summaryPass && state->word2) {
    SeekTo(context, kStringsTableOffset);
    state->stringsOffset = ReadU32LE(context);
  }
  // Saved before the language's code page is set, as close puts this value back.
  state->savedCodePage = context->charset->GetCodePage();
  SeekTo(context, kLanguageOffset);
  context->charset->SetCodePage(CodePageOfLanguage(ReadU16LE(context)));
  state->text = ReadTextStretches(context, 1, !state->word2);
  // Must stay the last seek, since a body pass without a summary starts reading right here.
  SeekTo(context, state->text.first);
  return FILTER_OPENED;
}

void WinWordClose(FilterContext* context) {
  // Without a state open failed before it changed the code page, so there is nothing to restore.
  if (StateOf(context) == nullptr) return;
  context->charset->SetCodePage(StateOf(context)->savedCodePage);
  FreePrivateState(context);
}

// Each turn handles one step or byte, the summary before the body. It returns once a word is
// complete or the document ends, and does nothing if either flag is still set on entry. With
// neither pass asked for, the first turn reports the end.
void WinWordMain(FilterContext* context) {
  WinWordState* state = StateOf(context);
  FilterWord* word = context->word;
  while ((word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    if (state->summaryPass) {
      SummaryStepOnce(context);
    } else if (state->bodyPass) {
      BodyStepOnce(context);
    } else {
      word->flags |= FILTER_DOCUMENT_END;
    }
  }
}

}  // namespace

const FilterCallbacks kWinWordFilter = {WinWordOpen, WinWordClose, WinWordMain};
