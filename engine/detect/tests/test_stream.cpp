/*
 * Serves Read and Seek from one byte vector and one shared position, with preset answers in place
 * of the normal ones when a test asks for them.
 */
#include "test_stream.h"

#include <algorithm>
#include <cstring>

HRESULT TestStream::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
    *out = this;
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT TestStream::Read(void* buffer, ULONG count, ULONG* read) {
  ULONG delivered = 0;
  if (SUCCEEDED(readAnswer) || deliverOnFailure) {
    // Seek may place the position past the end; testing first keeps the unsigned subtraction from
    // wrapping.
    const std::uint64_t left = bytes_.size() > position_ ? bytes_.size() - position_ : 0;
    delivered = static_cast<ULONG>(std::min<std::uint64_t>(count, left));
    if (delivered > 0) std::memcpy(buffer, bytes_.data() + position_, delivered);
    position_ += delivered;
  }
  if (read != nullptr) *read = delivered;
  return readAnswer;
}

HRESULT TestStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* position) {
  // Leaves before anything changes, so a failed seek keeps the old position.
  if (FAILED(seekFailure)) return seekFailure;
  const std::int64_t base = origin == STREAM_SEEK_CUR   ? static_cast<std::int64_t>(position_)
                            : origin == STREAM_SEEK_END ? static_cast<std::int64_t>(bytes_.size())
                                                        : 0;
  // A target before the start is refused, also without moving.
  if (base + move < 0) return STG_E_INVALIDFUNCTION;
  position_ = static_cast<std::uint64_t>(base + move);
  if (position != nullptr) *position = position_;
  return S_OK;
}
