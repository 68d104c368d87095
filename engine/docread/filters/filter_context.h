// The state that a callback filter works on: the word it is building, the context that holds
// the reader and the host's parameters, and the three functions that make up the filter.
//
// A word's bytes are single-byte character codes, except that 0xF0 opens a framed two-byte
// code:
//
//   0xF0 | low byte | high byte | 0xF0
//
// The host turns the finished word into UTF-16 through the character information.
#pragma once

#include <array>
#include <cstdint>

#include "api/format_type.h"
#include "api/host.h"
#include "api/word_records.h"
#include "char_codes.h"
#include "platform/memory.h"

struct BufferedStream;
struct FilterContext;

// The word flags of a FilterWord, copied whole into the token's flags.
enum FilterWordFlags : std::uint32_t {
  FILTER_WORD_COMPLETE = 0x001,
  FILTER_LINE_BREAK = 0x002,
  FILTER_SENTENCE_BREAK = 0x004,
  FILTER_PARAGRAPH_BREAK = 0x008,
  FILTER_FIELD_END = 0x040,
  FILTER_SECTION_END = 0x080,
  FILTER_DOCUMENT_END = 0x100,
};

inline constexpr std::uint8_t kCodeFrame = 0xF0;
inline constexpr std::uint32_t kFilterWordCapacity = 512;
// A single byte is taken while the word holds fewer bytes than this, a framed code while it
// holds fewer than kCodePairLimit.
inline constexpr std::uint32_t kSingleByteLimit = 510;
inline constexpr std::uint32_t kCodePairLimit = 507;
inline constexpr std::uint32_t kCodePairSize = 4;

struct FilterWord {
  std::uint32_t position;  // stream offset of the word's first byte
  std::uint32_t reserved1;
  std::uint32_t flags;           // FilterWordFlags
  std::uint32_t reportedBreaks;  // break flags reported since the word was completed
  std::uint32_t reserved2;
  std::uint32_t wordNumber;  // counts completed words
  std::uint32_t doubleByteCount;
  std::uint32_t digitCount;
  std::uint32_t primed;     // 1 after ResetFilterState
  std::uint32_t fieldId;    // DocumentFieldId
  std::uint32_t wordFlags;  // the token's wordFlags (WORD_KEPT_PUNCTUATION and the filter's own)
  std::uint32_t byteLength;
  std::uint8_t bytes[kFilterWordCapacity];  // zero-terminated when complete
};

// FilterContext::filterFlags.
enum FilterFlags : std::uint32_t {
  // The sub-document queue is nearly full: the filter should drain it.
  FILTER_QUEUE_NEARLY_FULL = 0x002,
  // The document is of format 3, the early generation of the prefix-header documents.
  FILTER_EARLY_PREFIX_DOCUMENT = 0x400,
};
// The host ORs these into the unit level at open: sentences and paragraphs are always marked.
inline constexpr std::uint32_t kHostUnitLevel = 0x4 | 0x8;

// A range of the stream that a filter reads later (a header, a footnote, a comment).
struct SubDocumentRange {
  std::int32_t kind;
  std::uint32_t start;  // absolute stream offsets; read while the position is below `end`
  std::uint32_t end;
};
inline constexpr int kSubDocumentCapacity = 100;
// From this write index on, a push sets FILTER_QUEUE_NEARLY_FULL.
inline constexpr int kQueueNearlyFullIndex = 75;
inline constexpr int kQueueEmpty = -1;

using FilterMain = void (*)(FilterContext* context);
// FILTER_OPENED on success; anything else is a failure (FilterOpenResult).
using FilterOpen = int (*)(FilterContext* context);
using FilterClose = void (*)(FilterContext* context);

struct FilterCallbacks {
  FilterOpen open = nullptr;    // reads headers, allocates the private state, positions the stream
  FilterClose close = nullptr;  // frees the private state
  // Advances until the word is complete or the document ends, or returns earlier to be called
  // again.
  FilterMain main = nullptr;
};

struct FilterContext {
  std::uint32_t unitFlags;
  std::uint32_t unitLevel;
  std::uint32_t filterFlags;  // FilterFlags and the filter's own
  std::uint32_t primed;       // 1 from creation on
  std::uint8_t ngramLength;
  FilterWord* word;
  // General values; each filter's documentation says which it uses and how.
  std::uint32_t limits[4];  // document area, end offset and the like
  FormatType formatType;    // the low 16 bits of the document's type
  std::uint32_t values[2];
  std::int32_t queueRead;
  std::int32_t queueWrite;
  std::uint32_t queueValues[2];  // cleared by ResetFilterState
  SubDocumentRange queue[kSubDocumentCapacity];
  std::uint8_t flagByte;
  std::uint32_t moreValues[4];
  // The filter's own block, allocated by open and freed by close.
  void* privateState;
  HGLOBAL privateHandle;
  BufferedStream* reader;  // over the item stream, owned by the host
  IDocumentSource* documentSource;
  CharsetState* charset;    // the host's code-page state
  ScriptClass scriptClass;  // of the current word's first byte or code
};
