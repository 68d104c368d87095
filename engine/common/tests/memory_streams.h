// In-memory stand-ins for the streams, storage items, provider and status sink that a
// buffered stream talks to. Each counts its calls and can be told to fail. They are owned by
// the test; reference counts are only watched, so a test can see that every reference taken
// was given back.
#pragma once

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/storage_provider.h"
#include "platform/stream.h"

using ByteVector = std::vector<BYTE>;

inline constexpr ULONG kNoWriteLimit = std::numeric_limits<ULONG>::max();
// type; none is deleted through an interface.
class MemoryStream final : public IStream {
 public:
  MemoryStream() : bytes_(std::make_shared<ByteVector>()) {}
  explicit MemoryStream(ByteVector bytes)
      : bytes_(std::make_shared<ByteVector>(std::move(bytes))) {}
  explicit MemoryStream(std::shared_ptr<ByteVector> bytes) : bytes_(std::move(bytes)) {}

  const ByteVector& Bytes() const { return *bytes_; }
  std::uint64_t position = 0;
  ULONG references = 1;
  int reads = 0;
  int writes = 0;
  int seeks = 0;
  // Answered instead of doing the work, when set.
  HRESULT readFailure = S_OK;
  HRESULT writeFailure = S_OK;
  HRESULT seekFailure = S_OK;
  // A write stores no more than this many bytes and still answers S_OK.
  ULONG writeLimit = kNoWriteLimit;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override;
  HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::shared_ptr<ByteVector> bytes_;
};

// A storage item whose streams all see the same bytes.
class MemoryItem final : public IStorageItem {
 public:
  ULONG references = 1;  // the one handed to the provider's caller
  int deletes = 0;
  std::vector<WORD> openModes;
  std::vector<std::unique_ptr<MemoryStream>> streams;
  std::shared_ptr<ByteVector> bytes = std::make_shared<ByteVector>();

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT OpenStream(const void*, WORD mode, DWORD, IStream** stream) override;
  HRESULT Delete() override {
    ++deletes;
    return S_OK;
  }
};

class MemoryProvider final : public IStorageProvider {
 public:
  struct Request {
    std::string baseName;  // "(null)" for a null name
    std::string extension;
    DWORD flags;
  };
  std::vector<Request> requests;
  std::vector<std::unique_ptr<MemoryItem>> items;
  HRESULT failure = S_OK;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateItem(const char* baseName, const char* extension, DWORD flags,
                     IStorageItem** item) override;
};

class CountingSink final : public IStatusSink {
 public:
  int notifications = 0;
  // Answers S_OK to this many notifications, then `refusal`.
  int allowed = INT_MAX;
  HRESULT refusal = E_ABORT;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Notify(DWORD event, std::uintptr_t, std::uintptr_t) override {
    ++notifications;
    return notifications > allowed ? refusal : S_OK;
  }
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return S_OK; }
};

// Bytes 0, 1, 2, ... of the given length, wrapping at 251 so that offsets stay visible.
ByteVector Pattern(std::size_t length);
