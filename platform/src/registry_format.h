// The registry's text file: reading and writing a whole tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry_tree.h"

// Shared between the platform's own files only, never exported.
#pragma GCC visibility push(hidden)

namespace registry {

// The file's first line, which names the format.
inline constexpr std::string_view kFileHeader = "tessary registry 1\n";

// The tree a file holds; nothing when the text does not parse (a damaged file).
std::optional<Tree> ParseRegistryFile(std::string_view text);
// The key and value lines of a tree, without the header: "" for an empty tree,
// and the same text for the same tree whatever order it was built in.
std::string FormatRegistryBody(const Tree& tree);
// The whole file of a tree.
std::string FormatRegistryFile(const Tree& tree);

}  // namespace registry

#pragma GCC visibility pop
