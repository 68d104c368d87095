/*
 * Turns the paths a user gives into a sorted list of files without repeats, and holds the path
 * helpers that go with it. CollectFiles makes each path absolute, takes files directly and hands
 * folders to TakeFolder. Trouble with one path goes to the `problem` callback and the rest go on.
 * Paths are compared as text, so they must be in the form AbsolutePath gives.
 */
#include "file_walk.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

HRESULT WalkFailure(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return STG_E_FILENOTFOUND;
  if (error == std::errc::permission_denied) return STG_E_ACCESSDENIED;
  if (error == std::errc::too_many_symbolic_link_levels) return kNameCannotResolve;
  return STG_E_PATHNOTFOUND;
}

// A folder under the walk that we may not list or enter. Linked folders are not walked.
bool IsFolderShutToUs(const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.is_symlink(error) || !entry.is_directory(error)) return false;
  // Listing needs read permission and entering needs search permission. Other failures, such as a
  // folder that has just vanished, do not count as shut.
  return ::access(entry.path().c_str(), R_OK | X_OK) != 0 && errno == EACCES;
}

void TakeFolder(const std::string& folder, const std::string& skip, const WalkProblem& problem,
                std::vector<std::string>* files) {
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                        error);
  // The increment sets `error` afresh before it is tested, so an error left by a query in the body
  // does not end the walk; a failed step does.
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    const std::string path = walk->path().lexically_normal().string();
    if (!skip.empty() && IsUnder(path, skip)) {
      // Without this the walk would still go through the whole skipped folder.
      if (walk->is_directory(error)) walk.disable_recursion_pending();
      continue;
    }
    if (IsFolderShutToUs(*walk)) {
      // skip_permission_denied would pass over it in silence, and its documents with it.
      problem(path, STG_E_ACCESSDENIED);
      walk.disable_recursion_pending();
    } else if (walk->is_regular_file(error)) {
      // The test follows links, so a linked file is taken under the link's own path.
      files->push_back(path);
    } else if (error == std::errc::too_many_symbolic_link_levels) {
      // A link that leads round to itself looks like a document to the user: name it.
      problem(path, kNameCannotResolve);
    }
  }
  // Reported under the folder's name; files found before the failure stay in the list.
  if (error) problem(folder, WalkFailure(error));
}

}  // namespace

// Other errors, a missing file among them, pass as S_OK and are left for the opening to report.
HRESULT NotADocument(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error == std::errc::too_many_symbolic_link_levels) return kNameCannotResolve;
  if (!error && fs::is_directory(status)) return STG_E_INVALIDFUNCTION;
  return S_OK;
}

// Works on the text without resolving links: "/a/./b/../c/" becomes "/a/c". The root keeps its
// slash.
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  std::string text = error ? path : absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool IsUnder(const std::string& path, const std::string& root) {
  if (path == root) return true;
  // The slash keeps "/a/bc" from counting as under "/a/b"; a root of "/" already has it.
  const std::string prefix = root.ends_with('/') ? root : root + "/";
  return path.starts_with(prefix);
}

std::vector<std::string> CollectFiles(const std::vector<std::string>& paths,
                                      const std::string& skip, const WalkProblem& problem) {
  std::vector<std::string> files;
  for (const std::string& given : paths) {
    const std::string path = AbsolutePath(given);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
      problem(path, error && error != std::errc::no_such_file_or_directory ? WalkFailure(error)
                                                                           : STG_E_FILENOTFOUND);
    } else if (fs::is_directory(status)) {
      TakeFolder(path, skip, problem, &files);
    } else if (fs::is_regular_file(status)) {
      if (skip.empty() || !IsUnder(path, skip)) files.push_back(path);
    } else {
      problem(path, STG_E_INVALIDFUNCTION);
    }
  }
  // Sorting brings equal paths together, which std::unique needs. A file given by name and again
  // through its folder is listed once.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}
