// An in-memory IStream for the filter tests: counts its reads, can fail from a given offset,
// and watches its reference count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/stream.h"

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text);
// The test owns the object: Release only counts down and never deletes, so it can live on the
// stack or in a unique_ptr, and it has to outlive whoever still holds a reference.
class TestStream final : public IStream {
 public:
  explicit TestStream(Bytes bytes) : bytes_(std::move(bytes)) {}
  explicit TestStream(const std::string& text) : bytes_(BytesOf(text)) {}

  // May lie beyond the last byte, since Seek refuses only negative targets; with failFrom at its
  // default, reads there succeed with 0 bytes.
  std::uint64_t position = 0;
  ULONG references = 1;
  // Failed reads and reads at the end count too.
  int reads = 0;
  // Reads that reach this offset answer `failure`.
  std::uint64_t failFrom = UINT64_MAX;
  HRESULT failure = STG_E_READFAULT;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  // Writing is refused, so the bytes stay as the constructor got them.
  HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override;
  HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(std::uint64_t, std::uint64_t, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG* stat, DWORD) override;
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  Bytes bytes_;
};
