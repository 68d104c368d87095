// Chunked documents. A 256-byte header points to a table of chunk sizes; the first chunk holds
// the text:
//
//   header:  ... | @16 u32 1 | ... | @140 u32 chunk table offset | @148 u16 N | ...
//   table:   N × u32 s[k]; chunk 0 starts at s[0]
//   chunk 0: "WORD" 0 | u16 version 257 | 194 bytes | u16 A, A × 66 bytes
//            | u16 X, u16 Y, max(X, Y) × 164 bytes | u16 B, u16, B × 248 bytes
//            | a record | a record | u16 count, count records | u16 count, count records
//   record:  6 bytes | u16 A, A × 2 bytes | 2 bytes | u16 B | 4 bytes | u32 T | B × 6 bytes
//            | T bytes of text
//
// The records' texts are read one after the other as one text: a word goes on across the end
// of a record.
#include <algorithm>
#include <cstring>

#include "common/buffered_stream.h"
#include "filter_results.h"
#include "filter_runtime.h"
#include "legacy_bytes.h"
#include "legacy_filters.h"

namespace {

constexpr std::uint32_t kHeaderSize = 256;
constexpr std::uint32_t kTextFlagOffset = 16;
constexpr std::uint32_t kChunkTableOffset = 140;
constexpr std::uint32_t kChunkCountOffset = 148;
constexpr std::uint32_t kTextFlag = 1;
constexpr std::uint8_t kChunkTag[] = {'W', 'O', 'R', 'D', 0};
constexpr std::uint16_t kChunkVersion = 257;

// The fixed tables of chunk 0.
constexpr std::uint32_t kFixedTableSize = 194;
constexpr std::uint32_t kFirstTableEntry = 66;
constexpr std::uint32_t kSecondTableEntry = 164;
constexpr std::uint32_t kThirdTableEntry = 248;

// The lists of text records: two single records, then two counted lists.
constexpr int kSingleRecordLists = 2;
constexpr int kRecordLists = 4;
constexpr std::uint32_t kRecordLead = 6;
constexpr std::uint32_t kRecordFirstEntry = 2;
constexpr std::uint32_t kRecordGap = 2;
constexpr std::uint32_t kRecordBeforeLength = 4;
constexpr std::uint32_t kRecordSecondEntry = 6;

// This filter reports no field or section ends.
constexpr ByteClass kUnusedMarks = BYTE_FIELD_END | BYTE_SECTION_END;

constexpr ByteClassRun kRuns[] = {
    {0, 0, 0x80},     {1, 1, 0x85},     {2, 2, 0x89},       {3, 3, 0x91},     {4, 4, 0x90},
    {5, 9, 0x80},     {10, 10, 0x89},   {11, 12, 0x80},     {13, 13, 0x81},   {14, 14, 0x85},
    {15, 15, 0x80},   {16, 16, 0x91},   {17, 32, 0x80},     {33, 33, 0x82},   {34, 38, 0x80},
    {39, 39, 0x400},  {40, 41, 0x80},   {42, 42, 0x8000},   {43, 43, 0x80},   {44, 45, 0x400},
    {46, 46, 0x402},  {47, 47, 0x400},  {48, 57, 0x100},    {58, 62, 0x80},   {63, 63, 0x8002},
    {64, 64, 0x80},   {65, 90, 0x200},  {91, 94, 0x80},     {95, 95, 0x400},  {96, 96, 0x80},
    {97, 122, 0x200}, {123, 127, 0x80}, {128, 144, 0x4000}, {145, 149, 0x80}, {150, 255, 0x4000},
};
constexpr ByteClassTable kClasses = BuildByteClassTable(kRuns);

struct ChunksState {
  bool textMode;              // the chunk matched and records remain
  int nextList;               // the record list to start next
  std::uint32_t recordsLeft;  // in the current list
  std::uint32_t textLeft;     // bytes of the current record's text
  std::uint32_t size;         // of the stream
};

ChunksState* StateOf(FilterContext* context) {
  return PrivateState<ChunksState>(context);
}

// The reader at `offset` when it lies within the stream.
bool SeekWithin(FilterContext* context, std::uint64_t offset) {
  if (offset > StateOf(context)->size) return false;
  return SUCCEEDED(
      BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET, nullptr));
}

bool Skip(FilterContext* context, std::uint64_t count) {
  return SeekWithin(context, BufferedStreamTell(context->reader) + count);
}

// A u16 or u32 that lies wholly within the stream.
bool Fits(FilterContext* context, std::uint32_t count) {
  return std::uint64_t{BufferedStreamTell(context->reader)} + count <= StateOf(context)->size;
}
bool ReadU16Within(FilterContext* context, std::uint32_t* value) {
  if (!Fits(context, 2)) return false;
  *value = ReadU16LE(context);
  return true;
}
bool ReadU32Within(FilterContext* context, std::uint32_t* value) {
  if (!Fits(context, 4)) return false;
  *value = ReadU32LE(context);
  return true;
}

bool ReadU16At(FilterContext* context, std::uint32_t offset, std::uint32_t* value) {
  return SeekWithin(context, offset) && ReadU16Within(context, value);
}
bool ReadU32At(FilterContext* context, std::uint32_t offset, std::uint32_t* value) {
  return SeekWithin(context, offset) && ReadU32Within(context, value);
}

// The start of chunk 0, from the header and the chunk table.
bool FindFirstChunk(FilterContext* context, std::uint32_t* start) {
  std::uint32_t textFlag = 0;
  std::uint32_t table = 0;
  std::uint32_t count = 0;
  if (StateOf(context)->size < kHeaderSize) return false;
  if (!ReadU32At(context, kTextFlagOffset, &textFlag) || textFlag != kTextFlag) return false;
  if (!ReadU32At(context, kChunkTableOffset, &table)) return false;
  if (!ReadU16At(context, kChunkCountOffset, &count)) return false;
  // Chunk k exists for k up to N - 2.
  if (count < 2) return false;
  return ReadU32At(context, table, start);
}

bool MatchesTag(FilterContext* context) {
  std::uint8_t tag[sizeof kChunkTag] = {};
  ULONG read = 0;
  BufferedStreamRead(context->reader, tag, sizeof tag, &read);
  return read == sizeof tag && std::memcmp(tag, kChunkTag, sizeof tag) == 0;
}

// Skips a u16 count and count entries of `entrySize` bytes.
bool SkipCountedTable(FilterContext* context, std::uint32_t entrySize) {
  std::uint32_t count = 0;
  return ReadU16Within(context, &count) && Skip(context, std::uint64_t{count} * entrySize);
}

// The reader at the first record list of a chunk that holds text.
bool EnterChunk(FilterContext* context, std::uint32_t start) {
  std::uint32_t version = 0;
  if (!SeekWithin(context, start) || !MatchesTag(context)) return false;
  if (!ReadU16Within(context, &version) || version != kChunkVersion) return false;
  if (!Skip(context, kFixedTableSize) || !SkipCountedTable(context, kFirstTableEntry)) {
    return false;
  }
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  if (!ReadU16Within(context, &x) || !ReadU16Within(context, &y)) return false;
  if (!Skip(context, std::uint64_t{std::max(x, y)} * kSecondTableEntry)) return false;
  std::uint32_t entries = 0;
  std::uint32_t unused = 0;
  if (!ReadU16Within(context, &entries) || !ReadU16Within(context, &unused)) return false;
  return Skip(context, std::uint64_t{entries} * kThirdTableEntry);
}

// Reads a record's fixed part; its text length goes to `text`.
bool ReadRecordHead(FilterContext* context, std::uint32_t* text) {
  std::uint32_t second = 0;
  if (!Skip(context, kRecordLead) || !SkipCountedTable(context, kRecordFirstEntry)) return false;
  if (!Skip(context, kRecordGap) || !ReadU16Within(context, &second)) return false;
  if (!Skip(context, kRecordBeforeLength) || !ReadU32Within(context, text)) return false;
  return Skip(context, std::uint64_t{second} * kRecordSecondEntry);
}

// The next record of the lists; false after the last or when one does not fit the stream.
bool StartNextRecord(FilterContext* context) {
  ChunksState* state = StateOf(context);
  while (state->recordsLeft == 0) {
    if (state->nextList >= kRecordLists) return false;
    const int list = state->nextList++;
    if (list < kSingleRecordLists) {
      state->recordsLeft = 1;
    } else if (!ReadU16Within(context, &state->recordsLeft)) {
      return false;
    }
  }
  --state->recordsLeft;
  return ReadRecordHead(context, &state->textLeft);
}

void ReportChunkBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreak(context, byteClass & ~kUnusedMarks, kClasses);
}

NextCharacter LookAhead(FilterContext* context) {
  if (StateOf(context)->textLeft == 0) return NextCharacter::kNone;
  return PeekNextByte(context, kClasses);
}

// The end of the record's text ends the word and drops the joiner.
void TakeJoiner(FilterContext* context, std::uint8_t byte, ByteClass byteClass) {
  const NextCharacter next = LookAhead(context);
  if (next == NextCharacter::kNone) return EndPendingWord(context);
  ApplyJoinerRule(context, byte, byteClass, next, ReportChunkBreak);
}

constexpr TableByteActions kActions = {TakeJoiner, ReportChunkBreak};

void TakeByte(FilterContext* context, std::uint8_t byte) {
  TakeTableByte(context, byte, kClasses[byte], kActions);
}

void EndText(FilterContext* context) {
  StateOf(context)->textMode = false;
  EndPendingWord(context);
  context->word->flags |= FILTER_DOCUMENT_END;
}

int ChunksOpen(FilterContext* context) {
  ResetFilterState(context);
  if (AllocatePrivateState(context, sizeof(ChunksState)) == nullptr) return FILTER_UNREADABLE;
  ChunksState* state = StateOf(context);
  state->size = BufferedStreamSize(context->reader);
  std::uint32_t start = 0;
  state->textMode = FindFirstChunk(context, &start) && EnterChunk(context, start);
  return FILTER_OPENED;
}

void ChunksClose(FilterContext* context) {
  FreePrivateState(context);
}

void ChunksMain(FilterContext* context) {
  ChunksState* state = StateOf(context);
  FilterWord* word = context->word;
  while ((word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0) {
    if (!state->textMode) return EndText(context);
    if (state->textLeft == 0) {
      if (!StartNextRecord(context)) return EndText(context);
      continue;
    }
    const int byte = BufferedStreamReadByte(context->reader);
    if (byte < 0) return EndText(context);
    --state->textLeft;
    TakeByte(context, static_cast<std::uint8_t>(byte));
  }
}

}  // namespace

const FilterCallbacks kWordChunksFilter = {ChunksOpen, ChunksClose, ChunksMain};
