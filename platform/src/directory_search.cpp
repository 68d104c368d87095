// Directory search: the entries of one folder whose names match a mask, one per call.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "file_names.h"
#include "platform/files.h"
#include "platform/module.h"

namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// The state behind a search handle: FindFirstFileA hands out a pointer to it, and the open
// directory remembers how far the search has come.
struct Search {
  std::string folder;  // with a trailing '/'
  std::string mask;
  std::unique_ptr<DIR, DirectoryCloser> directory;
};

bool SameLetter(char a, char b) {
  // The casts matter because tolower is undefined for negative values, which bytes above 127 have
  // where char is signed.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Matches the whole name, ignoring case. For a star, each remaining suffix of the name, down to
// the empty one, is tried against the rest of the mask: a*.txt matches AB.txt once the star has
// taken B.
bool MatchesMask(const char* name, const char* mask) {
  if (*mask == '\0') return *name == '\0';
  if (*mask == '*') {
    for (const char* rest = name;; ++rest) {
      if (MatchesMask(rest, mask + 1)) return true;
      if (*rest == '\0') return false;
    }
  }
  if (*name == '\0') return false;
  if (*mask == '?' || SameLetter(*mask, *name)) return MatchesMask(name + 1, mask + 1);
  return false;
}

bool Matches(const std::string& name, const std::string& mask) {
  // The mask *.* accepts every name, including one without a dot such as README, which the plain
  // matcher would reject.
  return mask == "*.*" || MatchesMask(name.c_str(), mask.c_str());
}

void Describe(const Search& search, const std::string& name, WIN32_FIND_DATAA* data) {
  struct stat info {};
  // An entry that stat cannot follow, such as a dangling link, is still reported, as a normal file
  // of size zero.
  const bool known = ::stat((search.folder + name).c_str(), &info) == 0;
  const bool folder = known && S_ISDIR(info.st_mode);
  data->dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  const auto bytes = static_cast<std::uint64_t>(known && !folder ? info.st_size : 0);
  constexpr int kHighHalfShift = 32;
  // The size is split into two 32-bit halves: 5368709120 bytes give a high half of 1 and a low
  // half of 1073741824.
  data->nFileSizeHigh = static_cast<DWORD>(bytes >> kHighHalfShift);
  data->nFileSizeLow = static_cast<DWORD>(bytes);
  // Copies the terminator too. There is no length check here; NextMatch has already passed over
  // names of kMaxPath bytes or more.
  std::memcpy(data->cFileName, name.c_str(), name.size() + 1);
}

// The next matching entry that fits the record, or FALSE at the end of the folder.
BOOL NextMatch(Search* search, WIN32_FIND_DATAA* data) {
  while (const dirent* entry = ::readdir(search->directory.get())) {
    const std::string name = entry->d_name;
    if (name.size() >= kMaxPath || !Matches(name, search->mask)) continue;
    Describe(*search, name, data);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = WithForwardSlashes(pattern);
  const std::size_t slash = path.rfind('/');
  auto search = std::unique_ptr<Search>(new (std::nothrow) Search);
  if (!search) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  search->folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
  search->mask = slash == std::string::npos ? path : path.substr(slash + 1);
  search->directory.reset(::opendir(search->folder.c_str()));
  if (!search->directory) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // The first record is filled before a handle exists; with no match the search is destroyed here,
  // which also closes the directory.
  if (!NextMatch(search.get(), data)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // From here the caller owns the search and must end it with FindClose.
  return search.release();
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
  if (search == nullptr || search == INVALID_HANDLE_VALUE || data == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (NextMatch(static_cast<Search*>(search), data)) return TRUE;
  // The end of the folder does not release the search, so FindClose is still needed.
  SetLastError(ERROR_NO_MORE_ITEMS);
  return FALSE;
}

BOOL FindClose(HANDLE search) {
  if (search == nullptr || search == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Deleting the search closes its directory through DirectoryCloser, so the handle must not be
  // used again.
  delete static_cast<Search*>(search);
  return TRUE;
}
