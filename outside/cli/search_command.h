// `tessary search INDEX QUERY` and `tessary scan QUERY PATH…`: the documents that match a
// query, best first, from an index or by reading the files.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "api/character_set.h"
#include "exit_code.h"

struct SearchRequest {
  std::string index;
  std::string query;       // UTF-8
  std::size_t limit = 20;  // 0 for all
  bool roots = false;      // the terms are looked up as roots
};

struct ScanRequest {
  std::string query;  // UTF-8
  std::vector<std::string> paths;
  std::optional<CharacterSetCode> characterSet;
};

// Each prints one line a hit,
//
//   score \t absolute path
//
// and answers kExitNothingFound when nothing matched, kExitError on any error (a query error is
// shown with a caret under its position).
ExitCode RunSearch(const SearchRequest& request, std::ostream& out, std::ostream& errors);
ExitCode RunScan(const ScanRequest& request, std::ostream& out, std::ostream& errors);
