// The product-15 presentation filters: for every record (page or slide) its text, its text item
// and its two drawings, in that order.
//
// Descriptor directory: u16 entry count, 10 bytes, then entries {u32 offset A, u32 value}
// numbered from 1; entries 1, 5, 8 and 11 locate the tables of records, text items, first and
// second drawings. Table at A: u16 header size H, u16 count N, u16 entry size R; entry k at
// A + 6 + k * R holds u32 C and u32 D, and its item runs from A + C + H to A + C + D.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "api/format_type.h"
#include "api/word_records.h"
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "kvz_graphic.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "kvz_v6_text.h"
#include "prefix_filters.h"
#include "prefix_header.h"

namespace {

constexpr int kTables = 4;
constexpr std::uint32_t kDirectoryEntries[kTables] = {1, 5, 8, 11};
constexpr std::uint32_t kDirectoryHead = 12;  // the count and 10 further bytes
constexpr std::uint32_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kTableHead = 6;
constexpr std::uint16_t kInvalidHeader = 0xFFFF;
// A record table that declares more than this fails the open.
constexpr std::uint16_t kMostRecords = 10000;
constexpr std::uint32_t kBatchSize = 20;
constexpr std::uint32_t kEmbeddedHeader = 16;

// The items of a record, in reading order, and the item types that name them.
enum Item { kTextItem, kFirstDrawing, kSecondDrawing, kItems };
constexpr std::uint8_t kItemTypes[kItems] = {5, 8, 11};

// kRecordText comes with kLoadRecord when a record must be fetched first, and alone when its text
// is resumed. The item steps are set one at a time, which MainP15 relies on when it compares with
// ==.
enum Step : std::uint32_t {
  kRecordText = 0x01,
  kLoadRecord = 0x02,
  kTextItemStep = 0x04,
  kFirstDrawingStep = 0x10,
  kSecondDrawingStep = 0x40,
};

struct Table {
  std::uint16_t headerSize;
  std::uint16_t count;
  std::uint16_t entrySize;
  std::uint32_t offset;
};

struct Range {
  bool present;
  std::uint32_t start;
  std::uint32_t end;
};

struct Record {
  Range text;
  Range items[kItems];
};

struct P15State {
  KvzV6Text text;  // first: the generation-6 readers find it there
  bool generation6;
  Table tables[kTables];
  std::uint32_t step;
  bool itemOpen;
  std::uint32_t slot;
  // Already counts the record after the current one, once that is loaded; `slot` is what finds the
  // current one in the batch.
  std::uint32_t recordIndex;
  Record batch[kBatchSize];
  KvzGraphicRecord drawing;
};
static_assert(offsetof(P15State, text) == 0);

P15State* State(FilterContext* context) {
  return PrivateState<P15State>(context);
}

// The item of table entry `number`; absent when the entry or its item lies outside the data.
Range TableItem(FilterContext* context, const Table& table, std::uint32_t number) {
  // Entries count from 0 here, unlike those of the descriptor directory.
  if (number >= table.count) return Range{false, 0, 0};
  const std::uint64_t at =
      table.offset + kTableHead + static_cast<std::uint64_t>(number) * table.entrySize;
  if (at + 8 > KvzStreamSize(context)) return Range{false, 0, 0};
  KvzSkipTo(context, at);
  // With table offset 1000, header size 10, C = 100 and D = 50, the item runs from 1110 to 1150. D
  // includes the header, so a D below 10 would put the start behind the end, and the item counts
  // as absent.
  const std::uint32_t c = ReadU32LE(context);
  const std::uint32_t d = ReadU32LE(context);
  const std::uint64_t start = static_cast<std::uint64_t>(table.offset) + c + table.headerSize;
  const std::uint64_t end = static_cast<std::uint64_t>(table.offset) + c + d;
  if (start > end || end > KvzStreamSize(context)) return Range{false, 0, 0};
  return Range{true, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)};
}

void SkipBytes(FilterContext* context, std::uint64_t count) {
  KvzSkipTo(context, static_cast<std::uint64_t>(KvzTell(context)) + count);
}

// Other types are ignored, and a later item of the same type replaces the earlier one. Table 0
// holds the records, hence `item + 1`.
void NoteItem(FilterContext* context, Record* record, std::uint8_t type, std::uint16_t value) {
  for (int item = 0; item < kItems; ++item) {
    if (type != kItemTypes[item]) continue;
    record->items[item] = TableItem(context, State(context)->tables[item + 1], value);
    // Steps over the 16 bytes in front of a generation-5 second drawing, but not past its end.
    // Generation 6 finds its start in EnterDrawing.
    if (item == kSecondDrawing && !State(context)->generation6 && record->items[item].present) {
      record->items[item].start =
          std::min(record->items[item].start + kEmbeddedHeader, record->items[item].end);
    }
  }
}

// Reads the record header for the text's start and the record's items.
void ReadRecordHeader(FilterContext* context, Record* record) {
  // On entry text.start is the start of the record header, on return that of the text. A second
  // run on the same record would therefore read text as a header.
  const std::uint32_t start = record->text.start;
  KvzSkipTo(context, static_cast<std::uint64_t>(start) + 2);
  const std::uint16_t offset = ReadU16LE(context);
  const bool generation6 = State(context)->generation6;
  const std::uint64_t textStart =
      static_cast<std::uint64_t>(start) + offset + (generation6 ? 0 : 4);
  if (generation6) {
    SkipBytes(context, 5);
  } else {
    SkipBytes(context, ReadU16LE(context));
  }
  // At the end of the data the count is negative and is taken as 0; cast as it stands it would
  // become a huge skip.
  const int skip = KvzReadByte(context);
  SkipBytes(context, skip < 0 ? 0 : static_cast<std::uint32_t>(skip));
  // The items of generation 6 stop three bytes before the text. The test keeps the unsigned
  // subtraction from wrapping below zero.
  const std::uint64_t itemsEnd = generation6 ? (textStart >= 3 ? textStart - 3 : 0) : textStart;
  while (KvzTell(context) + 4 <= itemsEnd && KvzTell(context) + 4 <= KvzStreamSize(context)) {
    const int type = KvzReadByte(context);
    const int length = KvzReadByte(context);
    const std::uint16_t value = ReadU16LE(context);
    // NoteItem may move the reader into one of the tables, so the place behind the value is kept
    // and restored.
    const std::uint32_t behind = KvzTell(context);
    NoteItem(context, record, static_cast<std::uint8_t>(type), value);
    // The length includes the value's two bytes: in generation 6 a length of 6 skips four more,
    // while 0 to 2 skip none.
    KvzSkipTo(context, behind);
    // An item always moves on by its four bytes, whatever its length says.
    if (generation6 && length > 2) SkipBytes(context, static_cast<std::uint32_t>(length - 2));
  }
  // A text offset beyond the record gives an empty text instead of a start behind the end.
  record->text.start =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(textStart, record->text.end));
}

// Locates the batch of records from the current record index on.
bool LoadBatch(FilterContext* context) {
  P15State* state = State(context);
  const Table& records = state->tables[0];
  // The subtraction needs a record index below the count, which RecordTextStep checks first. With
  // 45 records the batches hold 20, 20 and 5.
  const std::uint32_t count = std::min(kBatchSize, records.count - state->recordIndex);
  for (std::uint32_t i = 0; i < count; ++i) {
    Record& record = state->batch[i];
    record = Record{};
    record.text = TableItem(context, records, state->recordIndex + i);
    // One record out of place fails the batch before any of its headers is read.
    if (!record.text.present) return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) ReadRecordHeader(context, &state->batch[i]);
  return true;
}

// The slot of the next record, or false when its place cannot be read.
bool KvzP15NextBatch(FilterContext* context) {
  P15State* state = State(context);
  // Slot 0 comes up at records 0, 20, 40 and so on, and that is when the next batch is loaded over
  // the old one.
  state->slot = state->recordIndex % kBatchSize;
  if (state->slot == 0 && !LoadBatch(context)) {
    // Marks all records as used up, so that none is asked for again.
    state->recordIndex = state->tables[0].count;
    return false;
  }
  ++state->recordIndex;
  return true;
}

Record& Current(FilterContext* context) {
  P15State* state = State(context);
  return state->batch[state->slot];
}

bool ReadText(FilterContext* context, std::uint32_t end) {
  return State(context)->generation6 ? KvzV6ReadRange(context, end) : KvzV0ReadRange(context, end);
}

// Differs from ReadText in generation 6 only, where the text item is read as a wide range.
bool ReadTextItem(FilterContext* context, std::uint32_t end) {
  return State(context)->generation6 ? KvzV6ReadWideRange(context, end)
                                     : KvzV0ReadRange(context, end);
}

// Positions the reader at a drawing; generation 6 starts behind its embedded prefix header's
// document area.
void EnterDrawing(FilterContext* context, const Range& range) {
  P15State* state = State(context);
  // Clears a record that the previous drawing may have left behind.
  state->drawing = KvzGraphicRecord{};
  KvzSkipTo(context, range.start);
  if (!state->generation6) return;
  // The u32 at byte 4 of the embedded header is relative to the drawing: with the drawing at 5000
  // and a value of 40, reading starts at 5040.
  KvzSkipTo(context, static_cast<std::uint64_t>(range.start) + 4);
  KvzSkipTo(context, static_cast<std::uint64_t>(range.start) + ReadU32LE(context));
}

bool ReadDrawing(FilterContext* context, std::uint32_t end) {
  P15State* state = State(context);
  // KvzGraphicMain picks its record layout by the format type, so the drawing's type is lent for
  // this one call and the presentation's own put back.
  const FormatType saved = context->formatType;
  context->formatType = state->generation6 ? FMT_KVZ_GRAPHIC_2 : FMT_KVZ_GRAPHIC_1;
  const KvzGraphicResult result = KvzGraphicMain(context, &state->drawing, end);
  context->formatType = saved;
  return result == KvzGraphicResult::kRecordsEnded;
}

struct ItemStep {
  Step step;
  Step next;
  Item item;
};
// Chains the items of a record; the last row leads back to the record text with kLoadRecord set,
// which fetches the next record.
constexpr ItemStep kItemSteps[] = {
    {kTextItemStep, kFirstDrawingStep, kTextItem},
    {kFirstDrawingStep, kSecondDrawingStep, kFirstDrawing},
    {kSecondDrawingStep, static_cast<Step>(kRecordText | kLoadRecord), kSecondDrawing},
};

void ReadItemStep(FilterContext* context, const ItemStep& step) {
  P15State* state = State(context);
  const Range& range = Current(context).items[step.item];
  if (!range.present) {
    state->step = step.next;
    return;
  }
  // The reader is positioned only when an item is entered. A call that resumes after a word must
  // go on from where the reader stands, or it would repeat the item's start.
  if (!state->itemOpen) {
    if (step.item == kTextItem) {
      KvzSkipTo(context, range.start);
    } else {
      EnterDrawing(context, range);
    }
    state->itemOpen = true;
  }
  const bool ended =
      step.item == kTextItem ? ReadTextItem(context, range.end) : ReadDrawing(context, range.end);
  if (!ended) return;
  state->itemOpen = false;
  state->step = step.next;
}

void RecordTextStep(FilterContext* context) {
  P15State* state = State(context);
  if ((state->step & kLoadRecord) != 0) {
    if (state->recordIndex >= state->tables[0].count || !KvzP15NextBatch(context)) {
      context->filterFlags &= ~KVZ_PASS_BODY;
      return;
    }
    KvzSkipTo(context, Current(context).text.start);
    // Cleared once the reader stands at the text, so that later calls continue this text instead
    // of fetching another record.
    state->step &= ~kLoadRecord;
  }
  if (ReadText(context, Current(context).text.end)) state->step = kTextItemStep;
}

void MainP15(FilterContext* context) {
  FilterWord* word = context->word;
  KvzClearWord(word);
  while (word->flags == 0) {
    if (KvzBodyOver(context)) return;
    P15State* state = State(context);
    if ((state->step & kRecordText) != 0) {
      RecordTextStep(context);
      continue;
    }
    for (const ItemStep& step : kItemSteps) {
      if (state->step == step.step) {
        ReadItemStep(context, step);
        // ReadItemStep may have moved to the next step with a word ready. Without leaving the
        // loop, the following row would match and read on before that word is delivered.
        break;
      }
    }
  }
}

bool ReadTables(FilterContext* context, std::uint32_t directory) {
  P15State* state = State(context);
  std::uint32_t offsets[kTables] = {};
  for (int table = 0; table < kTables; ++table) {
    // Entries are numbered from 1 and take 8 bytes: entry 5 lies at the directory + 12 + 4 * 8,
    // that is 44 bytes in. Its first four bytes are the table's offset.
    const std::uint64_t at = static_cast<std::uint64_t>(directory) + kDirectoryHead +
                             std::uint64_t{kDirectoryEntries[table] - 1} * kDirectoryEntrySize;
    if (at + 4 > KvzStreamSize(context)) return false;
    KvzSkipTo(context, at);
    offsets[table] = ReadU32LE(context);
  }
  for (int table = 0; table < kTables; ++table) {
    Table& read = state->tables[table];
    if (!KvzSeek(context, offsets[table])) return false;
    read.offset = offsets[table];
    read.headerSize = ReadU16LE(context);
    read.count = ReadU16LE(context);
    read.entrySize = ReadU16LE(context);
    if (read.headerSize == kInvalidHeader) return false;
  }
  return state->tables[0].count <= kMostRecords;
}

int OpenP15(FilterContext* context, bool generation6) {
  ResetFilterState(context);
  if ((context->unitFlags & UNIT_BODY) != 0) context->filterFlags |= KVZ_PASS_BODY;
  KvzPrefixHeader header{};
  if (!ReadKvzPrefixHeader(context, &header)) return FILTER_UNREADABLE;
  auto* state = static_cast<P15State*>(AllocatePrivateState(context, sizeof(P15State)));
  if (state == nullptr) return FILTER_UNREADABLE;
  state->generation6 = generation6;
  KvzV6LoadMapB(&state->text);
  // The directory lies at the document area in generation 6 and at the index area in generation 5.
  // The tables go into the private state, which must exist by now.
  if (!ReadTables(context, generation6 ? header.documentArea : KvzIndexArea(header))) {
    return FILTER_UNREADABLE;
  }
  // Both bits are set so that the first call to MainP15 loads the first batch before it reads
  // text.
  state->step = kRecordText | kLoadRecord;
  return FILTER_OPENED;
}

int OpenP15Doc(FilterContext* context) {
  return OpenP15(context, false);
}

int OpenP15Type15(FilterContext* context) {
  return OpenP15(context, true);
}

void CloseP15(FilterContext* context) {
  FreePrivateState(context);
}

}  // namespace

const FilterCallbacks kKvzP15DocFilter{OpenP15Doc, CloseP15, MainP15};
const FilterCallbacks kKvzP15Type15Filter{OpenP15Type15, CloseP15, MainP15};
