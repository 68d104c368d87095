// The collections the library knows: the index folders, made by `tessary index`, that the
// environment variable TESSARY_COLLECTIONS lists, separated by ':'. A collection is named by
// its folder's last part; of two with one name the first counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kCollectionsVariable = "TESSARY_COLLECTIONS";

struct CollectionEntry {
  std::string name;
  std::string folder;  // absolute
};

std::vector<CollectionEntry> KnownCollections();
std::optional<CollectionEntry> FindCollection(const std::string& name);
