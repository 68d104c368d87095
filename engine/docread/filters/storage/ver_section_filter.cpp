// Text of bracketed sections, as this filter reads it:
//
//   [edoc... or [txt...   a text section: text with markup in angle brackets, up to a '>'
//                         that closes no markup
//   [frm]                 a frame; frames are counted
//   [tbl] ... [data       a table, and where its data starts; <:tN> in a text section reads
//                         the data of table or frame N in place
//   [desc                 the description: one property to a line, CR LF between lines
//
// Referenced data is laid out in rows: three TABs, eight blanks, then a line that starts with
// '1' and ends before the row's text; two TABs and a '[' end the data.
#include <cstring>
#include <new>

#include "callback_classes.h"
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "storage_filters.h"
#include "text_byte_classes.h"

namespace {

enum VerSectionMode : std::uint32_t {
  MODE_TEXT = 0x1,
  MODE_REFERENCED_DATA = 0x2,
  MODE_DESCRIPTION = 0x4,
};

// A description line ended with CR LF. It only passes from the text reader to the description
// and never reaches a token.
constexpr std::uint32_t kLineEndedWithCrLf = 0x800;

constexpr std::uint32_t kPropertiesUnitFlag = 0x4;
constexpr std::uint16_t kCodePage1252 = 1252;

constexpr std::size_t kMarkerSize = 4;
constexpr std::size_t kDataCapacity = 100;
constexpr std::int32_t kTableIdentifier = -1;
constexpr std::uint32_t kDescriptionTail = 3;  // the bytes after "[desc"

constexpr ByteClass kReferenceBreak = BYTE_LINE_END | BYTE_SENTENCE_END | BYTE_PARAGRAPH_END;
constexpr ByteClass kMarkupParagraph =
    BYTE_LINE_END | BYTE_PARAGRAPH_END | BYTE_FORM_FEED_MARK;  // <:p>
constexpr std::uint32_t kBackslashShift = 128;
constexpr std::uint32_t kSlashShift = 64;

constexpr std::uint8_t kTab = '\t';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::uint8_t kCarriageReturn = '\r';
constexpr int kRowTabs = 3;
constexpr int kEndTabs = 2;
constexpr int kRowBlanks = 8;

// Description lines and their fields; 0 where a line has none.
constexpr int kFirstSkippedLine = 5;
constexpr int kLineAfterSkipped = 14;
constexpr int kDescriptionLines = 20;
constexpr std::uint32_t kLineFields[kDescriptionLines] = {FieldNumber(DocumentFieldId::ABSTRACT),
                                                          101,
                                                          102,
                                                          103,
                                                          104,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          0,
                                                          FieldNumber(DocumentFieldId::KEYWORDS),
                                                          FieldNumber(DocumentFieldId::AUTHOR),
                                                          105,
                                                          106,
                                                          107,
                                                          108};

struct DataSection {
  std::int32_t identifier;
  std::uint32_t offset;  // 0 until its data marker is met
};

struct VerSectionState {
  std::uint32_t depth = 0;  // open markup
  std::uint32_t mode = 0;   // VerSectionMode
  bool descriptionStarts = false;
  bool newLine = false;
  int line = 0;
  std::uint32_t field = 0;
  std::int32_t frames = 0;
  std::size_t recorded = 0;
  std::uint32_t returnTo = 0;
  DataSection data[kDataCapacity] = {};
};

ByteClassTable MakeTable() {
  ByteClassTable table = TextByteClasses();
  for (int byte = 0; byte < 0x20; ++byte) table[byte] = BYTE_SEPARATOR;
  table[0x0A] = kHardLineClass;
  table[0x0B] = kVerticalTabClass;
  table[0x0C] = kFormFeedClass;
  table[0x0E] = kBellClass;
  table[0x1E] = BYTE_IGNORED;
  table[0x1F] = BYTE_IGNORED;
  table['<'] = BYTE_MARKUP;
  table['>'] = BYTE_MARKUP;
  return table;
}
const ByteClassTable kClasses = MakeTable();

VerSectionState* StateOf(const FilterContext* context) {
  return PrivateState<VerSectionState>(context);
}

int ReadByte(FilterContext* context) {
  return BufferedStreamReadByte(context->reader);
}
void StepBack(FilterContext* context) {
  BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
}
void MoveTo(FilterContext* context, std::uint32_t offset) {
  BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr);
}
std::uint32_t Here(const FilterContext* context) {
  return BufferedStreamTell(context->reader);
}

void Report(FilterContext* context, ByteClass byteClass) {
  ReportBreak(context, byteClass, kClasses);
}
void EndWordWithBreak(FilterContext* context, ByteClass byteClass) {
  if (context->word->byteLength > 0) EndWord(context);
  Report(context, byteClass);
}
void EndDocument(FilterContext* context) {
  if (context->word->byteLength > 0) EndWord(context);
  context->word->flags |= FILTER_DOCUMENT_END;
}

bool WordIsOpen(const FilterContext* context) {
  return (context->word->flags &
          (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END | kLineEndedWithCrLf)) == 0;
}

NextCharacter LookPastJoiner(FilterContext* context) {
  const int next = ReadByte(context);
  if (next < 0) return NextCharacter::kNone;
  StepBack(context);
  return NextCharacterOfClass(kClasses[static_cast<std::uint8_t>(next)]);
}

// Reads through the '>' that closes the markup; false when the stream ends first.
bool SkipToMarkupEnd(FilterContext* context) {
  int level = 1;
  int previous = -1;
  while (level > 0) {
    const int byte = ReadByte(context);
    if (byte < 0) return false;
    if (byte == '>' || (byte == '<' && previous == '<')) {
      --level;
    } else if (byte == '<') {
      ++level;
    }
    previous = byte;
  }
  return true;
}

// Reads over the rest of a line: through a line feed, or through the byte after a CR.
bool SkipRestOfLine(FilterContext* context) {
  for (;;) {
    const int byte = ReadByte(context);
    if (byte < 0) return false;
    if (byte == kLineFeed) return true;
    if (byte == kCarriageReturn) return ReadByte(context) >= 0;
  }
}

bool SkipLines(FilterContext* context, int count) {
  for (int line = 0; line < count; ++line) {
    int byte = 0;
    do {
      byte = ReadByte(context);
      if (byte < 0) return false;
    } while (byte != kLineFeed);
  }
  return true;
}

// Finds where the referenced data's next row of text starts, or the end of the data, where
// reading goes back to the text after the reference. The end of the stream also goes back, so
// that the text after the reference is not lost.
void FollowReference(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  EndWordWithBreak(context, kReferenceBreak);
  int tabs = 0;
  for (;;) {
    const int byte = ReadByte(context);
    if (byte < 0) break;
    if (byte == kTab) {
      if (++tabs < kRowTabs) continue;
      tabs = 0;
      int blanks = 0;
      int inRow = 0;
      while (blanks < kRowBlanks && (inRow = ReadByte(context)) >= 0) {
        if (inRow == ' ') ++blanks;
      }
      if (inRow < 0) break;
      const int first = ReadByte(context);
      if (first < 0) break;
      if (first == '1') {
        if (!SkipRestOfLine(context)) break;
        return;
      }
      continue;
    }
    if (byte == '[' && tabs == kEndTabs) break;
    tabs = 0;
  }
  MoveTo(context, state->returnTo);
  state->returnTo = 0;
  state->mode &= ~MODE_REFERENCED_DATA;
}

const DataSection* FindData(const VerSectionState* state, std::uint32_t number) {
  for (std::size_t entry = 0; entry < state->recorded; ++entry) {
    if (state->data[entry].identifier == static_cast<std::int32_t>(number)) {
      return &state->data[entry];
    }
  }
  return nullptr;
}

// <:tN>: the data of table or frame N, read in place. A reference inside referenced data is
// not followed, as reading would come back to it without end; nor is one in the description,
// which would read the data on to the end of the stream as description lines.
void TakeReference(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  EndWord(context);
  std::uint32_t number = 0;
  for (int byte = ReadByte(context); byte >= 0 && byte != '>'; byte = ReadByte(context)) {
    if (byte >= '0' && byte <= '9') number = number * 10 + static_cast<std::uint32_t>(byte - '0');
  }
  const DataSection* data = FindData(state, number);
  constexpr std::uint32_t kNoReferenceModes = MODE_REFERENCED_DATA | MODE_DESCRIPTION;
  if (data != nullptr && data->offset != 0 && (state->mode & kNoReferenceModes) == 0) {
    state->returnTo = Here(context);
    MoveTo(context, data->offset);
    state->mode |= MODE_REFERENCED_DATA;
    FollowReference(context);
  }
  context->word->flags = FILTER_WORD_COMPLETE;
}

// A byte named by its escape: \x is x + 128, /x is x + 64.
void TakeEscapedByte(FilterContext* context, int escape, int byte) {
  const std::uint32_t value =
      static_cast<std::uint32_t>(byte) + (escape == '\\' ? kBackslashShift : kSlashShift);
  if (value > 0xFF) return;
  const ByteClass byteClass = kClasses[value];
  if ((byteClass & kEndsWord) != 0) {
    EndWordWithBreak(context, byteClass);
  } else if ((byteClass & BYTE_UPPER_HALF) != 0) {
    EmitCodeOrEndWord(context,
                      context->charset->MapToFilterCode(static_cast<std::uint16_t>(value)));
  }
}

// <:x>: false when the stream ends inside it.
bool TakeColonMarkup(FilterContext* context, bool* referenceTaken) {
  VerSectionState* state = StateOf(context);
  const int kind = ReadByte(context);
  if (kind < 0) return false;
  switch (kind) {
    case 'F':
    case 'H':
    case 'h':
      ++state->depth;
      return true;
    case 'N':
      if (!SkipRestOfLine(context)) return false;
      EndWordWithBreak(context, BYTE_SEPARATOR);
      ++state->depth;
      return true;
    case 'p':
      EndWordWithBreak(context, kMarkupParagraph);
      return SkipToMarkupEnd(context);
    case 't':
      TakeReference(context);
      *referenceTaken = true;
      return true;
    case '>':
      return true;
    default:
      return SkipToMarkupEnd(context);
  }
}

// Markup after '<': false when the stream ends inside it.
bool TakeMarkup(FilterContext* context, bool* referenceTaken) {
  const int next = ReadByte(context);
  if (next < 0) return false;
  switch (next) {
    case ':':
      return TakeColonMarkup(context, referenceTaken);
    case '\\':
    case '/': {
      const int byte = ReadByte(context);
      if (byte < 0) return false;
      TakeEscapedByte(context, next, byte);
      return byte == '>' || SkipToMarkupEnd(context);
    }
    case ';':
    case '[':
      EndWordWithBreak(context, BYTE_SEPARATOR);
      return SkipToMarkupEnd(context);
    case '<':
      EndWordWithBreak(context, BYTE_SEPARATOR);
      return true;
    case '>':
      return true;
    default:
      return SkipToMarkupEnd(context);
  }
}

void TakeTextByte(FilterContext* context, std::uint8_t byte) {
  const ByteClass byteClass = kClasses[byte];
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
  } else if ((byteClass & kEndsWord) != 0) {
    EndWordWithBreak(context, byteClass);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    const std::uint8_t joiner = byte == 0x92 ? '\'' : byte;
    const NextCharacter next =
        context->word->byteLength > 0 ? LookPastJoiner(context) : NextCharacter::kNone;
    ApplyJoinerRule(context, joiner, byteClass, next, Report);
  } else if ((byteClass & BYTE_UPPER_HALF) != 0) {
    EmitCodeOrEndWord(context, context->charset->MapToFilterCode(byte));
  }
}

// In the description a CR LF ends the line; any other CR is a separator.
int DescriptionByte(FilterContext* context, int byte) {
  if (byte != kCarriageReturn || (StateOf(context)->mode & MODE_DESCRIPTION) == 0) return byte;
  const int next = ReadByte(context);
  if (next == kLineFeed) {
    context->word->flags |= kLineEndedWithCrLf;
    return next;
  }
  if (next >= 0) StepBack(context);
  return byte;
}

// Reads text up to the next word or break: true when the word flags were set, false when the
// text ended at a '>' that closes no markup.
bool ReadSectionText(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  while (WordIsOpen(context)) {
    int byte = ReadByte(context);
    if (byte < 0 && (state->mode & MODE_REFERENCED_DATA) != 0) {
      // The data ends with the stream: reading goes back to the text after the reference.
      if (context->word->byteLength > 0) EndWord(context);
      return false;
    }
    if (byte < 0) {
      EndDocument(context);
      return true;
    }
    byte = DescriptionByte(context, byte);
    if (byte == '<') {
      bool referenceTaken = false;
      if (!TakeMarkup(context, &referenceTaken)) return false;
      if (referenceTaken) return true;
    } else if (byte == '>') {
      if (state->depth == 0) return false;
      --state->depth;
    } else {
      TakeTextByte(context, static_cast<std::uint8_t>(byte));
    }
  }
  if (context->word->byteLength > 0) EndWord(context);
  return true;
}

// Starts the next description line: false when the description has ended.
bool StartDescriptionLine(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  ++state->line;
  if (state->line == kFirstSkippedLine) {
    if (!SkipLines(context, kLineAfterSkipped - kFirstSkippedLine)) {
      EndDocument(context);
      return false;
    }
    state->line = kLineAfterSkipped;
  }
  if (state->line >= kDescriptionLines) {
    Report(context, BYTE_SECTION_END);
    state->mode &= ~MODE_DESCRIPTION;
    state->field = 0;
    context->word->fieldId = 0;
    return false;
  }
  state->field = kLineFields[state->line];
  context->word->fieldId = state->field;
  return true;
}

void ReadDescription(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  if (state->descriptionStarts) {
    state->descriptionStarts = false;
    state->line = -1;
    state->newLine = true;
  }
  if (state->newLine) {
    state->newLine = false;
    if (!StartDescriptionLine(context)) return;
  }
  ReadSectionText(context);
  if ((context->word->flags & kLineEndedWithCrLf) != 0) {
    context->word->flags &= ~kLineEndedWithCrLf;
    Report(context, BYTE_FIELD_END);
    state->newLine = true;
  }
}

void RecordTable(VerSectionState* state) {
  if (state->recorded >= kDataCapacity) return;
  state->data[state->recorded++] = DataSection{kTableIdentifier, 0};
}

void RecordData(FilterContext* context, VerSectionState* state) {
  if (state->recorded == 0) return;
  DataSection& data = state->data[state->recorded - 1];
  data.identifier = state->frames;
  data.offset = Here(context);
}

// Walks on to the next section marker and enters what it opens.
void FindSection(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  const int byte = ReadByte(context);
  if (byte < 0) {
    EndDocument(context);
    return;
  }
  if (byte != '[') return;
  std::uint8_t marker[kMarkerSize] = {};
  ULONG read = 0;
  BufferedStreamRead(context->reader, marker, kMarkerSize, &read);
  if (std::memcmp(marker, "edoc", 4) == 0 || std::memcmp(marker, "txt", 3) == 0) {
    state->mode |= MODE_TEXT;
  } else if (std::memcmp(marker, "frm]", 4) == 0) {
    ++state->frames;
  } else if (std::memcmp(marker, "tbl]", 4) == 0) {
    RecordTable(state);
  } else if (std::memcmp(marker, "data", 4) == 0) {
    RecordData(context, state);
  } else if (std::memcmp(marker, "desc", 4) == 0 &&
             (context->unitFlags & kPropertiesUnitFlag) != 0) {
    state->mode |= MODE_DESCRIPTION;
    state->descriptionStarts = true;
    BufferedStreamSeek(context->reader, kDescriptionTail, STREAM_SEEK_CUR, nullptr);
  }
}

// The word in progress ends with its section, so that it does not run on into the next one.
void EndTextSection(FilterContext* context) {
  StateOf(context)->mode &= ~MODE_TEXT;
  if (context->word->byteLength > 0) EndWord(context);
}

void ReadVerSection(FilterContext* context) {
  VerSectionState* state = StateOf(context);
  if (state == nullptr) {
    context->word->flags |= FILTER_DOCUMENT_END;
    return;
  }
  while ((context->word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    if ((state->mode & MODE_DESCRIPTION) != 0) {
      ReadDescription(context);
    } else if ((state->mode & MODE_REFERENCED_DATA) != 0) {
      if (!ReadSectionText(context)) FollowReference(context);
    } else if ((state->mode & MODE_TEXT) != 0) {
      if (!ReadSectionText(context)) EndTextSection(context);
    } else {
      FindSection(context);
    }
  }
}

int OpenVerSection(FilterContext* context) {
  ResetFilterState(context);
  context->charset->SetCodePage(kCodePage1252);
  auto* state = new (std::nothrow) VerSectionState;
  if (state == nullptr) return FILTER_UNREADABLE;
  context->privateState = state;
  return FILTER_OPENED;
}

void CloseVerSection(FilterContext* context) {
  delete StateOf(context);
  context->privateState = nullptr;
}

}  // namespace

const FilterCallbacks kVerSectionFilter = {OpenVerSection, CloseVerSection, ReadVerSection};
