#include "stream_base.h"

#include <limits>
#include <new>
#include <vector>

namespace {

// CopyTo moves data through a buffer of this size.
constexpr ULONG kCopyChunk = 64 * 1024;

}  // namespace

HRESULT StreamBase::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
    *out = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG StreamBase::AddRef() {
  return ++references_;
}

ULONG StreamBase::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT StreamBase::Seek(std::int64_t move, DWORD origin, std::uint64_t* position) {
  std::uint64_t base = 0;
  switch (origin) {
    case STREAM_SEEK_SET:
      base = 0;
      break;
    case STREAM_SEEK_CUR:
      base = position_;
      break;
    case STREAM_SEEK_END:
      base = Size();
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  // A seek before the start fails and leaves the pointer where it was.
  if (move < 0 ? static_cast<std::uint64_t>(-(move + 1)) + 1 > base
               : static_cast<std::uint64_t>(move) > std::numeric_limits<std::int64_t>::max() - base)
    return STG_E_INVALIDFUNCTION;
  position_ = base + move;
  if (position != nullptr) *position = position_;
  return S_OK;
}

HRESULT StreamBase::CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                           std::uint64_t* written) {
  return GuardedStreamCall(E_OUTOFMEMORY, [&]() -> HRESULT {
    if (target == nullptr) return STG_E_INVALIDPOINTER;
    std::vector<unsigned char> buffer(kCopyChunk);
    std::uint64_t totalRead = 0;
    std::uint64_t totalWritten = 0;
    HRESULT result = S_OK;
    while (totalRead < count) {
      const ULONG want = static_cast<ULONG>(std::min<std::uint64_t>(kCopyChunk, count - totalRead));
      ULONG got = 0;
      result = Read(buffer.data(), want, &got);
      if (FAILED(result) || got == 0) break;
      totalRead += got;
      ULONG put = 0;
      result = target->Write(buffer.data(), got, &put);
      totalWritten += put;
      if (FAILED(result)) break;
      if (put < got) {
        result = STG_E_MEDIUMFULL;
        break;
      }
    }
    if (read != nullptr) *read = totalRead;
    if (written != nullptr) *written = totalWritten;
    return FAILED(result) ? result : S_OK;
  });
}

STATSTG StreamBase::BlankStat(std::uint64_t size, DWORD mode) {
  STATSTG stat{};
  stat.type = STGTY_STREAM;
  stat.size = size;
  stat.mode = mode;
  return stat;
}
