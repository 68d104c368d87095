// A data item's copy of a key or data byte string, handed out through the KeyBlob protocol:
// the caller's `length` is its buffer's capacity, and the stored length is always written back.
#pragma once

#include <optional>
#include <vector>

#include "api/word_records.h"

// Whether a setter takes an empty value (length 0, no bytes): data does, keys do not.
enum class EmptyBytes { kRefused, kAccepted };

class StoredBytes {
 public:
  // E_INVALIDARG for a refused descriptor, which keeps the old value; E_OUTOFMEMORY leaves the
  // value unset.
  HRESULT Set(const KeyBlob* blob, EmptyBytes empty);
  // 0 with the bytes copied when the caller's buffer holds them (an empty value that was set
  // needs no room); otherwise 1, with nothing copied.
  HRESULT CopyOut(KeyBlob* blob) const;

 private:
  std::optional<std::vector<BYTE>> bytes_;  // unset until a setter accepts a value
};
