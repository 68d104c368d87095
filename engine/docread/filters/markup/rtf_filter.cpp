// The RTF filter reads the byte stream once, front to back, without a tree of groups: letters
// and digits make words, control words are read and mostly ignored, and the groups that hold
// no text (font and colour tables, style sheet, pictures, comments) are skipped by counting
// braces. The document information group is skipped, or, when only the summary is asked for,
// read with its fields and taken as the whole document.
#include <algorithm>
#include <string_view>

#include "callback_classes.h"
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "markup_classes.h"
#include "markup_filters.h"

namespace {

// The sentence ends among the separators and joiners.
constexpr ByteClass kSeparatorSentenceEnd = BYTE_SEPARATOR | BYTE_SENTENCE_END;
constexpr ByteClass kJoinerSentenceEnd = BYTE_JOINER | BYTE_SENTENCE_END;

constexpr ByteClassTable MakeRtfClasses() {
  ByteClassTable table = MarkupWordClasses();
  table['!'] = kSeparatorSentenceEnd;
  table['?'] = kMarkupWildcard | BYTE_SENTENCE_END;
  table['*'] = kMarkupWildcard;
  for (const char joiner : {'\'', ',', '-', '/', '_'}) {
    table[static_cast<std::uint8_t>(joiner)] = BYTE_JOINER;
  }
  table['.'] = kJoinerSentenceEnd;
  return table;
}
constexpr ByteClassTable kRtfClasses = MakeRtfClasses();

constexpr std::uint32_t kSummaryOnly = UNIT_SUMMARY;
constexpr std::uint32_t kControlWordCapacity = 40;
constexpr std::uint8_t kHighestAscii = 0x7F;
constexpr std::string_view kVersion = "version";
constexpr std::uint32_t kVersionField =
    static_cast<std::uint32_t>(DocumentFieldId::REVISION_NUMBER);

struct RtfState {
  bool mapping;  // upper-half bytes go through the code page; \pc clears it
  std::uint32_t currentField;
  std::uint32_t infoEnd;  // just after the information group, or 0
};

struct InfoField {
  std::string_view controlWord;
  DocumentFieldId field;
};
constexpr InfoField kInfoFields[] = {
    {"title", DocumentFieldId::DESCRIPTIVE_NAME}, {"subject", DocumentFieldId::SUBJECT},
    {"author", DocumentFieldId::AUTHOR},          {"operator", DocumentFieldId::TYPIST},
    {"keywords", DocumentFieldId::KEYWORDS},      {"doccomm", DocumentFieldId::COMMENTS},
};

constexpr std::string_view kSkippedGroups[] = {"fonttbl", "colortbl", "stylesheet", "pict",
                                               "comment"};

// What ends the word in progress, and the class its break is reported with.
struct WordEnd {
  std::string_view controlWord;
  ByteClass byteClass;
};
constexpr WordEnd kWordEnds[] = {
    {"par", BYTE_SEPARATOR | BYTE_PARAGRAPH_END},
    {"sect", BYTE_SEPARATOR | BYTE_PARAGRAPH_END},
    {"line", BYTE_SEPARATOR | BYTE_LINE_END},
    {"tab", BYTE_SEPARATOR},
    {"cell", BYTE_SEPARATOR},
};

struct ControlWord {
  char name[kControlWordCapacity + 1];
  std::uint32_t length;
  int delimiter;        // the brace or blank that ended it and was consumed, or -1
  bool hexEscape;       // \'hh, already handled
  bool reachedEnd;      // the stream ended inside it
  std::uint32_t start;  // offset of its backslash
  std::string_view Name() const { return {name, length}; }
};

RtfState* StateOf(FilterContext* context) {
  return PrivateState<RtfState>(context);
}

int ReadByte(FilterContext* context) {
  return BufferedStreamReadByte(context->reader);
}

void StepBack(FilterContext* context) {
  BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
}

ULONG Tell(FilterContext* context) {
  return BufferedStreamTell(context->reader);
}

bool SummaryOnly(const FilterContext* context) {
  return (context->unitFlags & (UNIT_SUMMARY | UNIT_BODY)) == kSummaryOnly;
}

bool InsideInfo(FilterContext* context) {
  const RtfState* state = StateOf(context);
  return (context->unitFlags & UNIT_SUMMARY) != 0 && state->infoEnd != 0 &&
         Tell(context) <= state->infoEnd;
}

// Words of the information group carry the field of its last field word.
void NoteWordField(FilterContext* context) {
  const std::uint32_t field = StateOf(context)->currentField;
  context->word->fieldId = InsideInfo(context) && field != 0 ? field : 0;
}

void EndDocument(FilterContext* context) {
  if (context->word->byteLength > 0) EndWord(context);
  context->word->flags |= FILTER_DOCUMENT_END;
}

void RtfReportBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreak(context, byteClass, kRtfClasses);
}

void EmitUpperHalf(FilterContext* context, std::uint8_t byte) {
  const FilterCharCode code =
      StateOf(context)->mapping ? context->charset->MapToFilterCode(byte) : 0;
  EmitCodeOrEndWord(context, code);
  if (context->word->byteLength > 0) NoteWordField(context);
}

NextCharacter PeekNext(FilterContext* context) {
  const int next = ReadByte(context);
  if (next < 0) return NextCharacter::kNone;
  StepBack(context);
  return NextCharacterOfClass(kRtfClasses[static_cast<std::uint8_t>(next)]);
}

void TakeTextByte(FilterContext* context, std::uint8_t byte) {
  const ByteClass byteClass = kRtfClasses[byte];
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
    NoteWordField(context);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
    NoteWordField(context);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    const NextCharacter next =
        context->word->byteLength > 0 ? PeekNext(context) : NextCharacter::kNone;
    ApplyJoinerRule(context, byte, byteClass, next, RtfReportBreak);
  } else if ((byteClass & BYTE_UPPER_HALF) != 0) {
    EmitUpperHalf(context, byte);
  } else {
    if (context->word->byteLength > 0) EndWord(context);
    RtfReportBreak(context, byteClass);
  }
}

int HexValue(int byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// \'hh: a code of the code page. With fewer than two digits the digits are read again as text.
void ReadHexEscape(FilterContext* context) {
  int value = 0;
  for (int digits = 0; digits < 2; ++digits) {
    const int byte = ReadByte(context);
    const int digit = HexValue(byte);
    if (digit < 0) {
      const int back = (byte < 0 ? 0 : 1) + digits;
      BufferedStreamSeek(context->reader, -back, STREAM_SEEK_CUR, nullptr);
      return;
    }
    value = value * 16 + digit;
  }
  if (value > kHighestAscii) EmitUpperHalf(context, static_cast<std::uint8_t>(value));
}

bool BelongsToControlWord(int byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '-';
}

// After the backslash.
ControlWord ReadControlWord(FilterContext* context) {
  ControlWord word{};
  word.delimiter = -1;
  word.start = Tell(context) - 1;
  const int first = ReadByte(context);
  if (first < 0) {
    word.reachedEnd = true;
    return word;
  }
  if (first == '\'') {
    word.hexEscape = true;
    ReadHexEscape(context);
    return word;
  }
  if (first == '\r' || first == '\n') {
    word.length = 3;
    std::copy_n("par", 3, word.name);
    return word;
  }
  StepBack(context);
  for (;;) {
    const int byte = ReadByte(context);
    if (byte < 0) {
      word.reachedEnd = true;
      return word;
    }
    if (BelongsToControlWord(byte)) {
      if (word.length < kControlWordCapacity) word.name[word.length++] = static_cast<char>(byte);
      continue;
    }
    if (byte == ' ' || byte == '{' || byte == '}') {
      word.delimiter = byte;
    } else {
      StepBack(context);
    }
    return word;
  }
}

// Reads past the closing brace of the group the reader is in. An escaped brace counts for
// nothing. False when the stream ends first.
bool SkipToGroupEnd(FilterContext* context) {
  int depth = 0;
  for (;;) {
    const int byte = ReadByte(context);
    if (byte < 0) return false;
    if (byte == '\\') {
      if (ReadByte(context) < 0) return false;
    } else if (byte == '{') {
      ++depth;
    } else if (byte == '}' && --depth < 0) {
      return true;
    }
  }
}

// Skips the rest of the group of a control word. A brace that ended the word belongs to the
// group structure: an opening one starts a nested group to be skipped too, and a closing one
// has already ended the group.
void SkipGroup(FilterContext* context, const ControlWord& word) {
  if (word.delimiter == '{' || word.delimiter == '}') StepBack(context);
  if (!SkipToGroupEnd(context)) EndDocument(context);
}

// Finds where the information group ends, then goes back to read it.
void RememberInfoGroup(FilterContext* context, const ControlWord& word) {
  if (word.delimiter == '{' || word.delimiter == '}') StepBack(context);
  const ULONG start = Tell(context);
  if (!SkipToGroupEnd(context)) {
    EndDocument(context);
    return;
  }
  StateOf(context)->infoEnd = Tell(context);
  BufferedStreamSeek(context->reader, static_cast<LONG>(start), STREAM_SEEK_SET, nullptr);
}

// \versionN gives the word N in the revision-number field.
void TakeVersion(FilterContext* context, const ControlWord& word) {
  FilterWord* filterWord = context->word;
  if (filterWord->byteLength > 0) {
    // The word in progress goes first; the control word is read again.
    BufferedStreamSeek(context->reader, static_cast<LONG>(word.start), STREAM_SEEK_SET, nullptr);
    EndWord(context);
    return;
  }
  StateOf(context)->currentField = kVersionField;
  const std::string_view number = word.Name().substr(kVersion.size());
  if (number.empty()) return;
  for (const char byte : number) EmitDigit(context, static_cast<std::uint8_t>(byte));
  filterWord->position = word.start;
  filterWord->fieldId = kVersionField;
  EndWord(context);
}

bool TakeInfoControlWord(FilterContext* context, const ControlWord& word) {
  const std::string_view name = word.Name();
  for (const InfoField& info : kInfoFields) {
    if (name == info.controlWord) {
      StateOf(context)->currentField = static_cast<std::uint32_t>(info.field);
      return true;
    }
  }
  if (name.substr(0, kVersion.size()) == kVersion) {
    TakeVersion(context, word);
    return true;
  }
  if (name == "creatim") {
    SkipGroup(context, word);
    return true;
  }
  return false;
}

void TakeControlWord(FilterContext* context, const ControlWord& word) {
  RtfState* state = StateOf(context);
  const std::string_view name = word.Name();
  for (const std::string_view skipped : kSkippedGroups) {
    if (name == skipped) {
      SkipGroup(context, word);
      return;
    }
  }
  if (name == "info") {
    if (SummaryOnly(context)) {
      RememberInfoGroup(context, word);
    } else {
      SkipGroup(context, word);
      state->infoEnd = 0;
    }
    return;
  }
  for (const WordEnd& end : kWordEnds) {
    if (name == end.controlWord) {
      if (context->word->byteLength > 0) EndWord(context);
      RtfReportBreak(context, end.byteClass);
      return;
    }
  }
  if (InsideInfo(context)) {
    TakeInfoControlWord(context, word);
    return;
  }
  if (name == "pc") state->mapping = false;
}

void TakeBackslash(FilterContext* context) {
  const int next = ReadByte(context);
  if (next < 0) {
    EndDocument(context);
    return;
  }
  if (next == '\\' || next == '{') {
    TakeTextByte(context, static_cast<std::uint8_t>(next));
    return;
  }
  StepBack(context);
  const ControlWord word = ReadControlWord(context);
  if (word.reachedEnd) {
    EndDocument(context);
    return;
  }
  if (word.hexEscape) return;
  // A hexadecimal escape keeps the field: it is a character of the field's text.
  StateOf(context)->currentField = 0;
  TakeControlWord(context, word);
}

bool WordDone(const FilterWord* word) {
  return (word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) != 0;
}

void RtfMain(FilterContext* context) {
  FilterWord* word = context->word;
  const RtfState* state = StateOf(context);
  while (!WordDone(word)) {
    const int byte = ReadByte(context);
    if (byte < 0) {
      // A last word goes out first; the end follows with the next call.
      if (word->byteLength > 0) {
        EndWord(context);
      } else {
        word->flags |= FILTER_DOCUMENT_END;
      }
      return;
    }
    if (SummaryOnly(context) && state->infoEnd != 0 && Tell(context) > state->infoEnd) {
      EndDocument(context);
      return;
    }
    if (byte == '\\') {
      TakeBackslash(context);
    } else {
      TakeTextByte(context, static_cast<std::uint8_t>(byte));
    }
  }
}

int RtfOpen(FilterContext* context) {
  ResetFilterState(context);
  auto* state = static_cast<RtfState*>(AllocatePrivateState(context, sizeof(RtfState)));
  if (state == nullptr) return FILTER_UNREADABLE;
  state->mapping = true;
  return FILTER_OPENED;
}

void RtfClose(FilterContext* context) {
  FreePrivateState(context);
}

}  // namespace

const FilterCallbacks kRtfFilter = {RtfOpen, RtfClose, RtfMain};
