/*
 * Opens or creates a folder's lock file and tries an exclusive flock on it; the WriterLock handed
 * out owns the descriptor that carries the lock.
 */
#include "writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "file_failure.h"
#include "host_codes.h"

namespace {

constexpr mode_t kLockFilePermissions = 0644;

}  // namespace

HRESULT WriterLock::Take(const std::string& folder, std::unique_ptr<WriterLock>* out) {
  const std::string path = folder + "/" + kWriterLockFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFilePermissions);
  if (fd < 0) return FileFailure(errno, MissingIs::kFolder);
  // The descriptor has an owner from here on, so the failure return below closes it too; `out` is
  // set only after flock has succeeded.
  auto lock = std::unique_ptr<WriterLock>(new WriterLock(fd));
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? HOST_E_INDEX_BUSY : STG_E_ACCESSDENIED;
  }
  *out = std::move(lock);
  return S_OK;
}

WriterLock::~WriterLock() {
  ::close(fd_);  // closing lets the lock go
}
