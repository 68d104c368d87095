/*
 * Keeps one optional byte string. Set checks the descriptor before it drops the old value, and
 * CopyOut writes the stored length before it decides whether the bytes fit the caller's buffer.
 */
#include "stored_bytes.h"

#include <algorithm>
#include <new>

#include "api/data_item.h"

namespace {

bool Acceptable(const KeyBlob* blob, EmptyBytes empty) {
  if (blob == nullptr) return false;
  if (empty == EmptyBytes::kRefused) return blob->length != 0 && blob->bytes != nullptr;
  // A length and a pointer must agree: both given, or neither.
  return (blob->length == 0) == (blob->bytes == nullptr);
}

}  // namespace

HRESULT StoredBytes::Set(const KeyBlob* blob, EmptyBytes empty) {
  if (!Acceptable(blob, empty)) return E_INVALIDARG;
  bytes_.reset();
  try {
    bytes_.emplace(blob->bytes, blob->bytes + blob->length);
  } catch (const std::bad_alloc&) {
    bytes_.reset();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT StoredBytes::CopyOut(KeyBlob* blob) const {
  // The capacity is saved first because `length` serves both ways: with 16 given and 20 stored it
  // becomes 20, and only the saved 16 shows that the buffer is too small.
  const std::uint16_t capacity = blob->length;
  const auto stored = static_cast<std::uint16_t>(bytes_ ? bytes_->size() : 0);
  blob->length = stored;
  if (!bytes_) return DATAITEM_S_BUFFER_TOO_SMALL;
  if (stored == 0) return S_OK;
  if (blob->bytes == nullptr || capacity < stored) return DATAITEM_S_BUFFER_TOO_SMALL;
  std::copy(bytes_->begin(), bytes_->end(), blob->bytes);
  return S_OK;
}
