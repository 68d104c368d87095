// The frame that Groups and Items records share: a length, a key offset and a data offset in
// the first six bytes, a zero word, then fixed fields up to the key offset.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

struct RecordFrame {
  ULONG headerSize;
  ULONG minLength;
  ULONG maxLength;
};

// Writes length, key offset, data offset and the zero word, and copies key and data after the
// header; the fixed fields are left zero for the caller.
HRESULT EncodeRecordFrame(const RecordFrame& frame, const std::vector<BYTE>& key,
                          const std::vector<BYTE>& data, std::vector<BYTE>* bytes);
HRESULT DecodeRecordFrame(const RecordFrame& frame, const BYTE* bytes, std::size_t size,
                          std::vector<BYTE>* key, std::vector<BYTE>* data);
