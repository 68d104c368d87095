// A compiled query: the one global-memory block in which a query travels from the query
// component to the retriever, and the record the retriever hands the compiler to choose a mode.
//
// The block holds absolute pointers into itself, so it is a native record that lives in one
// process and is never stored. Its sections follow each other, each aligned for its records:
//
//   CompiledQuery head | first-character table (257 bytes) | CompiledTermList head, then the
//   CompiledTerm records (each head followed by its forms A, B, C and one zero byte) |
//   CompiledNodeList head, then the CompiledNode records in postfix order |
//   UnitGroupTable head, one UnitGroupEntry per used unit, each unit's ScanSlotList,
//   the NOT-scope NotScopeList | CompiledQueryText head, then the UTF-16 text
//
// Readers take the section pointers from the head and never recompute them. The block is freed
// with GlobalFreeBlock and the handle in its first field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory.h"
#include "platform/types.h"

struct HitRangeList;  // the text scan's ranges of matched words
class ITermAlternatives;
class IQueryLanguage;

// The parser's results: success, and every failure with the condition that causes it.
inline constexpr HRESULT QUERY_S_OK = MakeResult(0x00040000);
inline constexpr HRESULT QUERY_E_UNEXPECTED_END = MakeResult(0x8004F007);
inline constexpr HRESULT QUERY_E_STEP_BEFORE_START = MakeResult(0x8004F006);
inline constexpr HRESULT QUERY_E_SWITCH_WITHOUT_TERM = MakeResult(0x8004F00A);
inline constexpr HRESULT QUERY_E_UNKNOWN_KEYWORD = MakeResult(0x8004F00B);
inline constexpr HRESULT QUERY_E_WITHIN_NOT_NUMBER = MakeResult(0x8004F018);
inline constexpr HRESULT QUERY_E_WITHIN_WITHOUT_VALUE = MakeResult(0x8004F019);
inline constexpr HRESULT QUERY_E_SUMMARY_WITHOUT_VALUE = MakeResult(0x8004F01A);
inline constexpr HRESULT QUERY_E_EMPTY_PHRASE = MakeResult(0x8004F01D);
inline constexpr HRESULT QUERY_E_WILDCARD_CONFLICT = MakeResult(0x8004F01E);
inline constexpr HRESULT QUERY_E_NOT_ALLOWED = MakeResult(0x8004F01F);
inline constexpr HRESULT QUERY_E_SWITCH_WITHOUT_KEYWORD = MakeResult(0x8004F022);
inline constexpr HRESULT QUERY_E_EMPTY_TERM = MakeResult(0x8004F023);
inline constexpr HRESULT QUERY_E_NO_FIELD_WORDS = MakeResult(0x8004F024);
inline constexpr HRESULT QUERY_E_NO_BODY_WORDS = MakeResult(0x8004F025);
inline constexpr HRESULT QUERY_E_FILENAME_IN_WORD_INDEX = MakeResult(0x8004F027);
inline constexpr HRESULT QUERY_E_NOWILDCARD_IN_INDEX = MakeResult(0x8004F028);
inline constexpr HRESULT QUERY_E_NO_POSITIONS = MakeResult(0x8004F029);
inline constexpr HRESULT QUERY_E_NO_TERM = MakeResult(0x8004F02A);
inline constexpr HRESULT QUERY_E_OPERATOR_BEFORE_CLOSE = MakeResult(0x8004F02D);
inline constexpr HRESULT QUERY_E_TOKEN_TOO_LONG = MakeResult(0x8004F02F);
inline constexpr HRESULT QUERY_E_EMPTY_GROUP = MakeResult(0x8004F030);
inline constexpr HRESULT QUERY_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);

// Term-list flags.
enum TermListFlags : std::uint32_t {
  TERMS_SOME_FIRST_PAGES = 0x01,
  TERMS_ALL_FIRST_PAGES = 0x02,  // set with TERMS_SOME_FIRST_PAGES
  TERMS_MATCH_EVERYTHING = 0x04,
  TERMS_SOME_SUMMARY_FIELD = 0x08,
  TERMS_SOME_NOT_SUMMARY_FIELD = 0x10,
  TERMS_SOME_NOWILDCARD = 0x20,
};

// Term flags. The parser's option flags travel into them unchanged.
enum TermFlags : std::uint32_t {
  TERM_EXACT_CASE = 0x01,  // never set by the language
  TERM_NOCASE = 0x02,
  TERM_NO_WILDCARD = 0x04,  // no wildcard character, or given under NOWILDCARD
  TERM_HAS_QUESTION = 0x08,
  TERM_HAS_STAR = 0x10,
  TERM_FIELD = 0x20,
  TERM_BODY_ONLY = 0x40,
  TERM_DISTANCE = 0x80,
  TERM_NOWILDCARD_MODE = 0x100,
  TERM_FILENAME = 0x400,
  TERM_PHRASE_WORD = 0x800,
  TERM_SUMMARY_FIELD = 0x1000,  // in place of TERM_FIELD for field 100
  TERM_MARKER_80 = 0x2000,
  TERM_MARKER_81 = 0x4000,
  TERM_MARKER_82 = 0x8000,
  TERM_MARKER_83 = 0x10000,
  TERM_MARKER_84 = 0x20000,
  TERM_MARKER_85 = 0x40000,
  TERM_MARKER_90 = 0x80000,
  TERM_MARKER_91 = 0x100000,
};

// Node-list flags.
enum NodeListFlags : std::uint32_t {
  NODES_SCOPE_BODY = 0x1,
  NODES_SCOPE_FIRST_PAGES = 0x2,
  NODES_SCOPE_FIELDS = 0xC,
  NODES_ALL_FIRST_PAGES = 0x10,
  NODES_ALL_BODY_ONLY = 0x20,
  NODES_ALL_FIELDS_ONLY = 0x40,
  NODES_NO_TERM = 0x200,
  NODES_SCORE_BY_HIT_COUNT = 0x8000,
  NODES_HAVE_NOT = 0x08000000,
  NODES_HAVE_ORDERED_WITHIN = 0x10000000,
  NODES_OTHER_UNIT = 0x40000000,
  NODES_NEED_TEXT_SCAN = 0x80000000,
};

// The operator of a node.
enum class QueryOperator : std::uint8_t {
  kTerm = 0,
  kNot = 1,
  kOrderedWithin = 2,
  kAnd = 3,
  kOr = 4,
};

// The term number of an operator node.
inline constexpr std::uint32_t kOperatorTermNumber = 0xFFFF;
// The distance of an ordered-within operator written without one, and the smallest distance
// reported when no operator has one.
inline constexpr std::uint32_t kDefaultOrderedDistance = 100;
// Entries of the first-character table: one per first unit below 256, then one for the rest.
inline constexpr std::size_t kFirstCharacterEntries = 257;
// Every unit bit used without NOT.
inline constexpr std::uint16_t kUnitMaskWithoutNot = 0x33F;

// A match state and the hit ranges of one term or operator node, cleared by the text scan when
// their unit ends.
struct ScanSlot {
  std::uint8_t matched;  // 1 when it matched in the current unit
  HitRangeList* hitRanges;
};

struct CompiledTerm {
  CompiledTerm* next;         // null for the last
  HGLOBAL pendingHandle;      // the record's memory before packing; no meaning in the block
  std::uint32_t flags;        // TermFlags
  std::uint32_t fieldNumber;  // DocumentFieldId when TERM_FIELD is set, else 0
  ScanSlot scan;
  std::uint32_t firstPages;  // 1 when restricted to the first pages
  std::uint32_t textBytes;   // 2 * (lengthA + lengthB + lengthC) + 1
  std::uint32_t lengthA;
  std::uint32_t lengthB;
  std::uint32_t lengthC;
  const char16_t* formA;  // matched against words: lower-cased under NOCASE
  const char16_t* formB;  // upper-cased; empty with TERM_EXACT_CASE
  const char16_t* formC;  // lower-cased
  // The forms A, B, C follow, not terminated, then one zero byte.
};

struct alignas(8) CompiledTermList {
  std::uint32_t count;
  std::uint32_t flags;     // TermListFlags
  std::uint32_t hitCount;  // 0 as written; the text scan counts matching words here
  // The CompiledTerm records follow, in query order, linked by `next`.
  CompiledTerm* First() { return count == 0 ? nullptr : reinterpret_cast<CompiledTerm*>(this + 1); }
};

struct CompiledNode {
  std::uint32_t termNumber;  // 1-based into the term list, or kOperatorTermNumber
  QueryOperator op;
  std::uint32_t distance;  // words; 0 = none
  std::uint16_t unitBit;   // 1 << unit, as the TokenFlags break bits
  union {
    ScanSlot* termSlot;  // term node: &term->scan
    ScanSlot own;        // operator node: its own match state and hit ranges
  } scan;
  CompiledTerm* term;  // term node: the term record; operator node: null

  bool IsTerm() const { return op == QueryOperator::kTerm; }
};

struct alignas(8) CompiledNodeList {
  std::uint32_t count;
  std::uint32_t flags;             // NodeListFlags
  std::uint32_t smallestDistance;  // with NODES_HAVE_ORDERED_WITHIN; else 0
  std::uint16_t unitMask;
  // The CompiledNode records follow, in postfix order.
  CompiledNode* Nodes() { return reinterpret_cast<CompiledNode*>(this + 1); }
};

// The state slots of the nodes of one unit, or of the NOT scope: a count, then the pointers.
struct alignas(8) ScanSlotList {
  std::uint32_t count;
  ScanSlot** Slots() { return reinterpret_cast<ScanSlot**>(this + 1); }
};
static_assert(sizeof(ScanSlotList) % alignof(ScanSlot*) == 0);

struct UnitGroupEntry {
  std::uint32_t unitBit;  // 1 << unit
  ScanSlotList* slots;
};

struct UnitGroupTable {
  std::uint32_t unitCount;
  std::uint32_t unitMask;  // bit u for unit u
  // Every operator node whose operands hold a NOT, and every NOT node; null without NOT.
  ScanSlotList* notScope;
  // One UnitGroupEntry per used unit follows, in increasing unit order.
  UnitGroupEntry* Units() { return reinterpret_cast<UnitGroupEntry*>(this + 1); }
};

struct CompiledQueryText {
  std::uint32_t byteLength;
  const char16_t* Text() const { return reinterpret_cast<const char16_t*>(this + 1); }
};

struct CompiledQuery {
  HGLOBAL handle;                 // for GlobalFreeBlock
  std::uint8_t* firstCharacters;  // kFirstCharacterEntries entries of 0 or 1
  CompiledTermList* terms;
  CompiledNodeList* nodes;
  UnitGroupTable* unitGroups;
  CompiledQueryText* text;
};

// The mode of a parse, chosen by the caller of the compiler. Zero mode flags compile.
enum ParseModeFlags : std::uint32_t {
  PARSE_MODE_REWRITE = 1,
  PARSE_MODE_CHECK = 2,
};

// The caller's record for the rewriting and check modes; the retriever passes one with mode
// flags 0 to compile.
struct ParseOutput {
  std::uint32_t modeFlags;          // ParseModeFlags
  ITermAlternatives* alternatives;  // head of the chain built in check mode
  HGLOBAL* rewrittenHandle;         // the caller's variable for the rewritten text's handle
  char16_t** rewrittenText;         // the caller's variable for the rewritten text
  IQueryLanguage* outputLanguage;   // rewriting mode
  std::uint32_t capacity;           // of the rewritten-text buffer, in bytes
  std::uint32_t written;            // characters written so far
  const char16_t* copyPosition;     // where in the query text copying has reached
};
