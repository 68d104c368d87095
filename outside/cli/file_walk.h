// The files a command is given: each path a file, or a folder whose files are taken at every
// depth, in the order of their paths.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// The system's code for a name that cannot be resolved, which is what a loop of symbolic links
// gives.
inline constexpr HRESULT kNameCannotResolve = MakeResult(0x80070781);

// Told of a path that cannot be walked; the rest go on.
using WalkProblem = std::function<void(const std::string& path, HRESULT code)>;

// Absolute paths of the regular files under `paths`, each once, sorted. Nothing under `skip` (the
// index folder, when it lies among the paths) is taken.
std::vector<std::string> CollectFiles(const std::vector<std::string>& paths,
                                      const std::string& skip, const WalkProblem& problem);

// Why a path named as a document can be no document: a folder, which the system would open and
// then refuse as a permission problem, or a loop of symbolic links; S_OK when neither.
HRESULT NotADocument(const std::string& path);

// The absolute, normal form of a path, without a trailing '/'.
std::string AbsolutePath(const std::string& path);
// Whether `path` is `root` or lies under it (both absolute and normal).
bool IsUnder(const std::string& path, const std::string& root);
