/*
 * Serves stream calls from a byte vector and one shared position: Read and Write start there and
 * move it on, and Seek places it. Read, Write and Seek raise their counters on entry, so calls
 * that fail are counted too. The vector, position and counters are public, so a test can inspect
 * or change them between calls.
 */
#include "memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::unique_ptr<MemoryStream> MemoryStream::Make(std::vector<BYTE> bytes) {
  return std::unique_ptr<MemoryStream>(new MemoryStream(std::move(bytes)));
}

std::unique_ptr<MemoryStream> MemoryStream::Make(const std::string& text) {
  return Make(std::vector<BYTE>(text.begin(), text.end()));
}

HRESULT MemoryStream::QueryInterface(REFIID iid, void** out) {
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IStream && iid != IID_ISequentialStream) {
    return E_NOINTERFACE;
  }
  *out = static_cast<IStream*>(this);
  AddRef();
  return S_OK;
}

ULONG MemoryStream::AddRef() {
  return static_cast<ULONG>(++references);
}

ULONG MemoryStream::Release() {
  --references;
  return static_cast<ULONG>(references);
}

HRESULT MemoryStream::Read(void* buffer, ULONG count, ULONG* read) {
  ++reads;
  if (read != nullptr) *read = 0;
  // Only a failure code is handed out here; S_FALSE in failNextRead would be ignored and stay set.
  // The position does not move, so the following Read gets the same bytes.
  if (FAILED(failNextRead)) return std::exchange(failNextRead, S_OK);
  // Seek or SetSize can leave the position past the end, where the unsigned subtraction would wrap
  // to a huge count.
  const std::size_t available = position < bytes.size() ? bytes.size() - position : 0;
  const std::size_t part = std::min<std::size_t>(available, count);
  if (part > 0) std::memcpy(buffer, bytes.data() + position, part);
  position += part;
  if (read != nullptr) *read = static_cast<ULONG>(part);
  // With 10 bytes, position 8 and count 4, two bytes are copied and the answer is S_FALSE.
  return part == count ? S_OK : S_FALSE;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG count, ULONG* written) {
  ++writes;
  // A gap left by seeking past the end is filled with zeros: 10 bytes, position 12 and count 4
  // give 16 bytes, with 10 and 11 zero.
  if (position + count > bytes.size()) bytes.resize(position + count);
  std::memcpy(bytes.data() + position, buffer, count);
  position += count;
  if (written != nullptr) *written = count;
  return S_OK;
}

HRESULT MemoryStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* reached) {
  ++seeks;
  std::int64_t from = 0;
  if (origin == STREAM_SEEK_CUR) from = static_cast<std::int64_t>(position);
  if (origin == STREAM_SEEK_END) from = static_cast<std::int64_t>(bytes.size());
  if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
  const std::int64_t target = from + move;
  // With 10 bytes, -3 from the end gives 7; -11 gives -1 and is refused with the position
  // unchanged.
  if (target < 0) return STG_E_INVALIDFUNCTION;
  position = static_cast<std::size_t>(target);
  if (reached != nullptr) *reached = position;
  return S_OK;
}

HRESULT MemoryStream::SetSize(std::uint64_t size) {
  bytes.resize(size);
  return S_OK;
}

HRESULT MemoryStream::CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) {
  return E_NOTIMPL;
}

HRESULT MemoryStream::Commit(DWORD) {
  return S_OK;
}

HRESULT MemoryStream::Revert() {
  return E_NOTIMPL;
}

HRESULT MemoryStream::LockRegion(std::uint64_t, std::uint64_t, DWORD) {
  return E_NOTIMPL;
}

HRESULT MemoryStream::UnlockRegion(std::uint64_t, std::uint64_t, DWORD) {
  return E_NOTIMPL;
}

HRESULT MemoryStream::Stat(STATSTG* stat, DWORD) {
  *stat = STATSTG{};
  stat->type = STGTY_STREAM;
  stat->size = bytes.size();
  return S_OK;
}

HRESULT MemoryStream::Clone(IStream** out) {
  *out = nullptr;
  return E_NOTIMPL;
}

std::vector<BYTE> CountingBytes(std::size_t count) {
  std::vector<BYTE> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>(i % 256);
  return bytes;
}
