// The request interface of the morphology module: one exported entry, LXM_RQHandler, that
// takes one request block per call. Everything a caller learns comes back in that block: the
// status in `code` and the reply words listed with each request.
//
// Every caller follows one sequence: LXM_RQ_INFO for the size of an instance block, allocate
// it, LXM_RQ_OPEN with the data file, the work requests, LXM_RQ_CLOSE, free the block.
#pragma once

#include <cstdint>

// Request codes. Codes that are not listed, and codes above 55, answer LXM_ST_BAD_REQUEST.
inline constexpr std::uint16_t LXM_RQ_INFO = 0;
inline constexpr std::uint16_t LXM_RQ_OPEN = 1;
inline constexpr std::uint16_t LXM_RQ_CLOSE = 3;
inline constexpr std::uint16_t LXM_RQ_VERIFY = 4;
inline constexpr std::uint16_t LXM_RQ_LOOKUP = 5;
inline constexpr std::uint16_t LXM_RQ_LOOKUP_NEXT = 6;
inline constexpr std::uint16_t LXM_RQ_ROOTS = 15;
inline constexpr std::uint16_t LXM_RQ_FORMS = 16;
inline constexpr std::uint16_t LXM_RQ_FORMS_NEXT = 17;
inline constexpr std::uint16_t LXM_RQ_GENERATE_BY_TAGS = 23;
inline constexpr std::uint16_t LXM_RQ_GENERATE_BY_TAGS_NEXT = 24;
inline constexpr std::uint16_t LXM_RQ_ROOTS_NEXT = 25;
inline constexpr std::uint16_t LXM_RQ_ENTRY_TAGS = 26;
inline constexpr std::uint16_t LXM_RQ_ENTRY_TAGS_NEXT = 27;
inline constexpr std::uint16_t LXM_RQ_GENERATE = 28;
inline constexpr std::uint16_t LXM_RQ_GENERATE_NEXT = 29;
inline constexpr std::uint16_t LXM_RQ_ANALYZE = 30;
inline constexpr std::uint16_t LXM_RQ_ANALYZE_NEXT = 31;
inline constexpr std::uint16_t LXM_RQ_INFLECT = 32;
inline constexpr std::uint16_t LXM_RQ_INFLECT_NEXT = 33;
inline constexpr std::uint16_t LXM_RQ_LINKED_ENTRIES = 34;
inline constexpr std::uint16_t LXM_RQ_LINKED_ENTRIES_NEXT = 35;
inline constexpr std::uint16_t LXM_RQ_PHONETIC_KEY = 36;
inline constexpr std::uint16_t LXM_RQ_SET_WORD = 37;
inline constexpr std::uint16_t LXM_RQ_CASE_MASKS = 38;
inline constexpr std::uint16_t LXM_RQ_DERIVE = 41;
inline constexpr std::uint16_t LXM_RQ_DERIVE_NEXT = 42;
inline constexpr std::uint16_t LXM_RQ_DERIVE2 = 43;
inline constexpr std::uint16_t LXM_RQ_DERIVE2_NEXT = 44;
inline constexpr std::uint16_t LXM_RQ_AUX_SIZES = 45;
inline constexpr std::uint16_t LXM_RQ_AUX_DATA = 46;
inline constexpr std::uint16_t LXM_RQ_GENERATE_EX = 47;
inline constexpr std::uint16_t LXM_RQ_GENERATE_EX_NEXT = 48;
inline constexpr std::uint16_t LXM_RQ_FORMS_FILTERED = 49;
inline constexpr std::uint16_t LXM_RQ_FORMS_FILTERED_NEXT = 50;
inline constexpr std::uint16_t LXM_RQ_GENERATE_BY_TAGS_EX = 51;
inline constexpr std::uint16_t LXM_RQ_GENERATE_BY_TAGS_EX_NEXT = 52;
inline constexpr std::uint16_t LXM_RQ_RESULT_TAGS = 53;
inline constexpr std::uint16_t LXM_RQ_VERIFY_ONLY = 55;

// The highest code the request table covers.
inline constexpr std::uint16_t kLxmLastRequestCode = 55;

// Statuses, written to LxmRequest::code before every return.
inline constexpr std::uint16_t LXM_ST_OK = 0;
inline constexpr std::uint16_t LXM_ST_BAD_WORD = 1;
inline constexpr std::uint16_t LXM_ST_READ_ERROR = 2;
inline constexpr std::uint16_t LXM_ST_NO_MORE = 3;
inline constexpr std::uint16_t LXM_ST_BUFFER_TOO_SMALL = 7;
inline constexpr std::uint16_t LXM_ST_BAD_REQUEST = 8;
inline constexpr std::uint16_t LXM_ST_OPEN_FAILED = 9;
inline constexpr std::uint16_t LXM_ST_BAD_SPAN = 10;
inline constexpr std::uint16_t LXM_ST_NO_MEMORY = 11;
inline constexpr std::uint16_t LXM_ST_BAD_CASE = 13;
inline constexpr std::uint16_t LXM_ST_BAD_MAGIC = 16;
inline constexpr std::uint16_t LXM_ST_SEARCH_FAILED = 17;
inline constexpr std::uint16_t LXM_ST_BAD_KIND = 20;
inline constexpr std::uint16_t LXM_ST_FOUND = 21;
inline constexpr std::uint16_t LXM_ST_BAD_VERSION = 23;
inline constexpr std::uint16_t LXM_ST_OTHER_DIALECT = 30;
inline constexpr std::uint16_t LXM_ST_OTHER_CATEGORY = 31;

// File-system errors of the portable layer occupy 0x8200-0x8210.
inline constexpr std::uint16_t LXM_ST_OS_ERROR = 0x8200;
inline constexpr std::uint16_t LXM_ST_OS_ERROR_LAST = 0x8210;

// The instance block sizes that LXM_RQ_INFO reports: lexmod, and its second build altspell.
inline constexpr std::uint16_t kLxmInstanceSize = 0x1C01;
inline constexpr std::uint16_t kAltspellInstanceSize = 0x1B81;

// Options of the root and analysis requests that their callers set: write the root's text,
// and take readings from the lexicon only (no ending analysis).
inline constexpr std::uint16_t ROOTS_OPT_TEXT = 0x04;
inline constexpr std::uint16_t ROOTS_OPT_LEXICON_ONLY = 0x02;

// Bits of the open flags word of LXM_RQ_OPEN.
enum LxmOpenFlags : std::uint16_t {
  // The country word names the dialect wanted (else both dialects are served).
  LXM_OPEN_COUNTRY = 0x1000,
  // The extra word is stored in the instance (else 0 is stored).
  LXM_OPEN_EXTRA = 0x4000,
};

// A two-letter code as the interface carries it: the first letter in the low byte.
constexpr std::uint16_t LxmLetterPair(char first, char second) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                    (static_cast<unsigned char>(second) << 8));
}

// The caller's instance block: opaque, at least the size LXM_RQ_INFO reports. The module
// never allocates or frees it.
struct LxmInstance;

// The data file of LXM_RQ_OPEN: a word that is not interpreted, and the NUL-terminated
// 8-bit path.
struct LxmFileName {
  std::uint16_t word;
  const char* path;
};

// One reading of a word, as the root and analysis requests hand it out and the tag and
// generation requests take it back: six words.
struct LxmTagRecord {
  std::uint16_t caseWord;
  std::uint16_t classWord;
  std::uint16_t featureIndex;
  std::uint16_t prefixWord;
  std::uint16_t entryValue;
  std::uint16_t resultValue;
};

// 128 tag bits: bit k is bit k mod 32 of words[k / 32].
struct LxmTagSet {
  std::uint32_t words[4];
};

// The reply words that several requests write over the instance pointer: callers set the
// pointer again before every call.
struct LxmReplyWords {
  std::uint16_t first;   // the length, an end offset, or the instance size
  std::uint16_t second;  // the second reply word (LXM_RQ_ANALYZE, the generation by tags)
  std::uint16_t third;
  std::uint16_t fourth;
};

// The head of the requests over a span of the caller's text: bytes [start, end) of `text`,
// 1 to 126 bytes; the end sits in each request's own fields.
struct LxmSpan {
  const char16_t* text;
  std::uint16_t start;
  std::uint16_t unused;  // not read; callers may leave anything here
  std::uint16_t options;
};

// LXM_RQ_INFO's reply: fixed identity values that no caller interprets.
struct LxmInfoReply {
  std::uint16_t letters1;  // "JD"
  std::uint16_t letters2;  // "SP"
  std::uint32_t identity;
  std::uint16_t revision;
};

struct LxmOpenParameters {
  std::uint32_t stored;  // kept in the instance; nothing reads it
  const LxmFileName* file;
  std::uint16_t language;  // two letters, LxmLetterPair
  std::uint16_t flags;     // LxmOpenFlags
  std::uint16_t country;   // two letters, LxmLetterPair
  std::uint32_t extra;
  std::uint32_t capabilities;  // out: the data file's CapabilityFlags
};

// 4 LXM_RQ_VERIFY, 55 LXM_RQ_VERIFY_ONLY. Reply: first = end.
struct LxmVerifyParameters {
  LxmSpan span;
  std::uint16_t end;
};

// 5 LXM_RQ_LOOKUP (span options = mode), 16 LXM_RQ_FORMS, 49 LXM_RQ_FORMS_FILTERED,
// 36 LXM_RQ_PHONETIC_KEY (8-bit output). Reply: first = length.
struct LxmSpanOutputParameters {
  LxmSpan span;
  char16_t* output;
  std::uint16_t size;    // bytes
  std::uint16_t end;     // in/out
  std::uint16_t filter;  // LXM_RQ_FORMS_FILTERED only
};

// 15 LXM_RQ_ROOTS, 28 LXM_RQ_GENERATE, 47 LXM_RQ_GENERATE_EX, 41/43 LXM_RQ_DERIVE(2).
// Reply: first = length.
struct LxmSpanRecordParameters {
  LxmSpan span;
  char16_t* output;
  std::uint16_t size;
  LxmTagRecord* record;
  std::uint16_t end;              // in/out
  std::uint16_t selector;         // LXM_RQ_GENERATE_EX; the base selector of derivation
  std::uint16_t derivedSelector;  // derivation
  std::uint16_t relationSelector;
};

// 30 LXM_RQ_ANALYZE. Reply: first = end as passed in, second = length.
struct LxmAnalyzeParameters {
  LxmSpan span;
  std::uint16_t end;  // in/out
  LxmTagRecord* record;
  char16_t* output;
  std::uint16_t size;
};

// The next-result requests: 6, 17, 24, 25, 29, 33, 35, 42, 44, 48, 50, 52, and 31
// (LXM_RQ_ANALYZE_NEXT). `record` is read by 25, 29, 31, 42, 44, 48. Reply: first = the bytes
// needed when the status is LXM_ST_BUFFER_TOO_SMALL.
struct LxmNextParameters {
  char16_t* output;
  std::uint16_t size;
  LxmTagRecord* record;
};

// 23 LXM_RQ_GENERATE_BY_TAGS, 51 LXM_RQ_GENERATE_BY_TAGS_EX. Reply: first = end,
// second = length.
struct LxmGenerateByTagsParameters {
  const char16_t* target;
  const char16_t* text;
  std::uint16_t start;
  std::uint16_t unused;
  std::uint16_t options;
  std::uint16_t end;
  char16_t* output;
  std::uint16_t size;
  std::uint16_t selector;  // 51 only; 23 uses 0xFFFF
};

// 32 LXM_RQ_INFLECT. Reply: first = length.
struct LxmInflectParameters {
  const char16_t* target;
  const LxmTagSet* sets;
  std::uint16_t count;
  char16_t* output;
  std::uint16_t size;
  std::uint16_t options;
};

// 26 LXM_RQ_ENTRY_TAGS (record in), 27 LXM_RQ_ENTRY_TAGS_NEXT.
struct LxmEntryTagsParameters {
  const LxmTagRecord* record;
  LxmTagSet* tags;
};

// 53 LXM_RQ_RESULT_TAGS.
struct LxmResultTagsParameters {
  const LxmTagRecord* record;
  std::uint16_t* categories;
};

// 34 LXM_RQ_LINKED_ENTRIES. Reply: first = length.
struct LxmLinkedEntriesParameters {
  const LxmTagRecord* record;
  char16_t* output;
  std::uint16_t size;
};

// 37 LXM_RQ_SET_WORD.
struct LxmSetWordParameters {
  const unsigned char* word;  // internal codes, zero-terminated
  const char16_t* text;
  std::uint16_t start;
  std::uint16_t unused;
  std::uint16_t options;
  std::uint16_t end;  // in/out
};

// 38 LXM_RQ_CASE_MASKS.
struct LxmCaseMasksParameters {
  std::uint16_t caseCode;
  std::uint32_t* masks;  // two words
};

// 45 LXM_RQ_AUX_SIZES (two u16 out), 46 LXM_RQ_AUX_DATA (two buffers).
struct LxmAuxParameters {
  void* first;
  void* second;
};

// The request block. `code` carries the request in and the status out; the instance pointer
// is overwritten by the reply words of many requests.
struct LxmRequest {
  std::uint16_t code;
  union {
    LxmInstance* instance;
    LxmReplyWords reply;
    const std::uint16_t* countryTable;  // LXM_RQ_OPEN's reply
  };
  union {
    LxmInfoReply info;
    LxmOpenParameters open;
    LxmVerifyParameters verify;
    LxmSpanOutputParameters spanOutput;
    LxmSpanRecordParameters spanRecord;
    LxmAnalyzeParameters analyze;
    LxmNextParameters next;
    LxmGenerateByTagsParameters byTags;
    LxmInflectParameters inflect;
    LxmEntryTagsParameters entryTags;
    LxmResultTagsParameters resultTags;
    LxmLinkedEntriesParameters linked;
    LxmSetWordParameters setWord;
    LxmCaseMasksParameters caseMasks;
    LxmAuxParameters aux;
  };
};

// The entry (ordinal 1): the status is always written to request->code.
using LxmRequestHandler = void (*)(LxmRequest* request);
inline constexpr char kLxmRequestHandlerExport[] = "LXM_RQHandler";
inline constexpr unsigned kLxmRequestHandlerOrdinal = 1;
