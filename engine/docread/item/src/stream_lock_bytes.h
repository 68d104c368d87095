// A compound file nested in a stream: the stream seen as the byte range under a storage, and the
// storage opened on it.
#pragma once

#include <atomic>

#include "platform/com_ptr.h"
#include "platform/storage.h"

// A read-only ILockBytes over a stream: reads seek the stream and read it, writes are refused.
class StreamLockBytes final : public ILockBytes {
 public:
  // Starts with one reference, the creator's; keeps its own reference to `stream`.
  explicit StreamLockBytes(IStream* stream) : stream_(ComPtr<IStream>::Share(stream)) {}

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT ReadAt(std::uint64_t offset, void* buffer, ULONG count, ULONG* read) override;
  HRESULT WriteAt(std::uint64_t offset, const void* buffer, ULONG count, ULONG* written) override;
  HRESULT Flush() override;
  HRESULT SetSize(std::uint64_t size) override;
  HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override;
  HRESULT Stat(STATSTG* stat, DWORD flags) override;

 private:
  ~StreamLockBytes() = default;

  std::atomic<ULONG> references_{1};
  ComPtr<IStream> stream_;
};

// The compound file held by `stream`, opened read-only. E_INVALIDARG for a null argument; the
// compound reader's failure as it comes, for instance for content that is no compound file.
HRESULT OpenCompoundStorage(IStream* stream, IStorage** out);
