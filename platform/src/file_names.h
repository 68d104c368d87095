// File names as the platform takes them: `\` or `/`, and a second look that
// ignores the case of the file name.
#pragma once

#include <string>

// The path with every `\` turned into `/`.
std::string WithForwardSlashes(const std::string& path);
// The path with links and dots resolved, or empty when it does not exist.
std::string CanonicalPath(const std::string& path);
// The path if it exists, else the entry of its folder whose name matches the
// file name ignoring case, else empty. Expects `/` separators.
std::string ExistingPathIgnoringCase(const std::string& path);
