#include "temporary_item.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "file_failure.h"
#include "platform/com_ptr.h"
#include "platform/text.h"

namespace {

constexpr const char* kUniquePart = "-XXXXXX";
// Enough of a component's name to recognise the file by.
constexpr std::size_t kMaxNamePart = 32;

// Only letters, digits, '-' and '_' of a name reach the file name, so that no name can lead
// out of the folder or hide the file.
std::string FileNamePart(const char16_t* text) {
  std::string part;
  if (text == nullptr) return part;
  for (const char byte : Utf16ToUtf8(text)) {
    if (part.size() == kMaxNamePart) break;
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
    if (plain) part += byte;
  }
  return part;
}

}  // namespace

HRESULT TemporaryItem::Create(const std::string& folder, const char16_t* name,
                              const char16_t* extension, TemporaryItem** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return GuardedCall([&] {
    const std::string suffix = FileNamePart(extension);
    std::string path = folder + "/" + kTemporaryFilePrefix + FileNamePart(name) + kUniquePart;
    if (!suffix.empty()) path += "." + suffix;
    // The object comes first, so that nothing can fail once the file exists.
    ComPtr<TemporaryItem> item(new (std::nothrow) TemporaryItem(std::move(path)));
    if (!item) return E_OUTOFMEMORY;
    const int suffixLength = suffix.empty() ? 0 : static_cast<int>(suffix.size() + 1);
    const int fd = mkostemps(item->path_.data(), suffixLength, O_CLOEXEC);
    if (fd < 0) return FileFailure(errno, MissingIs::kFolder);
    ::close(fd);
    *out = item.Detach();
    return S_OK;
  });
}

HRESULT TemporaryItem::OpenStream(const void* reserved, WORD mode, DWORD reserved2,
                                  IStream** stream) {
  if (stream == nullptr) return E_POINTER;
  *stream = nullptr;
  if (deleted_) return STG_E_FILENOTFOUND;
  return GuardedCall(
      [&] { return CreateStreamOnFile(path_.c_str(), kFileStreamReadWrite, stream); });
}

HRESULT TemporaryItem::Delete() {
  if (deleted_) return S_OK;
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) return STG_E_ACCESSDENIED;
  deleted_ = true;
  return S_OK;
}
