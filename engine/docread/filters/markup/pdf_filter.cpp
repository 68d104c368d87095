// The PDF filter does not parse the object structure. It scans the file for the keyword
// "stream", remembers the last dictionary "<<...>" before it, and decodes the streams whose
// dictionary names LZWDecode and not XObject:
//
//   document --copy--> "object" --unpack--> "decomp" --expand--> "adobe" --strings--> "filter"
//
// Words are then built from the text buffer "filter"; their positions are offsets in it, which
// start at 0 for each stream.
#include <cstring>
#include <new>
#include <string_view>

#include "callback_classes.h"
#include "filter_results.h"
#include "markup_classes.h"
#include "markup_filters.h"
#include "pdf_buffers.h"
#include "pdf_lzw.h"
#include "pdf_strings.h"

namespace {

constexpr ByteClass kWordBits = BYTE_DIGIT | BYTE_LETTER | BYTE_JOINER | BYTE_UPPER_HALF;

constexpr ByteClassTable MakePdfClasses() {
  ByteClassTable table = MarkupWordClasses();
  for (const char joiner : {'\'', ',', '-', '.', '/', '_'}) {
    table[static_cast<std::uint8_t>(joiner)] = BYTE_JOINER;
  }
  table['*'] = kMarkupWildcard;
  table['?'] = kMarkupWildcard;
  return table;
}
constexpr ByteClassTable kPdfClasses = MakePdfClasses();

constexpr ULONG kTextBufferSize = 4096;
constexpr ULONG kSmallestBuffer = 4096;
constexpr ULONG kLargestBuffer = 20480;
constexpr std::uint8_t kObjectEnd = 0xFF;
// "endstream" and the end of line before the data.
constexpr std::uint32_t kEndKeywordLength = 9;
constexpr std::size_t kDictionaryCapacity = 254;

constexpr int kStreamReady = 1;
constexpr int kNoStream = -1;

struct PdfState {
  BufferedStream* text;         // "filter": the text of the current stream
  std::uint32_t encodedLength;  // of the stream being decoded, with its end byte
  DocumentSourceProvider* provider;
};

PdfState* StateOf(FilterContext* context) {
  return PrivateState<PdfState>(context);
}

int ReadByte(FilterContext* context) {
  return BufferedStreamReadByte(context->reader);
}

ULONG Tell(FilterContext* context) {
  return BufferedStreamTell(context->reader);
}

void SeekTo(BufferedStream* stream, ULONG position) {
  BufferedStreamSeek(stream, static_cast<LONG>(position), STREAM_SEEK_SET, nullptr);
}

// Reads `keyword.size()` bytes and compares; on a mismatch the reader goes back.
bool ReadsKeyword(FilterContext* context, std::string_view keyword) {
  const ULONG start = Tell(context);
  for (const char expected : keyword) {
    if (ReadByte(context) != static_cast<std::uint8_t>(expected)) {
      SeekTo(context->reader, start);
      return false;
    }
  }
  return true;
}

// After the keyword: a CR LF, a lone LF or a lone CR ends its line.
void SkipLineEnd(FilterContext* context) {
  int byte = ReadByte(context);
  if (byte == '\r') byte = ReadByte(context);
  if (byte >= 0 && byte != '\n') BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
}

struct StreamSpan {
  ULONG dataStart;
  ULONG end;  // just after "endstream"
  bool decodable;
};

// Finds the next "stream" keyword and the dictionary before it.
bool FindStreamStart(FilterContext* context, char* dictionary, std::size_t* dictionaryLength,
                     ULONG* dataStart) {
  for (;;) {
    const int byte = ReadByte(context);
    if (byte < 0) return false;
    if (byte == '<') {
      const int next = ReadByte(context);
      if (next != '<') {
        *dictionaryLength = 0;
        if (next >= 0) BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
        continue;
      }
      *dictionaryLength = 0;
      for (int inside = ReadByte(context); inside >= 0 && inside != '>';
           inside = ReadByte(context)) {
        if (*dictionaryLength < kDictionaryCapacity) {
          dictionary[(*dictionaryLength)++] = static_cast<char>(inside);
        }
      }
    } else if (byte == 's' && ReadsKeyword(context, "tream")) {
      SkipLineEnd(context);
      *dataStart = Tell(context);
      return true;
    }
  }
}

bool FindStreamEnd(FilterContext* context, ULONG* end) {
  for (;;) {
    const int byte = ReadByte(context);
    if (byte < 0) return false;
    if (byte == 'e' && ReadsKeyword(context, "ndstream")) {
      *end = Tell(context);
      return true;
    }
  }
}

bool NextStreamSpan(FilterContext* context, StreamSpan* span) {
  char dictionary[kDictionaryCapacity];
  std::size_t dictionaryLength = 0;
  if (!FindStreamStart(context, dictionary, &dictionaryLength, &span->dataStart)) return false;
  if (!FindStreamEnd(context, &span->end)) return false;
  const std::string_view words(dictionary, dictionaryLength);
  const std::size_t lzw = words.find("LZWDecode");
  const std::size_t xobject = words.find("XObject");
  span->decodable = lzw != std::string_view::npos && xobject == std::string_view::npos;
  return true;
}

ULONG ObjectBufferSize(std::uint32_t dataLength) {
  const ULONG n = dataLength > kSmallestBuffer ? dataLength : kSmallestBuffer;
  return n < kLargestBuffer ? n + 2 : kLargestBuffer + 2;
}

ULONG CodeBufferSize(std::uint32_t encodedLength) {
  const std::uint64_t twice = 2ull * encodedLength;
  if (twice < kSmallestBuffer) return kSmallestBuffer;
  return twice > kLargestBuffer ? kLargestBuffer : static_cast<ULONG>(twice);
}

// The stream's bytes, then kObjectEnd, in "object", read back from its start.
PdfBufferPtr CopyEncoded(FilterContext* context, const StreamSpan& span, std::uint32_t length) {
  PdfBufferPtr object(
      CreatePdfBuffer("object", ObjectBufferSize(length), StateOf(context)->provider));
  if (!object) return nullptr;
  SeekTo(context->reader, span.dataStart);
  ULONG copied = 0;
  if (FAILED(BufferedStreamCopy(context->reader, object.get(), nullptr, length, &copied)) ||
      copied != length || FAILED(BufferedStreamWriteByte(object.get(), kObjectEnd)) ||
      FAILED(BufferedStreamSeek(object.get(), 0, STREAM_SEEK_SET, nullptr))) {
    return nullptr;
  }
  return object;
}

// Decodes the stream into the text buffer; false when it is to be skipped.
bool DecodeStream(FilterContext* context, const StreamSpan& span) {
  PdfState* state = StateOf(context);
  if (span.end < span.dataStart + kEndKeywordLength + 1) return false;
  const std::uint32_t length = span.end - span.dataStart - kEndKeywordLength;
  PdfBufferPtr object = CopyEncoded(context, span, length);
  if (!object) return false;
  state->encodedLength = length + 1;
  const ULONG codeBufferSize = CodeBufferSize(state->encodedLength);
  PdfBufferPtr codes(CreatePdfBuffer("decomp", codeBufferSize, state->provider));
  if (!codes || FAILED(UnpackLzwCodes(object.get(), state->encodedLength, codes.get())) ||
      FAILED(BufferedStreamSeek(codes.get(), 0, STREAM_SEEK_SET, nullptr))) {
    return false;
  }
  object.reset();
  PdfBufferPtr decoded(CreatePdfBuffer("adobe", codeBufferSize, state->provider));
  if (!decoded || FAILED(ExpandLzwCodes(codes.get(), decoded.get())) ||
      FAILED(BufferedStreamSeek(decoded.get(), 0, STREAM_SEEK_SET, nullptr))) {
    return false;
  }
  codes.reset();
  if (FAILED(ExtractPdfText(decoded.get(), state->text))) return false;
  decoded.reset();
  return SUCCEEDED(BufferedStreamSeek(state->text, 0, STREAM_SEEK_SET, nullptr));
}

// A new, empty text buffer in place of the old one.
bool EmptyTextBuffer(FilterContext* context) {
  PdfState* state = StateOf(context);
  DeletePdfBuffer(state->text);
  state->text = CreatePdfBuffer("filter", kTextBufferSize, state->provider);
  return state->text != nullptr;
}

// kStreamReady when a stream's text waits in the text buffer; kNoStream at the end of the file
// or on a failure.
int NextContentStream(FilterContext* context) {
  if (!EmptyTextBuffer(context)) return kNoStream;
  for (;;) {
    StreamSpan span{};
    if (!NextStreamSpan(context, &span)) return kNoStream;
    const bool decoded = span.decodable && DecodeStream(context, span);
    SeekTo(context->reader, span.end);
    if (decoded) return kStreamReady;
    if (!EmptyTextBuffer(context)) return kNoStream;
  }
}

void SetFirstPosition(FilterContext* context, std::uint32_t needed, ULONG offset) {
  if (context->word->byteLength == needed) context->word->position = offset;
}

// The class of the next text byte, or 0 at the end; the reader stays.
NextCharacter PeekNext(BufferedStream* text) {
  const int byte = BufferedStreamReadByte(text);
  if (byte < 0) return NextCharacter::kNone;
  BufferedStreamSeek(text, -1, STREAM_SEEK_CUR, nullptr);
  return NextCharacterOfClass(kPdfClasses[static_cast<std::uint8_t>(byte)]);
}

// A character of the text buffer: its code and class. False at the end, which ends the word
// and the stream's text. A code of another script than the word's is left for the next word,
// and a separator stands in its place.
bool ReadTextChar(FilterContext* context, FilterCharCode* code, ByteClass* byteClass) {
  BufferedStream* text = StateOf(context)->text;
  const int byte = BufferedStreamReadByte(text);
  FilterWord* word = context->word;
  if (byte < 0) {
    if (word->byteLength > 0) EndWord(context);
    word->flags |= FILTER_DOCUMENT_END;
    return false;
  }
  const auto value = static_cast<std::uint8_t>(byte);
  *code = value;
  *byteClass = kPdfClasses[value];
  if (value >= 0x80) *code = context->charset->MapToFilterCode(value);
  if ((*byteClass & kWordBits) != 0 && word->byteLength > 0) {
    ScriptClass script = ScriptClassOf(*code);
    if (script == ScriptClass::kHiragana) script = ScriptClass::kIdeograph;
    if (script != context->scriptClass) {
      BufferedStreamSeek(text, -1, STREAM_SEEK_CUR, nullptr);
      *byteClass = BYTE_SEPARATOR;
    }
  }
  return true;
}

void TakeTextChar(FilterContext* context, FilterCharCode code, ByteClass byteClass) {
  FilterWord* word = context->word;
  const ULONG offset = BufferedStreamTell(StateOf(context)->text) - 1;
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, static_cast<std::uint8_t>(code));
    SetFirstPosition(context, 1, offset);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, static_cast<std::uint8_t>(code));
    SetFirstPosition(context, 1, offset);
  } else if ((byteClass & BYTE_UPPER_HALF) != 0) {
    if (IsWordCode(FilterCodeSet(code), FilterCodeCharacter(code))) {
      EmitCodePair(context, FilterCodeSet(code), FilterCodeCharacter(code), 0);
      SetFirstPosition(context, kCodePairSize, offset);
    } else if (word->byteLength > 0) {
      EndWord(context);
    }
  } else if ((byteClass & BYTE_JOINER) != 0) {
    if (word->byteLength == 0) return;
    const NextCharacter next = PeekNext(StateOf(context)->text);
    ApplyJoinerRule(context, static_cast<std::uint8_t>(code), byteClass, next, nullptr);
  } else if (word->byteLength > 0) {
    EndWord(context);
  }
}

void ScanText(FilterContext* context) {
  FilterWord* word = context->word;
  while ((word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    FilterCharCode code = 0;
    ByteClass byteClass = 0;
    if (!ReadTextChar(context, &code, &byteClass)) return;
    TakeTextChar(context, code, byteClass);
  }
}

void PdfMain(FilterContext* context) {
  FilterWord* word = context->word;
  while ((word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    ScanText(context);
    if ((word->flags & FILTER_DOCUMENT_END) == 0) continue;
    // The next stream's text continues the document.
    if (NextContentStream(context) != kStreamReady) return;
    word->flags &= ~FILTER_DOCUMENT_END;
  }
}

void PdfClose(FilterContext* context) {
  PdfState* state = StateOf(context);
  if (state == nullptr) return;
  DeletePdfBuffer(state->text);
  delete state->provider;
  FreePrivateState(context);
}

int PdfOpen(FilterContext* context) {
  ResetFilterState(context);
  auto* state = static_cast<PdfState*>(AllocatePrivateState(context, sizeof(PdfState)));
  if (state == nullptr) return FILTER_UNREADABLE;
  state->provider = new (std::nothrow) DocumentSourceProvider(context->documentSource);
  if (state->provider == nullptr) return FILTER_UNREADABLE;
  SeekTo(context->reader, 0);
  state->text = CreatePdfBuffer("filter", kTextBufferSize, state->provider);
  if (state->text == nullptr) return FILTER_UNREADABLE;
  // A PDF without an LZW-coded content stream gives no text.
  if (NextContentStream(context) != kStreamReady) return FILTER_UNREADABLE;
  return FILTER_OPENED;
}

}  // namespace

const FilterCallbacks kPdfFilter = {PdfOpen, PdfClose, PdfMain};
