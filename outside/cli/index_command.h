// `tessary index`, `remove` and `compact`: the commands that change an index folder.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "api/character_set.h"
#include "exit_code.h"

// What a unit of an index is: a word (so that distances and units can be searched) or a whole
// document.
enum class IndexLevel { kPosition, kDocument };

struct IndexRequest {
  std::string index;
  std::vector<std::string> paths;
  std::optional<IndexLevel> level;  // for a new index; kPosition when not given
  bool roots = false;
  bool phonetic = false;
  bool topics = false;
  bool refresh = false;               // drop what is not under the paths
  std::uint32_t memoryMegabytes = 0;  // 0: the indexer's own budget
  std::optional<CharacterSetCode> characterSet;
};

// Creates the index, or adds the new files and replaces the changed ones. Prints a summary,
//
//   added \t n, replaced \t n, removed \t n, unchanged \t n, unreadable \t n
//
// one line each. A file that cannot be read is named and left out, the rest are indexed, and
// the answer is then kExitError.
ExitCode RunIndex(const IndexRequest& request, std::ostream& out, std::ostream& errors);

// Removes the documents of the paths (files, or folders and all under them) whether or not the
// files still exist. Prints "removed \t n"; kExitNothingFound when none was in the index.
ExitCode RunRemove(const std::string& index, const std::vector<std::string>& paths,
                   std::ostream& out, std::ostream& errors);

// Purges the deleted documents and folds the incremental file into the main one. Prints
// "documents \t n" and "purged \t n".
ExitCode RunCompact(const std::string& index, std::ostream& out, std::ostream& errors);

// Whether the morphology module and the topic engine, which the indexer leaves out in silence
// when they are missing, can serve these options; says so on `errors` when they cannot.
void WarnOfMissingLinguistics(const IndexRequest& request, std::ostream& errors);
