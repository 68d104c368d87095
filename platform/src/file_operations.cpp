// The temporary folder, deleting files and making folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "file_names.h"
#include "platform/files.h"
#include "platform/module.h"

namespace {

void SetErrorFromErrno() {
  switch (errno) {
    case ENOENT:
      SetLastError(ERROR_FILE_NOT_FOUND);
      break;
    case ENOTDIR:
      SetLastError(ERROR_PATH_NOT_FOUND);
      break;
    case EEXIST:
      SetLastError(ERROR_ALREADY_EXISTS);
      break;
    case EACCES:
    case EPERM:
    case EISDIR:
      SetLastError(ERROR_ACCESS_DENIED);
      break;
    default:
      SetLastError(ERROR_WRITE_FAULT);
  }
}

}  // namespace

DWORD GetTempPathA(DWORD size, char* out) {
  const char* variable = std::getenv("TMPDIR");
  std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  if (folder.back() != '/') folder += '/';
  if (out == nullptr || folder.size() + 1 > size) return static_cast<DWORD>(folder.size() + 1);
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

BOOL DeleteFileA(const char* path) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string file = WithForwardSlashes(path);
  struct stat info {};
  // A folder is not a file, as on Win32; unlink would refuse it too, but say so plainly.
  if (::lstat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(file.c_str()) == 0) return TRUE;
  SetErrorFromErrno();
  return FALSE;
}

BOOL CreateDirectoryA(const char* path, void* security) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (::mkdir(WithForwardSlashes(path).c_str(), 0777) == 0) return TRUE;
  SetErrorFromErrno();
  return FALSE;
}
