/*
 * Walks a list of paths and hands out one data item per call. OpenReadable tries each path; a
 * failure goes to the skip observer and the walk moves on, so one bad file does not end the
 * search.
 */
#include "file_item_enum.h"

#include <fcntl.h>
#include <unistd.h>

#include "item_data.h"

FileItemEnum* FileItemEnum::Create(FileDocumentSource* source, std::vector<std::string> paths,
                                   CharacterSetOf characterSetOf, SkipObserver skipped) noexcept {
  try {
    return new FileItemEnum(source, std::move(paths), std::move(characterSetOf),
                            std::move(skipped));
  } catch (...) {
    return nullptr;
  }
}

// A file that cannot be opened is named now rather than failing deep in a word stream.
HRESULT FileItemEnum::OpenReadable(const std::string& path, IDataItem** out) {
  FileItemData state;
  HRESULT result = ReadFileState(path, &state);
  if (SUCCEEDED(result)) {
    // stat needs no read permission on the file itself, so only a trial open shows whether it can
    // be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) result = STG_E_ACCESSDENIED;
    if (fd >= 0) ::close(fd);
  }
  if (SUCCEEDED(result)) {
    state.characterSet = characterSetOf_ ? characterSetOf_(path) : 0;
    result = source_->OpenIndexedFileItem(path, state, out);
  }
  return result;
}

HRESULT FileItemEnum::Next(ULONG count, IDataItem** item, ULONG* fetched) {
  if (fetched != nullptr) *fetched = 0;
  if (item == nullptr || count == 0) return E_INVALIDARG;
  *item = nullptr;
  return GuardedCall([&]() -> HRESULT {
    while (next_ < paths_.size()) {
      // The position moves first, so a path that fails or throws is not tried again by a later
      // call.
      const std::string& path = paths_[next_++];
      const HRESULT result = OpenReadable(path, item);
      if (SUCCEEDED(result)) {
        current_ = path;
        if (fetched != nullptr) *fetched = 1;
        return S_OK;
      }
      if (skipped_) skipped_(path, result);
    }
    return S_FALSE;
  });
}
