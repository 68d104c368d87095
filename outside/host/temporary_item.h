// A storage item of the host: one file of its own in a folder the host was given.
//
// Components ask for items by name and extension, and the same name comes back for every run
// and every temporary stream (or no name at all), so each item gets a new file made with
// mkstemps: the name and extension only make it easier to recognise. Reopening the item keeps
// its bytes; only Delete removes the file.
#pragma once

#include <string>

#include "api/host.h"
#include "host_object.h"

// What the name of every file of a temporary item begins with.
inline constexpr const char* kTemporaryFilePrefix = "tessary-";
class TemporaryItem final : public HostObject<TemporaryItem, IStorageItem> {
 public:
  // Makes the file. Null name or extension count as empty.
  static HRESULT Create(const std::string& folder, const char16_t* name, const char16_t* extension,
                        TemporaryItem** out) noexcept;

  // A new stream over the file, readable and writable, at position 0. STG_E_FILENOTFOUND once
  // the item was deleted.
  HRESULT OpenStream(const void* reserved, WORD mode, DWORD reserved2, IStream** stream) override;
  HRESULT Delete() override;

  const std::string& Path() const { return path_; }

 private:
  friend class HostObject<TemporaryItem, IStorageItem>;
  explicit TemporaryItem(std::string path) : path_(std::move(path)) {}
  ~TemporaryItem() = default;

  std::string path_;
  bool deleted_ = false;
};
