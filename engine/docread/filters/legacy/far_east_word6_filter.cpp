// The Far East editions of Word 6.0/95: the text is 2-byte units (low byte first) whose
// double-byte codes are read through the code page of the edition, and words end where the
// script changes.
#include <cstdint>

#include "common/buffered_stream.h"
#include "filter_results.h"
#include "filter_runtime.h"
#include "legacy_bytes.h"
#include "legacy_filters.h"
#include "winword_text.h"

namespace {

constexpr std::uint32_t kUnitBytes = 2;
constexpr std::int16_t kStepBackOverUnit = -2;
// A unit whose high byte is this stands for the byte below it.
constexpr std::uint16_t kSingleByteHigh = 0x20;
constexpr std::uint16_t kFirstUpperUnit = 128;
constexpr FilterCharCode kFirstCodePair = 256;

constexpr ByteClassRun kRuns[] = {
    {0, 6, 0x80},      {7, 7, 0x85},     {8, 10, 0x80},    {11, 11, 0x81},   {12, 12, 0x9D},
    {13, 13, 0x10081}, {14, 14, 0x85},   {15, 29, 0x80},   {30, 31, 0x800},  {32, 32, 0x80},
    {33, 33, 0x82},    {34, 38, 0x80},   {39, 39, 0x400},  {40, 41, 0x80},   {42, 42, 0x8000},
    {43, 43, 0x80},    {44, 45, 0x400},  {46, 46, 0x402},  {47, 47, 0x400},  {48, 57, 0x100},
    {58, 62, 0x80},    {63, 63, 0x8002}, {64, 64, 0x80},   {65, 90, 0x200},  {91, 94, 0x80},
    {95, 95, 0x400},   {96, 96, 0x80},   {97, 122, 0x200}, {123, 127, 0x80}, {128, 255, 0x4000},
};
constexpr ByteClassTable kClasses = BuildByteClassTable(kRuns);

struct CodePageOfFormat {
  FormatType format;
  std::uint16_t codePage;
};
constexpr CodePageOfFormat kCodePages[] = {
    {FMT_WINWORD_6_JAPANESE, 932},
    {FMT_WINWORD_6_SIMPLIFIED_CHINESE, 936},
    {FMT_WINWORD_6_TRADITIONAL_CHINESE, 950},
    {FMT_WINWORD_6_KOREAN, 949},
};

struct FarEastState {
  TextStretches text;
  std::uint16_t savedCodePage;
  bool bodyPass;
};

FarEastState* StateOf(FilterContext* context) {
  return PrivateState<FarEastState>(context);
}

// The next unit; false at the end of the data.
bool ReadUnit(FilterContext* context, std::uint16_t* unit) {
  const int low = BufferedStreamReadByte(context->reader);
  if (low < 0) return false;
  const int high = BufferedStreamReadByte(context->reader);
  if (high < 0) return false;
  *unit = static_cast<std::uint16_t>(high << 8 | low);
  if ((*unit >> 8) == kSingleByteHigh) *unit &= 0xFF;
  return true;
}

ByteClass ClassOfUnit(std::uint16_t unit) {
  return unit < kFirstUpperUnit ? kClasses[unit] : BYTE_CODE_PAGE;
}

// The unit after the current one, the reader left where it was.
bool PeekUnit(FilterContext* context, std::uint16_t* unit) {
  const ULONG position = BufferedStreamTell(context->reader);
  const bool found = ReadUnit(context, unit);
  BufferedStreamSeek(context->reader, static_cast<LONG>(position), STREAM_SEEK_SET, nullptr);
  return found;
}

// The common break reporter, its paragraph test peeking one unit.
void ReportUnitBreak(FilterContext* context, ByteClass byteClass) {
  if (context->unitLevel == kUnitLevelNoBreaks) return;
  if ((context->unitLevel & FILTER_PARAGRAPH_BREAK) != 0) {
    if ((byteClass & (BYTE_SENTENCE_END | BYTE_HARD_LINE_END)) != 0) {
      std::uint16_t next = 0;
      if (!PeekUnit(context, &next)) {
        context->word->flags |= FILTER_DOCUMENT_END;
      } else if ((ClassOfUnit(next) & (BYTE_PARAGRAPH_END | BYTE_HARD_LINE_END)) != 0) {
        ReportBreakFlag(context, FILTER_PARAGRAPH_BREAK);
      }
    } else if ((byteClass & BYTE_PARAGRAPH_END) != 0) {
      ReportBreakFlag(context, FILTER_PARAGRAPH_BREAK);
    }
  }
  ReportLowerBreaks(context, byteClass);
}

NextCharacter NextCharacterOfUnit(FilterContext* context, std::uint16_t unit) {
  if (unit < kFirstUpperUnit) return NextCharacterOfClass(kClasses[unit]);
  const FilterCharCode code = context->charset->MapToFilterCode(unit);
  if (code < kFirstUpperUnit) return NextCharacterOfClass(kClasses[code]);
  if (code >= kFirstCodePair && IsWordCode(FilterCodeSet(code), FilterCodeCharacter(code))) {
    return NextCharacter::kLetter;
  }
  return NextCharacter::kOther;
}

// A word that a single-byte code starts begins at its unit, two bytes back.
void PlaceWordAtUnit(FilterContext* context) {
  if (context->word->byteLength == 1) {
    context->word->position = BufferedStreamTell(context->reader) - kUnitBytes;
  }
}

void TakeJoiner(FilterContext* context, std::uint8_t joiner, ByteClass joinerClass) {
  std::uint16_t next = 0;
  if (!PeekUnit(context, &next)) return EndPendingWord(context);
  ApplyJoinerRule(context, joiner, joinerClass, NextCharacterOfUnit(context, next),
                  ReportUnitBreak);
}

// A single-byte code by its class in the table.
void TakeSingle(FilterContext* context, std::uint8_t code) {
  const ByteClass byteClass = kClasses[code];
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, code);
    PlaceWordAtUnit(context);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, code);
    PlaceWordAtUnit(context);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    TakeJoiner(context, code, byteClass);
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_WILDCARD_SEPARATOR)) != 0) {
    EndPendingWord(context);
    ReportUnitBreak(context, byteClass);
  }
}

constexpr ByteClass kScriptChecked = BYTE_DIGIT | BYTE_LETTER | BYTE_JOINER | BYTE_CODE_PAGE;

void TakeUnit(FilterContext* context, std::uint16_t unit) {
  const ByteClass unitClass = ClassOfUnit(unit);
  FilterCharCode code = unit;
  if ((unitClass & kScriptChecked) != 0) {
    if (unit >= kFirstUpperUnit) code = context->charset->MapToFilterCode(unit);
    std::uint32_t rejected = 0;
    code = CheckScriptChange(context, kStepBackOverUnit, code, &rejected);
    if (rejected != 0) {
      EndPendingWord(context);
      ReportUnitBreak(context, BYTE_SEPARATOR);
      return;
    }
  }
  if (unit < kFirstUpperUnit) return TakeSingle(context, static_cast<std::uint8_t>(unit));
  if (code < kFirstUpperUnit) return TakeSingle(context, static_cast<std::uint8_t>(code));
  if (code < kFirstCodePair) return;
  if (IsWordCode(FilterCodeSet(code), FilterCodeCharacter(code))) {
    EmitCodePair(context, FilterCodeSet(code), FilterCodeCharacter(code), kUnitBytes);
  } else {
    EndPendingWord(context);
  }
}

void EndBody(FilterContext* context) {
  StateOf(context)->bodyPass = false;
  EndPendingWord(context);
  context->word->flags |= FILTER_DOCUMENT_END;
}

int FarEastOpen(FilterContext* context) {
  ResetFilterState(context);
  if (AllocatePrivateState(context, sizeof(FarEastState)) == nullptr) return FILTER_UNREADABLE;
  FarEastState* state = StateOf(context);
  state->bodyPass = (context->unitFlags & UNIT_BODY) != 0;
  state->savedCodePage = context->charset->GetCodePage();
  for (const CodePageOfFormat& known : kCodePages) {
    if (known.format == (context->formatType & FMT_NUMBER_MASK)) {
      context->charset->SetCodePage(known.codePage);
    }
  }
  state->text = ReadTextStretches(context, kUnitBytes, true);
  BufferedStreamSeek(context->reader, static_cast<LONG>(state->text.first), STREAM_SEEK_SET,
                     nullptr);
  return FILTER_OPENED;
}

void FarEastClose(FilterContext* context) {
  if (StateOf(context) == nullptr) return;
  context->charset->SetCodePage(StateOf(context)->savedCodePage);
  FreePrivateState(context);
}

void FarEastMain(FilterContext* context) {
  FarEastState* state = StateOf(context);
  FilterWord* word = context->word;
  while ((word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    if (!state->bodyPass || !AdvanceStretches(context, &state->text)) return EndBody(context);
    std::uint16_t unit = 0;
    if (!ReadUnit(context, &unit)) return EndBody(context);
    TakeUnit(context, unit);
  }
}

}  // namespace

const FilterCallbacks kFarEastWord6Filter = {FarEastOpen, FarEastClose, FarEastMain};
