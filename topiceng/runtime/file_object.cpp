#include "topiceng_runtime/file_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

struct FileObject {
  int handle = -1;
  LxmFileName* name = nullptr;
  std::uint32_t flags = 0;
};

namespace {

constexpr std::uint32_t kFailed = 0xFFFFFFFF;

char* CopyText(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  auto* copy = new (std::nothrow) char[size];
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

LxmFileName* MakeRecord(const char* text, std::uint16_t word) {
  if (text == nullptr || *text == '\0') return nullptr;
  std::unique_ptr<char[]> copy(CopyText(text));
  if (copy == nullptr) return nullptr;
  auto* record = new (std::nothrow) LxmFileName{word, copy.get()};
  if (record != nullptr) copy.release();
  return record;
}

int OpenMode(std::uint32_t flags) {
  int mode = O_RDONLY;
  if ((flags & (FO_READ | FO_WRITE)) == (FO_READ | FO_WRITE)) {
    mode = O_RDWR;
  } else if ((flags & FO_WRITE) != 0) {
    mode = O_WRONLY;
  }
  if ((flags & FO_CREATE) != 0) {
    mode |= O_CREAT | O_TRUNC;
  } else if ((flags & FO_TRUNCATE) != 0) {
    mode |= O_TRUNC;  // the file must exist
  }
  return mode | O_CLOEXEC;
}

int Whence(int origin) {
  if (origin == FO_SEEK_CURRENT) return SEEK_CUR;
  if (origin == FO_SEEK_END) return SEEK_END;
  return SEEK_SET;
}

}  // namespace

LxmFileName* MakeFileName(const char* text) {
  return MakeRecord(text, 0);
}

LxmFileName* CopyFileName(const LxmFileName* source) {
  return source == nullptr ? nullptr : MakeRecord(source->path, source->word);
}

void FreeFileName(LxmFileName* record) {
  if (record == nullptr) return;
  delete[] record->path;
  delete record;
}

FileObject* OpenFileObject(const LxmFileName* name, std::uint32_t flags) {
  auto* file = new (std::nothrow) FileObject;
  if (file == nullptr) return nullptr;
  file->name = CopyFileName(name);
  file->flags = flags;
  constexpr mode_t kNewFileMode = 0644;
  if (file->name != nullptr) file->handle = ::open(file->name->path, OpenMode(flags), kNewFileMode);
  if (file->handle < 0) {
    FreeFileName(file->name);
    delete file;
    return nullptr;
  }
  return file;
}

std::uint32_t ReadFileObject(FileObject* file, void* buffer, std::uint32_t count) {
  if (file == nullptr || buffer == nullptr) return 0;
  const ssize_t read = ::read(file->handle, buffer, count);
  return read < 0 ? 0 : static_cast<std::uint32_t>(read);
}

std::uint32_t WriteFileObject(FileObject* file, const void* buffer, std::uint32_t count) {
  if (file == nullptr || buffer == nullptr) return 0;
  const ssize_t written = ::write(file->handle, buffer, count);
  return written < 0 ? 0 : static_cast<std::uint32_t>(written);
}

std::uint32_t SeekFileObject(FileObject* file, std::int32_t offset, int origin) {
  if (file == nullptr) return kFailed;
  const off_t position = ::lseek(file->handle, offset, Whence(origin));
  return position < 0 ? kFailed : static_cast<std::uint32_t>(position);
}

std::uint32_t FileObjectSize(FileObject* file) {
  struct stat status {};
  if (file == nullptr || ::fstat(file->handle, &status) != 0) return kFailed;
  return static_cast<std::uint32_t>(status.st_size);
}

int CloseFileObject(FileObject* file) {
  if (file == nullptr) return 0;
  if (::close(file->handle) != 0) return errno;
  FreeFileName(file->name);
  delete file;
  return 0;
}
