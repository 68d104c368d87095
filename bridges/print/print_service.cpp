#include "print_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/files.h"
#include "platform/module.h"

namespace {

constexpr char kDocsiteModule[] = "docsite.dll";
// docsite copies its results into buffers of this size.
constexpr std::size_t kDocsiteBufferSize = kMaxPath;
constexpr mode_t kPageMode = 0666;

using GetFileNameFunction = void (*)(int number, char* dest);
using MapFunction = void (*)(const char* from, char* dest);
using DeleteTempFilesFunction = void (*)(const char* url, int number);

struct Docsite {
  HMODULE module = nullptr;
  GetFileNameFunction getFileName = nullptr;
  MapFunction getFileNameFromURL = nullptr;
  MapFunction getURLFromFileName = nullptr;
  DeleteTempFilesFunction deleteTempFiles = nullptr;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using PrintFile = std::unique_ptr<std::FILE, FileCloser>;

// The current print file. A plain pointer, closed by CloseCurrent: the loader detaches the
// module after its statics are destroyed, so no static may own the file.
std::FILE* current = nullptr;

void CloseCurrent() {
  const PrintFile closing(std::exchange(current, nullptr));
}

Docsite docsite;
char currentPath[kDocsiteBufferSize] = "";

template <typename Function>
Function Bound(const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(docsite.module, name));
}

// The page is created, or emptied when it is ours already, without following a symbolic link
// and without writing into a file that another user placed there: the document root may be
// the shared temporary folder.
PrintFile OpenPage(const char* path) {
  const int descriptor = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kPageMode);
  if (descriptor < 0) return nullptr;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
      ::ftruncate(descriptor, 0) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  PrintFile file(::fdopen(descriptor, "w+b"));
  if (!file) ::close(descriptor);
  return file;
}

}  // namespace

bool AttachDocsite() {
  docsite.module = LoadLibraryA(kDocsiteModule);
  if (docsite.module == nullptr) return false;
  docsite.getFileName = Bound<GetFileNameFunction>("getFileName");
  docsite.getFileNameFromURL = Bound<MapFunction>("getFileNameFromURL");
  docsite.getURLFromFileName = Bound<MapFunction>("getURLFromFileName");
  docsite.deleteTempFiles = Bound<DeleteTempFilesFunction>("deleteTempFiles");
  if (docsite.getFileName != nullptr && docsite.getFileNameFromURL != nullptr &&
      docsite.getURLFromFileName != nullptr && docsite.deleteTempFiles != nullptr) {
    return true;
  }
  DetachDocsite();
  return false;
}

void DetachDocsite() {
  CloseCurrent();
  if (docsite.module != nullptr) FreeLibrary(docsite.module);
  docsite = Docsite();
}

int CreatePrintFile(int number) {
  CloseCurrent();
  char path[kDocsiteBufferSize] = "";
  docsite.getFileName(number, path);
  path[kDocsiteBufferSize - 1] = '\0';
  std::memcpy(currentPath, path, sizeof path);
  // docsite gives an empty name when the page's name would not fit.
  if (currentPath[0] == '\0') return kPrintNoFile;
  current = OpenPage(currentPath).release();
  return current != nullptr ? kPrintDone : kPrintNoFile;
}

// A length the array does not hold is refused, and a write that the file system did not take,
// flushed to show it, counts as short.
int WritePrintFile(const unsigned char* bytes, std::size_t available, int length) {
  if (current == nullptr) return kPrintNoFile;
  if (length < 0 || static_cast<std::size_t>(length) > available) return kPrintShortWrite;
  if (length == 0) return kPrintDone;
  const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(length), current);
  if (written != static_cast<std::size_t>(length) || std::fflush(current) != 0) {
    return kPrintShortWrite;
  }
  return kPrintDone;
}

std::string TakePrintFileURL() {
  char url[kDocsiteBufferSize] = "";
  docsite.getURLFromFileName(currentPath, url);
  url[kDocsiteBufferSize - 1] = '\0';
  CloseCurrent();
  return url;
}

void DeletePrintFiles(const char* url, int number) {
  docsite.deleteTempFiles(url, number);
}
