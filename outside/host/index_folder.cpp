#include "index_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "file_failure.h"
#include "host_codes.h"
#include "temporary_item.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNewManifestFileName = "manifest.new";
// How often a reader tries again when a writer replaced the files it was about to open.
constexpr int kOpenAttempts = 5;
constexpr mode_t kManifestPermissions = 0644;

bool IsHostFile(const std::string& name) {
  return name == kManifestFileName || name == kNewManifestFileName || name == kWriterLockFileName ||
         name.starts_with(kTemporaryFilePrefix);
}

// Flushes what was written to a file or a folder down to the disk.
HRESULT SyncPath(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return FileFailure(errno, MissingIs::kFile);
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (synced) return S_OK;
  return error == ENOSPC || error == EDQUOT ? STG_E_MEDIUMFULL : HOST_E_SYNC_FAILED;
}

HRESULT WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return FileFailure(errno, MissingIs::kFile);
    done += static_cast<std::size_t>(put);
  }
  return ::fsync(fd) == 0 ? S_OK : FileFailure(errno, MissingIs::kFile);
}

// Writes the manifest beside the old one, syncs it and renames it over the old one.
// Writes the manifest beside the old one and renames it into place. The folder's sync comes
// after, in the caller, since from the rename on the new manifest stands whether or not it
// succeeds.
HRESULT PutManifestInPlace(const std::string& folder, const IndexManifest& manifest) {
  const std::string fresh = folder + "/" + kNewManifestFileName;
  const int fd =
      ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kManifestPermissions);
  if (fd < 0) return FileFailure(errno, MissingIs::kFile);
  const HRESULT written = WriteAll(fd, FormatManifest(manifest));
  ::close(fd);
  if (FAILED(written)) return written;
  const std::string final = folder + "/" + kManifestFileName;
  if (::rename(fresh.c_str(), final.c_str()) != 0) return FileFailure(errno, MissingIs::kFile);
  return S_OK;
}

// The manifest of the folder: HOST_E_NO_INDEX when there is none.
HRESULT ReadManifest(const std::string& folder, IndexManifest* out) {
  std::ifstream file(folder + "/" + kManifestFileName, std::ios::binary);
  if (!file) {
    std::error_code error;
    if (fs::is_directory(folder, error) && !HoldsOnlyIndexFiles(folder)) {
      return HOST_E_NOT_AN_INDEX;
    }
    return HOST_E_NO_INDEX;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::optional<IndexManifest> manifest = ParseManifest(text.str());
  if (!manifest) return HOST_E_BAD_MANIFEST;
  *out = std::move(*manifest);
  return S_OK;
}

HRESULT OpenNamed(const std::string& folder, const std::string& name, ComPtr<IStream>* out) {
  out->Reset();
  if (name.empty()) return S_OK;
  return CreateStreamOnFile((folder + "/" + name).c_str(), kFileStreamRead, out->Out());
}

HRESULT OpenOnce(const std::string& folder, IndexStreams* out) {
  IndexStreams streams;
  HRESULT result = ReadManifest(folder, &streams.manifest);
  if (FAILED(result)) return result;
  if (streams.manifest.mainFile.empty()) return HOST_E_NO_INDEX;
  result = OpenNamed(folder, streams.manifest.mainFile, &streams.main);
  if (SUCCEEDED(result)) {
    result = OpenNamed(folder, streams.manifest.incrementalFile, &streams.incremental);
  }
  if (FAILED(result)) return result;
  *out = std::move(streams);
  return S_OK;
}

std::string AbsoluteFolder(const std::string& folder) {
  std::error_code error;
  fs::path path = fs::absolute(folder, error);
  if (error) return folder;
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

bool HoldsOnlyIndexFiles(const std::string& folder) {
  std::error_code error;
  bool empty = true;
  bool locked = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsHostFile(name)) return false;
    empty = false;
    locked = locked || name == kWriterLockFileName || name == kManifestFileName;
  }
  // Files of the host's names alone are not enough: a writer makes the lock file first.
  return !error && (empty || locked);
}

HRESULT OpenIndexStreams(const std::string& folder, IndexStreams* out) {
  HRESULT result = E_FAIL;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    result = OpenOnce(AbsoluteFolder(folder), out);
    // A file named by the manifest that is gone was replaced by a writer since: read again.
    if (result != STG_E_FILENOTFOUND) return result;
  }
  return result;
}

HRESULT IndexWriter::Open(const std::string& folder, bool create,
                          std::unique_ptr<IndexWriter>* out) {
  const std::string absolute = AbsoluteFolder(folder);
  std::error_code error;
  const bool makes = create && !fs::exists(absolute, error);
  if (makes) {
    fs::create_directories(absolute, error);
    if (error) return FileFailure(error.value(), MissingIs::kFolder);
  }
  if (!fs::is_directory(absolute, error)) {
    return fs::exists(absolute, error) ? HOST_E_NOT_AN_INDEX : HOST_E_NO_INDEX;
  }
  // Refused before the lock file is made, so that nothing is written into another folder.
  IndexManifest manifest;
  HRESULT result = ReadManifest(absolute, &manifest);
  if (result == HOST_E_NO_INDEX && !create) return result;
  if (FAILED(result) && result != HOST_E_NO_INDEX) return result;
  std::unique_ptr<WriterLock> lock;
  result = WriterLock::Take(absolute, &lock);
  if (FAILED(result)) return result;
  // Read again under the lock: a writer that held it may have replaced the manifest meanwhile.
  result = ReadManifest(absolute, &manifest);
  if (FAILED(result) && result != HOST_E_NO_INDEX) return result;
  out->reset(new IndexWriter(absolute, std::move(lock), std::move(manifest)));
  (*out)->madeFolder_ = makes;
  (*out)->RemoveLeftovers();
  return S_OK;
}

IndexWriter::~IndexWriter() {
  if (!madeFolder_ || !manifest_.mainFile.empty()) return;
  RemoveLeftovers();
  std::error_code error;
  fs::remove(PathOf(kWriterLockFileName), error);
  lock_.reset();
  // Only an empty folder is removed: anything else in it is not this writer's.
  fs::remove(folder_, error);
}

HRESULT IndexWriter::OpenStreams(IndexStreams* out) const {
  IndexStreams streams;
  streams.manifest = manifest_;
  HRESULT result = OpenNamed(folder_, manifest_.mainFile, &streams.main);
  if (SUCCEEDED(result)) {
    result = OpenNamed(folder_, manifest_.incrementalFile, &streams.incremental);
  }
  if (FAILED(result)) return result;
  *out = std::move(streams);
  return S_OK;
}

HRESULT IndexWriter::Replace(const IndexManifest& next) {
  for (const std::string* name : {&next.mainFile, &next.incrementalFile}) {
    if (name->empty()) continue;
    const HRESULT synced = SyncPath(PathOf(*name), false);
    if (FAILED(synced)) return synced;
  }
  // The new files' names must reach the disk before the manifest that names them.
  HRESULT result = SyncPath(folder_, true);
  if (SUCCEEDED(result)) result = PutManifestInPlace(folder_, next);
  if (FAILED(result)) return result;
  // The manifest on disk names the new files now: they are kept even if the sync fails, which
  // would otherwise sweep them away as leftovers under a manifest that names them.
  manifest_ = next;
  result = SyncPath(folder_, true);
  if (FAILED(result)) return result;
  RemoveLeftovers();
  return S_OK;
}

void IndexWriter::RemoveLeftovers() const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    const bool named = name == manifest_.mainFile || name == manifest_.incrementalFile;
    const bool leftover = name == kNewManifestFileName || name.starts_with(kTemporaryFilePrefix);
    if (leftover && !named) fs::remove(entry.path(), error);
  }
}
