// What every stream shares: reference counting, the interfaces it answers,
// the seek pointer and the operations that are the same for every medium.
#pragma once

#include <atomic>

#include "platform/stream.h"

class StreamBase : public IStream {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;
  HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                 std::uint64_t* written) override;
  // Direct streams: nothing to commit or revert.
  HRESULT Commit(DWORD flags) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) override {
    return STG_E_INVALIDFUNCTION;
  }

  virtual ~StreamBase() = default;

 protected:
  explicit StreamBase(std::uint64_t position) : position_(position) {}
  // The medium's current size, for seeks from the end.
  virtual std::uint64_t Size() const = 0;
  // A STATSTG with the common fields set and no name.
  static STATSTG BlankStat(std::uint64_t size, DWORD mode);

  std::uint64_t position_;

 private:
  std::atomic<ULONG> references_{1};
};

// Runs `body` and turns an allocation failure into `outOfMemory`.
template <typename Body>
HRESULT GuardedStreamCall(HRESULT outOfMemory, Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return outOfMemory;
  }
}
