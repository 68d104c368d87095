// What the query object says of a query before it is searched: whether it parses, where an
// error lies, and where each term begins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/index_info.h"
#include "api/query.h"

struct QueryCheck {
  HRESULT result;             // the parser's answer: a success, or an error of the language
  std::size_t errorPosition;  // with an error: where it lies, in UTF-16 units
  std::vector<std::size_t> termStarts;
};

// Checks the text with the standard keywords.
QueryCheck CheckQuery(IQuery* query, const std::u16string& text);

// Where a query that parses fails against an index of these settings: the query object compiles
// it as the index's level asks, and tells the position. Nullopt when it compiles.
struct CompileFailure {
  HRESULT result;
  std::size_t errorPosition;
};
std::optional<CompileFailure> CompileForIndex(IQuery* query, const std::u16string& text,
                                              const IndexInfo& info);

// Whether a code is one the query language reports with a position.
bool IsQueryLanguageError(HRESULT code);
