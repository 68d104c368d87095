// A stream over bytes in memory whose answers a test can spoil, for the stream side of
// detection. It lives on the test's stack; its reference count is only watched.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/stream.h"

class TestStream : public IStream {
 public:
  explicit TestStream(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}

  // What Seek answers instead of moving, when set.
  HRESULT seekFailure = S_OK;
  // What Read answers, whatever it delivered; Read delivers nothing when it is a failure and
  // `deliverOnFailure` is false.
  HRESULT readAnswer = S_OK;
  bool deliverOnFailure = false;

  std::uint64_t Position() const { return position_; }

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override { return --references_; }
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;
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
  std::vector<BYTE> bytes_;
  std::uint64_t position_ = 0;
  ULONG references_ = 1;
};
