// The graphics record loop and the graphics filter.
#include "kvz_graphic.h"

#include <algorithm>
#include <cstddef>

#include "api/format_type.h"
#include "api/word_records.h"
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "kvz_v6_text.h"
#include "prefix_filters.h"
#include "prefix_header.h"

namespace {

constexpr int kLastV0Type = 52;
constexpr int kLastV6Type = 87;
constexpr int kV0Text = 12;
constexpr int kV0TextAfterHead = 24;
constexpr int kV0Group = 47;
constexpr int kV6Text = 15;
constexpr std::uint32_t kV0TextSkip = 6;
constexpr std::uint32_t kV0TextAfterHeadSkip = 21;
constexpr std::uint8_t kLongForm = 0xFF;
constexpr std::uint16_t kWideSize = 0x8000;

// Asked anew each time, because the presentation filter swaps the context's format type while it
// reads a drawing.
bool IsV6(const FilterContext* context) {
  return FormatNumber(context->formatType) == FMT_KVZ_GRAPHIC_2;
}

// The variable size.
bool ReadSize(FilterContext* context, std::uint64_t* size) {
  const int first = KvzReadByte(context);
  if (first < 0) return false;
  if (first != kLongForm) {
    *size = static_cast<std::uint64_t>(first);
    return true;
  }
  // FF 34 12 gives 0x1234. FF 01 80 02 00 has W = 0x8001, so the size is 1 * 65536 + 2 = 65538.
  const std::uint16_t wide = ReadU16LE(context);
  if ((wide & kWideSize) == 0) {
    *size = wide;
    return true;
  }
  *size = static_cast<std::uint64_t>(wide & 0x7FFF) << 16 | ReadU16LE(context);
  return true;
}

// Takes one, three or five bytes: 05 is complete, FF 00 10 has no more, and FF 00 80 is followed
// by two further bytes. It must run before ReadSize, which would otherwise take the extension for
// the size.
void SkipExtension(FilterContext* context) {
  if (KvzReadByte(context) != kLongForm) return;
  KvzReadByte(context);
  const int second = KvzReadByte(context);
  // The end of the data reads as a negative number, which has bit 0x80 set too, so the sign is
  // tested first.
  if (second >= 0 && (second & 0x80) != 0) ReadU16LE(context);
}

// Reads the record's size, behind the extension field for type 10; false at the end of the
// data.
bool KvzGraphicLength(FilterContext* context, std::uint64_t* size) {
  if (IsV6(context)) SkipExtension(context);
  return ReadSize(context, size);
}

// Opens the text record of type `type` or steps over the record; false at the end of the data.
bool KvzGraphicTextRecord(FilterContext* context, KvzGraphicRecord* record, int type) {
  const bool v6 = IsV6(context);
  std::uint64_t size = 0;
  if (!KvzGraphicLength(context, &size)) return false;
  const std::uint64_t start = KvzTell(context);
  // The sum is formed in 64 bits, as a size can reach 0x7FFFFFFF, and is held to the stream's end.
  const std::uint64_t recordEnd = std::min<std::uint64_t>(start + size, KvzStreamSize(context));
  // Returning with the reader at the group's data makes the main loop read the inner records like
  // outer ones, without tracking depth or the group's end.
  if (!v6 && type == kV0Group) return true;  // its data are the records that follow
  const bool text = v6 ? type == kV6Text : type == kV0Text || type == kV0TextAfterHead;
  if (!text) {
    KvzSkipTo(context, recordEnd);
    return true;
  }
  if (!v6) KvzSkipTo(context, start + (type == kV0Text ? kV0TextSkip : kV0TextAfterHeadSkip));
  record->open = true;
  record->recordEnd = static_cast<std::uint32_t>(recordEnd);
  record->textEnd = record->recordEnd;
  return true;
}

// Reads the open record's text; when it ends the record is closed and the reader moves behind
// it, whatever stopped the text.
void ReadOpenRecord(FilterContext* context, KvzGraphicRecord* record, std::uint32_t end) {
  // The caller's bound wins over a record that claims to reach further.
  const std::uint32_t textEnd = std::min(record->textEnd, end);
  const bool ended =
      IsV6(context) ? KvzV6ReadRange(context, textEnd) : KvzV0ReadRange(context, textEnd);
  // The text stopped for a finished word; the record stays open and the next call goes on inside
  // it.
  if (!ended) return;
  record->open = false;
  // Moves forward only: a reader already behind the record's end is not taken back.
  if (KvzTell(context) < record->recordEnd) KvzSkipTo(context, record->recordEnd);
}

}  // namespace

// Alternates between opening a record and reading its text. What is unfinished lives in `record`,
// so the caller passes the same one until the records end and clears it before another drawing.
KvzGraphicResult KvzGraphicMain(FilterContext* context, KvzGraphicRecord* record,
                                std::uint32_t end) {
  const bool v6 = IsV6(context);
  while (context->word->flags == 0) {
    if (record->open) {
      ReadOpenRecord(context, record, end);
      continue;
    }
    if (KvzTell(context) >= end) return KvzGraphicResult::kRecordsEnded;
    // The class byte is read past; its value plays no part, and only the end of the data matters
    // here.
    if (v6 && KvzReadByte(context) < 0) return KvzGraphicResult::kRecordsEnded;
    const int type = KvzReadByte(context);
    // A type above the limit ends the whole loop instead of being skipped like other records
    // without text.
    if (type < 0 || type > (v6 ? kLastV6Type : kLastV0Type)) {
      return KvzGraphicResult::kRecordsEnded;
    }
    if (!KvzGraphicTextRecord(context, record, type)) return KvzGraphicResult::kRecordsEnded;
  }
  return KvzGraphicResult::kWord;
}

namespace {

struct KvzGraphicState {
  KvzV6Text text;  // first: the generation-6 reader finds it there
  KvzGraphicRecord record;
};
static_assert(offsetof(KvzGraphicState, text) == 0);

int OpenKvzGraphic(FilterContext* context) {
  ResetFilterState(context);
  if ((context->unitFlags & UNIT_BODY) != 0) context->filterFlags |= KVZ_PASS_BODY;
  KvzPrefixHeader header{};
  if (!ReadKvzPrefixHeader(context, &header)) return FILTER_UNREADABLE_HEADER;
  context->limits[kKvzDocumentAreaLimit] = header.documentArea;
  context->limits[kKvzIndexAreaLimit] = KvzIndexArea(header);
  auto* state =
      static_cast<KvzGraphicState*>(AllocatePrivateState(context, sizeof(KvzGraphicState)));
  if (state == nullptr) return FILTER_NO_MEMORY;
  // Type 5 records start right behind the prefix header and need no character map; type 10 records
  // start at the document area.
  if (!IsV6(context))
    return KvzSeek(context, kKvzPrefixHeaderSize) ? FILTER_OPENED : FILTER_UNREADABLE_HEADER;
  KvzV6LoadMapB(&state->text);
  return KvzSeek(context, header.documentArea) ? FILTER_OPENED : FILTER_UNREADABLE_HEADER;
}

void MainKvzGraphic(FilterContext* context) {
  FilterWord* word = context->word;
  KvzClearWord(word);
  if ((context->filterFlags & KVZ_PASS_BODY) == 0) {
    word->flags |= FILTER_DOCUMENT_END;
    return;
  }
  auto* state = PrivateState<KvzGraphicState>(context);
  if (KvzGraphicMain(context, &state->record, kKvzNoRangeEnd) == KvzGraphicResult::kRecordsEnded) {
    context->filterFlags &= ~KVZ_PASS_BODY;
    // A word found just before the end is delivered first. The cleared pass bit then makes the
    // next call report the document's end.
    if (word->flags == 0) word->flags |= FILTER_DOCUMENT_END;
  }
}

void CloseKvzGraphic(FilterContext* context) {
  FreePrivateState(context);
}

}  // namespace

const FilterCallbacks kKvzGraphicFilter{OpenKvzGraphic, CloseKvzGraphic, MainKvzGraphic};
