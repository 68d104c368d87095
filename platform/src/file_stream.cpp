// A stream over a file. Clones share the open file; each keeps its own seek
// pointer, so reads and writes go through pread and pwrite at that pointer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "file_names.h"
#include "platform/com.h"
#include "platform/text.h"
#include "stream_base.h"

namespace {

// FILETIME counts 100-nanosecond ticks from 1601-01-01.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kNanosecondsPerTick = 100;
// A FILETIME holds its 64-bit count as two 32-bit halves.
constexpr int kHighHalfShift = 32;
constexpr std::uint64_t kSecondsFrom1601To1970 = 11'644'473'600;
constexpr mode_t kNewFilePermissions = 0666;

class SharedFile {
 public:
  SharedFile(int fd, std::string path, bool writable)
      : fd_(fd), path_(std::move(path)), writable_(writable) {}
  ~SharedFile() { ::close(fd_); }
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool writable() const { return writable_; }

 private:
  int fd_;
  std::string path_;
  bool writable_;
};

HRESULT OpenFailure(int error) {
  switch (error) {
    case ENOENT:
      return STG_E_FILENOTFOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return STG_E_ACCESSDENIED;
    case ENOMEM:
      return STG_E_INSUFFICIENTMEMORY;
    default:
      return STG_E_INVALIDHANDLE;
  }
}

FILETIME FileTimeOf(const timespec& time) {
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * kTicksPerSecond +
      static_cast<std::uint64_t>(time.tv_nsec) / kNanosecondsPerTick;
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> kHighHalfShift)};
}

// A UTF-16 copy of the text in a CoTaskMemAlloc'd block.
char16_t* TaskMemoryCopy(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return copy;
}

class FileStream final : public StreamBase {
 public:
  FileStream(std::shared_ptr<SharedFile> file, std::uint64_t position)
      : StreamBase(position), file_(std::move(file)) {}

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (read != nullptr) *read = 0;
    if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    while (done < count) {
      const ssize_t got = ::pread(file_->fd(), static_cast<char*>(buffer) + done, count - done,
                                  static_cast<off_t>(position_ + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return STG_E_READFAULT;
      if (got == 0) break;
      done += static_cast<ULONG>(got);
    }
    position_ += done;
    if (read != nullptr) *read = done;
    return S_OK;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (written != nullptr) *written = 0;
    if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    if (!file_->writable()) return STG_E_ACCESSDENIED;
    ULONG done = 0;
    while (done < count) {
      const ssize_t put = ::pwrite(file_->fd(), static_cast<const char*>(buffer) + done,
                                   count - done, static_cast<off_t>(position_ + done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        position_ += done;
        if (written != nullptr) *written = done;
        return errno == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
      }
      done += static_cast<ULONG>(put);
    }
    position_ += done;
    if (written != nullptr) *written = done;
    return S_OK;
  }

  HRESULT SetSize(std::uint64_t size) override {
    if (!file_->writable()) return STG_E_ACCESSDENIED;
    if (::ftruncate(file_->fd(), static_cast<off_t>(size)) != 0)
      return errno == ENOSPC || errno == EFBIG ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
    return S_OK;
  }

  HRESULT Stat(STATSTG* stat, DWORD flags) override {
    return GuardedStreamCall(STG_E_INSUFFICIENTMEMORY, [&]() -> HRESULT {
      if (stat == nullptr) return STG_E_INVALIDPOINTER;
      struct stat info {};
      if (::fstat(file_->fd(), &info) != 0) return STG_E_ACCESSDENIED;
      STATSTG result = BlankStat(info.st_size, file_->writable() ? STGM_READWRITE : STGM_READ);
      result.modified = FileTimeOf(info.st_mtim);
      result.created = FileTimeOf(info.st_ctim);
      result.accessed = FileTimeOf(info.st_atim);
      if ((flags & STATFLAG_NONAME) == 0) {
        result.name = TaskMemoryCopy(Utf8ToUtf16(file_->path()));
        if (result.name == nullptr) return STG_E_INSUFFICIENTMEMORY;
      }
      *stat = result;
      return S_OK;
    });
  }

  HRESULT Clone(IStream** out) override {
    return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
      if (out == nullptr) return STG_E_INVALIDPOINTER;
      *out = new FileStream(file_, position_);
      return S_OK;
    });
  }

 protected:
  std::uint64_t Size() const override {
    struct stat info {};
    return ::fstat(file_->fd(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }

 private:
  std::shared_ptr<SharedFile> file_;
};

int OpenFlags(DWORD mode) {
  switch (mode) {
    case kFileStreamRead:
      return O_RDONLY;
    case kFileStreamReadWrite:
      return O_RDWR;
    case kFileStreamCreate:
      return O_RDWR | O_CREAT | O_TRUNC;
    default:
      return -1;
  }
}

}  // namespace

HRESULT CreateStreamOnFile(const char* path, DWORD mode, IStream** out) {
  return GuardedStreamCall(STG_E_INSUFFICIENTMEMORY, [&]() -> HRESULT {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    const int flags = OpenFlags(mode);
    if (path == nullptr || *path == '\0' || flags < 0) return STG_E_INVALIDPARAMETER;
    std::string file = WithForwardSlashes(path);
    // An existing file may be named in another case; a new one is made as named.
    if (mode != kFileStreamCreate) {
      const std::string found = ExistingPathIgnoringCase(file);
      if (!found.empty()) file = found;
    }
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC, kNewFilePermissions);
    if (fd < 0) return OpenFailure(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
      ::close(fd);
      return STG_E_ACCESSDENIED;
    }
    auto shared = std::make_shared<SharedFile>(fd, file, mode != kFileStreamRead);
    *out = new FileStream(std::move(shared), 0);
    return S_OK;
  });
}
