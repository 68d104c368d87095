/*
 * Reads the environment anew on each call and keeps no list in between, so a changed variable
 * counts at once. FindCollection searches that fresh list by exact name.
 */
#include "collections.h"

#include <cstdlib>

#include "file_walk.h"

std::vector<CollectionEntry> KnownCollections() {
  std::vector<CollectionEntry> known;
  const char* variable = std::getenv(kCollectionsVariable);
  const std::string list = variable != nullptr ? variable : "";
  std::size_t start = 0;
  while (start <= list.size()) {
    // With /a/x:/b/x the pieces end at 4 and 9; `start` then becomes 10, past the size, and the
    // loop stops. The second x is dropped as taken.
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::string folder = list.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::string absolute = AbsolutePath(folder);
    const std::string name = absolute.substr(absolute.rfind('/') + 1);
    bool taken = false;
    for (const CollectionEntry& entry : known) taken = taken || entry.name == name;
    if (!taken && !name.empty()) known.push_back({name, absolute});
  }
  return known;
}

std::optional<CollectionEntry> FindCollection(const std::string& name) {
  for (CollectionEntry& entry : KnownCollections()) {
    if (entry.name == name) return entry;
  }
  return std::nullopt;
}
