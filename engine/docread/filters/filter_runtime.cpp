// Word building and reading for the callback filters.
#include "filter_runtime.h"

#include <cstring>

#include "common/buffered_stream.h"
#include "common/global_memory.h"

namespace {

// Hiragana continues a word of ideographs.
ScriptClass WordScriptOf(FilterCharCode code) {
  const ScriptClass script = ScriptClassOf(code);
  return script == ScriptClass::kHiragana ? ScriptClass::kIdeograph : script;
}

// What a byte past the end of the stream reads as.
constexpr std::uint8_t kByteAfterEnd = 0xFF;
// A code pair stands two bytes back from where the reader is when it is emitted.
constexpr std::uint32_t kCodePairBackCount = 2;

std::uint8_t ReadByteOrFF(FilterContext* context) {
  const int byte = BufferedStreamReadByte(context->reader);
  return byte < 0 ? kByteAfterEnd : static_cast<std::uint8_t>(byte);
}

}  // namespace

void EmitByte(FilterContext* context, std::uint8_t byte) {
  FilterWord* word = context->word;
  if (word->byteLength >= kSingleByteLimit) return;
  word->bytes[word->byteLength++] = byte;
  if (word->byteLength == 1) {
    word->position = BufferedStreamTell(context->reader) - 1;
    context->scriptClass = ScriptClassOf(byte);
  }
}

void EmitDigit(FilterContext* context, std::uint8_t byte) {
  EmitByte(context, byte);
  ++context->word->digitCount;
}

void EmitCodePair(FilterContext* context, std::uint8_t high, std::uint8_t low,
                  std::uint32_t backCount) {
  FilterWord* word = context->word;
  if (word->byteLength >= kCodePairLimit) return;
  std::uint8_t* at = word->bytes + word->byteLength;
  at[0] = kCodeFrame;
  at[1] = low;
  at[2] = high;
  at[3] = kCodeFrame;
  word->byteLength += kCodePairSize;
  ++word->doubleByteCount;
  if (word->byteLength == kCodePairSize) {
    word->position = BufferedStreamTell(context->reader) - backCount;
    context->scriptClass = WordScriptOf(MakeFilterCode(high, low));
  }
}

void EmitCodeOrEndWord(FilterContext* context, FilterCharCode code) {
  const std::uint8_t high = FilterCodeSet(code);
  const std::uint8_t low = FilterCodeCharacter(code);
  if (IsWordCode(high, low)) {
    EmitCodePair(context, high, low, kCodePairBackCount);
  } else if (context->word->byteLength > 0) {
    EndWord(context);
  }
}

void EndWord(FilterContext* context) {
  FilterWord* word = context->word;
  if ((word->flags & FILTER_WORD_COMPLETE) != 0) return;
  word->bytes[word->byteLength] = 0;
  word->flags |= FILTER_WORD_COMPLETE;
  word->reportedBreaks = 0;
  ++word->wordNumber;
}

bool WordEndsWithDigit(const FilterContext* context) {
  const FilterWord* word = context->word;
  if (word->byteLength == 0) return false;
  const std::uint8_t last = word->bytes[word->byteLength - 1];
  return last >= '0' && last <= '9';
}

FilterCharCode CheckScriptChange(FilterContext* context, std::int16_t back, FilterCharCode code,
                                 std::uint32_t* flags) {
  const ScriptClass script = WordScriptOf(code);
  if (context->word->byteLength > 0 && script != context->scriptClass) {
    *flags = FILTER_SECTION_END;
    BufferedStreamSeek(context->reader, back, STREAM_SEEK_CUR, nullptr);
    return 0;
  }
  return code;
}

std::uint16_t ReadU16LE(FilterContext* context) {
  const std::uint16_t low = ReadByteOrFF(context);
  const std::uint16_t high = ReadByteOrFF(context);
  return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint32_t ReadU32LE(FilterContext* context) {
  const std::uint32_t low = ReadU16LE(context);
  const std::uint32_t high = ReadU16LE(context);
  return high << 16 | low;
}

std::uint32_t SkipZeroTerminated(FilterContext* context) {
  std::uint32_t count = 0;
  for (;;) {
    const int byte = BufferedStreamReadByte(context->reader);
    if (byte < 0) return kSkipHitEnd;
    if (byte == 0) return count;
    ++count;
  }
}

int PushSubDocument(FilterContext* context, std::uint32_t start, std::uint32_t end,
                    std::int16_t kind) {
  const std::int32_t write = context->queueWrite;
  if (write >= kQueueNearlyFullIndex) context->filterFlags |= FILTER_QUEUE_NEARLY_FULL;
  if (write >= kSubDocumentCapacity - 1) return 0;
  context->queueWrite = write + 1;
  context->queue[write + 1] = SubDocumentRange{kind, start, end};
  return 1;
}

int PopSubDocument(FilterContext* context, std::uint32_t* start, std::uint32_t* end,
                   std::int32_t* kind) {
  if (context->queueRead >= context->queueWrite) {
    context->queueRead = kQueueEmpty;
    context->queueWrite = kQueueEmpty;
    return 0;
  }
  const SubDocumentRange& range = context->queue[++context->queueRead];
  if (start != nullptr) *start = range.start;
  if (end != nullptr) *end = range.end;
  if (kind != nullptr) *kind = range.kind;
  return 1;
}

void ResetFilterState(FilterContext* context) {
  context->scriptClass = ScriptClass::kNone;
  context->word->primed = 1;
  context->word->reserved1 = 0;
  context->queueRead = kQueueEmpty;
  context->queueWrite = kQueueEmpty;
  context->queueValues[0] = 0;
  context->queueValues[1] = 0;
  context->privateState = nullptr;
  context->privateHandle = nullptr;
}

void* AllocatePrivateState(FilterContext* context, std::size_t size) {
  HGLOBAL handle = nullptr;
  void* block = GlobalAllocBlock(&handle, size);
  if (block == nullptr) return nullptr;
  std::memset(block, 0, size);
  context->privateState = block;
  context->privateHandle = handle;
  return block;
}

void FreePrivateState(FilterContext* context) {
  if (context->privateState == nullptr) return;
  GlobalFreeBlock(context->privateState, context->privateHandle);
  context->privateState = nullptr;
  context->privateHandle = nullptr;
}
