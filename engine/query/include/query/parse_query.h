// The parser and compiler of the query language: query text in, a CompiledQuery block, a
// rewritten text or a list of terms out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "api/compiled_query.h"
#include "query/query_keywords.h"

// Caller flags of ParseQuery.
enum QueryCallerFlags : std::uint32_t {
  QUERY_DEFAULT_OR = 0x1,     // operands without an operator are joined by OR
  QUERY_SCORE_BY_HITS = 0x2,  // always verify by text scan; score by raw hit count
};

// What the target index holds, as the retriever describes it; 0 compiles for the text scan.
enum QueryLevelCode : std::uint16_t {
  LEVEL_UNIT_MASK = 0x000F,         // the index's unit: 0 to 7 by index kind, 8 for any other
  LEVEL_FIRST_UNIT_KIND = 0x0100,   // body-text words
  LEVEL_SECOND_UNIT_KIND = 0x0200,  // field words
  LEVEL_SECOND_KIND_LEVEL_2 = 0x0400,
  LEVEL_KEPT_BITS = 0x3FFF,
};

// Receives each term of a query in check mode, in query order (phrase words included). `term`
// points into the query text at the term's first kept character; `length` counts the characters
// the term has in the text; `inPhrase` tells a word of a phrase. A failure ends the parse with
// that code.
class TermListener {
 public:
  virtual HRESULT AddTerm(const char16_t* textStart, const char16_t* term, std::uint32_t length,
                          bool inPhrase) = 0;

 protected:
  ~TermListener() = default;
};

// The mode of one parse. Null, or mode flags 0, compiles.
struct ParseMode {
  std::uint32_t flags = 0;              // ParseModeFlags
  KeywordWriter* output = nullptr;      // rewriting: the output language's keywords
  std::u16string* rewritten = nullptr;  // rewriting: receives the rewritten text
  TermListener* terms = nullptr;        // check: receives the terms
};

// Turns separators into blanks, and blanks every chunk that holds no letter, digit or character
// from 128 up except for its operator characters; two slashes in a row become two blanks.
void PreprocessQueryText(char16_t* text, std::size_t length);

// Parses the zero-terminated `text`, which it preprocesses in place. Returns QUERY_S_OK or the
// first error; `errorPosition` (may be null) receives the error's position in characters. In
// compile mode `*compiled` receives the block, which the caller frees with GlobalFreeBlock and
// its handle; on failure nothing is stored.
HRESULT ParseQuery(char16_t* text, CompiledQuery** compiled, std::int32_t* errorPosition,
                   std::uint16_t levelCode, std::uint32_t callerFlags, QueryKeywords& keywords,
                   const ParseMode* mode);
