// The data items of a list of files, handed one at a time to a search that scans them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "api/host.h"
#include "file_document_source.h"
#include "host_object.h"
#include "platform/com_ptr.h"
class FileItemEnum final : public HostObject<FileItemEnum, IDataItemEnum> {
 public:
  // The character set a file is read in.
  using CharacterSetOf = std::function<CharacterSetCode(const std::string& path)>;
  // Told of a file that cannot be read; it is left out.
  using SkipObserver = std::function<void(const std::string& path, HRESULT code)>;

  static FileItemEnum* Create(FileDocumentSource* source, std::vector<std::string> paths,
                              CharacterSetOf characterSetOf, SkipObserver skipped) noexcept;

  // One item at a time: 0 with it, 1 at the end.
  HRESULT Next(ULONG count, IDataItem** item, ULONG* fetched) override;
  // The file of the item handed out last; empty before the first.
  const std::string& CurrentPath() const { return current_; }

 private:
  friend class HostObject<FileItemEnum, IDataItemEnum>;
  FileItemEnum(FileDocumentSource* source, std::vector<std::string> paths,
               CharacterSetOf characterSetOf, SkipObserver skipped)
      : source_(ComPtr<FileDocumentSource>::Share(source)),
        paths_(std::move(paths)),
        characterSetOf_(std::move(characterSetOf)),
        skipped_(std::move(skipped)) {}
  ~FileItemEnum() = default;

  HRESULT OpenReadable(const std::string& path, IDataItem** out);

  ComPtr<FileDocumentSource> source_;
  std::vector<std::string> paths_;
  CharacterSetOf characterSetOf_;
  SkipObserver skipped_;
  std::size_t next_ = 0;
  std::string current_;
};
