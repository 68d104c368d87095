/*
 * Opens a compound file that lies inside a stream. OpenCompoundStorage wraps the stream in a
 * StreamLockBytes and opens a storage on it, whose reads then come through ReadAt as a seek
 * followed by a read. The seek moves the stream's own position, so a caller that shares the stream
 * can't count on finding it where it was. Without a stream, the calls that would be forwarded
 * answer STG_E_INVALIDPOINTER.
 */
#include "stream_lock_bytes.h"

#include <new>

HRESULT StreamLockBytes::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ILockBytes) {
    *out = static_cast<ILockBytes*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG StreamLockBytes::AddRef() {
  return ++references_;
}

ULONG StreamLockBytes::Release() {
  // The count is kept in a local because the member is gone once the object has deleted itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// The whole 64-bit offset is sought, so that a nested file beyond 2 GiB reads as it should.
HRESULT StreamLockBytes::ReadAt(std::uint64_t offset, void* buffer, ULONG count, ULONG* read) {
  if (read != nullptr) *read = 0;
  if (!stream_) return STG_E_INVALIDPOINTER;
  if (HRESULT hr = stream_->Seek(static_cast<std::int64_t>(offset), STREAM_SEEK_SET, nullptr);
      FAILED(hr))
    return hr;
  const HRESULT hr = stream_->Read(buffer, count, read);
  // Success codes other than S_OK are flattened to S_OK, so a short read shows only in `read`: 8
  // bytes asked at offset 6 of a 10-byte stream give S_OK and 4.
  return FAILED(hr) ? hr : S_OK;
}

HRESULT StreamLockBytes::WriteAt(std::uint64_t, const void*, ULONG, ULONG* written) {
  if (written != nullptr) *written = 0;
  return STG_E_UNIMPLEMENTEDFUNCTION;
}

HRESULT StreamLockBytes::Flush() {
  return S_OK;
}

HRESULT StreamLockBytes::SetSize(std::uint64_t) {
  return STG_E_ACCESSDENIED;
}

HRESULT StreamLockBytes::LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) {
  return stream_ ? stream_->LockRegion(offset, count, type) : STG_E_INVALIDPOINTER;
}

HRESULT StreamLockBytes::UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) {
  return stream_ ? stream_->UnlockRegion(offset, count, type) : STG_E_INVALIDPOINTER;
}

HRESULT StreamLockBytes::Stat(STATSTG* stat, DWORD flags) {
  return stream_ ? stream_->Stat(stat, flags) : STG_E_INVALIDPOINTER;
}

HRESULT OpenCompoundStorage(IStream* stream, IStorage** out) {
  if (stream == nullptr || out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  auto* made = new (std::nothrow) StreamLockBytes(stream);
  if (made == nullptr) return E_OUTOFMEMORY;
  // The storage keeps a reference of its own; this one goes whatever the outcome.
  auto bytes = ComPtr<ILockBytes>::Attach(made);
  return OpenStorageOnLockBytes(bytes.Get(), STGM_READ | STGM_SHARE_DENY_WRITE, out);
}
