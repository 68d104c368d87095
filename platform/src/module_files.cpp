// Where modules and data files are found: beside the platform library, with
// either separator, and by a match that ignores case when the name as written
// is not there.
#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "module_record.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// The entry of `folder` whose name equals `name` ignoring ASCII case.
std::string MatchIgnoringCase(const std::string& folder, const std::string& name) {
  std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!directory) return {};
  while (const dirent* entry = ::readdir(directory.get())) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) return entry->d_name;
  }
  return {};
}

std::string FolderOfPlatformLibrary() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr)
    return "./";
  std::string path = CanonicalPath(info.dli_fname);
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string WithForwardSlashes(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return {};
  return resolved;
}

std::string ModuleFolder() {
  static const std::string folder = FolderOfPlatformLibrary();
  return folder;
}

std::string ExistingPathIgnoringCase(const std::string& path) {
  if (path.empty()) return {};
  if (Exists(path)) return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string match = MatchIgnoringCase(folder, path.substr(slash + 1));
  return match.empty() ? std::string() : folder + match;
}

std::string ResolveModuleFile(const std::string& name) {
  std::string path = WithForwardSlashes(name);
  if (!path.empty() && path.find('/') == std::string::npos) path = ModuleFolder() + path;
  return ExistingPathIgnoringCase(path);
}

bool IsModuleLoaded(const std::string& path) {
  const std::string file = CanonicalPath(ResolveModuleFile(path));
  if (file.empty()) return false;
  void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}
