// The manifest of an index folder: the one file that names the index files in use.
//
// An index is a main file and, once documents were added to it, an incremental file. Nothing in
// the files ties the two together, so the manifest does; it is replaced as a whole (written
// beside, synced, renamed over), so a reader always sees one complete pair.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

struct IndexManifest {
  std::string mainFile;         // a file name within the folder; empty when the index is new
  std::string incrementalFile;  // empty when there is none
};

// The manifest's text, and the manifest read back from it (nullopt when it is not one). A file
// name must be a plain name: no '/', no line end, not "." or "..".
std::string FormatManifest(const IndexManifest& manifest);
std::optional<IndexManifest> ParseManifest(const std::string& text);
bool IsPlainFileName(const std::string& name);
