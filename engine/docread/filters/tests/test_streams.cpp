/*
 * Serves bytes from memory through the stream interface, with one position shared by reads and
 * seeks.
 */
#include "test_streams.h"

#include <algorithm>
#include <cstring>

Bytes BytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

HRESULT TestStream::Read(void* buffer, ULONG count, ULONG* read) {
  ++reads;
  *read = 0;
  const std::uint64_t size = bytes_.size();
  std::uint64_t end = std::min<std::uint64_t>(position + count, size);
  // Past the end nothing is read, and end - position gives 0 instead of wrapping.
  if (position >= size) end = position;
  // A read fails as a whole and leaves the position alone: 4096 bytes from 4096 end at 8192,
  // beyond a failFrom of 5000.
  if (end > failFrom) return failure;
  const auto got = static_cast<ULONG>(end - position);
  if (got > 0) std::memcpy(buffer, bytes_.data() + position, got);
  position += got;
  *read = got;
  return S_OK;
}

HRESULT TestStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) {
  std::int64_t target = move;
  if (origin == STREAM_SEEK_CUR) target += static_cast<std::int64_t>(position);
  if (origin == STREAM_SEEK_END) target += static_cast<std::int64_t>(bytes_.size());
  if (target < 0) return STG_E_INVALIDFUNCTION;
  position = static_cast<std::uint64_t>(target);
  if (newPosition != nullptr) *newPosition = position;
  return S_OK;
}

HRESULT TestStream::Stat(STATSTG* stat, DWORD) {
  *stat = STATSTG{};
  stat->type = STGTY_STREAM;
  stat->size = bytes_.size();
  return S_OK;
}
