// The registry file on disk, shared by every process that uses it.
//
// A reader takes the file as it is: a writer never changes it in place but
// renames a complete new file over it. A writer holds an exclusive lock on
// the file's lock file (its name and ".lock") from reading the file afresh
// until the new file is in place, so two writers never lose each other's
// changes. A file that does not parse is never replaced.
#pragma once

#include <functional>
#include <string>

#include "registry_tree.h"

// Shared between the platform's own files only, never exported.
#pragma GCC visibility push(hidden)

namespace registry {

// TESSARY_REGISTRY when it is set and not empty, else `registry` beside the
// platform library. Read at every call, so tests can switch files.
std::string CurrentFilePath();

// Calls `read` with the registry as the file holds it now and answers what
// `read` answers; ERROR_BADDB for a damaged file, ERROR_CANTREAD when the file
// cannot be read. A missing file is an empty registry.
LONG ReadRegistry(const std::function<LONG(const Tree&)>& read);

// Applies `change` to the registry under the writers' lock and, when it
// succeeds and sets `*changed`, replaces the file with the result.
// ERROR_CANTWRITE when the file cannot be replaced.
LONG ChangeRegistry(const std::function<LONG(Tree&, bool* changed)>& change);

// The body of the file in its canonical form ("" for an empty or missing
// registry); a damaged file's bytes as they are.
std::string RegistryText();

}  // namespace registry

#pragma GCC visibility pop
