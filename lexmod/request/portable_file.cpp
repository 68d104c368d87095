/*
 * Opens, reads, seeks and closes files through POSIX descriptors and turns failures into module
 * statuses. An errno value is first mapped to a Windows error code, which LxmOsError then looks up
 * in the group table, so both kinds of error end in the same set of statuses. The lower functions
 * work on a record whose handle is -1 while closed. The ones from LxmOpenFile on wrap them for
 * callers that want a null pointer, a count or a position instead of a status.
 */
#include "portable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/module.h"

namespace {

struct ErrorGroup {
  std::uint16_t status;
  std::initializer_list<std::uint32_t> windowsErrors;
};

// Windows error codes, as the module's file statuses group them.
const ErrorGroup kErrorGroups[] = {
    {LXM_OS_ACCESS, {5, 32, 80, 183}}, {LXM_OS_BAD_HANDLE, {6, 114, 130}},
    {LXM_OS_DISK_FULL, {39, 112}},     {LXM_OS_SHORT_READ, {38}},
    {LXM_OS_OPEN_FAILED, {110}},       {LXM_OS_SEEK, {25, 131, 132}},
    {LXM_OS_DIRECTORY, {16, 145}},     {LXM_OS_NOT_FOUND, {2, 3, 15, 53, 123, 161, 267, 1203}},
    {LXM_OS_TOO_MANY_FILES, {4}},      {LXM_OS_NAME_TOO_LONG, {111, 206}},
    {LXM_OS_NO_MORE_FILES, {18, 113}}, {LXM_OS_LOCKED, {33, 167}},
    {LXM_OS_CANNOT_MAKE, {82}},
};

// The Windows error that the system's error number stands for.
std::uint32_t WindowsErrorOf(int error) {
  // EISDIR becomes 267, which the table groups under LXM_OS_NOT_FOUND. An errno without a case
  // becomes a code that is in no group, so it ends as LXM_OS_OTHER.
  switch (error) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case EBADF:
      return 6;
    case ESPIPE:
      return 25;
    case EEXIST:
      return 80;
    case ENOSPC:
      return 112;
    case EINVAL:
      return 131;
    case EISDIR:
      return 267;
    case ENAMETOOLONG:
      return 206;
    default:
      return 0xFFFFFFFF;
  }
}

// Call this straight after the failing system call, before anything else can overwrite errno.
std::uint16_t LastError() {
  return LxmOsError(WindowsErrorOf(errno));
}

int OpenFlags(std::uint16_t mode, bool openExisting) {
  // LXM_FILE_CREATE overrides openExisting, so O_CREAT is left out only when the caller wants an
  // existing file and that bit is clear.
  if (openExisting && (mode & LXM_FILE_CREATE) == 0) {
    int flags = (mode & LXM_FILE_READ_ONLY) ? O_RDONLY : O_RDWR;
    if (mode & LXM_FILE_REPLACE) flags |= O_TRUNC;
    return flags;
  }
  // Tested before LXM_FILE_REPLACE: with both bits set, a file that already exists makes the open
  // fail instead of being emptied.
  if (mode & LXM_FILE_CREATE_NEW) return O_RDWR | O_CREAT | O_EXCL;
  if (mode & LXM_FILE_REPLACE) return O_RDWR | O_CREAT | O_TRUNC;
  return O_RDWR | O_CREAT;
}

// An existing file is found as the platform finds data files: either separator, and a match
// that ignores case when the exact name is missing.
std::string PathToOpen(const char* path, bool existing) {
  if (!existing) return path;
  std::string resolved = ResolveModuleFile(path);
  // When nothing was found the given path is still tried, so that open() itself sets the errno to
  // report.
  return resolved.empty() ? std::string(path) : resolved;
}

}  // namespace

std::uint16_t LxmOsError(std::uint32_t windowsError) {
  if (windowsError == 0) return 0;
  for (const ErrorGroup& group : kErrorGroups) {
    for (std::uint32_t code : group.windowsErrors) {
      if (code == windowsError) return group.status;
    }
  }
  return LXM_OS_OTHER;
}

std::uint16_t LxmFileOpen(const char* path, std::uint16_t mode, LxmFileRecord& record,
                          bool openExisting) {
  const bool existing = openExisting && (mode & LXM_FILE_CREATE) == 0;
  // A file that may have to be created is opened for writing, which contradicts read-only.
  if (!existing && (mode & LXM_FILE_READ_ONLY)) return LXM_OS_ACCESS;
  const std::size_t length = std::strlen(path) + 1;
  record.path = LxmBytes::Allocate(length);
  // The copy counts its terminator, so a path of 65535 characters or more is refused by the
  // allocator and ends here too.
  if (!record.path) return LXM_OS_OTHER;
  std::memcpy(record.path.data(), path, length);
  const std::string target = PathToOpen(path, existing);
  record.handle = ::open(target.c_str(), OpenFlags(mode, openExisting) | O_CLOEXEC, 0666);
  // A file that cannot be replaced may still be truncated in place.
  if (record.handle < 0 && !existing && (mode & LXM_FILE_REPLACE) &&
      (mode & LXM_FILE_CREATE_NEW) == 0 && LastError() == LXM_OS_ACCESS) {
    // Without O_CREAT this succeeds only on a file that is already there. If it fails as well, its
    // errno is the one reported below.
    record.handle = ::open(target.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
  }
  if (record.handle < 0) {
    // The status is taken before the path is freed, as freeing may change errno. The record is
    // left closed and without a path.
    const std::uint16_t status = LastError();
    record.path.Reset();
    return status;
  }
  return 0;
}

std::uint16_t LxmFileClose(LxmFileRecord& record) {
  if (record.handle < 0) return 0;
  record.path.Reset();
  const int result = ::close(record.handle);
  // Marked closed even if close() failed, so the descriptor number is not closed twice; it may by
  // then belong to another file.
  record.handle = -1;
  return result == 0 ? 0 : LastError();
}

std::uint16_t LxmFileRead(LxmFileRecord& record, std::int64_t position, std::size_t count,
                          void* buffer, std::size_t& bytesRead) {
  bytesRead = 0;
  if (record.handle < 0) return LXM_OS_BAD_HANDLE;
  if (position != -1) {
    std::int64_t ignored = 0;
    if (const std::uint16_t status = LxmFileSeek(record, position, LXM_SEEK_START, ignored)) {
      return status;
    }
  }
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // read() may deliver less than asked, so it is repeated until the count is met. With 20 bytes in
  // the file, 10 asked for at position 16 give 4, then 0, and the answer is LXM_OS_SHORT_READ with
  // bytesRead 4.
  while (bytesRead < count) {
    const ssize_t got = ::read(record.handle, bytes + bytesRead, count - bytesRead);
    if (got < 0) {
      if (errno == EINTR) continue;
      const std::uint16_t status = LastError();
      // Bytes from earlier rounds are not reported after a real error, unlike at the end of the
      // file.
      bytesRead = 0;
      return status;
    }
    if (got == 0) return LXM_OS_SHORT_READ;
    bytesRead += static_cast<std::size_t>(got);
  }
  return 0;
}

std::uint16_t LxmFileSeek(LxmFileRecord& record, std::int64_t offset, int origin,
                          std::int64_t& newPosition) {
  if (record.handle < 0) return LXM_OS_BAD_HANDLE;
  // An origin other than current or end counts from the start.
  const int whence = origin == LXM_SEEK_CURRENT ? SEEK_CUR
                     : origin == LXM_SEEK_END   ? SEEK_END
                                                : SEEK_SET;
  const off_t position = ::lseek(record.handle, static_cast<off_t>(offset), whence);
  if (position < 0) return LastError();
  newPosition = position;
  return 0;
}

std::uint16_t LxmFileTell(LxmFileRecord& record, std::int64_t& position) {
  return LxmFileSeek(record, 0, LXM_SEEK_CURRENT, position);
}

void LxmFileCloser::operator()(LxmFileRecord* record) const {
  LxmFileClose(*record);
  delete record;
}

LxmFile LxmOpenFile(const LxmFileName* name, std::uint16_t mode) {
  if (name == nullptr || name->path == nullptr) return nullptr;
  LxmFile file(new (std::nothrow) LxmFileRecord);
  if (!file) return nullptr;
  // The deleter then meets a handle of -1, so it closes nothing and just frees the record.
  if (LxmFileOpen(name->path, mode, *file, true) != 0) return nullptr;
  return file;
}

int LxmCloseFile(LxmFile& file) {
  if (!file) return 0;
  // The handle is already -1 after a failed close, so a second call succeeds and frees the record.
  if (LxmFileClose(*file) != 0) return 1;
  file.reset();
  return 0;
}

std::size_t LxmReadBytes(LxmFileRecord& record, void* buffer, std::size_t count) {
  if (count > kLxmMaxBlockBytes) count = kLxmMaxBlockBytes;
  std::size_t bytesRead = 0;
  const std::uint16_t status = LxmFileRead(record, -1, count, buffer, bytesRead);
  // Reaching the end of the file is no error here: the bytes that were read still count.
  if (status != 0 && status != LXM_OS_SHORT_READ) return 0;
  return bytesRead;
}

std::int64_t LxmSeekTo(LxmFileRecord& record, std::int64_t offset, int origin) {
  std::int64_t position = 0;
  if (LxmFileSeek(record, offset, origin, position) != 0) return -1;
  return position;
}

std::int64_t LxmTellPosition(LxmFileRecord& record) {
  std::int64_t position = 0;
  if (LxmFileTell(record, position) != 0) return 0;
  return position;
}
