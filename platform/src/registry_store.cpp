// The registry file on disk: cached reading, and replacement under a lock.
#include "registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/module.h"
#include "registry_format.h"

namespace registry {
namespace {

constexpr const char* kPathVariable = "TESSARY_REGISTRY";
constexpr const char* kDefaultFileName = "registry";
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kNewFileSuffix = ".new";
constexpr mode_t kFileMode = 0644;

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, reporting what close reports.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// What tells one version of the file from another: a new file has a new
// inode, and a reused inode differs in its change time.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(changed, other.changed);
  }

 private:
  static bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  }
};

FileIdentity IdentityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

// One reading of the file: its tree, or its bytes when it does not parse.
struct Loaded {
  std::optional<Tree> tree;
  std::string damagedText;
};

struct Cache {
  std::string path;
  FileIdentity identity;
  Loaded loaded;
};

std::mutex& RegistryMutex() {
  static std::mutex* mutex = new std::mutex;  // usable by static destructors too
  return *mutex;
}

std::optional<Cache>& TheCache() {
  static auto* cache = new std::optional<Cache>;
  return *cache;
}

bool IsMissing(int error) {
  return error == ENOENT || error == ENOTDIR;
}

bool ReadAll(int fd, std::string* text) {
  constexpr std::size_t kReadChunk = 1 << 16;
  char buffer[kReadChunk];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    text->append(buffer, static_cast<std::size_t>(got));
  }
}

Loaded Parse(std::string text) {
  Loaded loaded;
  loaded.tree = ParseRegistryFile(text);
  if (!loaded.tree) loaded.damagedText = std::move(text);
  return loaded;
}

// The file as it is now, from the cache while the file is unchanged.
LONG Load(const std::string& path, const Loaded** out) {
  static const Loaded* const kEmpty = new Loaded{Tree{}, {}};
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    if (!IsMissing(errno)) return ERROR_CANTREAD;
    *out = kEmpty;
    return ERROR_SUCCESS;
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return ERROR_CANTREAD;
  std::optional<Cache>& cache = TheCache();
  const FileIdentity identity = IdentityOf(status);
  if (!cache || cache->path != path || !(cache->identity == identity)) {
    std::string text;
    if (!ReadAll(fd.get(), &text)) return ERROR_CANTREAD;
    cache.reset();
    cache = Cache{path, identity, Parse(std::move(text))};
  }
  *out = &cache->loaded;
  return ERROR_SUCCESS;
}

// Holds the writers' lock of a registry file while it lives.
class WriterLock {
 public:
  static std::optional<WriterLock> Take(const std::string& path) {
    UniqueFd fd(::open((path + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode));
    if (!fd.valid()) return std::nullopt;
    while (::flock(fd.get(), LOCK_EX) != 0) {
      if (errno != EINTR) return std::nullopt;
    }
    return WriterLock(std::move(fd));
  }

 private:
  explicit WriterLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;  // closing it releases the lock
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself survive a crash.
void SyncFolder(const std::string& path) {
  UniqueFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
}

// Writes the new file beside the old one, flushes it to disk and renames it
// over the old, so that a reader sees either file whole.
bool ReplaceFile(const std::string& path, std::string_view text) {
  const std::string newPath = path + kNewFileSuffix;
  UniqueFd fd(
      ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (!fd.valid()) return false;
  const bool written = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0 && fd.Close();
  if (!written || ::rename(newPath.c_str(), path.c_str()) != 0) {
    ::unlink(newPath.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

// Remembers the tree just written, so the next read need not parse it again.
void CacheWritten(const std::string& path, Tree tree) {
  struct stat status {};
  TheCache().reset();
  if (::stat(path.c_str(), &status) != 0) return;
  TheCache() = Cache{path, IdentityOf(status), Loaded{std::move(tree), {}}};
}

}  // namespace

std::string CurrentFilePath() {
  const char* named = std::getenv(kPathVariable);
  if (named != nullptr && *named != '\0') return named;
  return ModuleFolder() + kDefaultFileName;
}

LONG ReadRegistry(const std::function<LONG(const Tree&)>& read) {
  const std::string path = CurrentFilePath();
  std::lock_guard lock(RegistryMutex());
  const Loaded* loaded = nullptr;
  if (const LONG result = Load(path, &loaded); result != ERROR_SUCCESS) return result;
  if (!loaded->tree) return ERROR_BADDB;
  return read(*loaded->tree);
}

LONG ChangeRegistry(const std::function<LONG(Tree&, bool* changed)>& change) {
  const std::string path = CurrentFilePath();
  std::lock_guard lock(RegistryMutex());
  const std::optional<WriterLock> writers = WriterLock::Take(path);
  if (!writers) return ERROR_CANTWRITE;
  TheCache().reset();  // read afresh under the lock, whatever the cache says
  const Loaded* loaded = nullptr;
  if (const LONG result = Load(path, &loaded); result != ERROR_SUCCESS) return result;
  if (!loaded->tree) return ERROR_BADDB;
  Tree tree = *loaded->tree;
  bool changed = false;
  if (const LONG result = change(tree, &changed); result != ERROR_SUCCESS) return result;
  if (!changed) return ERROR_SUCCESS;
  if (!ReplaceFile(path, FormatRegistryFile(tree))) return ERROR_CANTWRITE;
  CacheWritten(path, std::move(tree));
  return ERROR_SUCCESS;
}

std::string RegistryText() {
  const std::string path = CurrentFilePath();
  std::lock_guard lock(RegistryMutex());
  const Loaded* loaded = nullptr;
  if (Load(path, &loaded) != ERROR_SUCCESS) return {};
  return loaded->tree ? FormatRegistryBody(*loaded->tree) : loaded->damagedText;
}

}  // namespace registry
