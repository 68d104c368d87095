// A property-set stream, as this filter reads it (little-endian):
//
//   offset 0   header (28 bytes; the filter starts at 24)
//   offset 24  u32 section count | { 16-byte format identifier | u32 section offset }*
//
//   section:   u32 size | u32 property count | { u32 property id | u32 offset }*
//   property:  u32 type | for type 30: u32 length (counting the terminating 0) | 8-bit text
//
// Only the summary-information section is read, and of it only the string properties that
// have a field of their own.
#include "property_set_filter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "callback_classes.h"
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "text_byte_classes.h"

namespace {

constexpr std::uint8_t kSummaryInformation[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                                  0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr LONG kSectionCountOffset = 24;
constexpr std::uint32_t kSectionEntrySize = 16 + 4;
constexpr std::uint32_t kPropertyEntrySize = 8;
constexpr std::uint32_t kStringType = 30;
// From a property's offset to the byte after its text, the terminating 0 left out: the type,
// the length and all of the counted bytes but one.
constexpr std::uint32_t kTextEndBeyondLength = 4 + 4 - 1;
constexpr std::uint8_t kRightQuote = 0x92;
constexpr std::uint16_t kCodePage1252 = 1252;

struct FieldOfProperty {
  std::uint32_t propertyId;
  DocumentFieldId field;
};
constexpr FieldOfProperty kReadProperties[] = {
    {2, DocumentFieldId::DESCRIPTIVE_NAME},  // title
    {3, DocumentFieldId::SUBJECT},          {4, DocumentFieldId::AUTHOR},
    {5, DocumentFieldId::KEYWORDS},         {6, DocumentFieldId::COMMENTS},
};

struct PropertyEntry {
  std::uint32_t id;
  std::uint32_t offset;  // from the section's start
};

struct PropertySetState {
  std::vector<PropertyEntry> properties;
  std::size_t next = 0;
  std::uint32_t sectionOffset = 0;
  std::uint32_t field = 0;
  std::uint64_t propertyEnd = 0;  // 0 when no property is being read
};

ByteClassTable MakeTable() {
  ByteClassTable table = TextByteClasses();
  for (int byte = 0; byte < 0x20; ++byte) table[byte] = BYTE_SEPARATOR;
  table[0x07] = kBellClass;
  table[0x0E] = kBellClass;
  table[0x0B] = kVerticalTabClass;
  table[0x0C] = kFormFeedClass;
  table[0x0D] = kHardLineClass;
  table[0x1E] = BYTE_IGNORED;
  table[0x1F] = BYTE_IGNORED;
  return table;
}
const ByteClassTable kClasses = MakeTable();

PropertySetState* StateOf(const FilterContext* context) {
  return PrivateState<PropertySetState>(context);
}

bool ReadU32(FilterContext* context, std::uint32_t* value) {
  std::uint8_t bytes[4];
  ULONG read = 0;
  if (FAILED(BufferedStreamRead(context->reader, bytes, 4, &read)) || read != 4) return false;
  *value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
  return true;
}

bool SeekTo(FilterContext* context, std::uint64_t offset) {
  if (offset > 0x7FFFFFFF) return false;
  ULONG reached = 0;
  return SUCCEEDED(BufferedStreamSeek(context->reader, static_cast<LONG>(offset), STREAM_SEEK_SET,
                                      &reached)) &&
         reached == offset;
}

const FieldOfProperty* FieldOf(std::uint32_t propertyId) {
  for (const FieldOfProperty& read : kReadProperties) {
    if (read.propertyId == propertyId) return &read;
  }
  return nullptr;
}

// Places the reader at the text of the next property that has a field and holds text; false
// when none is left.
bool NextProperty(FilterContext* context) {
  PropertySetState* state = StateOf(context);
  state->propertyEnd = 0;
  while (state->next < state->properties.size()) {
    const PropertyEntry entry = state->properties[state->next++];
    const FieldOfProperty* read = FieldOf(entry.id);
    if (read == nullptr) continue;
    state->field = FieldNumber(read->field);
    const std::uint64_t start = std::uint64_t{state->sectionOffset} + entry.offset;
    std::uint32_t type = 0;
    std::uint32_t length = 0;
    if (!SeekTo(context, start) || !ReadU32(context, &type) || type != kStringType ||
        !ReadU32(context, &length) || length == 0) {
      continue;
    }
    state->propertyEnd = start + length + kTextEndBeyondLength;
    return true;
  }
  return false;
}

// The property table, each count checked against what the stream can hold.
bool ReadPropertyTable(FilterContext* context, PropertySetState* state) {
  std::uint32_t size = 0;
  std::uint32_t count = 0;
  if (!SeekTo(context, state->sectionOffset) || !ReadU32(context, &size) ||
      !ReadU32(context, &count)) {
    return false;
  }
  const ULONG streamSize = BufferedStreamSize(context->reader);
  const ULONG here = BufferedStreamTell(context->reader);
  const std::uint32_t room = streamSize > here ? (streamSize - here) / kPropertyEntrySize : 0;
  state->properties.resize(std::min(count, room));
  for (PropertyEntry& entry : state->properties) {
    if (!ReadU32(context, &entry.id) || !ReadU32(context, &entry.offset)) return false;
  }
  return true;
}

// Finds the summary-information section: true with its offset, false without one.
bool FindSummarySection(FilterContext* context, std::uint32_t* offset, bool* readFailed) {
  std::uint32_t count = 0;
  if (!SeekTo(context, kSectionCountOffset) || !ReadU32(context, &count)) {
    *readFailed = true;
    return false;
  }
  const ULONG streamSize = BufferedStreamSize(context->reader);
  count = std::min<std::uint32_t>(count, streamSize / kSectionEntrySize);
  for (std::uint32_t section = 0; section < count; ++section) {
    std::uint8_t identifier[16];
    ULONG read = 0;
    if (FAILED(BufferedStreamRead(context->reader, identifier, 16, &read)) || read != 16 ||
        !ReadU32(context, offset)) {
      *readFailed = true;
      return false;
    }
    if (std::memcmp(identifier, kSummaryInformation, 16) == 0) return true;
  }
  return false;
}

int OpenPropertySet(FilterContext* context) {
  ResetFilterState(context);
  context->charset->SetCodePage(kCodePage1252);
  auto state = std::unique_ptr<PropertySetState>(new (std::nothrow) PropertySetState);
  if (!state) return FILTER_NO_MEMORY;
  context->privateState = state.get();
  PropertySetState* held = state.release();
  bool readFailed = false;
  if (!FindSummarySection(context, &held->sectionOffset, &readFailed)) {
    return readFailed ? FILTER_UNREADABLE : FILTER_OPENED;
  }
  try {
    if (!ReadPropertyTable(context, held)) return FILTER_UNREADABLE;
  } catch (const std::bad_alloc&) {
    return FILTER_NO_MEMORY;
  }
  NextProperty(context);
  return FILTER_OPENED;
}

void ClosePropertySet(FilterContext* context) {
  delete StateOf(context);
  context->privateState = nullptr;
}

void ReportPropertyBreak(FilterContext* context, ByteClass byteClass) {
  ReportBreak(context, byteClass, kClasses);
}

// What follows a joiner inside the property; nothing at its end.
NextCharacter LookPastJoiner(FilterContext* context) {
  const PropertySetState* state = StateOf(context);
  if (BufferedStreamTell(context->reader) >= state->propertyEnd) return NextCharacter::kNone;
  const int next = BufferedStreamReadByte(context->reader);
  if (next < 0) return NextCharacter::kNone;
  BufferedStreamSeek(context->reader, -1, STREAM_SEEK_CUR, nullptr);
  return NextCharacterOfClass(kClasses[static_cast<std::uint8_t>(next)]);
}

void TakeByte(FilterContext* context, std::uint8_t byte) {
  const ByteClass byteClass = kClasses[byte];
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, byte);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, byte);
  } else if ((byteClass & BYTE_JOINER) != 0) {
    const std::uint8_t joiner = byte == kRightQuote ? '\'' : byte;
    const NextCharacter next =
        context->word->byteLength > 0 ? LookPastJoiner(context) : NextCharacter::kNone;
    ApplyJoinerRule(context, joiner, byteClass, next, ReportPropertyBreak);
  } else if ((byteClass & BYTE_UPPER_HALF) != 0) {
    EmitCodeOrEndWord(context, context->charset->MapToFilterCode(byte));
  } else if ((byteClass & kEndsWord) != 0) {
    if (context->word->byteLength > 0) EndWord(context);
    ReportPropertyBreak(context, byteClass);
  }
}

bool WordIsOpen(const FilterContext* context) {
  return (context->word->flags & (FILTER_WORD_COMPLETE | FILTER_DOCUMENT_END)) == 0;
}

void EndProperty(FilterContext* context) {
  if (context->word->byteLength > 0) EndWord(context);
  ReportPropertyBreak(context, BYTE_FIELD_END);
  if (!NextProperty(context)) context->word->flags |= FILTER_DOCUMENT_END;
}

// Breaks reported before a word began stay in the word's flags and go out with it.
void ReadPropertySet(FilterContext* context) {
  PropertySetState* state = StateOf(context);
  if (state == nullptr || state->propertyEnd == 0) {
    context->word->flags |= FILTER_DOCUMENT_END;
    return;
  }
  if (context->word->byteLength == 0) context->word->fieldId = state->field;
  while (WordIsOpen(context) && BufferedStreamTell(context->reader) < state->propertyEnd) {
    const int byte = BufferedStreamReadByte(context->reader);
    if (byte < 0) {
      if (context->word->byteLength > 0) EndWord(context);
      context->word->flags |= FILTER_DOCUMENT_END;
      return;
    }
    TakeByte(context, static_cast<std::uint8_t>(byte));
  }
  if (BufferedStreamTell(context->reader) >= state->propertyEnd) EndProperty(context);
}

}  // namespace

const FilterCallbacks kPropertySetFilter = {OpenPropertySet, ClosePropertySet, ReadPropertySet};
