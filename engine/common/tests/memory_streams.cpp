/*
 * Implements streams, items and a provider over byte vectors in memory. A provider creates items,
 * an item opens streams, and the streams of one item share its bytes while each keeps its own
 * position. The raw pointers handed out stay owned by the items and streams vectors. Calls are
 * counted or recorded before a set failure is returned, so tests see failed attempts too.
 */
#include "memory_streams.h"

#include <algorithm>
#include <cstring>

HRESULT MemoryStream::Read(void* buffer, ULONG count, ULONG* read) {
  ++reads;
  *read = 0;
  if (readFailure != S_OK) return readFailure;
  // The clamp keeps a position past the end from wrapping the unsigned subtraction: with 10 bytes
  // and position 12, 0 are available. A short read still answers S_OK.
  const std::uint64_t available =
      bytes_->size() - std::min<std::uint64_t>(position, bytes_->size());
  const auto got = static_cast<ULONG>(std::min<std::uint64_t>(count, available));
  if (got > 0) std::memcpy(buffer, bytes_->data() + position, got);
  position += got;
  *read = got;
  return S_OK;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG count, ULONG* written) {
  ++writes;
  *written = 0;
  if (writeFailure != S_OK) return writeFailure;
  const ULONG stored = std::min(count, writeLimit);
  // Writing past the end fills the gap with zeros: 4 bytes, position 6 and 2 stored give a size of
  // 8.
  if (bytes_->size() < position + stored) bytes_->resize(position + stored);
  if (stored > 0) std::memcpy(bytes_->data() + position, buffer, stored);
  position += stored;
  *written = stored;
  return S_OK;
}

HRESULT MemoryStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) {
  ++seeks;
  if (seekFailure != S_OK) return seekFailure;
  std::int64_t target = move;
  if (origin == STREAM_SEEK_CUR) target += static_cast<std::int64_t>(position);
  if (origin == STREAM_SEEK_END) target += static_cast<std::int64_t>(bytes_->size());
  // Refused before position changes; a target past the end is allowed.
  if (target < 0) return STG_E_INVALIDFUNCTION;
  position = static_cast<std::uint64_t>(target);
  if (newPosition != nullptr) *newPosition = position;
  return S_OK;
}

HRESULT MemoryItem::OpenStream(const void*, WORD mode, DWORD, IStream** stream) {
  openModes.push_back(mode);
  streams.push_back(std::make_unique<MemoryStream>(bytes));
  *stream = streams.back().get();
  return S_OK;
}

HRESULT MemoryProvider::CreateItem(const char* baseName, const char* extension, DWORD flags,
                                   IStorageItem** item) {
  *item = nullptr;
  requests.push_back({baseName ? baseName : "(null)", extension ? extension : "(null)", flags});
  if (failure != S_OK) return failure;
  items.push_back(std::make_unique<MemoryItem>());
  *item = items.back().get();
  return S_OK;
}

ByteVector Pattern(std::size_t length) {
  ByteVector bytes(length);
  for (std::size_t k = 0; k < length; ++k) bytes[k] = static_cast<BYTE>(k % 251);
  return bytes;
}
